/*
 * Drives ProjectLifeCycle through its menu commands, start-up, dropped files, autosave and exit,
 * and checks which data ends up in memory, in the working copy and in the project file. Situations
 * are staged by writing small project files and by setting the globals gvProjectOpen and
 * gvProjectChanged, which the life cycle shares with the tests. A MessageScript created before a
 * command supplies the answers and the dialogs' file names and keeps what was shown. Different
 * data in each place, such as "saved" against "unsaved", tells which copy won. The fixture at the
 * end adds conversions of DOS projects that succeed or fail on demand.
 */
#include "LifeCycleFakes.h"
#include "TestEnvironment.h"

#include "settings/Globals.h"
#include "settings/INIFileHandler.h"
#include "platform/MessageService.h"
#include "mainwindow/ProjectLifeCycle.h"
#include "mainwindow/RecentFiles.h"

#include <QFile>

#include <optional>

namespace {

class LifeCycleTest : public TallixTest
{
protected:
    // Members are constructed in the order declared: recent is built from ini, and life from all
    // the others, so life has to stay last.
    INIFileHandler& ini = gvIniFileHandler();
    FakeProjectStore store;
    FakeView view;
    RecentFiles recent{ini};
    ProjectLifeCycle life{store, view, recent, ini};

    void SetUp() override { recent.Build(); }

    // The name is appended as it is, so gvProjectsDirectory has to end with a separator.
    QString projects(const QString& name) const { return gvProjectsDirectory + name; }
    static bool exists(const QString& path) { return QFile::exists(path); }

    // An untitled project with unsaved changes in memory.
    void newChangedProject()
    {
        // The project before ends as the program's end lets it go.
        gvProjectOpen = false;
        // Tests call this in loops, and the round before may have left its untitled working copy
        // on the disk.
        QFile::remove(projects("Untitled.tmp"));
        MessageScript script;
        // A failed ASSERT leaves only this helper, not the test that called it, so the test would
        // run on without its project.
        ASSERT_TRUE(life.mnuFileNew_Click());
        // The change is made in memory only. Finding "edited" in a file later therefore proves
        // that a save took place.
        store.data = QStringLiteral("edited");
        gvProjectChanged = true;
    }

    // House1.tlw open and unchanged.
    void openHouse()
    {
        // Written anew at each call, so a round that saved other data into House1.tlw does not
        // affect the next.
        FakeProjectStore::writeProject(projects("House1.tlw"), "house");
        MessageScript script;
        // With the file named in advance, the script needs no answer for the Open dialog.
        life.FileToOpen = projects("House1.tlw");
        ASSERT_TRUE(life.mnuFileOpen_Click());
    }
};

TEST_F(LifeCycleTest, NewStartsFromTheTemplateOnlyWhenAskedAndPresent)
{
    struct Case
    {
        const char* option;
        bool templatePresent;
        const char* expectedData;
    };
    // The template needs both the option and the file. With the option on but no file, New falls
    // back quietly to the store's own "new" data, without a message.
    const Case cases[] = {{"1", true, "template"}, {"1", false, "new"}, {"0", true, "new"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.option) + (c.templatePresent ? " with template" : " without"));
        ini.MyWriteAppProfileString("Options", "NewProjectsCopyAutoload", c.option);
        QFile::remove(projects("AUTOLOAD.TLW"));
        if (c.templatePresent)
            FakeProjectStore::writeProject(projects("AUTOLOAD.TLW"), "template");
        // The round before left an untitled project open. Clearing the flag and removing its
        // working copy lets each round start as if nothing had been open.
        gvProjectOpen = false;
        QFile::remove(projects("Untitled.tmp"));

        MessageScript script;
        ASSERT_TRUE(life.mnuFileNew_Click());
        EXPECT_EQ(store.working, projects("Untitled.tmp"));
        // An untitled project has a project file too, Untitled.hid, and New fills both files with
        // the same data.
        EXPECT_EQ(store.fileName, projects("Untitled.hid"));
        EXPECT_EQ(FakeProjectStore::projectData(projects("Untitled.tmp")), c.expectedData);
        EXPECT_EQ(FakeProjectStore::projectData(projects("Untitled.hid")), c.expectedData);
        EXPECT_TRUE(gvProjectOpen);
        EXPECT_EQ(view.caption, "Tallix - (UNTITLED)");
        EXPECT_TRUE(view.toolsEnabled);
        EXPECT_FALSE(store.date.isEmpty());
        EXPECT_TRUE(script.shown().empty());
    }
}

