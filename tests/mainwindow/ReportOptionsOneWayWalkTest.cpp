// Report Options and the footnote windows through the main window, as every
// other window works: each shows what the job holds, takes a tick or a text
// into the job as the user makes it, and writes nothing of its own back at a
// command; the Report Options command takes the box typed first, so its
// preview shows what was typed; the footnote lists show each name on one line
// in the order typed.

#include "LifeCycleFakes.h"
#include "../explorer/ExplorerFixtures.h"
#include "MainWindowSession.h"
#include "ProposalOutputs.h"
#include "QStringPrinter.h"
#include "TestEnvironment.h"
#include "ToolTipShown.h"
#include "WrappedLines.h"
#include "UnitsJob.h"
#include "WindowsByTool.h"

#include "mainwindow/frmMDI.h"
#include "platform/MessageService.h"
#include "project/Project.h"
#include "projectdata/FootnoteLibrary.h"
#include "projectdata/FootnoteLists.h"
#include "report/PageOps.h"
#include "report/ReportCanvas.h"
#include "reportoptions/frmReportOptions.h"
#include "reports/ReportPreviewWidget.h"
#include "reports/ReportPrinting.h"
#include "reports/frmPreview.h"
#include "richtext/RtfReader.h"
#include "richtext/RtfWriter.h"
#include "settings/Globals.h"
#include "ui/FormBase.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QDesktopServices>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>

#include <algorithm>
#include <functional>
#include <optional>
#include <variant>
#include <vector>

