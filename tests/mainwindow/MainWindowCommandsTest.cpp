#include "LifeCycleFakes.h"
#include "MainWindowSession.h"
#include "TestEnvironment.h"

#include "mainwindow/CommandTable.h"
#include "mainwindow/ProgramProjectStore.h"
#include "mainwindow/WindowCommands.h"
#include "mainwindow/frmMDI.h"
#include "platform/MessageService.h"
#include "pricesummary/frmSumModelData.h"
#include "projectdata/frmGPD.h"
#include "richtext/RtfReader.h"
#include "settings/Globals.h"
#include "settings/INIFileHandler.h"
#include "settings/ProgramRegistrySettings.h"
#include "startup/Seeding.h"
#include "values/FileReplace.h"
#include "ui/FieldHelpers.h"
#include "ui/FormBase.h"
#include "ui/ViewPort.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRadioButton>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QToolBar>
#include <QVBoxLayout>

#include <memory>

namespace {

// The main window over real project files.
class MainWindowCommandsTest : public TallixTest
{
protected:
    std::unique_ptr<frmMDI> window;

    void SetUp() override
    {
        QFile::copy(TestShippedDirectory() + "tallix.mdb", gvMaterialDatabasePath);
        ProgramRegistrySettings::SaveSetting("Options", "Show Tips at Startup", "0");
        ProgramRegistrySettings::SaveSetting("Options", "Show Explorer at Startup", "0");
        window = std::make_unique<frmMDI>(std::make_unique<ProgramProjectStore>());
        window->BuildRecentFilesMenu();
    }
    void TearDown() override
    {
        UnloadProjectWindows();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        window.reset();
    }

    // A new project, with the general data window open and active.
    void newProject()
    {
        window->show();
        QApplication::setActiveWindow(window.get());
        MessageScript script;
        window->mnuFileNew_Click();
        QApplication::processEvents();
        ASSERT_TRUE(gvProjectOpen);
    }
    QMdiSubWindow* frameOf(QWidget* child) const
    {
        return qobject_cast<QMdiSubWindow*>(child ? child->parentWidget() : nullptr);
    }
};

// A child window with one field of each kind the Edit menu meets.
class EditFieldsForm : public FormBase
{
public:
    EditFieldsForm()
    {
        setObjectName(QStringLiteral("frmEditFields"));
        auto* layout = new QVBoxLayout(this);
        text = new QLineEdit(QStringLiteral("abcdef"), this);
        number = new QLineEdit(this);
        InstallDigitKeyFilter(number);
        comment = new QPlainTextEdit(QStringLiteral("first line\nsecond line"), this);
        rich = new QTextEdit(QStringLiteral("bold footnote"), this);
        for (QWidget* field : {static_cast<QWidget*>(text), static_cast<QWidget*>(number),
                               static_cast<QWidget*>(comment), static_cast<QWidget*>(rich)})
            layout->addWidget(field);
        resize(300, 240);
    }
    QLineEdit* text;
    QLineEdit* number;
    QPlainTextEdit* comment;
    QTextEdit* rich;
};

} // namespace

TEST_F(MainWindowCommandsTest, TheEditMenuWorksOnTheActiveWindowsField)
{
    window->show();
    QApplication::setActiveWindow(window.get());
    auto* form = new EditFieldsForm;
    WindowCommands::ShowChildAndFront(form);
    QApplication::processEvents();
    QClipboard* clipboard = QGuiApplication::clipboard();

    // Delete with nothing selected takes the character after the caret.
    form->text->setFocus();
    form->text->setCursorPosition(2);
    window->ActiveBar_Click("ToolDelete");
    EXPECT_EQ(form->text->text(), "abdef");
    form->text->setSelection(0, 2);
    window->ActiveBar_Click("ToolCut");
    EXPECT_EQ(clipboard->text(), "ab");
    EXPECT_EQ(form->text->text(), "def");

    // Select All works in a box of several lines.
    form->comment->setFocus();
    window->ActiveBar_Click("ToolSelectAll");
    EXPECT_EQ(form->comment->textCursor().selectedText().size(), 22);
    window->ActiveBar_Click("ToolCopy");
    EXPECT_EQ(clipboard->text(), "first line\nsecond line");

    // A rich-text box is no target of Copy, Paste or Delete.
    clipboard->setText("kept");
    form->rich->setFocus();
    form->rich->selectAll();
    window->ActiveBar_Click("ToolCopy");
    EXPECT_EQ(clipboard->text(), "kept");
    window->ActiveBar_Click("ToolPaste");
    window->ActiveBar_Click("ToolDelete");
    EXPECT_EQ(form->rich->toPlainText(), "bold footnote");

    // A number box takes from a paste what typing would let in.
    form->number->setFocus();
    clipboard->setText("12abc");
    window->ActiveBar_Click("ToolPaste");
    EXPECT_EQ(form->number->text(), "12");
    form->Unload();
}