TEST_F(LifeCycleTest, SaveOfTheUntitledProjectGoesToSaveAsAndEntersTheRecentFiles)
{
    newChangedProject();
    MessageScript script;
    // The name is given without an extension: "Job" becomes Job.tlw, and its working copy adds
    // another ending to that, Job.tlw.tmp.
    script.file(projects("Job"));
    EXPECT_EQ(life.mnuFileSave_Click(), SaveResult::Saved);

    ASSERT_EQ(script.shown().size(), 1u);
    // A plain Save had to ask for a name, since Untitled.hid is not a name the user chose.
    EXPECT_EQ(script.shown()[0].kind, ShownMessage::SaveFile);
    EXPECT_EQ(store.fileName, projects("Job.tlw"));
    EXPECT_EQ(store.working, projects("Job.tlw.tmp"));
    EXPECT_EQ(FakeProjectStore::projectData(projects("Job.tlw")), "edited");
    EXPECT_EQ(FakeProjectStore::projectData(projects("Job.tlw.tmp")), "edited");
    // The working copy moves to the new name and the old one goes, while Untitled.hid stays
    // behind.
    EXPECT_FALSE(exists(projects("Untitled.tmp")));
    EXPECT_TRUE(exists(projects("Untitled.hid")));
    EXPECT_FALSE(gvProjectChanged);
    EXPECT_EQ(view.caption, "Tallix - JOB.TLW");
    EXPECT_EQ(recent.entry(0), projects("Job.tlw"));
}

TEST_F(LifeCycleTest, SaveAsTakesTheExtensionAfterTheLastDot)
{
    newChangedProject();
    MessageScript script;
    // Each refused name brings the dialog up again, which takes the next file of the script.
    // "offer.tlw.doc" is refused although it contains ".tlw", and "my.offer.tlw" passes although
    // it has an earlier dot.
    script.file(projects("offer.doc"));
    script.file(projects("offer.tlw.doc"));
    script.file(projects("my.offer.tlw"));
    EXPECT_EQ(life.mnuFileSaveAs_Click(), SaveResult::Saved);

    // The dialogs are in the same list, so only messages with the error's title are counted: one
    // for each of the two .doc names.
    int refusals = 0;
    for (const ShownMessage& m : script.shown())
        refusals += m.kind == ShownMessage::Message && m.title == "File Save As Error";
    EXPECT_EQ(refusals, 2);
    EXPECT_EQ(store.fileName, projects("my.offer.tlw"));
    EXPECT_EQ(store.working, projects("my.offer.tlw.tmp"));
    EXPECT_TRUE(recent.entry(0).isEmpty()); // Save As alone adds nothing
}

TEST_F(LifeCycleTest, YesFollowedByCancelledSaveAsKeepsTheProjectAndItsWorkingCopy)
{
    const char* commands[] = {"New", "Close", "Exit", "Open"};
    // Four commands ask the same question before they let the project go, and a cancelled Save As
    // must stop each of them in the same way.
    for (const char* command : commands) {
        SCOPED_TRACE(command);
        newChangedProject();
        MessageScript script;
        script.answer(MsgResult::Yes); // save? yes; the Save As dialog is then cancelled
        bool wentThrough = true;
        const QString name(command);
        if (name == "New")
            wentThrough = life.mnuFileNew_Click();
        else if (name == "Close")
            wentThrough = life.mnuFileClose_Click();
        else if (name == "Exit")
            wentThrough = life.QueryClose();
        else
            wentThrough = life.mnuFileOpen_Click();

        EXPECT_FALSE(wentThrough);
        EXPECT_TRUE(script.sawMessage("Do you wish to save this project?"));
        EXPECT_TRUE(gvProjectOpen);
        EXPECT_TRUE(gvProjectChanged);
        EXPECT_EQ(store.data, "edited");
        EXPECT_TRUE(exists(projects("Untitled.tmp")));
        // All rounds use the same life object, so a flag left set here would reach the next
        // command and could make it act as cancelled or closing.
        EXPECT_FALSE(life.gvSaveCancelled);
        EXPECT_FALSE(life.gvMainWindowClosing);
        // Only the question and the cancelled Save As dialog were shown.
        EXPECT_EQ(script.shown().size(), 2u);
    }
}