namespace {

template <class T> T* child(QWidget* window, const char* name)
{
    T* found = window ? window->findChild<T*>(QString::fromLatin1(name)) : nullptr;
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// Every page a canvas holds, as text.
QString CanvasText(const ReportCanvas& canvas)
{
    QString text;
    for (const ReportPage& page : canvas.pages())
        text += PageText(page) + QLatin1Char('\n');
    return text;
}

// Every page the Report Options preview drew, as text.
QString PreviewText(const frmReportOptions* options)
{
    return CanvasText(options->canvas());
}

// A PDF file read back with pdftotext.
QString PdfFileText(const QString& pdf)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    EXPECT_TRUE(process.waitForFinished(30000));
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Every paragraph of a written .docx, its headers and footers too.
QString DocxFileText(const QString& path)
{
    const std::optional<DocxPackage> package = DocxPackage::fromFile(path);
    EXPECT_TRUE(package.has_value()) << path.toStdString();
    if (!package)
        return {};
    QStringList texts;
    for (const QString& part : package->entries()) {
        if (!part.startsWith(QStringLiteral("word/")) || !part.endsWith(QStringLiteral(".xml")))
            continue;
        for (const XmlElement* paragraph : package->xml(part).descendants(QStringLiteral("w:p")))
            texts.append(ParagraphText(*paragraph));
    }
    return texts.join(QLatin1Char('\n'));
}

// A run of the letter W: the long word of a footnote, or a piece of it.
bool IsRunOfW(const QString& word)
{
    return !word.isEmpty() && word.count(QLatin1Char('W')) == word.size();
}

// Whether a printed text holds the footnote words whole and in order, each
// ordinary word on one line (a word broken across lines reads as two), and
// runs of W of `w` letters in all: the long words, read back whole.
::testing::AssertionResult HoldsWhole(const QStringList& tokens, const QString& words, qsizetype w)
{
    QStringList wanted;
    for (const QString& word : words.split(QLatin1Char(' ')))
        if (!IsRunOfW(word))
            wanted << word;
    QStringList read;
    qsizetype letters = 0;
    for (const QString& token : tokens) {
        if (IsRunOfW(token))
            letters += token.size();
        else
            read << token;
    }
    if (letters != w)
        return ::testing::AssertionFailure() << letters << " letters W read, not " << w;
    for (qsizetype at = 0; at + wanted.size() <= read.size(); ++at)
        if (read.mid(at, wanted.size()) == wanted)
            return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the words are not read whole and in order";
}

// The words of every line drawn on the canvas's pages, each line within the
// margins; a failure names a line that is not.
::testing::AssertionResult DrawnWithinMargins(const ReportCanvas& canvas, QStringList* words)
{
    for (const ReportPage& page : canvas.pages()) {
        for (const PageOp& op : page.ops) {
            const auto* text = std::get_if<TextOp>(&op);
            if (!text)
                continue;
            if (text->pos.x() < ReportCanvas::MarginLeft - 0.5 ||
                text->pos.x() + text->width > ReportCanvas::MarginRight + 0.5)
                return ::testing::AssertionFailure()
                       << "a line of " << text->text.size() << " characters at " << text->pos.x()
                       << " is " << text->width << " wide";
            *words += text->text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        }
    }
    return ::testing::AssertionSuccess();
}

// Types at the end of a rich-text box the user went to.
void TypeAtEnd(QTextEdit* box, const QString& keys)
{
    box->setFocus(Qt::MouseFocusReason);
    box->moveCursor(QTextCursor::End);
    QTest::keyClicks(box, keys);
    settle();
}

class ReportOptionsOneWay : public MainWindowWalk
{
protected:
    void SetUp() override
    {
        MainWindowWalk::SetUp();
        // What the installation ships beside the program for the reports.
        for (const char* file : {"Proposals.mdb", "tallogo.png"})
            QFile::copy(TestShippedDirectory() + file, gvProgramDirectory + file);
        QFile::setPermissions(gvProgramDirectory + "Proposals.mdb",
                              QFile::ReadOwner | QFile::WriteOwner);
    }

    // A cooling unit of $150,000 (cost $100,000) and a water heater of
    // $1,000, opened from the file `name`.
    QString openJob(const char* name)
    {
        const QString path = gvProjectsDirectory + QLatin1String(name);
        OpenUnitsJob(*mdi, path,
                     {{Rec::Unit::Cooling, 100000, 150000, "AC-150"},
                      {Rec::Unit::WaterHeater, 600, 1000, "WH-40"}});
        return path;
    }

    frmReportOptions* openOptions()
    {
        return static_cast<frmReportOptions*>(
            OpenByTool(*mdi, "ToolReportOptions", "frmReportOptions"));
    }
};

} // namespace

// "Include this comment on reports" ticked in the general data window while
// Report Options is open is the job's: Report Options shows it at once, the
// Save writes it, every output prints the comment, and nothing the options
// window does (a preview, the proposal for the word processor, its close)
// writes its own tick over it.
TEST_F(ReportOptionsOneWay, ATickInTheGeneralDataWindowIsTheJobsWithReportOptionsOpen)
{
    MessageScript script;
    const QString path = openJob("Comment.tlw");
    FormBase* gpd = OpenByTool(*mdi, "ToolGPD", "frmGPD");
    ASSERT_NE(gpd, nullptr);
    auto* comment = child<QPlainTextEdit>(gpd, "txtClientComment");
    ASSERT_NE(comment, nullptr);
    comment->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(comment, QStringLiteral("Gate code 4417"));
    QTest::keyClick(comment, Qt::Key_Tab);
    settle();
    ASSERT_EQ(GPDClientFormat.Comment.trimmed(), QStringLiteral("Gate code 4417"));

    frmReportOptions* options = openOptions();
    ASSERT_NE(options, nullptr);
    auto* optionsTick = child<QCheckBox>(options, "chkClientComment");
    auto* gpdTick = child<QCheckBox>(gpd, "chkClientPrintComment");
    ASSERT_FALSE(optionsTick->isChecked());

    gpdTick->click();
    settle();
    EXPECT_EQ(GPDClientFormat.ClientPrintComment, 1);
    EXPECT_TRUE(optionsTick->isChecked()) << "Report Options shows the job's tick at once";

    EXPECT_EQ(SavedSilently(*mdi, script, path).GPDClientFormat.ClientPrintComment, 1);
    EXPECT_EQ(gpdTick->checkState(), Qt::Checked);
    options->RefreshPreview();
    EXPECT_TRUE(PreviewText(options).contains(QStringLiteral("Gate code 4417")));
    EXPECT_TRUE(ProposalPdfText().contains(QStringLiteral("Gate code 4417")));
    EXPECT_TRUE(ProposalDocxText(gvProjectsDirectory + QStringLiteral("Comment.docx"))
                    .contains(QStringLiteral("Gate code 4417")));
    mdi->ActiveBar_Click("ToolPreview");
    settle();

    // Closed, the window writes nothing back; the tick taken off in the
    // general data window is the job's too.
    ASSERT_TRUE(options->Unload());
    settle();
    EXPECT_EQ(GPDClientFormat.ClientPrintComment, 1);
    gpdTick->click();
    settle();
    EXPECT_EQ(SavedSilently(*mdi, script, path).GPDClientFormat.ClientPrintComment, 0);
}

// A tick in Report Options is the job's as it is made, and the general data
// window shows it at once; Mark and Clear the same.
TEST_F(ReportOptionsOneWay, ATickInReportOptionsIsTheJobsAndShowsInTheGeneralDataWindow)
{
    MessageScript script;
    const QString path = openJob("Ticks.tlw");
    FormBase* gpd = OpenByTool(*mdi, "ToolGPD", "frmGPD");
    frmReportOptions* options = openOptions();
    ASSERT_NE(gpd, nullptr);
    ASSERT_NE(options, nullptr);
    gvProjectChanged = false;

    child<QCheckBox>(options, "chkCompComment")->click();
    settle();
    EXPECT_EQ(GPDCompanyFormat.CompanyPrintComment, 1);
    EXPECT_TRUE(gvProjectChanged);
    EXPECT_TRUE(child<QCheckBox>(gpd, "chkCompanyPrintComment")->isChecked());
    EXPECT_FALSE(child<QCheckBox>(gpd, "chkClientPrintComment")->isChecked());

    options->lblClear_Click(1);
    settle();
    EXPECT_EQ(GPDCompanyFormat.CompanyPrintComment, 0);
    EXPECT_FALSE(child<QCheckBox>(gpd, "chkCompanyPrintComment")->isChecked());
    options->lblMark_Click(1);
    settle();
    EXPECT_TRUE(child<QCheckBox>(gpd, "chkClientPrintComment")->isChecked());
    EXPECT_TRUE(child<QCheckBox>(gpd, "chkCompanyPrintComment")->isChecked());

    const ProjectDocument saved = SavedSilently(*mdi, script, path);
    EXPECT_EQ(saved.GPDClientFormat.ClientPrintComment, 1);
    EXPECT_EQ(saved.GPDCompanyFormat.CompanyPrintComment, 1);
}

// The Report Options command takes the box typed and not left before it
// draws its preview, whether it opens the window or brings it to the front.
TEST_F(ReportOptionsOneWay, TheReportOptionsCommandTakesTheTypedBoxFirst)
{
    struct Case
    {
        const char* name;
        bool optionsOpen; // Report Options open before the typing
        const char* tool; // the command that opens the window typed in
        const char* window;
        const char* box;
        const char* keys;
        const char* shown; // what the preview shows of it
        std::function<bool()> taken;
    };
    const Case cases[] = {
        {"the project title, opening", false, "ToolGPD", "frmGPD", "txtProjectTitle",
         "Harbor Lofts", "HARBOR LOFTS",
         [] { return GPDProjectFormat.Title.trimmed() == QLatin1String("Harbor Lofts"); }},
        {"the project title, open already", true, "ToolGPD", "frmGPD", "txtProjectTitle",
         "Harbor Lofts", "HARBOR LOFTS",
         [] { return GPDProjectFormat.Title.trimmed() == QLatin1String("Harbor Lofts"); }},
        {"the summary's Model row, opening", false, "ToolSystemQuotes", "frmSumModelData",
         "txtModelSalePrice", "160000", "$160,000.00",
         [] { return SystemQuotes.ModelSalePrice == 160000; }},
        {"the summary's Model row, open already", true, "ToolSystemQuotes", "frmSumModelData",
         "txtModelSalePrice", "160000", "$160,000.00",
         [] { return SystemQuotes.ModelSalePrice == 160000; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        MessageScript script;
        openJob("Typed.tlw");
        if (c.optionsOpen)
            ASSERT_NE(openOptions(), nullptr);
        FormBase* window = OpenByTool(*mdi, c.tool, c.window);
        ASSERT_NE(window, nullptr);
        QLineEdit* box = LineBox(window, c.box);
        ASSERT_NE(box, nullptr);
        box->setFocus(Qt::MouseFocusReason);
        box->selectAll();
        QTest::keyClicks(box, QString::fromLatin1(c.keys));
        ASSERT_FALSE(c.taken()) << "typed and not left";

        frmReportOptions* options = openOptions();
        ASSERT_NE(options, nullptr);
        EXPECT_TRUE(c.taken());
        EXPECT_TRUE(PreviewText(options).contains(QString::fromLatin1(c.shown)))
            << PreviewText(options).left(1500).toStdString();
    }
}

// A footnote written in the footnote editor is the job's from the start: the
// footnote windows and Report Options list it through the one show, a text
// typed in one shows in the others, and a Save or a preview writes nothing
// of any of them back over what another took.
TEST_F(ReportOptionsOneWay, AFootnoteTypedIsTheJobsAndNoCommandWritesAnotherWindowsCopyBack)
{
    MessageScript script;
    const QString path = openJob("Footnote.tlw");
    FormBase* footnotes = OpenByTool(*mdi, "ToolFootnotes", "frmFootnotes");
    ASSERT_NE(footnotes, nullptr);
    ClickAndSettle(footnotes, "btnSelectedNew");
    FormBase* editor = loadedWindow("frmFootnoteNew");
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(gvNumOfFootnotes, 1) << "the new footnote is the job's as the editor opens";
    EXPECT_EQ(child<QListWidget>(footnotes, "lstSelectedFootnotes")->count(), 1);

    auto* editorText = child<QTextEdit>(editor, "rtxtFootnoteText");
    TypeAtEnd(editorText, QStringLiteral("Net 30 days."));
    EXPECT_EQ(RtfToPlainText(FootNotes[0].Description), QStringLiteral("Net 30 days."));

    // Report Options lists it; its own box edits the same entry, and the
    // editor shows what it holds.
    frmReportOptions* options = openOptions();
    ASSERT_NE(options, nullptr);
    auto* list = child<QListWidget>(options, "lstSelectedFootnotes");
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("New FootNote"));
    list->setCurrentRow(0);
    TypeAtEnd(child<QTextEdit>(options, "rtxtFootnoteText"), QStringLiteral(" Signed."));
    EXPECT_EQ(RtfToPlainText(FootNotes[0].Description), QStringLiteral("Net 30 days. Signed."));
    EXPECT_EQ(editorText->toPlainText(), QStringLiteral("Net 30 days. Signed."));

    // The footnotes window's list follows a rename made in the editor, taken
    // as its box is left.
    auto* name = child<QLineEdit>(editor, "txtNewFootNoteName");
    name->setFocus(Qt::MouseFocusReason);
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("Payment"));
    QTest::keyClick(name, Qt::Key_Tab);
    settle();
    EXPECT_EQ(FootNotes[0].Name.trimmed(), QStringLiteral("Payment"));
    EXPECT_EQ(child<QListWidget>(footnotes, "lstSelectedFootnotes")->item(0)->text(),
              QStringLiteral("Payment"));
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("Payment"));

