/*
 * Drives the program's main window and checks what its commands do: most are sent by key through
 * ActiveBar_Click, others by triggering actions or by handing events to the widgets. The effects
 * are then read back from the window, the globals, the ini file and the files on disk. The fixture
 * builds the window over a fake project store, so a test can tell by the loaded text which project
 * was opened. Messages and file dialogs are answered by a MessageScript, whose answers have to be
 * queued before the command that asks for them. Closed windows go by deferred deletion, so tests
 * send the posted events before they look at what is left.
 */
#include "LifeCycleFakes.h"
#include "MainWindowSession.h"
#include "TestEnvironment.h"

#include "ui/FormBase.h"
#include "settings/Globals.h"
#include "settings/INIFileHandler.h"
#include "platform/MessageService.h"
#include "settings/ProgramRegistrySettings.h"
#include "ui/Twips.h"
#include "dialogs/frmOptions.h"
#include "mainwindow/CommandTable.h"
#include "mainwindow/WindowCommands.h"
#include "mainwindow/frmMDI.h"
#include "db/Database.h"
#include "materials/MaterialDatabase.h"
#include "materialwindows/frmEditMaterials.h"
#include "materialwindows/frmMatCosts.h"
#include "startup/frmTempFile.h"
#include "startup/frmTip.h"
#include "pricesummary/SummaryViews.h"
#include "projectdata/frmGPD.h"
#include "values/MessageText.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QHelpEvent>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMdiSubWindow>
#include <QMenuBar>

#include <optional>
#include <QMouseEvent>
#include <QMimeData>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QToolBar>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QUrl>
#include <QWindow>

#include <memory>

namespace {

// The window is built but neither shown nor loaded. A test that needs geometry or native windows
// shows it and hides it again at its end, and the start-up tests call LoadMainWindow themselves.
class MainWindowTest : public TallixTest
{
protected:
    // Borrowed: the store is handed to the window in SetUp, so this pointer is to be used while
    // the window lives.
    FakeProjectStore* store = nullptr;
    std::unique_ptr<frmMDI> window;

    void SetUp() override
    {
        auto fake = std::make_unique<FakeProjectStore>();
        // Taken before the move below; after it the local pointer is empty and the fake could no
        // longer be reached from the test.
        store = fake.get();
        window = std::make_unique<frmMDI>(std::move(fake));
        // Fills the menu from the ini file as it is now. A test that writes recent file entries
        // later has to call this again before it uses them.
        window->BuildRecentFilesMenu();
    }

    QString projects(const QString& name) const { return gvProjectsDirectory + name; }