TEST_F(LifeCycleTest, AFailedSaveIsReportedAndNothingIsLost)
{
    openHouse();
    store.data = "edited";
    gvProjectChanged = true;
    // The store now refuses before it writes, so "edited" exists only in memory from here on.
    store.failSave = true;
    MessageScript script;
    script.answer(MsgResult::Ok); // the error box
    EXPECT_EQ(life.mnuFileSave_Click(), SaveResult::Failed);
    EXPECT_TRUE(script.sawMessage("No file was saved."));
    EXPECT_TRUE(gvProjectChanged);
    EXPECT_TRUE(exists(projects("House1.tlw.tmp")));
    // The project file still holds the old data: a failed save of the working copy must not go on
    // to it.
    EXPECT_EQ(FakeProjectStore::projectData(projects("House1.tlw")), "house");

    // The exit's "Yes" whose save fails keeps the program open.
    script.answer(MsgResult::Yes);
    // failSave is still set, so this Yes runs into the same failure. Letting the exit go on would
    // lose the edits held in memory.
    EXPECT_FALSE(life.QueryClose());
    EXPECT_TRUE(exists(projects("House1.tlw.tmp")));
}

TEST_F(LifeCycleTest, ALeftOverWorkingCopyIsOfferedForRecovery)
{
    struct Case
    {
        TempFileChoice choice;
        const char* projectAfter; // House1.tlw's data afterwards
        const char* workingAfter; // House1.tlw.tmp's data afterwards
        bool open;
    };
    // Recover carries the working copy over to the project file and Discard does the reverse, so
    // the two files agree after either. DoNotOpen leaves both as they were found.
    const Case cases[] = {
        {TempFileChoice::Recover, "unsaved", "unsaved", true},
        {TempFileChoice::Discard, "saved", "saved", true},
        {TempFileChoice::DoNotOpen, "saved", "unsaved", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.choice));
        FakeProjectStore::writeProject(projects("House1.tlw"), "saved");
        FakeProjectStore::writeProject(projects("House1.tlw.tmp"), "unsaved");
        gvProjectOpen = false;
        view.tempCaptions.clear();
        view.tempProjects.clear();
        view.tempChoices = {c.choice};
        MessageScript script;
        script.file(projects("House1.tlw"));
        EXPECT_EQ(life.mnuFileOpen_Click(), c.open);
        ASSERT_EQ(view.tempCaptions.size(), 1);
        // The caption names the file without its folder and with ".TMP" in capitals, although the
        // file on the disk ends in ".tmp".
        EXPECT_EQ(view.tempCaptions[0], "Temporary File Detected:  House1.tlw.TMP");
        EXPECT_EQ(view.tempProjects, QStringList{projects("House1.tlw")});
        EXPECT_EQ(FakeProjectStore::projectData(projects("House1.tlw")), c.projectAfter);
        EXPECT_EQ(FakeProjectStore::projectData(projects("House1.tlw.tmp")), c.workingAfter);
        EXPECT_EQ(gvProjectOpen, c.open);
        if (c.open)
            EXPECT_EQ(store.data, c.workingAfter);
        QFile::remove(projects("House1.tlw.tmp"));
    }
}