    // A preview and a Save write nothing of the editor's back.
    const std::vector<FootnoteRec> held = FootNotes;
    mdi->ActiveBar_Click("ToolPreview");
    settle();
    EXPECT_EQ(FootNotes, held);
    const ProjectDocument saved = SavedSilently(*mdi, script, path);
    ASSERT_EQ(saved.NumOfFootnotes, 1);
    EXPECT_EQ(saved.FootNotes[0].Name.trimmed(), QStringLiteral("Payment"));
    EXPECT_EQ(RtfToPlainText(saved.FootNotes[0].Description),
              QStringLiteral("Net 30 days. Signed."));
    ClickAndSettle(editor, "btnClose");
    EXPECT_EQ(gvNumOfFootnotes, 1);
    EXPECT_EQ(FootNotes, held);
}

// The footnote windows' lists show each name on one line, in the order typed
// and without the blanks it is stored with, whole in a tooltip where the list
// cuts it; a footnote added from the library keeps the library's own name.
TEST_F(ReportOptionsOneWay, TheFootnoteListsShowEachNameOnOneLineAsTyped)
{
    const QChar override(0x202E);
    const QString stored = QStringLiteral("Warranty\nfive years on every part of the ") + override +
                           QStringLiteral("installed equipment, labour included");
    const QString shown = QStringLiteral(
        "Warranty five years on every part of the installed equipment, labour included");
    FootnoteLibrary library;
    ASSERT_TRUE(library.addLibraryFootnote(stored, PlainTextToRtf(QStringLiteral("Parts."))));
    MessageScript script;
    openJob("Names.tlw");
    FormBase* footnotes = OpenByTool(*mdi, "ToolFootnotes", "frmFootnotes");
    ASSERT_NE(footnotes, nullptr);
    auto* libraryList = child<QListWidget>(footnotes, "DBLFootNoteName");
    ASSERT_GE(libraryList->count(), 1);
    // The library lists its footnotes in stored order: the new one last.
    const int added = libraryList->count() - 1;
    libraryList->setCurrentRow(added);
    ClickAndSettle(footnotes, "btnAddToList");
    ASSERT_EQ(gvNumOfFootnotes, 1);
    EXPECT_EQ(FootNotes[0].Name.trimmed(), stored) << "added under the library's own name";

    frmReportOptions* options = openOptions();
    ASSERT_NE(options, nullptr);
    // Report Options' "Add From Database" lists the library too, and adds the
    // footnote chosen there under the library's own name.
    ClickAndSettle(options, "btnAddFromDatabase");
    FormBase* chooser = loadedWindow("frmSelectFootNoteFromDB");
    ASSERT_NE(chooser, nullptr);
    auto* chooserList = child<QListWidget>(chooser, "DBLFootNoteName");
    ASSERT_EQ(chooserList->count(), libraryList->count());
    chooserList->setCurrentRow(added);
    settle();
    ClickAndSettle(chooser, "btnSelect");
    ASSERT_EQ(gvNumOfFootnotes, 2);
    EXPECT_EQ(FootNotes[1].Name.trimmed(), stored) << "chosen in the library dialog";
    const struct
    {
        QListWidget* list;
        int row;
    } lists[] = {{libraryList, added},
                 {chooserList, added},
                 {child<QListWidget>(footnotes, "lstSelectedFootnotes"), 0},
                 {child<QListWidget>(options, "lstSelectedFootnotes"), 0}};
    for (const auto& [list, row] : lists) {
        SCOPED_TRACE(list->objectName().toStdString() + " of " +
                     list->window()->objectName().toStdString());
        ASSERT_LT(row, list->count());
        QListWidgetItem* item = list->item(row);
        EXPECT_EQ(item->text(), shown);
        list->setFixedWidth(120);
        list->scrollToItem(item);
        settle();
        EXPECT_EQ(ShowToolTip(list->viewport(), list->visualItemRect(item).center()).text.trimmed(),
                  shown);
    }
}

