/*
 * Drives the print preview window through its toolbar handlers, real button clicks and keys, on a
 * project with two priced systems and fifteen labour lines. The tests start with all the reports
 * drawn and page 1 shown, then check that the page widget, the toolbar's combo boxes and the
 * canvas agree. The print dialog and the popup menu are reached through global hooks, which have
 * to be cleared again before the next test.
 */
#include "ReportFixture.h"

#include "platform/MessageService.h"
#include "reports/ReportPreviewWidget.h"
#include "reports/ReportPrinting.h"
#include "reports/frmPreview.h"
#include "ui/Twips.h"

#include <QComboBox>
#include <QPrinter>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>

namespace {

class PreviewWindowTest : public ReportFixture
{
protected:
    void SetUp() override
    {
        ReportFixture::SetUp();
        priceSystems({0, 1}, true);
        for (int i = 0; i < 15; ++i)
            addLabor(i, QStringLiteral("Labour line %1").arg(i), 2, 40, 90);
        window = Forms::get<frmPreview>();
        window->Load();
        window->show();
        // The project must be complete by now, since the page count and the page texts that the
        // tests read come from this drawing.
        window->DrawAllReports();
    }
    void TearDown() override
    {
        // ClosingClearsTheLoadedFlag has already closed the form by this point, so it is looked up
        // again instead of being reached through the window pointer.
        if (Forms::find<frmPreview>())
            Forms::find<frmPreview>()->Unload();
        // An empty runner replaces one set by a test, so a later test does not call it.
        SetPrintDialogRunner({});
        ReportFixture::TearDown();
    }

    // findChild matches both the widget type and the object name among all descendants, and gives
    // null if either differs.
    template <class T> T* control(const char* name) const
    {
        return window->findChild<T*>(QString::fromLatin1(name));
    }
    ReportPreviewWidget* page() const { return window->preview(); }
    QComboBox* combo(const char* name) const { return control<QComboBox>(name); }

    frmPreview* window = nullptr;
};

} // namespace

TEST_F(PreviewWindowTest, OpensOnTheFirstPageWithTheToolbarFilled)
{
    EXPECT_TRUE(gvPreviewLoaded);
    EXPECT_EQ(window->windowTitle(), "Print Preview...");
    EXPECT_EQ(combo("ToolReportName")->currentText(), "All Reports");
    EXPECT_EQ(combo("ToolReportName")->count(), 6);
    EXPECT_EQ(combo("ToolZoom")->currentText(), "100");
    const int pages = window->canvas().pageCount();
    ASSERT_GE(pages, 5);
    EXPECT_EQ(combo("ToolPageNumber")->count(), pages);
    // Items are numbered from 1, so index 4 reads "5".
    EXPECT_EQ(combo("ToolPageNumber")->itemText(pages - 1), QString::number(pages));
    EXPECT_EQ(combo("ToolPageNumber")->currentText(), "1");
    EXPECT_EQ(page()->page(), 1);
    window->grab().save(QDir(TestPngDirectory()).filePath("frmPreview.png"));
    // The window keeps its width within reach of its toolbar.
    window->resize(TwipsToPixelsX(6000), window->height());
    EXPECT_GE(window->width(), TwipsToPixelsX(9000));
}

TEST_F(PreviewWindowTest, PagingStopsAtBothEnds)
{
    const int last = window->canvas().pageCount();
    window->ActiveBar_Click("ToolPreviousPage");
    QTest::keyClick(page(), Qt::Key_PageUp);
    EXPECT_EQ(page()->page(), 1);
    QTest::keyClick(page(), Qt::Key_PageDown);
    EXPECT_EQ(page()->page(), 2);
    EXPECT_EQ(combo("ToolPageNumber")->currentText(), "2");
    control<QToolButton>("ToolNextPage")->click();
    EXPECT_EQ(page()->page(), 3);
    // Index last - 1 holds the last page's number; the handler is then called by hand with the
    // combo's name.
    combo("ToolPageNumber")->setCurrentIndex(last - 1);
    window->ActiveBar_ComboSelChange("ToolPageNumber");
    EXPECT_EQ(page()->page(), last);
    window->ActiveBar_Click("ToolNextPage");
    QTest::keyClick(page(), Qt::Key_PageDown);
    EXPECT_EQ(page()->page(), last);
}

TEST_F(PreviewWindowTest, NextPageAndPageDownWalkEveryPageToTheLast)
{
    const int last = window->canvas().pageCount();
    ASSERT_GE(last, 3);
    // The loop variable hides the page() method, hence this->page() inside.
    for (int page = 2; page <= last; ++page) {
        window->ActiveBar_Click("ToolNextPage");
        EXPECT_EQ(this->page()->page(), page);
        EXPECT_EQ(combo("ToolPageNumber")->currentText(), QString::number(page));
    }
    window->ActiveBar_Click("ToolNextPage");
    EXPECT_EQ(page()->page(), last);

    combo("ToolPageNumber")->setCurrentIndex(0);
    window->ActiveBar_ComboSelChange("ToolPageNumber");
    ASSERT_EQ(page()->page(), 1);
    for (int page = 2; page <= last; ++page) {
        QTest::keyClick(this->page(), Qt::Key_PageDown);
        EXPECT_EQ(this->page()->page(), page);
    }
    QTest::keyClick(page(), Qt::Key_PageDown);
    EXPECT_EQ(page()->page(), last);
}