TEST_F(LifeCycleTest, AnOpenedProjectStartsOnItsFirstSystemAsANewOneDoes)
{
    // Plain, and with each answer about a left-over working copy.
    const std::optional<TempFileChoice> choices[] = {TempFileChoice::Recover,
                                                     TempFileChoice::Discard, std::nullopt};
    // The plain round queues no choice. If a question came up all the same, the view would answer
    // DoNotOpen and the opening would fail.
    for (const std::optional<TempFileChoice>& choice : choices) {
        SCOPED_TRACE(choice ? int(*choice) : -1);
        FakeProjectStore::writeProject(projects("House1.tlw"), "saved");
        if (choice) {
            FakeProjectStore::writeProject(projects("House1.tlw.tmp"), "unsaved");
            view.tempChoices.assign(1, *choice);
        }
        // The store lives through all rounds and its counter keeps rising, so only the difference
        // counts. It must be exactly one, also when the opening goes through a recovery.
        const int before = store.resets;
        MessageScript script;
        script.file(projects("House1.tlw"));
        ASSERT_TRUE(life.mnuFileOpen_Click());
        EXPECT_EQ(store.resets, before + 1);
        // A working copy left here could bring up the question in the round that is meant to have
        // none.
        QFile::remove(projects("House1.tlw.tmp"));
    }
}

TEST_F(LifeCycleTest, NotOpeningTheProjectLeavesNoProjectOpen)
{
    openHouse();
    ASSERT_TRUE(gvProjectOpen);
    FakeProjectStore::writeProject(projects("Plan.tlw"), "saved");
    FakeProjectStore::writeProject(projects("Plan.tlw.tmp"), "unsaved");
    // A value that neither project's files contain: loading any of them would replace it with
    // "house", "saved" or "unsaved".
    store.data = "untouched";
    view.tempChoices = {TempFileChoice::DoNotOpen};
    MessageScript script;
    script.file(projects("Plan.tlw"));
    EXPECT_FALSE(life.mnuFileOpen_Click());
    // The previous project is closed and not brought back.
    EXPECT_FALSE(gvProjectOpen);
    EXPECT_EQ(store.data, "untouched");
    EXPECT_FALSE(view.toolsEnabled);
    EXPECT_EQ(view.caption, "Tallix");
    EXPECT_EQ(FakeProjectStore::projectData(projects("Plan.tlw.tmp")), "unsaved");
    // The question goes through the view and not through the message script, so declining it must
    // leave the script without messages.
    EXPECT_TRUE(script.messages().isEmpty());
}

TEST_F(LifeCycleTest, DirectOpensAlsoAskAboutALeftOverWorkingCopy)
{
    FakeProjectStore::writeProject(projects("Plan.tlw"), "saved");
    FakeProjectStore::writeProject(projects("Plan.tlw.tmp"), "unsaved");
    view.tempChoices = {TempFileChoice::DoNotOpen};
    MessageScript script;
    // DropFiles returns nothing, so the outcome is read from the view, the files and
    // gvProjectOpen.
    life.DropFiles({projects("Plan.tlw")});
    EXPECT_EQ(view.tempCaptions.size(), 1);
    EXPECT_EQ(FakeProjectStore::projectData(projects("Plan.tlw.tmp")), "unsaved");
    EXPECT_FALSE(gvProjectOpen);
}

TEST_F(LifeCycleTest, FilesOfTheEarlierEditionAreRecognisedBySize)
{
    struct Case
    {
        int size;
        bool refused;
    };
    // The content is a valid project in all four files, so the size alone decides. The range
    // begins at 3861, as 3860 still opens; its upper end lies somewhere from 3870 to 3879, since
    // 3880 opens again.
    for (const Case& c :
         {Case{3870, true}, Case{3861, true}, Case{3860, false}, Case{3880, false}}) {
        SCOPED_TRACE(c.size);
        const QString file = projects(QStringLiteral("Old%1.tlw").arg(c.size));
        FakeProjectStore::writeProject(file, "old", c.size);
        // Guards the staging: with a wrong file size the checks below would say nothing about the
        // limits.
        ASSERT_EQ(QFile(file).size(), c.size);
        gvProjectOpen = false;
        MessageScript script;
        script.file(file);
        EXPECT_EQ(life.mnuFileOpen_Click(), !c.refused);
        // No DosProjectConverter is set here, so the file can only be refused with this message.
        // With a converter the same size leads to a conversion instead.
        EXPECT_EQ(script.sawMessage("This is a DOS TALLIX Project File."), c.refused);
    }
}