// Every print, preview, PDF and word-processor document made with Report
// Options open shows the job as it is when its command runs: a figure taken
// in another window since the options drew their preview (left with Tab, or
// taken by File > Save) is in it, however long ago the last drawing was.
TEST_F(ReportOptionsOneWay, EveryOutputShowsTheJobAsItIsWhenItsCommandRuns)
{
    // The figure or text the take `n` makes: as the reports print it and as
    // the word-processor document shows it (which has no Model row).
    struct Shown
    {
        QString printed;
        QString document;
    };
    // Types into a box of a window the user went to, and leaves it with Tab
    // when `leave`; false when there is no such box.
    const auto typeInto = [this](FormBase* window, const char* name, const QString& keys,
                                 bool leave) {
        QLineEdit* box = window ? LineBox(window, name) : nullptr;
        if (!box)
            return false;
        mdi->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(mdi.get()));
        box->setFocus(Qt::MouseFocusReason);
        box->selectAll();
        QTest::keyClicks(box, keys);
        if (leave)
            TabOutOf(box);
        return true;
    };
    const auto typeModelRow = [&](int n, bool leave) {
        const int sale = 150000 + 1000 * n;
        if (!typeInto(OpenPriceSummary(*mdi), "txtModelSalePrice", QString::number(sale), leave))
            return Shown{};
        return Shown{MoneyText(sale), QString()};
    };
    struct Take
    {
        const char* name;
        std::function<Shown(int n)> take;
    };
    const Take takes[] = {
        {"the summary's Model row, left with Tab",
         [&](int n) {
             const Shown shown = typeModelRow(n, true);
             EXPECT_EQ(MoneyText(SystemQuotes.ModelSalePrice), shown.printed);
             return shown;
         }},
        {"the summary's Model row, taken by File > Save",
         [&](int n) {
             const Shown shown = typeModelRow(n, false);
             mdi->ActiveBar_Click(QStringLiteral("ToolSave"));
             settle();
             EXPECT_EQ(MoneyText(SystemQuotes.ModelSalePrice), shown.printed);
             return shown;
         }},
        {"the title in the general data window, left with Tab",
         [&](int n) {
             const QString title = QStringLiteral("Harbor Lofts %1").arg(n);
             if (!typeInto(OpenByTool(*mdi, "ToolGPD", "frmGPD"), "txtProjectTitle", title, true))
                 return Shown{};
             EXPECT_EQ(GPDProjectFormat.Title.trimmed(), title);
             return Shown{title.toUpper(), title};
         }},
    };

    UrlRecorder desktop;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &desktop, "open");
    // The document opener and the print dialog are the program's again
    // however the walk ends.
    struct Restore
    {
        ~Restore()
        {
            SetPrintDialogRunner({});
            QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        }
    } restore;
    const QString pdf = dataRoot.file(QStringLiteral("printed.pdf"));
    const QString docx = gvProjectsDirectory + QStringLiteral("Proposal.docx");
    const auto printInto = [&pdf](QPrinter& printer, QWidget*) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    };
    for (const Take& take : takes) {
        SCOPED_TRACE(take.name);
        restart();
        MessageScript script;
        openJob("Outputs.tlw");
        frmReportOptions* options = openOptions();
        ASSERT_NE(options, nullptr);
        QString before = take.take(0).printed;
        options->findChild<QAction*>(QStringLiteral("ToolPreviewReports"))->trigger();
        settle();
        auto* preview = Forms::find<frmPreview>();
        ASSERT_NE(preview, nullptr);
        ASSERT_TRUE(CanvasText(preview->canvas()).contains(before));

        struct Output
        {
            const char* name;
            // What the command printed, showed or wrote; `before` is what
            // the drawing shown holds of the figure the take changed.
            std::function<QString(const QString& before)> run;
            bool document = false;
        };
        const Output outputs[] = {
            {"Report Options' Print Reports",
             [&](const QString&) {
                 QFile::remove(pdf);
                 SetPrintDialogRunner(printInto);
                 options->findChild<QAction*>(QStringLiteral("ToolPrintReports"))->trigger();
                 settle();
                 SetPrintDialogRunner({});
                 return PdfFileText(pdf);
             }},
            {"the preview window's Print Page, on the page that shows the figure",
             [&](const QString& shownBefore) {
                 const std::vector<ReportPage>& pages = preview->canvas().pages();
                 const auto holding =
                     std::find_if(pages.begin(), pages.end(), [&](const ReportPage& page) {
                         return PageText(page).contains(shownBefore);
                     });
                 EXPECT_NE(holding, pages.end()) << shownBefore.toStdString();
                 preview->preview()->setPage(int(holding - pages.begin()) + 1);
                 QFile::remove(pdf);
                 SetPrintDialogRunner(printInto);
                 preview->ActiveBar_Click(QStringLiteral("ToolPrintPage"));
                 settle();
                 SetPrintDialogRunner({});
                 return PdfFileText(pdf);
             }},
            {"the preview window's Save as PDF",
             [&](const QString&) {
                 QFile::remove(pdf);
                 script.file(pdf);
                 preview->ActiveBar_Click(QStringLiteral("ToolSaveAsPdf"));
                 settle();
                 return PdfFileText(pdf);
             }},
            {"the main window's Preview, the preview window open",
             [&](const QString&) {
                 mdi->ActiveBar_Click(QStringLiteral("ToolPreview"));
                 settle();
                 return CanvasText(preview->canvas());
             }},
            {"Report Options' Preview Reports",
             [&](const QString&) {
                 options->findChild<QAction*>(QStringLiteral("ToolPreviewReports"))->trigger();
                 settle();
                 return CanvasText(preview->canvas());
             }},
            {"Report Options' word-processor proposal",
             [&](const QString&) {
                 QFile::remove(docx);
                 script.file(docx);
                 child<QAbstractButton>(options, "imgCreateWord97SalesReport")->click();
                 settle();
                 return DocxFileText(docx);
             },
             true},
        };
        int n = 0;
        for (const Output& output : outputs) {
            SCOPED_TRACE(output.name);
            const Shown shown = take.take(++n);
            ASSERT_FALSE(shown.printed.isEmpty());
            const QString text = output.run(before);
            const QString expected = output.document ? shown.document : shown.printed;
            if (!expected.isEmpty())
                EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << " in:\n"
                                                     << text.left(3000).toStdString();
            before = shown.printed;
        }
        EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join('|').toStdString();
    }
}

