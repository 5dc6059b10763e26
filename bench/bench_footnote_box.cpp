// A footnote shown in a footnote window's box: the box lays out the whole
// footnote as it shows it. And a footnote pasted into the footnote editor's
// box, which the job takes at once. A footnote of one word of 200,000 to 16
// million characters (a project file may hold 16 MB), and one of as many
// characters in words; the time grows in step with the footnote's length
// (the fit to O(N) after each family). The box as wide as the footnotes
// window's.
#include "TestEnvironment.h"

#include "materials/MaterialSchema.h"
#include "project/Project.h"
#include "projectdata/FootnoteBox.h"
#include "projectdata/FootnoteLibrary.h"
#include "projectdata/FootnoteLists.h"
#include "projectdata/frmFootnoteNew.h"
#include "richtext/RtfWriter.h"
#include "support/BenchMain.h"
#include "support/LongFootnotes.h"
#include "ui/FormBase.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QTextDocument>
#include <QTextEdit>

#include <benchmark/benchmark.h>

namespace {

void showFootnote(benchmark::State& state, const QString& text)
{
    state.SetComplexityN(text.size());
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

// From a fifth of a million characters to the most a project file holds.
void footnoteLengths(benchmark::internal::Benchmark* benchmark)
{
    for (const int length : {200000, 1000000, 8000000, 16000000})
        benchmark->Arg(length);
    benchmark->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
}

void BM_ShowOneLongWord(benchmark::State& state)
{
    showFootnote(state, LongFootnoteOfOneWord(state.range(0)));
}
BENCHMARK(BM_ShowOneLongWord)->Apply(footnoteLengths);

void BM_ShowWords(benchmark::State& state)
{
    showFootnote(state, LongFootnoteOfWords(state.range(0)));
}
BENCHMARK(BM_ShowWords)->Apply(footnoteLengths);

// A data root of its own and a job with a footnote library.
struct Job
{
    TempDataRoot root;

    Job()
    {
        CreateMaterialDatabase(FootnoteLibraryPath());
        InitializeProjectDocument(gvProject);
    }
};

void BM_PasteIntoEditor(benchmark::State& state, QString (*footnote)(qsizetype))
{
    BenchFixture<Job>();
    InitializeProjectDocument(gvProject);
    const QString text = footnote(state.range(0));
    QApplication::clipboard()->setText(text);
    frmFootnoteNew* editor = frmFootnoteNew::Open(kFootnoteModeSelected);
    auto* box = editor->findChild<QTextEdit*>(QStringLiteral("rtxtFootnoteText"));
    for (auto _ : state) {
        box->setFocus();
        box->paste();
        QApplication::processEvents();
        state.PauseTiming();
        if (box->toPlainText().size() != text.size())
            state.SkipWithError("the paste is not whole");
        box->clear();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    Forms::unloadAll();
    state.SetComplexityN(text.size());
}
BENCHMARK_CAPTURE(BM_PasteIntoEditor, one_word, LongFootnoteOfOneWord)->Apply(footnoteLengths);
BENCHMARK_CAPTURE(BM_PasteIntoEditor, words, LongFootnoteOfWords)->Apply(footnoteLengths);

} // namespace

int main(int argc, char** argv)
{
    return RunBenchmarks<QApplication>(argc, argv);
}