TEST_F(LifeCycleTest, AnUnreadableFileLeavesTheOpenProjectAsItWas)
{
    openHouse();
    // Without the "PROJECT:" prefix the store refuses the file. House1 has no unsaved changes, so
    // no question comes before the dialog.
    FakeProjectStore::write(projects("Broken.tlw"), "garbage");
    MessageScript script;
    script.file(projects("Broken.tlw"));
    EXPECT_FALSE(life.mnuFileOpen_Click());
    EXPECT_TRUE(script.sawMessage("An error occurred while trying to open your project."));
    EXPECT_TRUE(gvProjectOpen);
    EXPECT_EQ(store.fileName, projects("House1.tlw"));
    // The open project needs its working copy, because the store cannot save without one.
    EXPECT_TRUE(exists(projects("House1.tlw.tmp")));
    EXPECT_EQ(view.caption, "Tallix - HOUSE1.TLW");
    EXPECT_TRUE(view.toolsEnabled);
}

TEST_F(LifeCycleTest, AnUnreadableFileAfterADiscardedChangeReopensThePreviousProject)
{
    openHouse();
    gvProjectChanged = true;
    FakeProjectStore::write(projects("Broken.tlw"), "garbage");
    MessageScript script;
    // Unlike in the test above, the changes are given up before the dialog appears, so a failure
    // afterwards has to bring House1 back from its project file.
    script.answer(MsgResult::No); // discard the changes
    script.file(projects("Broken.tlw"));
    EXPECT_FALSE(life.mnuFileOpen_Click());
    // The user is told which project is open now, since the one chosen is not.
    EXPECT_TRUE(script.sawMessage("is the current project"));
    EXPECT_TRUE(gvProjectOpen);
    EXPECT_EQ(store.fileName, projects("House1.tlw"));
    EXPECT_TRUE(exists(projects("House1.tlw.tmp")));
    EXPECT_EQ(view.caption, "Tallix - HOUSE1.TLW");
    EXPECT_TRUE(view.toolsEnabled);
}

TEST_F(LifeCycleTest, CancelInTheOpenDialog)
{
    // Without a project open before, nothing happens and nothing is said.
    {
        MessageScript script;
        EXPECT_FALSE(life.mnuFileOpen_Click());
        ASSERT_EQ(script.shown().size(), 1u);
        EXPECT_EQ(script.shown()[0].kind, ShownMessage::OpenFile);
        EXPECT_FALSE(gvProjectOpen);
    }
    // With one, it is opened again from its project file.
    openHouse();
    MessageScript script;
    // The result is true although the dialog was cancelled: it tells that a project is open
    // afterwards, not that a new one was chosen.
    EXPECT_TRUE(life.mnuFileOpen_Click());
    EXPECT_EQ(store.fileName, projects("House1.tlw"));
    EXPECT_TRUE(gvProjectOpen);
    EXPECT_EQ(store.data, "house");
}

TEST_F(LifeCycleTest, StartUpOffersALeftOverUntitledWorkingCopy)
{
    FakeProjectStore::writeProject(projects("Untitled.tmp"), "crashed");
    // The flag is global, so it is reset right after the call and before the checks.
    gvStartingUp = true;
    MessageScript script;
    view.tempChoices = {TempFileChoice::Recover};
    // An empty name means that the command line gave no project.
    life.OpenProjectAtStartup(QString());
    gvStartingUp = false;
    EXPECT_TRUE(script.shown().empty());
    EXPECT_EQ(view.tempCaptions, QStringList{"Temporary File Detected:  Untitled.TMP"});
    // An untitled project has no project file worth naming, so the question carries an empty name.
    EXPECT_EQ(view.tempProjects, QStringList{QString()});
    EXPECT_TRUE(gvProjectOpen);
    EXPECT_EQ(store.fileName, projects("Untitled.hid"));
    EXPECT_EQ(store.data, "crashed");
    // Only Untitled.tmp was written above; the recovery also puts its data into Untitled.hid, as
    // New does for a fresh project.
    EXPECT_EQ(FakeProjectStore::projectData(projects("Untitled.hid")), "crashed");
}

