/*
 * Runs the main window's Preview and Print commands and checks the drawn pages, the printed PDF
 * and the messages shown. The fixture fills the global project records, then builds the main
 * window over a fake project store. Reports are drawn from those globals, so a test changes a
 * record and repeats a command to see whether the output follows. Printing is steered into a PDF
 * file through a replaceable print dialog runner, and pdftotext turns that file back into text.
 */
#include "LifeCycleFakes.h"
#include "TestEnvironment.h"

#include "mainwindow/frmMDI.h"
#include "platform/MessageService.h"
#include "project/Project.h"
#include "reports/PageFrame.h"
#include "reports/ReportPrinting.h"
#include "reports/frmPreview.h"
#include "richtext/RtfWriter.h"
#include "settings/UserCompanyDetails.h"

#include <QApplication>
#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrinter>
#include <QProcess>
#include <QTextDocument>

#include <memory>

namespace {

class ReportCommandsTest : public TallixTest
{
protected:
    void SetUp() override
    {
        // Start from an initialised document, so that the values below are the only job data these
        // tests put in.
        InitializeProjectDocument(gvProject);
        GPDProjectFormat.Title = QStringLiteral("Command Test");
        GPDClientFormat.Name = QStringLiteral("Client From Command");
        // This is the figure the print test looks for, formatted as "$1,500.00".
        ModelInfo[0].CLGSalePrice = 1500;
        CLGModelData[0].ModelNum = QStringLiteral("AC-1");
        CLGModelData[0].ModelQty = 1;
        window = std::make_unique<frmMDI>(std::make_unique<FakeProjectStore>());
        window->show();
    }
    void TearDown() override
    {
        // The runners installed by the print test capture its local variables by reference, so
        // none may outlive the test.
        SetPrintDialogRunner({});
        window->hide();
        Forms::unloadAll();
        // Deferred deletions normally wait for an event loop to deliver them. Sending them here
        // destroys the unloaded windows before the global project is reset.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        InitializeProjectDocument(gvProject);
    }

    static QString pdfText(const QString& pdf)
    {
        QProcess process;
        // The "-" sends the text to standard output, where it is read below. If the tool cannot
        // run, the result is empty and the callers' contains checks fail.
        process.start("pdftotext", {pdf, "-"});
        process.waitForFinished(30000);
        return QString::fromUtf8(process.readAllStandardOutput());
    }

    std::unique_ptr<frmMDI> window;
};

} // namespace

TEST_F(ReportCommandsTest, PreviewOpensAtTheTopLeftAndAnOpenPreviewShowsTheJobWhereItIs)
{
    MessageScript script;
    window->ActiveBar_Click("ToolPreview");
    QApplication::processEvents();
    ASSERT_TRUE(gvPreviewLoaded);
    frmPreview* preview = Forms::find<frmPreview>();
    ASSERT_TRUE(preview);
    // The preview sits inside an MDI subwindow, so its place in the main window is the position of
    // its parent.
    auto* sub = qobject_cast<QMdiSubWindow*>(preview->parentWidget());
    ASSERT_TRUE(sub);
    EXPECT_EQ(sub->pos(), QPoint(0, 0));
    // The title and the client name may fall on either of the first two pages, so both are
    // searched together. The title is drawn in capitals, hence "COMMAND TEST" for "Command Test".
    const QString drawn =
        PageText(preview->canvas().pages().front()) + PageText(preview->canvas().pages()[1]);
    EXPECT_TRUE(drawn.contains("COMMAND TEST"));
    EXPECT_TRUE(drawn.contains("Client From Command"));
    EXPECT_EQ(preview->findChild<QComboBox*>("ToolReportName")->currentText(), "All Reports");

    // A second command leaves the window where it is and shows the job as
    // it is now.
    GPDClientFormat.Name = QStringLiteral("Changed Later");
    // Moved off the origin first, so that a command which placed the window again would be
    // noticed.
    sub->move(40, 40);
    window->ActiveBar_Click("ToolPreview");
    EXPECT_EQ(sub->pos(), QPoint(40, 40));
    EXPECT_TRUE(PageText(preview->canvas().pages().front()).contains("Changed Later"));
    EXPECT_TRUE(script.shown().empty());

    // Closed and opened again, it draws anew.
    GPDClientFormat.Name = QStringLiteral("Changed Again");
    preview->Unload();
    // Delivers the deferred deletion so that the old window is gone before the command runs again;
    // the preview pointer is stale from here until it is looked up anew.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(gvPreviewLoaded);
    window->ActiveBar_Click("ToolPreview");
    preview = Forms::find<frmPreview>();
    ASSERT_TRUE(preview);
    EXPECT_TRUE(PageText(preview->canvas().pages().front()).contains("Changed Again"));
}