    // The menu entry of a key inside a band, as the user reaches it.
    QAction* inBand(const QString& band, const QString& key) const
    {
        // Searches the band's own actions instead of asking the window for the key, so a tool that
        // stands in another band but not in this one gives nullptr.
        for (QAction* action : window->band(band)->actions())
            if (action->objectName() == key)
                return action;
        return nullptr;
    }
    QAction* onToolbar(const QString& key) const
    {
        // As in inBand, the toolbar's own actions are searched, so a command that is just in the
        // menus gives nullptr.
        for (QAction* action : window->mainToolbar()->actions())
            if (action->objectName() == key)
                return action;
        return nullptr;
    }
};

// Walks the command table so that a tool added there without a handler or a sub-menu is noticed,
// then checks how unknown keys are answered.
TEST_F(MainWindowTest, EveryDesignedToolEitherRunsACommandOrOpensASubMenu)
{
    for (const BandDefinition& band : CommandTable::bands()) {
        for (const BandEntry& entry : band.entries) {
            const ToolDefinition* tool = CommandTable::find(entry.key);
            ASSERT_NE(tool, nullptr) << entry.key.toStdString();
            // A recent file entry counts as a command by its number, whether or not the dispatcher
            // has a handler under its key.
            const bool dispatched = window->dispatcher().hasHandler(entry.key) ||
                                    CommandTable::recentFileNumber(entry.key) > 0;
            // Comparing two booleans for inequality makes this an exclusive or. A handler without
            // a sub-menu gives true against false and passes; a handler with a sub-menu gives true
            // against true and fails, as does a tool with neither.
            EXPECT_NE(dispatched, !tool->subMenuBand.isEmpty()) << entry.key.toStdString();
        }
    }
    MessageScript script;
    // This key is accepted without a word, in contrast to the wrongly cased one below, which ends
    // in the message for commands that are not available.
    window->ActiveBar_Click("ToolSorrin");
    EXPECT_TRUE(script.shown().empty());
    window->ActiveBar_Click("toolnew"); // keys are compared exactly
    EXPECT_EQ(script.messages(), QStringList{"This option is not yet available in this program."});
}

TEST_F(MainWindowTest, OneCommandFromMenuToolbarAndPopUpBandRunsOnceEach)
{
    int runs = 0;
    // The counter takes the place of the command's opener, so a run is seen without a preview
    // window. It is held in an optional because it has to be removed in the middle of the test.
    std::optional<ScopedOpener> counted(std::in_place, "ToolPreview", [&runs] { ++runs; });
    QAction* fromFile = inBand("File", "ToolPreview");
    QAction* fromReports = inBand("Reports", "ToolPreview");
    QAction* fromToolbar = onToolbar("ToolPreview");
    ASSERT_TRUE(fromFile && fromReports && fromToolbar);
    // One action per key, shared by every place it stands.
    EXPECT_EQ(fromFile, fromReports);
    EXPECT_EQ(fromFile, fromToolbar);

    fromFile->trigger();
    EXPECT_EQ(runs, 1);
    // The click goes to the button the toolbar made for the action, so the link from button to
    // command is tested and not just the action.
    auto* button = qobject_cast<QToolButton*>(window->mainToolbar()->widgetForAction(fromToolbar));
    ASSERT_NE(button, nullptr);
    button->click();
    EXPECT_EQ(runs, 2);
    fromReports->trigger();
    EXPECT_EQ(runs, 3);
    // The counter has to go before the empty opener is installed. Removed afterwards, it would put
    // the opener it had saved back over the empty one, and the check below would no longer see a
    // command without an opener.
    counted.reset();
    const ScopedOpener none("ToolPreview", {});

    MessageScript script;
    window->ActiveBar_Click("ToolPreview");
    EXPECT_EQ(script.messages(), QStringList{"This option is not yet available in this program."});
}

TEST_F(MainWindowTest, CloseDisablesThe22ProjectTools)
{
    {
        MessageScript script;
        window->mnuFileNew_Click();
    }
    ASSERT_TRUE(gvProjectOpen);
    // Checked before the project is closed: tools that had been disabled from the start would
    // otherwise pass the second loop without Close having done anything.
    for (const CommandTable::BandTool& tool : CommandTable::projectTools())
        EXPECT_TRUE(inBand(tool.band, tool.key)->isEnabled()) << tool.key.toStdString();

    MessageScript script;
    window->ActiveBar_Click("ToolClose");
    // Pins the size of the table, because the loops would pass just as well over a table that had
    // lost some of its tools.
    EXPECT_EQ(CommandTable::projectTools().size(), 22u);
    for (const CommandTable::BandTool& tool : CommandTable::projectTools())
        EXPECT_FALSE(inBand(tool.band, tool.key)->isEnabled()) << tool.key.toStdString();
    // These commands work without a project and have to outlast its closing.
    for (const char* key :
         {"ToolNew", "ToolOpen", "ToolExit", "ToolOptions", "ToolRepairTallixDatabase"})
        EXPECT_TRUE(window->action(key)->isEnabled()) << key;
    EXPECT_EQ(window->windowTitle(), "Tallix");
}

TEST_F(MainWindowTest, RecentFileToolsOpenTheirEntry)
{
    INIFileHandler& ini = gvIniFileHandler();
    // The ini entries count from 0 and the menu from 1: P1.tlw is written as File1 and appears as
    // RecentFile2, with the caption starting "&2:".
    for (int i = 0; i < 3; ++i) {
        FakeProjectStore::writeProject(projects(QStringLiteral("P%1.tlw").arg(i)),
                                       QStringLiteral("p%1").arg(i));
        ini.MyWriteAppProfileString("RecentFiles", QStringLiteral("File%1").arg(i),
                                    projects(QStringLiteral("P%1.tlw").arg(i)));
    }
    // The menu built in SetUp dates from before these entries were written.
    window->BuildRecentFilesMenu();
    EXPECT_TRUE(window->action("RecentFile3")->isVisible());
    EXPECT_FALSE(window->action("RecentFile4")->isVisible());
    EXPECT_EQ(window->action("RecentFile2")->text(), "&2: \"" + projects("P1.tlw") + "\"");

    MessageScript script;
    // RecentFile3 stands for the entry File2, so P2.tlw is opened, the store holds "p2" and the
    // title shows the file name in capitals.
    window->action("RecentFile3")->trigger();
    EXPECT_TRUE(script.shown().empty()); // no file dialog for a recent file
    EXPECT_EQ(store->fileName, projects("P2.tlw"));
    EXPECT_EQ(store->data, "p2");
    EXPECT_EQ(window->windowTitle(), "Tallix - P2.TLW");
    EXPECT_FALSE(window->lifeCycle().gvOpeningRecentFile);
}

// The question about a working copy left beside a project comes up in the
// middle of the Open command; it is answered with the normal pointer, and
// the hourglass is gone when the command ends.
TEST_F(MainWindowTest, ALeftOverWorkingCopyIsAskedAboutWithTheNormalPointer)
{
    FakeProjectStore::writeProject(projects("Job.tlw"), "saved");
    // The working copy has the project's name with the ending .tmp. The two texts differ so that
    // the store's data tells which of the files was opened.
    FakeProjectStore::writeProject(projects("Job.tmp"), "unsaved");
    gvIniFileHandler().MyWriteAppProfileString("RecentFiles", "File0", projects("Job.tlw"));
    window->BuildRecentFilesMenu();
    // Stays empty until the question is asked, so a question that did not come up is not mistaken
    // for one asked with the normal pointer.
    std::optional<Qt::CursorShape> pointer;
    window->setTempFileAsker([&pointer](const QString&) {
        // Qt returns nullptr when no override cursor is set; that counts as the normal arrow here.
        const QCursor* shown = QGuiApplication::overrideCursor();
        pointer = shown ? shown->shape() : Qt::ArrowCursor;
        return TempFileChoice::Recover;
    });
    MessageScript script;
    window->action("RecentFile1")->trigger();
    ASSERT_TRUE(pointer.has_value());
    EXPECT_NE(*pointer, Qt::WaitCursor);
    EXPECT_EQ(store->data, "unsaved");
    // Override cursors form a stack, so nullptr shows that every hourglass set during the command
    // was also taken back, including one lifted for the question.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(MainWindowTest, TheRightButtonOnTheBackgroundPopsUpTheFileBand)
{
    window->resize(800, 600);
    window->show();
    // QMdiArea is a scroll area, and mouse presses on its background arrive at the viewport, not
    // at the area itself.
    QWidget* background = window->mdiArea()->viewport();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(50, 50),
                      background->mapToGlobal(QPointF(50, 50)), Qt::RightButton, Qt::RightButton,
                      Qt::NoModifier);
    QApplication::sendEvent(background, &press);
    EXPECT_TRUE(window->band("File")->isVisible());
    // Closed by hand so that the left press starts from a hidden band; otherwise the menu left
    // from the right press would be taken for its result.
    window->band("File")->hide();

    QMouseEvent left(QEvent::MouseButtonPress, QPointF(50, 50),
                     background->mapToGlobal(QPointF(50, 50)), Qt::LeftButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(background, &left);
    EXPECT_FALSE(window->band("File")->isVisible());
    window->hide();
}

TEST_F(MainWindowTest, StartUpWithoutProjectOrMaterialDatabase)
{
    // With both settings off, start-up opens neither the tip nor the explorer, and the message
    // counted below is the one about the database.
    ProgramRegistrySettings::SaveSetting("Options", "Show Tips at Startup", "0");
    ProgramRegistrySettings::SaveSetting("Options", "Show Explorer at Startup", "0");
    {
        MessageScript script;
        LoadMainWindow(*window);
        EXPECT_EQ(script.messages().size(), 1); // the material database could not be read
    }
    EXPECT_FALSE(gvStartingUp);
    EXPECT_FALSE(gvProjectOpen);
    for (const CommandTable::BandTool& tool : CommandTable::projectTools())
        EXPECT_FALSE(window->action(tool.key)->isEnabled()) << tool.key.toStdString();
    for (const char* key : {"ToolMaterialDB", "ToolMaterialLists", "ToolLaborLists"})
        EXPECT_FALSE(window->action(key)->isEnabled()) << key;
    // Repair and Import are ways to get a usable database, so they have to stay enabled when none
    // could be loaded.
    for (const char* key :
         {"ToolsConvertMaterialDBFromExcel", "ToolRepairTallixDatabase",
          "ToolExportTallixDatabaseToDisk", "ToolImportTallixDatabaseFromDisk", "ToolNew"})
        EXPECT_TRUE(window->action(key)->isEnabled()) << key;

    // A failed load falls back to the last good path; name the file again.
    gvMaterialDatabasePath = gvProgramDirectory + "tallix.mdb";
    QFile::copy(TestShippedDirectory() + "tallix.mdb", gvMaterialDatabasePath);
    MessageScript script;
    // Start-up is run a second time on the same window, now with the file in place: the commands
    // disabled by the first run have to come back.
    LoadMainWindow(*window);
    EXPECT_TRUE(script.messages().isEmpty());
    EXPECT_TRUE(window->action("ToolMaterialDB")->isEnabled());
}

namespace {
// What Repair says of a sound material database in use.
QString repairedSound()
{
    // The path is read at the moment of the call, so the function is to be called while the global
    // still names the repaired file.
    return QStringLiteral("Repair found no damage to mend in the database %1: it rebuilt its "
                          "indexes and compacted it.")
        .arg(QuotedName(gvMaterialDatabasePath));
}
} // namespace

// Takes the commands through the states none, repaired, broken, failed repair and imported, with
// one window throughout and no restart in between.
TEST_F(MainWindowTest, MaterialCommandsFollowTheDatabaseAfterRepairAndImport)
{
    ProgramRegistrySettings::SaveSetting("Options", "Show Tips at Startup", "0");
    ProgramRegistrySettings::SaveSetting("Options", "Show Explorer at Startup", "0");
    // How many of the three material database commands are enabled.
    const auto enabled = [this] {
        // A count is compared instead of single states: 0 and 3 are the expected results, and 1 or
        // 2 would mean that the three commands no longer move together.
        int on = 0;
        for (const char* key : {"ToolMaterialDB", "ToolMaterialLists", "ToolLaborLists"})
            on += window->action(key)->isEnabled() ? 1 : 0;
        return on;
    };
    gvMaterialDatabasePath = gvProgramDirectory + "tallix.mdb";
    {
        MessageScript script; // the start-up load fails: no database yet
        LoadMainWindow(*window);
    }
    ASSERT_EQ(enabled(), 0);

    // The database put in place and repaired: the commands are there at once.
    ASSERT_TRUE(QFile::copy(TestShippedDirectory() + "tallix.mdb", gvMaterialDatabasePath));
    // QFile::copy takes over the permissions of its source, which may be read-only, while repair
    // has to write to the file.
    QFile::setPermissions(gvMaterialDatabasePath, QFile::ReadOwner | QFile::WriteOwner);
    // Copied while the database is still sound, because the import at the end of the test needs a
    // good file after the one in use has been spoilt.
    const QString backup = dataRoot.file("tallix.baq");
    ASSERT_TRUE(QFile::copy(gvMaterialDatabasePath, backup));
    {
        MessageScript script;
        window->ActiveBar_Click("ToolRepairTallixDatabase");
        EXPECT_EQ(script.messages().last(), repairedSound());
    }
    EXPECT_EQ(enabled(), 3);

    // A database that no longer loads takes them away; one imported from
    // disk brings them back.
    {
        // The block closes the file, so the new bytes are written out before the load below reads
        // them.
        QFile broken(gvMaterialDatabasePath);
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
        broken.write("no database");
    }
    // The failed load alone has to switch the commands off; no command of the window is run
    // between it and the count.
    EXPECT_FALSE(LoadMaterialsDatabase());
    EXPECT_EQ(enabled(), 0);
    {
        // A repair that cannot be made says why, and loads nothing.
        MessageScript script;
        window->ActiveBar_Click("ToolRepairTallixDatabase");
        ASSERT_EQ(script.messages().size(), 1);
        const QString shown = script.messages().first();
        EXPECT_TRUE(shown.startsWith("Repair unsuccessful!\n")) << shown.toStdString();
        // The reason is to be given in words and with the path of the file, not as an error
        // number.
        EXPECT_FALSE(shown.contains("Error number")) << shown.toStdString();
        EXPECT_TRUE(shown.contains(gvMaterialDatabasePath)) << shown.toStdString();
        EXPECT_EQ(enabled(), 0);
    }
    {
        MessageScript script;
        script.file(backup);
        window->ActiveBar_Click("ToolImportTallixDatabaseFromDisk");
        // Just the last message is compared, since the import asks for the disk before it reports
        // its result.
        EXPECT_EQ(script.messages().last(), "Import complete.");
    }
    EXPECT_EQ(enabled(), 3);
}

// Runs through the ways an import can end: cancelled, file not there, file of another kind,
// completed, and refused while the database is in use.
TEST_F(MainWindowTest, MaterialDatabaseExportAndImport)
{
    QFile::copy(TestShippedDirectory() + "tallix.mdb", gvMaterialDatabasePath);
    const QString backup = dataRoot.file("tallix.baq");
    {
        MessageScript script; // the export dialog is cancelled: quietly
        window->ActiveBar_Click("ToolExportTallixDatabaseToDisk");
        // The one message comes before the file dialog. With no file queued in the script the
        // dialog is cancelled, and nothing is added.
        EXPECT_EQ(script.messages().size(), 1);
        script.file(backup);
        window->ActiveBar_Click("ToolExportTallixDatabaseToDisk");
        EXPECT_EQ(script.messages().last(), "Export complete.");
        EXPECT_TRUE(QFile::exists(backup));
    }
    {
        // Cancel ends the import after its first word, saying nothing more;
        // a file that is not there is named, and the database in use stays.
        const QString insertDisk = QStringLiteral(
            "Please insert the 1.44 MB floppy disk that contains the exported TALLIX "
            "materials/footnotes database into your floppy drive.");
        const QString gone = dataRoot.file("gone.baq");
        // Read before the failing import and compared after it, so the claim in the message that
        // the database was not changed is tested against the file itself.
        const QByteArray inUse = FileBytes(gvMaterialDatabasePath);
        MessageScript script;
        window->ActiveBar_Click("ToolImportTallixDatabaseFromDisk");
        EXPECT_EQ(script.messages(), QStringList{insertDisk});
        script.file(gone);
        window->ActiveBar_Click("ToolImportTallixDatabaseFromDisk");
        // The script keeps the messages of both runs: one from the cancelled import and two from
        // the one whose file is not there.
        EXPECT_EQ(script.messages(),
                  (QStringList{insertDisk, insertDisk,
                               "Import failed.  The file \"" + gone +
                                   "\" does not exist.\n\nThe material database in use was "
                                   "not changed."}));
        EXPECT_TRUE(FileBytes(gvMaterialDatabasePath) == inUse);
    }
    {
        // A file that is not a material database is refused.
        QFile other(dataRoot.file("notes.baq"));
        ASSERT_TRUE(other.open(QIODevice::WriteOnly));
        other.write("hello");
        // Closed before the import reads it, as an open QFile may still hold the five bytes in its
        // buffer.
        other.close();
        MessageScript script;
        script.file(other.fileName());
        window->ActiveBar_Click("ToolImportTallixDatabaseFromDisk");
        EXPECT_TRUE(script.messages().last().startsWith("Import failed."));

        // The same script goes on to a good file, which shows that a refused import does not
        // hinder the next one.
        script.file(backup);
        window->ActiveBar_Click("ToolImportTallixDatabaseFromDisk");
        EXPECT_EQ(script.messages().last(), "Import complete.");
        // A completed import leaves tallixmdb.old in the program folder, and the new database is
        // loaded, not merely copied into place.
        EXPECT_TRUE(QFile::exists(gvProgramDirectory + "tallixmdb.old"));
        EXPECT_TRUE(gvMaterialsLoaded);
    }
    {
        // Refused while a material window has the database open.
        WindowCommands::services().materialDatabaseInUse = [] { return true; };
        MessageScript script;
        script.file(backup);
        window->ActiveBar_Click("ToolImportTallixDatabaseFromDisk");
        // The services are shared and outlast this block. The answer is cleared before the
        // assertions because a failing ASSERT leaves the test at once, and the database would go
        // on being reported as in use.
        WindowCommands::services().materialDatabaseInUse = {};
        // The script records file dialogs as well as messages, so a single entry shows that the
        // refusal came before any dialog and the queued backup was not asked for.
        ASSERT_EQ(script.shown().size(), 1u);
        EXPECT_TRUE(script.messages().first().contains("open in another window"));
    }
    MessageScript script;
    window->ActiveBar_Click("ToolRepairTallixDatabase");
    EXPECT_EQ(script.messages(), QStringList{repairedSound()});
}

TEST_F(MainWindowTest, ChildWindowsLiveInTheFrameAndGoWhenUnloaded)
{
    window->show();
    int shown = 0;
    const ScopedOpener hotWater("ToolHotWater", [&shown] {
        // Created without a parent. Showing it places it in a frame of the main window's area, and
        // unloading it deletes it, which the QPointer further down confirms.
        auto* child = new FormBase;
        child->setObjectName("frmWHInfo");
        child->resize(300, 200);
        WindowCommands::ShowChildAndFront(child);
        ++shown;
    });
    window->ActiveBar_Click("ToolHotWater");
    QApplication::processEvents();
    ASSERT_EQ(shown, 1);
    ASSERT_EQ(window->mdiArea()->subWindowList().size(), 1);
    QMdiSubWindow* sub = window->mdiArea()->subWindowList().first();
    // The frame goes round the child's 300 pixels, so it can be wider but not narrower.
    EXPECT_GE(sub->width(), 300);

    // Closing the frame unloads the window inside.
    QPointer<QWidget> child = sub->widget();
    sub->close();
    QApplication::processEvents();
    // processEvents leaves deferred deletions waiting when no event loop is running, so they are
    // sent explicitly; without this the child would still exist at the check.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(child.isNull());
    EXPECT_TRUE(window->mdiArea()->subWindowList().isEmpty());

    // So does the window command that closes all project windows.
    window->ActiveBar_Click("ToolHotWater");
    QApplication::processEvents();
    ASSERT_EQ(window->mdiArea()->subWindowList().size(), 1);
    window->ActiveBar_Click("ToolCloseAllProjectWindows");
    for (int pass = 0; pass < 2; ++pass) // the window, then its frame
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window->mdiArea()->subWindowList().isEmpty());
    window->hide();
}

TEST_F(MainWindowTest, ADroppedProjectFileIsOpened)
{
    FakeProjectStore::writeProject(projects("PLAN.tlw"), "plan");
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(projects("PLAN.tlw"))});
    // The event keeps just a pointer to the mime data, so the data is declared first and has to
    // outlive the event.
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    MessageScript script;
    // Handed to the window's own event handler, as the desktop's drop would be.
    static_cast<QObject*>(window.get())->event(&drop);
    QApplication::processEvents(); // the open runs once the drop has ended
    EXPECT_EQ(store->fileName, projects("PLAN.tlw"));
    EXPECT_TRUE(gvProjectOpen);
    // The project is opened without a file dialog or a question, since the drop already names the
    // file.
    EXPECT_TRUE(script.shown().empty());
}