// A footnote of one word a megabyte long, and one of words beside a run of
// more than a thousand characters, in a job whose reports Report Options
// draws as it opens: its preview, Quick Preview, Quick Print and the
// proposal printed to PDF each show the long words broken across lines
// within the page, every letter of them, and every other word whole on one
// line.
TEST_F(ReportOptionsOneWay, AFootnoteOfOneLongWordIsPreviewedAndPrintedWhole)
{
    const QString word(1000 * 1000, QLatin1Char('W'));
    const QString terms = QStringLiteral("Condensate pumps, registration and conditions apply.");
    const QString mixed =
        QStringList{terms, terms, QString(1500, QLatin1Char('W')), terms, terms}.join(
            QLatin1Char(' '));
    const qsizetype letters = word.size() + 1500;
    MessageScript script;
    openJob("LongFootnote.tlw");
    FootNotes.assign(3, FootnoteRec{});
    FootNotes[0] = {QStringLiteral("One word"), PlainTextToRtf(word)};
    FootNotes[1] = {QStringLiteral("Terms"), PlainTextToRtf(mixed)};
    gvNumOfFootnotes = 2;

    frmReportOptions* options = openOptions();
    ASSERT_NE(options, nullptr);
    QStringList drawn;
    EXPECT_TRUE(DrawnWithinMargins(options->canvas(), &drawn));
    EXPECT_TRUE(HoldsWhole(drawn, mixed, letters)) << "Report Options' preview";

    mdi->ActiveBar_Click(QStringLiteral("ToolPreview"));
    settle();
    auto* preview = Forms::find<frmPreview>();
    ASSERT_NE(preview, nullptr);
    drawn.clear();
    EXPECT_TRUE(DrawnWithinMargins(preview->canvas(), &drawn));
    EXPECT_TRUE(HoldsWhole(drawn, mixed, letters)) << "Quick Preview";

    struct Restore
    {
        ~Restore() { SetPrintDialogRunner({}); }
    } restore;
    const QString pdf = dataRoot.file(QStringLiteral("printed.pdf"));
    SetPrintDialogRunner([&pdf](QPrinter& printer, QWidget*) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    });
    mdi->ActiveBar_Click(QStringLiteral("ToolPrint"));
    settle();
    const QRegularExpression blanks(QStringLiteral("\\s+"));
    EXPECT_TRUE(HoldsWhole(PdfFileText(pdf).split(blanks, Qt::SkipEmptyParts), mixed, letters))
        << "Quick Print";
    EXPECT_TRUE(HoldsWhole(ProposalPdfText().split(blanks, Qt::SkipEmptyParts), mixed, letters))
        << "the proposal printed to PDF";
    EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join('|').toStdString();
}

