// A footnote of one word, and one of as many characters in words, of 1, 8
// and 16 million characters (a project file may hold 16 MB): printed, as the
// sales proposal drawn through the report canvas and written to a PDF file
// and as Report Options' preview draws the chosen reports; and edited,
// pasted into the footnote editor's box (the job takes it at once) and shown
// in a footnote box as the footnote windows show it. Each time grows in step
// with the footnote's length (the fit to O(N) at the end of each family).
#include "TestEnvironment.h"

#include "project/Project.h"
#include "projectdata/FootnoteBox.h"
#include "projectdata/FootnoteLibrary.h"
#include "projectdata/FootnoteLists.h"
#include "projectdata/frmFootnoteNew.h"
#include "report/ReportCanvas.h"
#include "report/ReportPainter.h"
#include "reports/PageFrame.h"
#include "reports/ReportDrivers.h"
#include "reports/ReportPreviewWidget.h"
#include "richtext/RtfWriter.h"
#include "materials/MaterialSchema.h"
#include "support/BenchMain.h"
#include "ui/FormBase.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QTextDocument>
#include <QTextEdit>

#include <benchmark/benchmark.h>

namespace {

constexpr qsizetype kMillion = 1000 * 1000;

QString footnoteText(qsizetype length, bool words)
{
    if (!words)
        return QString(length, QLatin1Char('W'));
    QString text;
    text.reserve(length + 16);
    while (text.size() < length)
        text += QStringLiteral("Warranty ");
    text.truncate(length);
    return text;
}

// A data root of its own and a job whose one sales footnote is `text`.
struct Job
{
    TempDataRoot root;

    Job()
    {
        CreateMaterialDatabase(FootnoteLibraryPath());
        InitializeProjectDocument(gvProject);
        GPDProjectFormat.Title = QStringLiteral("Benchmark Residence");
        GPDClientFormat.Name = QStringLiteral("Jane Client");
    }

    void holdFootnote(const QString& text)
    {
        FootNotes.assign(2, FootnoteRec{});
        FootNotes[0].Name = QStringLiteral("Terms");
        FootNotes[0].Description = PlainTextToRtf(text);
        gvNumOfFootnotes = 1;
    }
};

void setSize(benchmark::State& state, qsizetype length)
{
    state.SetComplexityN(length);
    state.counters["chars"] = static_cast<double>(length);
}

void BM_ProposalToPdf(benchmark::State& state, bool words)
{
    Job& job = BenchFixture<Job>();
    const qsizetype length = state.range(0) * kMillion;
    job.holdFootnote(footnoteText(length, words));
    const QString pdf = job.root.file(QStringLiteral("proposal.pdf"));
    for (auto _ : state) {
        ReportCanvas canvas(QStringLiteral("frmPrint"));
        canvas.setNewPageHandler(ReportPageFrameRule);
        PreviewSalesProposal(canvas);
        WritePdf(canvas.pages(), pdf);
        state.counters["pages"] = canvas.pageCount();
    }
    setSize(state, length);
}

void BM_ReportOptionsPreview(benchmark::State& state, bool words)
{
    Job& job = BenchFixture<Job>();
    const qsizetype length = state.range(0) * kMillion;
    job.holdFootnote(footnoteText(length, words));
    ReportCanvas canvas(QStringLiteral("frmPreview"));
    canvas.setNewPageHandler(ReportPageFrameRule);
    ReportPreviewWidget preview(canvas);
    for (auto _ : state) {
        PrintSelectedReports(canvas);
        preview.documentChanged();
        benchmark::DoNotOptimize(preview.renderedPage());
        state.counters["pages"] = canvas.pageCount();
    }
    setSize(state, length);
}

void BM_PasteIntoEditor(benchmark::State& state, bool words)
{
    Job& job = BenchFixture<Job>();
    job.holdFootnote(QString());
    const qsizetype length = state.range(0) * kMillion;
    QApplication::clipboard()->setText(footnoteText(length, words));
    frmFootnoteNew* editor = frmFootnoteNew::Open(kFootnoteModeSelected);
    auto* box = editor->findChild<QTextEdit*>(QStringLiteral("rtxtFootnoteText"));
    for (auto _ : state) {
        box->setFocus();
        box->paste();
        QApplication::processEvents();
        state.PauseTiming();
        if (box->toPlainText().size() != length)
            state.SkipWithError("the paste is not whole");
        box->clear();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    editor->btnClose_Click();
    Forms::unloadAll();
    setSize(state, length);
}

void BM_ShowInFootnoteBox(benchmark::State& state, bool words)
{
    const qsizetype length = state.range(0) * kMillion;
    const QString rtf = PlainTextToRtf(footnoteText(length, words));
    // As wide as the footnotes window's box.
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
    setSize(state, length);
}

#define FOOTNOTE_BENCHMARK(function, kind, words)                                                  \
    BENCHMARK_CAPTURE(function, kind, words)                                                       \
        ->Arg(1)                                                                                   \
        ->Arg(8)                                                                                   \
        ->Arg(16)                                                                                  \
        ->Unit(benchmark::kMillisecond)                                                            \
        ->Complexity(benchmark::oN)

FOOTNOTE_BENCHMARK(BM_ProposalToPdf, one_word, false);
FOOTNOTE_BENCHMARK(BM_ProposalToPdf, words, true);
FOOTNOTE_BENCHMARK(BM_ReportOptionsPreview, one_word, false);
FOOTNOTE_BENCHMARK(BM_ReportOptionsPreview, words, true);
FOOTNOTE_BENCHMARK(BM_PasteIntoEditor, one_word, false);
FOOTNOTE_BENCHMARK(BM_PasteIntoEditor, words, true);
FOOTNOTE_BENCHMARK(BM_ShowInFootnoteBox, one_word, false);
FOOTNOTE_BENCHMARK(BM_ShowInFootnoteBox, words, true);

} // namespace

int main(int argc, char** argv)
{
    return RunBenchmarks<QApplication>(argc, argv);
}