// A folder named like a project, dropped or chosen in the open dialog, is
// told as a folder, not as a file that does not exist; the open project
// stays.
TEST_F(MainWindowTest, AFolderNamedLikeAProjectIsToldAsAFolder)
{
    FakeProjectStore::writeProject(projects("House.tlw"), "house");
    const QString folder = projects("Folder.tlw");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString told = "\"" + folder + "\" is a folder, not a project file.";
    for (const bool dropped : {true, false}) {
        SCOPED_TRACE(dropped ? "dropped" : "chosen");
        {
            // House is opened anew in both rounds, so the second does not depend on what the first
            // left behind and there is an open project that could be lost.
            MessageScript script;
            script.file(projects("House.tlw"));
            window->ActiveBar_Click("ToolOpen");
            ASSERT_EQ(store->data, "house");
        }
        MessageScript script;
        if (dropped) {
            QMimeData data;
            data.setUrls({QUrl::fromLocalFile(folder)});
            QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            static_cast<QObject*>(window.get())->event(&drop);
            QApplication::processEvents();
        } else {
            script.file(folder);
            window->ActiveBar_Click("ToolOpen");
        }
        // Asserted because back() on an empty list is undefined behaviour.
        ASSERT_FALSE(script.messages().isEmpty());
        // Just the end is compared, which leaves the words in front of it free to differ between a
        // drop and the dialog.
        EXPECT_TRUE(script.messages().back().endsWith(told))
            << script.messages().join("|").toStdString();
        EXPECT_EQ(store->fileName, projects("House.tlw"));
        EXPECT_TRUE(gvProjectOpen);
    }
}