// A print-comment flag a file holds other than 0 or 1 (another tool's 2 or
// -1) is no tick anywhere: both windows show the box clear, and neither the
// PDF nor the word-processor document prints the comment. The load holds it
// as 0 without a question, and the next save writes 0.
TEST_F(ReportOptionsOneWay, APrintCommentFlagOfAnotherToolIsNoTickAnywhere)
{
    const QString client = QStringLiteral("Gate code 4417");
    const QString company = QStringLiteral("Licensed and insured");
    for (const qint16 flag : {qint16(0), qint16(1), qint16(2), qint16(-1), qint16(5)}) {
        SCOPED_TRACE(flag);
        restart();
        MessageScript script;
        const QString path = gvProjectsDirectory + QStringLiteral("Flags.tlw");
        QFile::remove(path);
        gvProject = ProjectDocument{};
        InitializeProjectDocument(gvProject);
        GPDClientFormat.Comment = client;
        GPDClientFormat.ClientPrintComment = flag;
        GPDCompanyFormat.Comment = company;
        GPDCompanyFormat.CompanyPrintComment = flag;
        SaveToNewFileAndOpen(*mdi, path);
        const bool ticked = flag == 1;
        const Qt::CheckState shown = ticked ? Qt::Checked : Qt::Unchecked;

        FormBase* gpd = loadedWindow("frmGPD");
        ASSERT_NE(gpd, nullptr);
        EXPECT_EQ(child<QCheckBox>(gpd, "chkClientPrintComment")->checkState(), shown);
        EXPECT_EQ(child<QCheckBox>(gpd, "chkCompanyPrintComment")->checkState(), shown);
        frmReportOptions* options = openOptions();
        ASSERT_NE(options, nullptr);
        EXPECT_EQ(child<QCheckBox>(options, "chkClientComment")->checkState(), shown);
        EXPECT_EQ(child<QCheckBox>(options, "chkCompComment")->checkState(), shown);
        const QString printed = ProposalPdfText();
        const QString document = ProposalDocxText(gvProjectsDirectory + "Flags.docx");
        for (const QString& comment : {client, company}) {
            EXPECT_EQ(printed.contains(comment), ticked) << comment.toStdString();
            EXPECT_EQ(document.contains(comment), ticked) << comment.toStdString();
        }
        EXPECT_FALSE(gvProjectChanged);

        const ProjectDocument saved = SavedSilently(*mdi, script, path);
        EXPECT_EQ(saved.GPDClientFormat.ClientPrintComment, ticked ? 1 : 0);
        EXPECT_EQ(saved.GPDCompanyFormat.CompanyPrintComment, ticked ? 1 : 0);
        EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join('|').toStdString();
    }
}

