// Report speed: laying out a 20-page document and writing it to PDF, turning
// a page in the preview, and the whole sales proposal of a five-system
// project with 200 material lines and 10 footnotes from the project to a PDF
// file. And a proposal whose footnote is one word, or words, of 1, 8 and 16
// million characters (a project file may hold 16 MB), drawn to a PDF file and
// as Report Options' preview draws the chosen reports: the time grows in step
// with the footnote's length (the fit to O(N) after each family).
#include "project/Project.h"
#include "report/ReportCanvas.h"
#include "report/ReportPainter.h"
#include "reports/PageFrame.h"
#include "reports/ProjectReports.h"
#include "reports/ReportDrivers.h"
#include "reports/ReportPreviewWidget.h"
#include "richtext/RtfWriter.h"
#include "settings/INIFileHandler.h"
#include "support/BenchMain.h"
#include "support/LongFootnotes.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>

#include <benchmark/benchmark.h>

namespace {

// Builds the note as a rich text document, a bold heading followed by plain text, and converts
// that to RTF, the form in which makeProject stores a footnote's Description.
QString footnote(int n)
{
    QTextDocument document;
    QTextCursor cursor(&document);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    cursor.insertText(QStringLiteral("Note %1. ").arg(n), bold);
    // The empty format is passed on purpose: without it the text would take on the bold of the
    // heading just inserted.
    cursor.insertText(QStringLiteral("The installation carries a one-year warranty on parts and "
                                     "labour; the total price of <$$$$> includes all permits, "
                                     "removal of the old equipment and a first service visit."),
                      QTextCharFormat());
    return DocumentToRtf(document);
}

// Five priced systems, materials and labour lines and footnotes.
void makeProject(int materialLines, int footnotes)
{
    // The project lives in globals that outlast a benchmark, and the lines below overwrite only
    // the entries they reach. A project of 200 materials may follow one of 220 in the same
    // process, so the initialising has to come before any filling.
    InitializeProjectDocument(gvProject);
    GPDProjectFormat.Title = QStringLiteral("Benchmark Residence");
    GPDClientFormat.Name = QStringLiteral("Jane Client");
    for (int s = 0; s < NumberOfSystems; ++s) {
        const auto i = static_cast<std::size_t>(s);
        CLGModelData[i].Manuf = QStringLiteral("Coolco");
        CLGModelData[i].ModelNum = QStringLiteral("AC-%1").arg(s + 1);
        CLGModelData[i].ModelDesc = QStringLiteral("Split air conditioner");
        CLGModelData[i].ModelType = QStringLiteral("Air Conditioner");
        CLGModelData[i].Cap = 36;
        HTGModelData[i].Manuf = QStringLiteral("Heatco");
        HTGModelData[i].ModelNum = QStringLiteral("FU-%1").arg(s + 1);
        HTGModelData[i].ModelType = QStringLiteral("Furnace");
        WHModelData[i].ModelNum = QStringLiteral("WH-%1").arg(s + 1);
        ModelInfo[i].CLGModelDealerCost = 1000;
        ModelInfo[i].CLGSalePrice = 1300;
        ModelInfo[i].HTGModelDealerCost = 800;
        ModelInfo[i].HTGSalePrice = 1000;
        ModelInfo[i].WHSalePrice = 450;
    }
    for (int m = 0; m < materialLines; ++m) {
        // Materials is indexed without being resized here, unlike FootNotes below, so
        // materialLines must stay within the size it already has.
        MaterialRec& line = Materials[static_cast<std::size_t>(m)];
        line.Description = QStringLiteral("Material %1").arg(m);
        line.PartNumber = QStringLiteral("P-%1").arg(m);
        // Quantities run from 1 to 5 and repeat. Line m = 7 gets 1 + 7 % 5 = 3, and its sale price
        // below becomes 15 * 3 = 45, which is why the quantity is set first.
        line.ItemQty = static_cast<qint16>(1 + m % 5);
        line.UnitCst = 10.5F;
        line.SalePrice = 15.0F * line.ItemQty;
        line.Accessory = m % 10 == 0 ? 1 : 0;
    }
    for (int l = 0; l < SavedLaborRowCount; ++l) {
        Labor[static_cast<std::size_t>(l)].QtyHrs = 2;
        Labor[static_cast<std::size_t>(l)].LaborDescription = QStringLiteral("Labour %1").arg(l);
    }
    // Leaves one entry beyond the filled ones: for 10 footnotes there are 11 entries, 0 to 9 are
    // written, and gvNumOfFootnotes counts just those 10.
    FootNotes.resize(static_cast<std::size_t>(footnotes) + 1);
    for (int f = 0; f < footnotes; ++f)
        FootNotes[static_cast<std::size_t>(f)].Description = footnote(f + 1);
    gvNumOfFootnotes = static_cast<qint16>(footnotes);
    // Worked out by hand from the system prices above: 1300 + 1000 + 450 = 2750 a system, times
    // five. Change it along with those prices; the material lines are not in it.
    SystemQuotes.TotalSalePrice = 13750;
}

// Gives a benchmark its own settings file and a folder for its PDF. Each benchmark declares it
// first, so the settings path is in place before the project is made, and the folder is removed
// last, after the canvas is gone.
struct Environment
{
    QTemporaryDir dir;
    Environment() { gvIniFileHandler().setAppProfileFileName(dir.filePath("Tallix.ini")); }
};

// Project and canvas are set up once, outside the timing; every iteration draws the reports again
// on the same canvas and writes them to the same path.
void BM_TwentyPagesToPdf(benchmark::State& state)
{
    Environment environment;
    makeProject(220, 10);
    const QString pdf = environment.dir.filePath("reports.pdf");
    ReportCanvas canvas(QStringLiteral("frmPrint"));
    canvas.setNewPageHandler(ReportPageFrameRule);
    for (auto _ : state) {
        PrintSelectedReports(canvas);
        WritePdf(canvas.pages(), pdf);
    }
    // Shows how many pages were really laid out, so a change in the reports that moves the figure
    // away from 20 can be noticed.
    state.counters["pages"] = canvas.pageCount();
}
BENCHMARK(BM_TwentyPagesToPdf)->Unit(benchmark::kMillisecond);

// The reports are drawn and handed to the preview before the loop, so the timing covers only the
// page change and fetching the rendered page.
void BM_PreviewPageTurn(benchmark::State& state)
{
    Environment environment;
    makeProject(220, 10);
    ReportCanvas canvas(QStringLiteral("frmPreview"));
    canvas.setNewPageHandler(ReportPageFrameRule);
    PrintSelectedReports(canvas);
    ReportPreviewWidget preview(canvas);
    preview.documentChanged();
    int page = 1;
    for (auto _ : state) {
        // Pages count from 1 and wrap round: with 20 pages, 1 gives 2 and 20 gives 1. The canvas
        // needs at least one page, as the count is the divisor; with exactly one, the page never
        // changes.
        page = page % canvas.pageCount() + 1;
        preview.setPage(page);
        benchmark::DoNotOptimize(preview.renderedPage());
    }
    state.counters["pages"] = canvas.pageCount();
}
BENCHMARK(BM_PreviewPageTurn)->Unit(benchmark::kMillisecond);

// The sales proposal drawn and written to the PDF file, as printing it does.
void proposalToPdf(benchmark::State& state, const QString& pdf)
{
    // A new canvas for each call, so no iteration starts with the pages of the one before; its
    // setup is part of the time.
    ReportCanvas canvas(QStringLiteral("frmPrint"));
    canvas.setNewPageHandler(ReportPageFrameRule);
    PreviewSalesProposal(canvas);
    WritePdf(canvas.pages(), pdf);
    state.counters["pages"] = canvas.pageCount();
}

void BM_FiveSystemProposalToPdf(benchmark::State& state)
{
    Environment environment;
    makeProject(200, 10);
    const QString pdf = environment.dir.filePath("proposal.pdf");
    for (auto _ : state)
        proposalToPdf(state, pdf);
}
BENCHMARK(BM_FiveSystemProposalToPdf)->Unit(benchmark::kMillisecond);

// The project, its one footnote the benchmark's argument in millions of
// characters, of one word or of words.
void makeLongFootnoteProject(benchmark::State& state, bool words)
{
    // The rest of the project is kept small so that the long footnote dominates the time. The
    // short note made here is replaced below.
    makeProject(20, 1);
    const qsizetype length = state.range(0) * 1000 * 1000;
    const QString text = words ? LongFootnoteOfWords(length) : LongFootnoteOfOneWord(length);
    FootNotes[0].Description = PlainTextToRtf(text);
    // The fit needs N in characters, not the argument in millions: argument 8 gives 8,000,000.
    // Characters are counted before the conversion to RTF, which happens outside the timing.
    state.SetComplexityN(length);
}

void BM_LongFootnoteProposalToPdf(benchmark::State& state, bool words)
{
    Environment environment;
    makeLongFootnoteProject(state, words);
    const QString pdf = environment.dir.filePath("proposal.pdf");
    for (auto _ : state)
        proposalToPdf(state, pdf);
}

// Unlike the page-turn benchmark, the reports are drawn inside the loop, and documentChanged must
// follow each drawing so the preview takes up the new pages. Canvas and preview are kept between
// iterations.
void BM_LongFootnoteReportOptionsPreview(benchmark::State& state, bool words)
{
    Environment environment;
    makeLongFootnoteProject(state, words);
    ReportCanvas canvas(QStringLiteral("frmPreview"));
    canvas.setNewPageHandler(ReportPageFrameRule);
    ReportPreviewWidget preview(canvas);
    for (auto _ : state) {
        PrintSelectedReports(canvas);
        preview.documentChanged();
        benchmark::DoNotOptimize(preview.renderedPage());
        state.counters["pages"] = canvas.pageCount();
    }
}

// Registers one-word and many-word text as separate families, so each gets its own O(N) fit over
// its three sizes. The last line has no semicolon; the place of use supplies it.
#define LONG_FOOTNOTE_BENCHMARK(function)                                                          \
    BENCHMARK_CAPTURE(function, one_word, false)                                                   \
        ->Arg(1)                                                                                   \
        ->Arg(8)                                                                                   \
        ->Arg(16)                                                                                  \
        ->Unit(benchmark::kMillisecond)                                                            \
        ->Complexity(benchmark::oN);                                                               \
    BENCHMARK_CAPTURE(function, words, true)                                                       \
        ->Arg(1)                                                                                   \
        ->Arg(8)                                                                                   \
        ->Arg(16)                                                                                  \
        ->Unit(benchmark::kMillisecond)                                                            \
        ->Complexity(benchmark::oN)

LONG_FOOTNOTE_BENCHMARK(BM_LongFootnoteProposalToPdf);
LONG_FOOTNOTE_BENCHMARK(BM_LongFootnoteReportOptionsPreview);

} // namespace

int main(int argc, char** argv)
{
    // The preview is a widget, so a QApplication is needed here; a QGuiApplication would not do.
    return RunBenchmarks<QApplication>(argc, argv);
}