TEST_F(MainWindowTest, TheAutosaveTimerRunsFromTheStart)
{
    auto* timer = window->findChild<QTimer*>("tmrAutoSave");
    ASSERT_NE(timer, nullptr);
    // The fixture does not run MDIForm_Load, so a timer that is active here does not depend on
    // start-up.
    EXPECT_TRUE(timer->isActive());
    // The interval is in milliseconds, so the timer fires about every 65.5 seconds.
    EXPECT_EQ(timer->interval(), 65535);
}

TEST_F(MainWindowTest, TheGeneralDataCommandRestoresAMinimisedWindow)
{
    window->show();
    {
        MessageScript script;
        window->mnuFileNew_Click(); // shows the general data window
    }
    QApplication::processEvents();
    ASSERT_EQ(window->mdiArea()->subWindowList().size(), 1);
    QMdiSubWindow* frame = window->mdiArea()->subWindowList().first();
    frame->showMinimized();
    // If minimising had no effect, the check after the command would pass by itself.
    ASSERT_TRUE(frame->isMinimized());
    window->ActiveBar_Click("ToolGPD");
    EXPECT_FALSE(frame->isMinimized());
    // Still one frame: the command brought the existing window back and did not open a second one.
    EXPECT_EQ(window->mdiArea()->subWindowList().size(), 1);
    window->hide();
}