// A text typed in the footnotes window's own box is the job's at each key:
// Report Options, open on the same footnote, shows it at once, and what is
// typed there next goes after it. The last footnote, removed by Report
// Options while the footnotes window shows it, lets that window's box go: a
// footnote added after it in its place is not the one the box edits.
TEST_F(ReportOptionsOneWay, AFootnoteTypedInTheFootnotesWindowShowsInReportOptions)
{
    FootnoteLibrary library;
    ASSERT_TRUE(library.addLibraryFootnote(QStringLiteral("Payment"),
                                           PlainTextToRtf(QStringLiteral("Net 30 days."))));
    ASSERT_TRUE(library.addLibraryFootnote(QStringLiteral("Warranty"),
                                           PlainTextToRtf(QStringLiteral("Parts."))));
    MessageScript script;
    openJob("Typed.tlw");
    FormBase* footnotes = OpenByTool(*mdi, "ToolFootnotes", "frmFootnotes");
    ASSERT_NE(footnotes, nullptr);
    auto* libraryList = child<QListWidget>(footnotes, "DBLFootNoteName");
    ASSERT_GE(libraryList->count(), 2);
    // The library lists its footnotes in stored order: the two new ones last.
    const int payment = libraryList->count() - 2;
    for (const int row : {payment, payment + 1}) {
        libraryList->setCurrentRow(row);
        settle();
        ClickAndSettle(footnotes, "btnAddToList");
    }
    ASSERT_EQ(gvNumOfFootnotes, 2);

    frmReportOptions* options = openOptions();
    ASSERT_NE(options, nullptr);
    auto* optionsList = child<QListWidget>(options, "lstSelectedFootnotes");
    auto* optionsBox = child<QTextEdit>(options, "rtxtFootnoteText");
    optionsList->setCurrentRow(1);
    settle();
    ASSERT_EQ(optionsBox->toPlainText(), QStringLiteral("Parts."));

    // The footnotes window brought back, its last footnote chosen and typed
    // into.
    ASSERT_EQ(OpenByTool(*mdi, "ToolFootnotes", "frmFootnotes"), footnotes);
    auto* list = child<QListWidget>(footnotes, "lstSelectedFootnotes");
    auto* box = child<QTextEdit>(footnotes, "rtxtFootnoteText");
    list->setCurrentRow(1);
    settle();
    TypeAtEnd(box, QStringLiteral(" Signed."));
    EXPECT_EQ(RtfToPlainText(FootNotes[1].Description), QStringLiteral("Parts. Signed."));
    EXPECT_EQ(optionsBox->toPlainText(), QStringLiteral("Parts. Signed."))
        << "Report Options shows what the footnotes window took";
    TypeAtEnd(optionsBox, QStringLiteral(" Now."));
    EXPECT_EQ(RtfToPlainText(FootNotes[1].Description), QStringLiteral("Parts. Signed. Now."));
    EXPECT_EQ(box->toPlainText(), QStringLiteral("Parts. Signed. Now."));

    // Report Options removes it; the footnote it adds next takes its place
    // in the list, not in the footnotes window's box.
    script.answer(MsgResult::Yes);
    ClickAndSettle(options, "btnRemove");
    ASSERT_EQ(gvNumOfFootnotes, 1);
    EXPECT_TRUE(box->toPlainText().isEmpty());
    ClickAndSettle(options, "btnAddFromDatabase");
    FormBase* chooser = loadedWindow("frmSelectFootNoteFromDB");
    ASSERT_NE(chooser, nullptr);
    child<QListWidget>(chooser, "DBLFootNoteName")->setCurrentRow(payment);
    settle();
    ClickAndSettle(chooser, "btnSelect");
    ASSERT_EQ(gvNumOfFootnotes, 2);
    EXPECT_TRUE(list->selectedItems().isEmpty());
    EXPECT_TRUE(box->toPlainText().isEmpty());
    EXPECT_FALSE(box->isEnabled()) << "the footnotes window edits a footnote it was not given";
    EXPECT_EQ(RtfToPlainText(FootNotes[1].Description), QStringLiteral("Net 30 days."));
}