TEST_F(LifeCycleTest, StartUpOpensTheCommandLineOrTheLastProject)
{
    FakeProjectStore::writeProject(projects("House1.tlw"), "house");
    FakeProjectStore::writeProject(projects("Last.tlw"), "last");
    ini.MyWriteAppProfileString("Options", "OpenLastProject", "1");
    recent.WriteLastOpened(projects("Last.tlw"));

    gvStartingUp = true;
    {
        MessageScript script;
        // The bare name is completed with the projects folder and ".tlw". It also wins over the
        // last project, although OpenLastProject is on.
        life.OpenProjectAtStartup("House1"); // no folder, no extension
        EXPECT_EQ(store.fileName, projects("House1.tlw"));
        EXPECT_TRUE(script.shown().empty());
    }
    gvProjectOpen = false;
    // Written again so that this half does not depend on what the opening of House1 recorded.
    recent.WriteLastOpened(projects("Last.tlw"));
    {
        MessageScript script;
        life.OpenProjectAtStartup(QString());
        EXPECT_EQ(store.fileName, projects("Last.tlw"));
    }
    gvStartingUp = false;
}

TEST_F(LifeCycleTest, ExitDeletesTheWorkingCopyAndTheUntitledFiles)
{
    newChangedProject();
    // With nothing unsaved, QueryClose has no reason to ask, and the script must stay empty.
    gvProjectChanged = false;
    MessageScript script;
    EXPECT_TRUE(life.QueryClose());
    EXPECT_TRUE(script.shown().empty());
    // An untitled project is not remembered for the next start: the entry is empty, whereas House1
    // below is kept with its full path.
    EXPECT_EQ(recent.LastOpened("x"), "");
    // Exit takes two steps: QueryClose decides whether the program may end, and this call removes
    // the files.
    life.DeleteFilesAtExit();
    EXPECT_FALSE(exists(projects("Untitled.tmp")));
    EXPECT_FALSE(exists(projects("Untitled.hid")));

    openHouse();
    EXPECT_TRUE(life.QueryClose());
    EXPECT_EQ(recent.LastOpened(), projects("House1.tlw"));
}

TEST_F(LifeCycleTest, TwoDroppedFilesAreRefused)
{
    MessageScript script;
    // Both names have the right extension, so it is their number alone that is refused.
    life.DropFiles({projects("a.tlw"), projects("b.tlw")});
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown()[0].title, "Too Many Files Dropped");
    EXPECT_EQ(script.shown()[0].text, "Only one file may be dropped into TALLIX at a time.");
    // Not a project file (the extension in another letter case counts too).
    life.DropFiles({projects("PLAN.TLW")});
    life.DropFiles({projects("plan.txt")});
    // The count stays at one: these two drops are ignored without a word, unlike the pair above.
    // The extension is compared with its letter case, so ".TLW" is passed over like ".txt".
    EXPECT_EQ(script.shown().size(), 1u);
    EXPECT_FALSE(gvProjectOpen);
}

TEST_F(LifeCycleTest, AutosaveWritesOnlyTheWorkingCopyEveryNthTick)
{
    openHouse();
    store.data = "typed";
    ini.MyWriteAppProfileString("Options", "AutoSave", "1");
    // The interval counts ticks. The first two leave "house" in the working copy, the third writes
    // "typed" and sets the counter back to 0.
    ini.MyWriteAppProfileString("Options", "AutoSaveInterval", "3");
    life.AutoSaveTick();
    life.AutoSaveTick();
    EXPECT_EQ(FakeProjectStore::projectData(projects("House1.tlw.tmp")), "house");
    life.AutoSaveTick();
    EXPECT_EQ(FakeProjectStore::projectData(projects("House1.tlw.tmp")), "typed");
    // The project file changes only when the user saves, so discarding the changes remains
    // possible after an autosave.
    EXPECT_EQ(FakeProjectStore::projectData(projects("House1.tlw")), "house");
    EXPECT_EQ(life.gvAutoSaveTicks, 0);

    // An empty option counts as off, just like "0". The interval is still 3, so five ticks would
    // have written "later" if autosave were running.
    for (const char* off : {"0", ""}) {
        ini.MyWriteAppProfileString("Options", "AutoSave", off);
        store.data = "later";
        for (int i = 0; i < 5; ++i)
            life.AutoSaveTick();
        EXPECT_EQ(FakeProjectStore::projectData(projects("House1.tlw.tmp")), "typed");
    }
}