TEST_F(MainWindowTest, TheOptionsDialogSwitchesToolTipsAndRepaintsTheBackground)
{
    window->resize(640, 480);
    window->show();
    // The price summary's model commands reach the model selection window.
    EXPECT_TRUE(bool(SummaryHooks().selectModel));

    frmOptions* options = Forms::get<frmOptions>();
    options->show();
    auto* tips = options->findChild<QCheckBox*>("chkToolbarTips");
    ASSERT_NE(tips, nullptr);
    EXPECT_TRUE(tips->isChecked());
    // The check box acts at once, while the dialog is still open, on the toolbar and on the menus
    // alike.
    tips->click();
    EXPECT_FALSE(window->toolTipsShown());
    EXPECT_FALSE(window->band("File")->toolTipsVisible());
    auto* button = qobject_cast<QToolButton*>(
        window->mainToolbar()->widgetForAction(window->action("ToolNew")));
    ASSERT_NE(button, nullptr);
    // A tip left on the screen from before would spoil the check that none appears.
    QToolTip::hideText();
    // This is the event Qt sends when the pointer rests on a widget; sent by hand, it saves the
    // waiting time.
    QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), button->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(button, &help);
    EXPECT_FALSE(QToolTip::isVisible());
    tips->click();
    EXPECT_TRUE(window->toolTipsShown());
    // The same event now brings up the tip, which shows that it was the option that held it back
    // before and not a badly formed event.
    QApplication::sendEvent(button, &help);
    EXPECT_TRUE(QToolTip::isVisible());
    QToolTip::hideText();

    // Apply Background stores the custom colour and repaints the main window.
    options->findChild<QRadioButton*>("optPictureOrColor_1")->click();
    options->setLastCustomWallpaperColor(0x0000FF); // BGR: red
    options->findChild<QPushButton*>("cmdApplyWallpaper")->click();
    // The low byte of 0x0000FF is red, giving QColor(255, 0, 0); read as RGB the same number would
    // be blue.
    EXPECT_EQ(window->mdiArea()->background().color(), QColor(255, 0, 0));
    options->cmdCancelButton_Click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    window->hide();
}