// A footnote of one word a megabyte long, chosen in the footnotes window or
// in Report Options, shows whole, the word broken across the box's lines;
// in a footnote of words beside a run of more than a thousand characters
// only the run is broken, every word stands whole on a line.
TEST_F(ReportOptionsOneWay, AFootnoteOfOneLongWordShowsWrappedWithinTheBox)
{
    const QString word(1000 * 1000, QLatin1Char('W'));
    const QString terms =
        QStringLiteral("Net 30 days, parts and labour included; conditions apply.");
    const QString mixed =
        QStringList{terms, terms, QString(1500, QLatin1Char('X')), terms, terms}.join(
            QLatin1Char(' '));
    const QString path = gvProjectsDirectory + "Long.tlw";
    WriteProjectFile(path, [&](ProjectDocument& p) {
        p.FootNotes = {{QStringLiteral("One word"), PlainTextToRtf(word)},
                       {QStringLiteral("Terms"), PlainTextToRtf(mixed)},
                       {}};
        p.NumOfFootnotes = 2;
    });
    MessageScript script;
    mdi->FileToOpen() = path;
    mdi->mnuFileOpen_Click();
    settle();
    ASSERT_EQ(gvProjectFileName, path);
    // The footnotes window and Report Options' own footnote box alike.
    FormBase* windows[] = {OpenByTool(*mdi, "ToolFootnotes", "frmFootnotes"), openOptions()};
    for (FormBase* window : windows) {
        ASSERT_NE(window, nullptr);
        SCOPED_TRACE(window->objectName().toStdString());
        // Report Options shows its sales footnotes on a page of their own.
        if (auto* pages = window->findChild<QTabWidget*>(QStringLiteral("TabReports")))
            pages->setCurrentWidget(child<QWidget>(window, "tabSalesFootnotes"));
        auto* list = child<QListWidget>(window, "lstSelectedFootnotes");
        auto* box = child<QTextEdit>(window, "rtxtFootnoteText");
        for (const QString& text : {word, mixed}) {
            list->setCurrentRow(text == word ? 0 : 1);
            settle();
            EXPECT_EQ(box->toPlainText(), text);
            const QTextDocument* document = box->document();
            EXPECT_TRUE(WrapsAtWords(*document->firstBlock().layout(), text,
                                     box->viewport()->width() - 2 * document->documentMargin()));
        }
    }
    EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join('|').toStdString();
}