TEST_F(LifeCycleTest, CloseHearsTheWindowsFirstAndLetsThemCloseBeforeTheWorkingCopyGoes)
{
    struct Case
    {
        MsgResult answer;
        const char* projectAfter;
    };
    for (const Case& c : {Case{MsgResult::Yes, "typed"}, Case{MsgResult::No, "house"}}) {
        SCOPED_TRACE(c.answer == MsgResult::Yes ? "Yes" : "No");
        openHouse();
        // What a window holds reaches the project only through its write-back.
        QStringList order;
        // House1 is unchanged until this hook sets the flag. The question can therefore appear
        // only if the windows write back before the life cycle looks for changes.
        view.onWriteBack = [&] {
            order << "write-back";
            store.data = "typed";
            gvProjectChanged = true;
        };
        view.onUnload = [&] {
            // Records whether the working copy still exists while a window closes, as the window
            // may need it until then.
            order << (exists(projects("House1.tlw.tmp")) ? "unload"
                                                         : "unload without working copy");
        };
        MessageScript script;
        script.answer(c.answer);
        EXPECT_TRUE(life.mnuFileClose_Click());
        EXPECT_EQ(order.first(), "write-back");
        EXPECT_TRUE(order.contains("unload"));
        EXPECT_FALSE(order.contains("unload without working copy"));
        EXPECT_EQ(script.messages(), QStringList{"The project file has changed.  Do you wish to "
                                                 "save this project?"});
        // Yes saves what the windows wrote back, "typed"; No leaves "house", although the
        // write-back had already reached the memory.
        EXPECT_EQ(FakeProjectStore::projectData(projects("House1.tlw")), c.projectAfter);
        EXPECT_FALSE(exists(projects("House1.tlw.tmp")));
        // Nothing is left to save into: the autosave stays quiet.
        EXPECT_FALSE(gvProjectOpen);
        ini.MyWriteAppProfileString("Options", "AutoSave", "1");
        // With an interval of 1 the very next tick would save if a project still counted as open,
        // so an empty status shows that it did nothing.
        ini.MyWriteAppProfileString("Options", "AutoSaveInterval", "1");
        view.status.clear();
        life.AutoSaveTick();
        EXPECT_EQ(view.status, "");
        // The hooks refer to this round's local variables, while the view outlives them. They must
        // be emptied before the round ends.
        view.onWriteBack = {};
        view.onUnload = {};
    }
}

TEST_F(LifeCycleTest, NoAnswerOnCloseDiscardsTheWorkingCopy)
{
    openHouse();
    gvProjectChanged = true;
    MessageScript script;
    script.answer(MsgResult::No);
    EXPECT_TRUE(life.mnuFileClose_Click());
    EXPECT_FALSE(gvProjectOpen);
    // No gives up the working copy along with the changes, so the next opening finds nothing to
    // recover.
    EXPECT_FALSE(exists(projects("House1.tlw.tmp")));
    EXPECT_FALSE(view.toolsEnabled);
    EXPECT_EQ(view.caption, "Tallix");
    // Closing does not clear the entry, so the project can still be opened at the next start.
    EXPECT_EQ(recent.LastOpened(), projects("House1.tlw"));
}

} // namespace