TEST_F(MainWindowCommandsTest, PastingIntoTheLabourRateFollowsItsKeyRule)
{
    newProject();
    frmGPD* gpd = Forms::find<frmGPD>();
    ASSERT_TRUE(gpd);
    auto* rate = gpd->findChild<QLineEdit*>("txtLaborRate");
    ASSERT_TRUE(rate);
    QApplication::setActiveWindow(window.get());
    rate->setFocus();
    rate->selectAll();
    QGuiApplication::clipboard()->setText("12abc");
    window->ActiveBar_Click("ToolPaste");
    EXPECT_EQ(rate->text(), "12");
    // Ctrl+V and Shift+Insert go the same way.
    rate->selectAll();
    QGuiApplication::clipboard()->setText("3x.5.0");
    QTest::keyClick(rate, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(rate->text(), "3.50");
    rate->selectAll();
    QTest::keyClick(rate, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(rate->text(), "3.50");
}

TEST_F(MainWindowCommandsTest, ResetToFullSizeRefitsShrunkWindows)
{
    newProject();
    window->resize(1200, 900);
    window->ActiveBar_Click("ToolSystemQuotes");
    QApplication::processEvents();
    frmSumModelData* summary = Forms::find<frmSumModelData>();
    ASSERT_TRUE(summary);
    ViewPort* port = ViewPort::of(summary);
    ASSERT_TRUE(port);
    QMdiSubWindow* frame = frameOf(summary);
    ASSERT_TRUE(frame);

    // Shrunk, the summary scrolls.
    frame->resize(320, 240);
    QApplication::processEvents();
    ASSERT_TRUE(port->verticalBar()->isVisible());
    ASSERT_TRUE(port->horizontalBar()->isVisible());
    port->verticalBar()->setValue(port->verticalBar()->maximum());

    window->mdiArea()->setActiveSubWindow(frame);
    window->ActiveBar_Click("ToolResetWindows");
    EXPECT_EQ(summary->size(), port->view()->size());
    EXPECT_FALSE(port->verticalBar()->isVisible());
    EXPECT_FALSE(port->horizontalBar()->isVisible());
    EXPECT_EQ(port->view()->pos(), QPoint(0, 0));

    // Reset All reaches every loaded window with a view port.
    frmGPD* gpd = Forms::find<frmGPD>();
    ASSERT_TRUE(gpd);
    frame->resize(300, 200);
    frameOf(gpd)->resize(300, 200);
    QApplication::processEvents();
    window->ActiveBar_Click("ToolResetAll");
    EXPECT_EQ(summary->size(), port->view()->size());
    EXPECT_EQ(gpd->size(), ViewPort::of(gpd)->view()->size());
}

TEST_F(MainWindowCommandsTest, AnImportNotBuiltYetSaysSoBeforeClosingAnyWindow)
{
    newProject();
    ASSERT_TRUE(Forms::isLoaded<frmGPD>());
    // Every import is built: one is taken out of the table for the test.
    for (const char* key : {"ToolImportFromBrantel"}) {
        SCOPED_TRACE(key);
        const WindowCommands::Opener built = WindowCommands::opener(key);
        ASSERT_TRUE(built);
        WindowCommands::setOpener(key, nullptr);
        MessageScript script;
        window->ActiveBar_Click(key);
        WindowCommands::setOpener(key, built);
        EXPECT_EQ(script.messages(),
                  QStringList{"This option is not yet available in this program."});
        EXPECT_TRUE(Forms::isLoaded<frmGPD>());
    }
}

// Each window the main window's table opens is one a tool or menu command
// of the main window brings up, or the tip the start shows: a key of no
// command is never run (a recalculation of the prices once stood there that
// left the user untold of what it could not price).
TEST_F(MainWindowCommandsTest, EveryWiredWindowIsOneACommandOpens)
{
    for (const QString& key : WindowCommands::wiredKeys())
        EXPECT_TRUE(CommandTable::find(key) || key == "TipOfTheDay") << key.toStdString();
}

TEST_F(MainWindowCommandsTest, AWallpaperThatDisappearsLeavesThePreviousColour)
{
    window->resize(600, 400);
    window->show();
    INIFileHandler& ini = gvIniFileHandler();
    ini.MyWriteAppProfileString("Miscellaneous", "WallpaperPictureOrColorOption", "1");
    ini.MyWriteAppProfileString("Miscellaneous", "WallpaperLastCustomColorSelected",
                                QString::number(0x806040));
    window->DrawBackground(true);
    const QColor custom = window->mdiArea()->background().color();
    EXPECT_EQ(custom, QColor(0x40, 0x60, 0x80));

    const QString picture = gvProgramDirectory + "wall.png";
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    ASSERT_TRUE(image.save(picture));
    ini.MyWriteAppProfileString("Miscellaneous", "WallpaperPictureOrColorOption", "2");
    ini.MyWriteAppProfileString("Miscellaneous", "WallpaperPictureFilename", picture);
    window->DrawBackground(true);
    EXPECT_EQ(window->mdiArea()->background().style(), Qt::TexturePattern);

    QFile::remove(picture);
    window->DrawBackground(true);
    EXPECT_EQ(window->mdiArea()->background().style(), Qt::SolidPattern);
    EXPECT_EQ(window->mdiArea()->background().color(), custom);
}

TEST_F(MainWindowCommandsTest, TheHourglassCoversTheWholeStartUp)
{
    ProgramRegistrySettings::SaveSetting("Options", "Show Tips at Startup", "1");
    QList<Qt::CursorShape> seen;
    const ScopedOpener tip("TipOfTheDay", [&seen] {
        const QCursor* cursor = QGuiApplication::overrideCursor();
        seen << (cursor ? cursor->shape() : Qt::ArrowCursor);
    });
    // A left-over untitled working copy is offered at start-up: the Open
    // command's question ends its own hourglass.
    MessageScript script;
    LoadMainWindow(*window);
    EXPECT_EQ(seen, QList<Qt::CursorShape>{Qt::WaitCursor});
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(MainWindowCommandsTest, TheFirstStartFillsTheScreen)
{
    {
        MessageScript script;
        LoadMainWindow(*window);
    }
    EXPECT_TRUE(window->windowState() & Qt::WindowMaximized);
    window->close(); // stores the placement
    ASSERT_EQ(gvIniFileHandler().MyGetAppProfileString("MDIForm", "WindowState", ""), "2");

    // A stored normal placement is restored as it was.
    gvIniFileHandler().MyWriteAppProfileString("MDIForm", "WindowState", "0");
    gvIniFileHandler().MyWriteAppProfileString("MDIForm", "Width", "9000");
    gvIniFileHandler().MyWriteAppProfileString("MDIForm", "Height", "6000");
    window = std::make_unique<frmMDI>(std::make_unique<ProgramProjectStore>());
    MessageScript script;
    LoadMainWindow(*window);
    EXPECT_FALSE(window->windowState() & Qt::WindowMaximized);
}

TEST_F(MainWindowCommandsTest, PictureOfTheFirstStartOnA1280By1024Screen)
{
    // What a maximised window gets of a 1280 x 1024 screen with a taskbar.
    {
        MessageScript script;
        LoadMainWindow(*window);
    }
    window->setGeometry(0, 0, 1280, 984);
    newProject();
    window->setGeometry(0, 0, 1280, 984);
    QApplication::processEvents();
    frmGPD* gpd = Forms::find<frmGPD>();
    ASSERT_TRUE(gpd);
    QMdiSubWindow* frame = frameOf(gpd);
    const QRect area = window->mdiArea()->viewport()->rect();
    EXPECT_TRUE(area.contains(frame->geometry())) << "the general data window shows whole";
    // Every tool of the toolbar is on the bar, none in an overflow menu.
    QToolBar* toolbar = window->mainToolbar();
    for (QAction* action : toolbar->actions()) {
        if (action->isSeparator())
            continue;
        QWidget* button = toolbar->widgetForAction(action);
        ASSERT_TRUE(button) << action->objectName().toStdString();
        EXPECT_TRUE(button->isVisible()) << action->objectName().toStdString();
        EXPECT_TRUE(toolbar->rect().contains(button->geometry()))
            << action->objectName().toStdString();
    }
    ASSERT_TRUE(window->grab().save(TestPngDirectory() + "frmMDI_first_start_1280x1024.png"));
}

TEST_F(MainWindowCommandsTest, HelpReadmeOpensTheShippedReadme)
{
    ReplacementBatch seeding;
    ASSERT_TRUE(SeedDataRoot(gvProgramDirectory, TestShippedDirectory(), seeding).ok);
    ASSERT_TRUE(seeding.commit());
    const QString readme = gvProgramDirectory + "README.DOC";
    ASSERT_TRUE(QFile::exists(readme));
    QFile file(readme);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString rtf = DecodeImportedText(file.readAll());
    EXPECT_TRUE(LooksLikeRtf(rtf));
    EXPECT_TRUE(RtfToPlainText(rtf).contains("Tallix prices a heating, ventilating"));

    UrlRecorder recorder;
    QDesktopServices::setUrlHandler("file", &recorder, "open");
    MessageScript script;
    window->ActiveBar_Click("ToolReadme");
    QDesktopServices::unsetUrlHandler("file");
    EXPECT_EQ(recorder.opened, QList<QUrl>{QUrl::fromLocalFile(readme)});
    EXPECT_TRUE(script.messages().isEmpty());
}

TEST_F(MainWindowCommandsTest, AWordProcessorOpensTheReadme)
{
    const QString office = QStandardPaths::findExecutable("soffice");
    if (office.isEmpty())
        GTEST_SKIP() << "no word processor on this machine";
    QTemporaryDir out;
    QProcess convert;
    convert.start(office, {"-env:UserInstallation=file://" + out.path() + "/profile", "--headless",
                           "--convert-to", "txt:Text", "--outdir", out.path(),
                           TestShippedDirectory() + "README.DOC"});
    // The first start of a fresh profile takes as long as the machine lets
    // it: the test waits for it without a limit of its own, so only the
    // suite's limit on every test stops a word processor that never ends.
    ASSERT_TRUE(convert.waitForFinished(-1));
    QFile text(out.path() + "/README.txt");
    ASSERT_TRUE(text.open(QIODevice::ReadOnly)) << convert.readAllStandardError().toStdString();
    const QString content = QString::fromUtf8(text.readAll());
    EXPECT_TRUE(content.contains("Keeping your work safe"));
    EXPECT_FALSE(content.contains("\\rtf"));
}

TEST_F(MainWindowCommandsTest, TheLabourCaptionFollowsTheGeneralDataWindow)
{
    newProject();
    GPDProjectFormat.TaxLabor = true;
    window->ActiveBar_Click("ToolSystemQuotes");
    QApplication::processEvents();
    frmSumModelData* summary = Forms::find<frmSumModelData>();
    ASSERT_TRUE(summary);
    auto* caption = summary->findChild<QLabel*>("lblLabor");
    ASSERT_TRUE(caption);
    EXPECT_EQ(caption->text(), "Labor (taxable):");

    // Taxed labour switched off in the general data window ...
    window->ActiveBar_Click("ToolGPD");
    QApplication::processEvents();
    frmGPD* gpd = Forms::find<frmGPD>();
    auto* no = gpd->findChild<QRadioButton*>("OptTaxNo");
    ASSERT_TRUE(no);
    no->click();
    ASSERT_FALSE(GPDProjectFormat.TaxLabor);
    // ... shows when the summary is brought up again.
    window->ActiveBar_Click("ToolSystemQuotes");
    QApplication::processEvents();
    EXPECT_EQ(caption->text(), "Labor (no tax):");
}

TEST_F(MainWindowCommandsTest, AClosedWindowsFrameIsGoneBeforeAnythingElseIsAsked)
{
    newProject();
    QMdiSubWindow* frame = frameOf(Forms::find<frmGPD>());
    ASSERT_TRUE(frame);
    ASSERT_TRUE(frame->isVisible());
    // The project windows go as a command that asks at once would close
    // them: no events run between the close and the question.
    UnloadProjectWindows();
    EXPECT_FALSE(frame->isVisible());
    EXPECT_FALSE(Forms::isLoaded<frmGPD>());
    // Shown again, it comes in a frame that is seen.
    window->ActiveBar_Click("ToolGPD");
    QApplication::processEvents();
    ASSERT_TRUE(frameOf(Forms::find<frmGPD>()));
    EXPECT_TRUE(frameOf(Forms::find<frmGPD>())->isVisible());
}
