// Reading very long footnotes: a paragraph of 80,000 formatted runs (each
// "{\b x}") and one of 2 MB of plain text. Each must read in well under a
// second on the window thread (targets: 200 ms and 100 ms).
#include "richtext/RtfReader.h"
#include "support/BenchMain.h"

#include <QGuiApplication>
#include <QTextDocument>

#include <benchmark/benchmark.h>

namespace {

QString FormattedRuns(int runs)
{
    QString rtf = QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\pard ");
    rtf.reserve(rtf.size() + runs * 6 + 8);
    for (int i = 0; i < runs; ++i)
        rtf += QStringLiteral("{\\b x}");
    rtf += QStringLiteral("\\par}");
    return rtf;
}

QString PlainText(int bytes)
{
    QString rtf = QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\pard ");
    const QString words = QStringLiteral("The installer checks the refrigerant charge. ");
    while (rtf.size() < bytes)
        rtf += words;
    rtf += QStringLiteral("\\par}");
    return rtf;
}

void ReadInto(benchmark::State& state, const QString& rtf)
{
    for (auto _ : state) {
        QTextDocument document;
        RtfToDocument(rtf, &document);
        benchmark::DoNotOptimize(document.characterCount());
    }
}

void BM_RtfFormattedRuns(benchmark::State& state)
{
    ReadInto(state, FormattedRuns(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_RtfFormattedRuns)->Arg(20000)->Arg(80000)->Unit(benchmark::kMillisecond);

void BM_RtfPlainText(benchmark::State& state)
{
    ReadInto(state, PlainText(2 * 1024 * 1024));
}
BENCHMARK(BM_RtfPlainText)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return RunBenchmarks<QGuiApplication>(argc, argv);
}