TEST_F(MainWindowTest, AChildWindowsPlacementIsItsFrames)
{
    // Placements are stored in twips, 1440 to the inch. On a screen of 96 dpi that is 15 to a
    // pixel, so 1500 and 750 put the frame at (100, 50).
    gvIniFileHandler().MyWriteAppProfileString("GPDForm", "Left", "1500");
    gvIniFileHandler().MyWriteAppProfileString("GPDForm", "Top", "750");
    window->resize(900, 700);
    window->show();
    {
        MessageScript script;
        window->mnuFileNew_Click(); // shows the general data window
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr); // the hourglass is gone
    QApplication::processEvents();
    ASSERT_EQ(window->mdiArea()->subWindowList().size(), 1);
    QMdiSubWindow* frame = window->mdiArea()->subWindowList().first();
    // The position is the frame's: the child sits at a fixed place inside its frame and would tell
    // nothing about where the user put it.
    EXPECT_EQ(frame->pos(), QPoint(TwipsToPixelsX(1500), TwipsToPixelsY(750)));

    // Moved, closed and opened again: back where the user left it.
    frame->move(TwipsToPixelsX(3000), TwipsToPixelsY(1200));
    Forms::find<frmGPD>()->Unload();
    // The old window and its frame have to be gone before the command runs, or the position could
    // come from them instead of from the ini file.
    for (int pass = 0; pass < 2; ++pass)
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The value has passed through whole pixels and back. At 15 twips to a pixel, 3000 is exactly
    // 200 pixels and returns unchanged; a value that is no multiple of 15 would come back rounded.
    EXPECT_EQ(gvIniFileHandler().MyGetAppProfileString("GPDForm", "Left", ""), "3000");
    window->ActiveBar_Click("ToolGPD");
    QApplication::processEvents();
    ASSERT_EQ(window->mdiArea()->subWindowList().size(), 1);
    EXPECT_EQ(window->mdiArea()->subWindowList().first()->pos(),
              QPoint(TwipsToPixelsX(3000), TwipsToPixelsY(1200)));
    window->hide();
}

TEST_F(MainWindowTest, TheTipOfTheDayStaysAboveTheMainWindow)
{
    window->show();
    MessageScript script;
    WindowCommands::ShowAndFront(Forms::get<frmTip>()); // the tip command's opener
    QApplication::processEvents();
    QPointer<frmTip> tip = Forms::find<frmTip>();
    ASSERT_NE(tip, nullptr);
    ASSERT_TRUE(tip->isWindow());
    // A window has no handle until its native window is created. If neither window had one, the
    // comparison below would match nullptr with nullptr and prove nothing.
    ASSERT_NE(tip->windowHandle(), nullptr);
    // The window manager keeps a window above the one it is transient for.
    EXPECT_EQ(tip->windowHandle()->transientParent(), window->windowHandle());
    tip->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    window->hide();
}

TEST_F(MainWindowTest, AWideChildWindowOpensInsideTheFrame)
{
    window->resize(900, 700);
    window->show();
    const auto open = [](const char* name, int width) {
        auto* child = new FormBase;
        child->setObjectName(name);
        child->resize(width, 250);
        WindowCommands::ShowChildAndFront(child);
        QApplication::processEvents();
    };
    // Side by side the two would need 420 + 700 = 1120 pixels in a main window 900 wide, although
    // the wider one fits alone.
    open("frmFirst", 420);
    open("frmWide", 700); // placed beside the first, it would reach past the right edge
    // The frames are children of the viewport, so its rectangle and their geometry share the same
    // coordinates.
    const QRect area = window->mdiArea()->viewport()->rect();
    ASSERT_EQ(window->mdiArea()->subWindowList().size(), 2);
    for (QMdiSubWindow* sub : window->mdiArea()->subWindowList())
        EXPECT_TRUE(area.contains(sub->geometry())) << sub->widget()->objectName().toStdString();
    window->mdiArea()->closeAllSubWindows();
    for (int pass = 0; pass < 2; ++pass)
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    window->hide();
}