namespace {

class ConversionTest : public LifeCycleTest
{
protected:
    // A conversion that makes Converted.tlw and its working copy, or fails
    // half-way after naming its new file.
    std::function<bool(const QString&)> converter(bool succeed)
    {
        // The names are changed before the outcome is decided, so a failure leaves the store
        // pointing at files that were never made, and the life cycle has to put the old names
        // back. The function uses the fixture and must not be called after it is gone.
        return [this, succeed](const QString&) {
            store.fileName = projects("Converted.tlw");
            store.working = projects("Converted.tlw.tmp");
            if (!succeed)
                return false;
            FakeProjectStore::writeProject(store.fileName, "converted");
            FakeProjectStore::writeProject(store.working, "converted");
            gvProjectOpen = true;
            return true;
        };
    }
};

TEST_F(ConversionTest, CancelInTheQuestionEndsBeforeTheDialog)
{
    openHouse();
    gvProjectChanged = true;
    MessageScript script;
    script.answer(MsgResult::Cancel);
    // This converter would succeed, so a false result can come only from the Cancel.
    EXPECT_FALSE(life.ConvertDosProjectFile(converter(true)));
    EXPECT_EQ(script.shown().size(), 1u);
    EXPECT_TRUE(gvProjectOpen);
    EXPECT_EQ(store.fileName, projects("House1.tlw"));
}

TEST_F(ConversionTest, AFailedConversionLeavesNoProjectOpenAndOtherFilesAlone)
{
    openHouse();
    MessageScript script;
    script.file(projects("OLD.tlx"));
    EXPECT_FALSE(life.ConvertDosProjectFile(converter(false)));
    // A failure on this path leaves no project open, whereas a failure reached through Open brings
    // the previous one back, as the next test shows.
    EXPECT_FALSE(gvProjectOpen);
    EXPECT_FALSE(view.toolsEnabled);
    EXPECT_EQ(view.caption, "Tallix");
    // The converter had set this to Converted.tlw.tmp. With the old name back in place, later
    // clean-up cannot go to a wrong file.
    EXPECT_EQ(store.working, projects("House1.tlw.tmp"));
    EXPECT_EQ(FakeProjectStore::projectData(projects("House1.tlw.tmp")), "house");
    EXPECT_EQ(recent.entry(0), projects("House1.tlw"));
}

TEST_F(ConversionTest, OpenHandsADosProjectToTheConversionFromNewProjectValues)
{
    // 3870 bytes lie within the sizes taken for a DOS project, so Open turns to the converter
    // although the content would load.
    FakeProjectStore::writeProject(projects("OLDJOB.tlw"), "dos", 3870);
    QString seen;
    for (const bool succeed : {false, true}) {
        SCOPED_TRACE(succeed ? "converted" : "failed");
        openHouse();
        const auto convert = converter(succeed);
        life.DosProjectConverter = [&](const QString& dosFile) {
            // Notes the data in memory at the moment of the call. It must be "new": "house" would
            // mean that values of the previous project leak into the converted one.
            seen = store.data + " " + dosFile;
            return convert(dosFile);
        };
        MessageScript script;
        script.file(projects("OLDJOB.tlw"));
        EXPECT_EQ(life.mnuFileOpen_Click(), succeed);
        EXPECT_EQ(seen, "new " + projects("OLDJOB.tlw"));
        // True in both rounds for different reasons: after a success it is the converted project,
        // after a failure House1 opened again.
        EXPECT_TRUE(gvProjectOpen);
        EXPECT_FALSE(script.sawMessage("This is a DOS TALLIX Project File."));
        if (succeed) {
            EXPECT_EQ(view.caption, "Tallix - CONVERTED.TLW");
            EXPECT_FALSE(exists(projects("House1.tlw.tmp")));
        } else {
            // The project open before is open again, as it was.
            EXPECT_EQ(view.caption, "Tallix - HOUSE1.TLW");
            EXPECT_EQ(store.fileName, projects("House1.tlw"));
            EXPECT_EQ(store.data, "house");
            EXPECT_TRUE(view.toolsEnabled);
        }
    }
}

TEST_F(ConversionTest, ASuccessfulConversionIsTheOpenProject)
{
    openHouse();
    MessageScript script;
    script.file(projects("OLD.tlx"));
    EXPECT_TRUE(life.ConvertDosProjectFile(converter(true)));
    EXPECT_TRUE(gvProjectOpen);
    EXPECT_TRUE(view.toolsEnabled);
    EXPECT_EQ(view.caption, "Tallix - CONVERTED.TLW");
    // The new project file enters the recent files, not the DOS file it was made from.
    EXPECT_EQ(recent.entry(0), projects("Converted.tlw"));
    // The project open before is closed as usual, and its working copy goes with it.
    EXPECT_FALSE(QFile::exists(projects("House1.tlw.tmp")));
}

} // namespace