TEST_F(PreviewWindowTest, ZoomStaysBetweenTenAndTwoHundredTen)
{
    struct Case
    {
        int from;
        Qt::MouseButton button;
        int to;
    };
    // A left click adds 10 and a right click takes 10 away, held within 10 to 210: 15 - 10 = 5
    // becomes 10, and 210 stays 210.
    for (const Case c : {Case{200, Qt::LeftButton, 210}, Case{210, Qt::LeftButton, 210},
                         Case{100, Qt::RightButton, 90}, Case{15, Qt::RightButton, 10},
                         Case{10, Qt::RightButton, 10}}) {
        page()->setZoom(c.from);
        QTest::mouseClick(page(), c.button, {}, QPoint(20, 20));
        EXPECT_EQ(page()->zoom(), c.to) << c.from;
        EXPECT_EQ(combo("ToolZoom")->currentText(), QString::number(c.to));
    }
    struct Typed
    {
        const char* text;
        int zoom;
    };
    page()->setZoom(100);
    // The cases build on each other: blank text keeps the 150 set just before. Text without a
    // number ends at the lower limit, 900 at the upper.
    for (const Typed t :
         {Typed{"150", 150}, Typed{"   ", 150}, Typed{"abc", 10}, Typed{"900", 210}}) {
        combo("ToolZoom")->setCurrentText(QString::fromLatin1(t.text));
        window->ActiveBar_Click("ToolZoom");
        EXPECT_EQ(page()->zoom(), t.zoom) << t.text;
    }
    // The page grows with the zoom.
    page()->setZoom(50);
    const int half = page()->width();
    page()->setZoom(100);
    // Two pixels are allowed for rounding.
    EXPECT_NEAR(page()->width(), 2 * half, 2);
}

TEST_F(PreviewWindowTest, ChoosingAReportDrawsItAlone)
{
    combo("ToolReportName")->setCurrentText("  Installer's Report  ");
    combo("ToolReportName")
        ->setCurrentIndex(combo("ToolReportName")->findText("Installer's Report"));
    window->ActiveBar_ComboSelChange("ToolReportName");
    EXPECT_EQ(combo("ToolReportName")->currentText(), "Installer's Report");
    EXPECT_EQ(pageOf(window->canvas(), "Installer's Report"), 1);
    // Page 0 means the text is on no page: the proposal's pages are gone from the canvas.
    EXPECT_EQ(pageOf(window->canvas(), "TALLIX SALES PROPOSAL"), 0);
    EXPECT_EQ(combo("ToolPageNumber")->count(), window->canvas().pageCount());
    EXPECT_EQ(page()->page(), 1);
}

TEST_F(PreviewWindowTest, SavesAsPdfAndPrintsTheShownPage)
{
    MessageScript script;
    const QString pdf = dataRoot.file("saved.pdf");
    // The script answers the question for a file with this name and records the messages shown.
    script.file(pdf);
    control<QToolButton>("ToolSaveAsPdf")->click();
    EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join("\n").toStdString();
    EXPECT_TRUE(pdfInfo(pdf).contains(
        QRegularExpression(QStringLiteral("Pages:\\s+%1\\b").arg(window->canvas().pageCount()))));

    // A file that cannot be written is said so.
    script.file(dataRoot.file("no/such/folder/x.pdf"));
    control<QToolButton>("ToolSaveAsPdf")->click();
    // front() below needs a message to be there, so the test stops here if none came.
    ASSERT_EQ(script.messages().size(), 1);
    EXPECT_TRUE(script.messages().front().contains("could not be written"));

    // Printing the shown page goes through the print dialog; here it prints to a file.
    const QString printed = dataRoot.file("printed.pdf");
    int dialogs = 0;
    // Returning true stands for an accepted dialog. The lambda holds references to dialogs and
    // printed, which must live as long as it can be called.
    SetPrintDialogRunner([&](QPrinter& printer, QWidget*) {
        ++dialogs;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printed);
        return true;
    });
    // Page 2 is brought up first, so that the shown page and the first page differ.
    QTest::keyClick(page(), Qt::Key_PageDown);
    window->ActiveBar_Click("ToolPrintPage");
    EXPECT_EQ(dialogs, 1);
    EXPECT_TRUE(pdfInfo(printed).contains(QRegularExpression("Pages:\\s+1\\b")));
    EXPECT_TRUE(pdfText(printed).contains("Project Summary"));

    // Cancelling the dialog prints nothing and says nothing.
    SetPrintDialogRunner([](QPrinter&, QWidget*) { return false; });
    window->ActiveBar_Click("ToolPrintPage");
    // The one message is still that of the failed save.
    EXPECT_EQ(script.messages().size(), 1);
}

TEST_F(PreviewWindowTest, RightClickBesideThePageOpensTheReportsMenu)
{
    QString shown;
    FormBase::setPopupBandHandler(
        [&shown](QWidget*, const QString& band, const QPoint&) { shown = band; });
    auto* viewPort = control<QScrollArea>("ViewPort");
    // At 25 percent the page is meant to leave the viewport's lower right corner bare, where the
    // click lands.
    page()->setZoom(25);
    QTest::mouseClick(
        viewPort->viewport(), Qt::RightButton, {},
        QPoint(viewPort->viewport()->width() - 5, viewPort->viewport()->height() - 5));
    EXPECT_EQ(shown, "Reports");
    // The handler refers to the local shown, so it must go before the test returns.
    FormBase::setPopupBandHandler({});
}

TEST_F(PreviewWindowTest, ClosingClearsTheLoadedFlag)
{
    control<QToolButton>("ToolClose")->click();
    EXPECT_FALSE(gvPreviewLoaded);
}