TEST_F(ReportCommandsTest, PrintGoesThroughThePrintDialog)
{
    const QString file = dataRoot.file("printed.pdf");
    int dialogs = 0;
    // Stands in for the dialog: it sets the printer to write a PDF and returns true, as if the
    // user had accepted. The counter shows that one command asks exactly once.
    SetPrintDialogRunner([&](QPrinter& printer, QWidget*) {
        ++dialogs;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        return true;
    });
    MessageScript script;
    window->ActiveBar_Click("ToolPrint");
    EXPECT_EQ(dialogs, 1);
    EXPECT_TRUE(script.shown().empty());
    const QString text = pdfText(file);
    EXPECT_TRUE(text.contains("COMMAND TEST")) << text.toStdString();
    EXPECT_TRUE(text.contains("$1,500.00"));
    // An override cursor left set would stay over the whole application after printing.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // A printer that cannot be drawn on is reported.
    SetPrintDialogRunner([&](QPrinter& printer, QWidget*) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        // The folder does not exist, so the file cannot be created. The runner still returns true,
        // so the failure arises in the printing and not as a cancelled dialog.
        printer.setOutputFileName(dataRoot.file("no/such/folder/x.pdf"));
        return true;
    });
    window->ActiveBar_Click("ToolPrint");
    // The first print showed no message, so the single one here belongs to the failed print.
    ASSERT_EQ(script.messages().size(), 1);
    EXPECT_TRUE(script.messages().front().startsWith("The reports could not be printed"));
}

TEST_F(ReportCommandsTest, AFootnoteEndsAtItsStopBeforeAnyPageBreakBehindIt)
{
    // The proposal previewed with one footnote; returns its pages' texts.
    const auto previewWith = [this](const QString& note) {
        QTextDocument text;
        text.setPlainText(note);
        // Two records are made but gvNumOfFootnotes says one is in use, which leaves a blank
        // record behind the footnote.
        FootNotes.assign(2, FootnoteRec());
        FootNotes[0].Description = DocumentToRtf(text);
        gvNumOfFootnotes = 1;
        // An open preview is closed and destroyed first, so each call reads pages from a newly
        // opened window.
        if (frmPreview* open = Forms::find<frmPreview>()) {
            open->Unload();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        window->ActiveBar_Click("ToolPreview");
        QStringList pages;
        if (frmPreview* preview = Forms::find<frmPreview>())
            for (const ReportPage& page : preview->canvas().pages())
                pages << PageText(page);
        return pages;
    };
    MessageScript script;
    // The same footnote without any tags gives the page count that the tagged one must match.
    const QStringList alone = previewWith(QStringLiteral("Printed part"));
    const QStringList cut =
        previewWith(QStringLiteral("Printed part<STOP>Internal part<PAGE>Later part"));
    ASSERT_FALSE(cut.isEmpty());
    EXPECT_EQ(cut.size(), alone.size()); // no page of its own for the cut text
    const QString all = cut.join(QLatin1Char('\f'));
    EXPECT_TRUE(all.contains(QStringLiteral("Printed part")));
    // The bare "STOP" is looked for as well, to catch a tag that was only partly removed.
    for (const char* hidden : {"Internal part", "Later part", "<STOP>", "<PAGE>", "STOP"})
        EXPECT_FALSE(all.contains(QLatin1String(hidden))) << hidden;
    EXPECT_TRUE(script.shown().empty());
}