TEST_F(MainWindowTest, TheStatusBarHasItsFivePanels)
{
    // The panels are looked up by objectName, so a renamed label fails here just like a removed
    // one.
    for (const char* name :
         {"StatusBarDate", "StatusBarStatus", "StatusBarTime", "StatusBarCaps", "StatusBarNum"})
        EXPECT_NE(window->findChild<QLabel*>(name), nullptr) << name;
    EXPECT_EQ(window->statusText(), "Status");
}

TEST_F(MainWindowTest, PictureOfTheMainWindowWithAProjectAndTheRecentFiles)
{
    INIFileHandler& ini = gvIniFileHandler();
    // The project opened last heads the recent files, so Warehouse 12 ends up as RecentFile1 and
    // in the window title.
    for (const char* name : {"Smith Residence.tlw", "Office Retrofit.tlw", "Warehouse 12.tlw"}) {
        FakeProjectStore::writeProject(projects(name), name);
        MessageScript script;
        window->FileToOpen() = projects(name);
        window->mnuFileOpen_Click();
    }
    ASSERT_TRUE(gvProjectOpen);
    ini.MyWriteAppProfileString("Miscellaneous", "WallpaperPictureOrColorOption", "1");
    // The colour is stored as decimal text, here 8413248. Its bytes from the lowest up are red
    // 0x40, green 0x60 and blue 0x80.
    ini.MyWriteAppProfileString("Miscellaneous", "WallpaperLastCustomColorSelected",
                                QString::number(0x806040)); // BGR: a slate blue
    window->resize(1180, 640);
    window->show();
    window->DrawBackground(true);
    QApplication::processEvents();
    // The project's windows stand beside the drop-down menu.
    for (QMdiSubWindow* child : window->mdiArea()->subWindowList())
        child->move(410, 8);
    QApplication::processEvents();
    QApplication::processEvents();

    QImage picture = window->grab().toImage();
    // The File menu with its recent files, drawn over the window where it
    // drops down.
    QMenu* file = window->band("File");
    // The menu is not popped up and so has not been laid out; it needs its proper size before it
    // is grabbed.
    file->adjustSize();
    const QPixmap menu = file->grab();
    QPainter painter(&picture);
    const QRect fileTitle = window->menuBar()->actionGeometry(window->menuBar()->actions().first());
    // actionGeometry is relative to the menu bar, so the bar's own position is added to get a
    // point in the picture of the window. The extra pixel puts the menu just below the title.
    painter.drawPixmap(fileTitle.bottomLeft() + window->menuBar()->pos() + QPoint(0, 1), menu);
    // Painting is ended explicitly so that the painter has let go of the image before it is saved.
    painter.end();
    const QString path = TestPngDirectory() + "frmMDI_project_and_recent_files.png";
    ASSERT_TRUE(picture.save(path));
    EXPECT_EQ(window->windowTitle(), "Tallix - WAREHOUSE 12.TLW");
    // The whole path, or its folder's middle left out where the temporary
    // folder makes it wider than the screen.
    const QAction* newest = window->action("RecentFile1");
    // Just the first three characters of the folder are compared, because the caption may leave
    // out what follows them.
    EXPECT_TRUE(newest->text().startsWith("&1: \"" + projects("").left(3)))
        << newest->text().toStdString();
    EXPECT_TRUE(newest->text().endsWith("/Warehouse 12.tlw\"")) << newest->text().toStdString();
    // The status tip carries the whole path even when the caption is shortened.
    EXPECT_EQ(newest->statusTip(), "\"" + projects("Warehouse 12.tlw") + "\"");
    window->hide();
}

TEST_F(MainWindowTest, TheMaterialWindowsNeverHoldTheMaterialDatabaseTogether)
{
    ASSERT_TRUE(QFile::copy(TestShippedDirectory() + "tallix.mdb", gvMaterialDatabasePath));
    QFile::setPermissions(gvMaterialDatabasePath, QFile::ReadOwner | QFile::WriteOwner);
    // The flag is a global and may hold a value from before this test, so it is given a known
    // start.
    gvMaterialDatabaseInUse = false;
    window->show();
    MessageScript script;
    const QString refused = "Database already open elsewhere";
    // Counts by title and not by the number of messages, so other messages from these windows do
    // not disturb the result.
    auto refusals = [&script, &refused] {
        return std::count_if(script.shown().begin(), script.shown().end(),
                             [&refused](const ShownMessage& m) { return m.title == refused; });
    };

    window->ActiveBar_Click("ToolMaterialDB");
    QApplication::processEvents();
    QPointer<frmEditMaterials> editor = Forms::find<frmEditMaterials>();
    ASSERT_TRUE(editor && editor->isFormLoaded());
    EXPECT_TRUE(gvMaterialDatabaseInUse);
    window->ActiveBar_Click("ToolMaterialCosts");
    EXPECT_EQ(refusals(), 1);
    EXPECT_FALSE(Forms::isLoaded<frmMatCosts>());

    // The window manager's close of the editor's frame gives the database back.
    window->mdiArea()->subWindowList().first()->close();
    QApplication::processEvents();
    // The flag has to fall when the window is closed by its frame too, not just by the form's own
    // button; otherwise the costs window could not open below.
    EXPECT_FALSE(gvMaterialDatabaseInUse);
    window->ActiveBar_Click("ToolMaterialCosts");
    QApplication::processEvents();
    ASSERT_TRUE(Forms::isLoaded<frmMatCosts>());
    window->ActiveBar_Click("ToolMaterialDB");
    // Now the roles are reversed: the costs window holds the database and the editor is turned
    // away, which makes the second refusal.
    EXPECT_EQ(refusals(), 2);

    // The selection window's Edit/Add Materials hands the database over.
    Forms::find<frmMatCosts>()->btnEditAddMaterials_Click();
    QApplication::processEvents();
    EXPECT_FALSE(Forms::isLoaded<frmMatCosts>());
    EXPECT_TRUE(Forms::isLoaded<frmEditMaterials>());
    // The flag is up on behalf of the editor now, although the window that held the database
    // before is gone.
    EXPECT_TRUE(gvMaterialDatabaseInUse);

    // Closing the project windows closes the editor too.
    window->ActiveBar_Click("ToolCloseAllProjectWindows");
    QApplication::processEvents();
    EXPECT_FALSE(Forms::isLoaded<frmEditMaterials>());
    EXPECT_FALSE(gvMaterialDatabaseInUse);
    // Still 2: neither the handover nor the closing brought another refusal.
    EXPECT_EQ(refusals(), 2);
    window->hide();
}

