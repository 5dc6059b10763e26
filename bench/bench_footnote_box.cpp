// A footnote shown in a footnote window's box: the box lays out the whole
// footnote as it shows it. A footnote of one word of 200,000 and of
// 1,000,000 characters, and one of as many characters in words, for
// comparison; the box as wide as the footnotes window's.
#include "projectdata/FootnoteBox.h"
#include "richtext/RtfWriter.h"
#include "support/BenchMain.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QTextDocument>
#include <QTextEdit>

#include <benchmark/benchmark.h>

namespace {

void showFootnote(benchmark::State& state, const QString& text)
{
    const QString rtf = PlainTextToRtf(text);
    QTextEdit box;
    box.resize(900, 260);
    box.show();
    for (auto _ : state) {
        ShowFootnoteText(&box, rtf);
        benchmark::DoNotOptimize(box.document()->documentLayout()->documentSize());
        // An empty box between the shows, so each lays the footnote out anew.
        state.PauseTiming();
        ShowFootnoteText(&box, QString());
        state.ResumeTiming();
    }
}

void BM_ShowOneLongWord(benchmark::State& state)
{
    showFootnote(state, QString(state.range(0), QLatin1Char('W')));
}
BENCHMARK(BM_ShowOneLongWord)->Arg(200000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_ShowWords(benchmark::State& state)
{
    QString text;
    while (text.size() < state.range(0))
        text += QStringLiteral("Warranty ");
    showFootnote(state, text);
}
BENCHMARK(BM_ShowWords)->Arg(200000)->Arg(1000000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return RunBenchmarks<QApplication>(argc, argv);
}