// Takes one table through a cancelled import, workbooks that cannot be read, adding and replacing,
// and checks its rows after every step.
TEST_F(MainWindowTest, MaterialsImportedFromASpreadsheet)
{
    ASSERT_TRUE(QFile::copy(TestShippedDirectory() + "blank.mdb", gvMaterialDatabasePath));
    QFile::setPermissions(gvMaterialDatabasePath, QFile::ReadOwner | QFile::WriteOwner);
    {
        auto db = Database::open(gvMaterialDatabasePath, Database::Mode::ReadWrite);
        // The row "Kept" is the marker: it has to survive a cancelled or failed import and an
        // added one, and to disappear when the table is replaced.
        ASSERT_TRUE(db->exec("INSERT INTO Materials (Description, UnitCst) VALUES ('Kept', 1)"));
    }
    // Opens its own read-only connection at each call, so it sees what is really in the file and
    // does not hold it open during an import. Ordered by rowid, the oldest row comes first.
    auto descriptions = [] {
        QStringList names;
        auto db = Database::open(gvMaterialDatabasePath, Database::Mode::ReadOnly);
        // Declared after the database and therefore destroyed before it, as Qt wants queries gone
        // before their connection is closed.
        QSqlQuery q = db->query("SELECT Description FROM Materials ORDER BY rowid");
        while (q.next())
            names << q.value(0).toString();
        return names;
    };
    const QString fixtures = QStringLiteral(TALLIX_TEST_SOURCE_DIR "/../materials/fixtures/");
    const QString done = "Import from Excel complete.";

    {
        // Cancel in the file dialog: nothing changes and nothing is said.
        MessageScript script;
        window->ActiveBar_Click("ToolsConvertMaterialDBFromExcel");
        EXPECT_TRUE(script.messages().isEmpty());
        EXPECT_EQ(descriptions(), QStringList{"Kept"});
    }
    // A broken workbook after "Yes" leaves the table as it was; so do
    // workbooks on which the reading library crashes or asks for 4 GB, which
    // this program survives.
    const QString hostile =
        QStringLiteral(TALLIX_TEST_SOURCE_DIR "/../../fuzz/regressions/workbook/");
    for (const QString& workbook :
         {fixtures + "broken.xls", hostile + "crashes-the-library-on-open.xls",
          hostile + "asks-for-4-gb.xls"}) {
        SCOPED_TRACE(workbook.toStdString());
        MessageScript script;
        script.file(workbook);
        script.answer(MsgResult::Yes);
        window->ActiveBar_Click("ToolsConvertMaterialDBFromExcel");
        // One message is the question whether to overwrite, the other the report of the failure.
        // Asserted because both are indexed below.
        ASSERT_EQ(script.messages().size(), 2);
        EXPECT_TRUE(script.messages()[0].startsWith("Do you wish to overwrite the materials"));
        EXPECT_TRUE(script.messages()[1].startsWith(
            QStringLiteral("The workbook \"%1\" could not be read.").arg(workbook)))
            << script.messages()[1].toStdString();
        EXPECT_TRUE(script.messages()[1].endsWith("No materials were imported."));
        EXPECT_EQ(descriptions(), QStringList{"Kept"});
    }

    // "No" adds, "Yes" replaces; the material records in memory follow.
    gvMaterialsLoaded = true;
    MessageScript script;
    script.file(fixtures + "materials.xls");
    script.answer(MsgResult::No);
    window->ActiveBar_Click("ToolsConvertMaterialDBFromExcel");
    EXPECT_EQ(script.messages().last(), done);
    // The workbook brings six materials: added to "Kept" they make seven, and after the
    // replacement below just the six are left.
    EXPECT_EQ(descriptions().size(), 7);
    EXPECT_EQ(descriptions().first(), "Kept");
    script.file(fixtures + "materials.xls");
    script.answer(MsgResult::Yes);
    window->ActiveBar_Click("ToolsConvertMaterialDBFromExcel");
    EXPECT_EQ(script.messages().last(), done);
    EXPECT_EQ(descriptions().size(), 6);
    EXPECT_FALSE(descriptions().contains("Kept"));
    // The count in memory has to match the table after the import, as the windows would otherwise
    // work with the old materials.
    EXPECT_EQ(gvNumOfMaterials, 6);
    // No status window may stay loaded once the imports have ended.
    EXPECT_FALSE(Forms::isLoaded<frmStatus>());
}

} // namespace
