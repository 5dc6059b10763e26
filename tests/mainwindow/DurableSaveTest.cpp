// Saving through the main window's commands, as the user meets it: every
// command that writes a file brings it to the disk before it says it is done;
// a deleted working copy, a read-only file, a full disk and a copy that fails
// half-way each get a message that says exactly what was and was not written;
// leftovers of interrupted writes go; a damaged proposal formats database is
// refused; File > New killed at any moment leaves no working copy the next
// start cannot open; two project files never share a working copy.

#include "../explorer/ExplorerFixtures.h"
#include "../project/ProjectTestSupport.h"
#include "LifeCycleFakes.h"
#include "MainWindowSession.h"
#include "RecordingFileSystem.h"

#include "db/Database.h"
#include "explorer/NodeDetails.h"
#include "mainwindow/ProgramProjectStore.h"
#include "mainwindow/RecentFiles.h"
#include "project/Project.h"
#include "project/ProjectFields.h"
#include "project/ProjectStore.h"
#include "project/WorkingCopy.h"
#include "reportoptions/ProposalFormats.h"
#include "settings/INIFileHandler.h"
#include "settings/ProgramRegistrySettings.h"
#include "startup/frmTempFile.h"
#include "values/MessageText.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QTest>
#include <QTimer>

#include <cerrno>
#include <csignal>
#include <functional>
#include <optional>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QString titleIn(const QString& path)
{
    ProjectDocument document;
    InitializeProjectDocument(document);
    if (!LoadProject(document, path).loaded())
        return QStringLiteral("<unreadable>");
    return document.GPDProjectFormat.Title.trimmed();
}

QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// True when the expected lines appear in the log in their order, others
// between them allowed.
bool inOrder(const QStringList& log, const QStringList& expected)
{
    qsizetype at = 0;
    for (const QString& line : log) {
        if (at < expected.size() && line == expected[at])
            ++at;
    }
    return at == expected.size();
}

// The index in shown() of the message box with exactly this text.
size_t messageIndex(const MessageScript& script, const QString& text)
{
    for (size_t i = 0; i < script.shown().size(); ++i) {
        if (script.shown()[i].text == text)
            return i;
    }
    ADD_FAILURE() << "no message " << text.toStdString();
    return script.shown().size();
}

// The start shows neither the tip of the day nor the explorer, so what it
// asks is only about the project.
void StartWithoutTipsOrExplorer()
{
    ProgramRegistrySettings::SaveSetting("Options", "Show Tips at Startup", "0");
    ProgramRegistrySettings::SaveSetting("Options", "Show Explorer at Startup", "0");
}

class DurableSaveTest : public MainWindowWalk
{
protected:
    void SetUp() override
    {
        MainWindowWalk::SetUp();
        StartWithoutTipsOrExplorer();
    }

    QString projects(const QString& name) const { return gvProjectsDirectory + name; }

    void run(const char* key)
    {
        mdi->ActiveBar_Click(QString::fromLatin1(key));
        settle();
    }

    // Types the project title into the general data window, as the user does.
    void typeTitle(const QString& text)
    {
        if (!loadedWindow("frmGPD"))
            run("ToolGPD");
        FormBase* gpd = loadedWindow("frmGPD");
        ASSERT_NE(gpd, nullptr);
        auto* title = gpd->findChild<QLineEdit*>(QStringLiteral("txtProjectTitle"));
        ASSERT_NE(title, nullptr);
        title->setFocus(Qt::OtherFocusReason);
        title->selectAll();
        QTest::keyClicks(title, text);
    }

    // A new project titled "first", saved as Job.tlw and left open.
    void openSavedJob()
    {
        MessageScript script;
        run("ToolNew");
        typeTitle(QStringLiteral("first"));
        script.file(projects("Job"));
        run("ToolSave");
        ASSERT_EQ(titleIn(projects("Job.tlw")), "first")
            << script.messages().join("|").toStdString();
        ASSERT_EQ(gvWorkingFileName, projects("Job.tlw.tmp"));
    }
};

TEST_F(DurableSaveTest, EveryCommandThatWritesAFileHasItOnTheDiskBeforeItSaysItIsDone)
{
    const QString backup = dataRoot.file("media/tallix.baq");
    QDir().mkpath(dataRoot.file("media"));
    gvIniFileHandler().MyWriteAppProfileString("Options", "AutoSave", "1");
    gvIniFileHandler().MyWriteAppProfileString("Options", "AutoSaveInterval", "1");

    struct Step
    {
        const char* name;
        std::function<void(MessageScript&)> run;
        QStringList published; // in this order, other calls between them
        QString doneMessage;   // the message that says it is done, if any
    };
    const QString folder = "sync folder Projects";
    const Step steps[] = {
        {"New",
         [&](MessageScript&) { run("ToolNew"); },
         {"sync file .Untitled.tmp.partial", "rename .Untitled.tmp.partial > Untitled.tmp", folder,
          "sync .Untitled.hid.partial", "rename .Untitled.hid.partial > Untitled.hid", folder}},
        {"Save of the untitled project, through Save As",
         [&](MessageScript& script) {
             typeTitle("saved as");
             script.file(projects("Job"));
             run("ToolSave");
         },
         {folder, "sync .Job.tlw.partial", "rename .Job.tlw.partial > Job.tlw", folder,
          "sync .Job.tlw.tmp.partial", "rename .Job.tlw.tmp.partial > Job.tlw.tmp", folder,
          "remove Untitled.tmp", folder}},
        {"Save",
         [&](MessageScript&) {
             typeTitle("saved");
             run("ToolSave");
         },
         {folder, "sync .Job.tlw.partial", "rename .Job.tlw.partial > Job.tlw", folder}},
        {"Autosave",
         [&](MessageScript&) {
             typeTitle("autosaved");
             mdi->lifeCycle().AutoSaveTick();
         },
         {folder}},
        {"Close with Yes",
         [&](MessageScript& script) {
             typeTitle("closed");
             script.answer(MsgResult::Yes);
             run("ToolClose");
         },
         {folder, "rename .Job.tlw.partial > Job.tlw", folder, "remove Job.tlw.tmp", folder}},
        {"Material database export",
         [&](MessageScript& script) {
             script.file(backup);
             run("ToolExportTallixDatabaseToDisk");
         },
         {"sync .tallix.baq.partial", "rename .tallix.baq.partial > tallix.baq",
          "sync folder media"},
         "Export complete."},
        {"Material database import",
         [&](MessageScript& script) {
             script.file(backup);
             run("ToolImportTallixDatabaseFromDisk");
         },
         {"sync .tallixmdb.old.partial", "rename .tallixmdb.old.partial > tallixmdb.old",
          "sync folder data", "sync .tallix.mdb.partial", "rename .tallix.mdb.partial > tallix.mdb",
          "sync folder data"},
         "Import complete."},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        RecordingFileSystem files;
        MessageScript script;
        {
            ScopedFileSystem inUse(files);
            step.run(script);
        }
        EXPECT_TRUE(inOrder(files.log(), step.published)) << files.log().join("\n").toStdString();
        size_t reported = files.calls().size();
        if (!step.doneMessage.isEmpty())
            reported = files.callsBeforeMessage(messageIndex(script, step.doneMessage));
        EXPECT_EQ(files.notDurable(reported), QStringList())
            << files.log().join("\n").toStdString();
        for (const QString& text : script.messages())
            EXPECT_TRUE(text == step.doneMessage || text.startsWith("Please insert") ||
                        text.startsWith("The project file has changed."))
                << text.toStdString();
    }
    EXPECT_EQ(titleIn(projects("Job.tlw")), "closed");
}

TEST_F(DurableSaveTest, WhatIsInMemoryIsSavedEvenWhenTheWorkingCopyWasDeleted)
{
    struct Case
    {
        const char* name;
        std::function<void(MessageScript&)> save;
        QString savedTo;
    };
    const Case cases[] = {
        {"Save", [&](MessageScript&) { run("ToolSave"); }, "Job"},
        {"Save As",
         [&](MessageScript& script) {
             script.file(projects("Copy"));
             run("ToolSaveAs");
         },
         "Copy"},
        {"New, Yes",
         [&](MessageScript& script) {
             script.answer(MsgResult::Yes);
             run("ToolNew");
         },
         "Job"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openSavedJob();
        typeTitle(QStringLiteral("typed"));
        ASSERT_TRUE(QFile::remove(projects("Job.tlw.tmp")));

        MessageScript script;
        c.save(script);
        for (const QString& text : script.messages())
            EXPECT_TRUE(text.startsWith("The project file has changed.")) << text.toStdString();
        EXPECT_EQ(titleIn(projects(c.savedTo + ".tlw")), "typed");
        EXPECT_FALSE(gvProjectChanged);
        // The project open now has a working copy that loads.
        EXPECT_NE(titleIn(gvWorkingFileName), "<unreadable>");
        QFile::remove(projects("Copy.tlw"));
        QFile::remove(projects("Copy.tlw.tmp"));
    }
}

TEST_F(DurableSaveTest, ADamagedWorkingCopyIsBuiltAnewFromMemoryAndTheSaveGoesOn)
{
    // One page in the middle of the file overwritten, or the whole file
    // something else: the save into it fails, and the copy is rebuilt.
    const auto overwritePage = [](const QString& path) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_GT(file.size(), 3 * 4096);
        file.seek(2 * 4096);
        file.write(QByteArray(4096, char(0xA5)));
    };
    const auto notADatabase = [](const QString& path) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("written over by another program");
    };
    struct Case
    {
        const char* name;
        std::function<void(const QString&)> damage;
        std::function<void(MessageScript&)> save;
        QString savedTo;
    };
    const Case cases[] = {
        {"page overwritten, Save", overwritePage, [&](MessageScript&) { run("ToolSave"); }, "Job"},
        {"page overwritten, Save As", overwritePage,
         [&](MessageScript& script) {
             script.file(projects("Copy"));
             run("ToolSaveAs");
         },
         "Copy"},
        {"page overwritten, Close, Yes", overwritePage,
         [&](MessageScript& script) {
             script.answer(MsgResult::Yes);
             run("ToolClose");
         },
         "Job"},
        {"not a database, Save", notADatabase, [&](MessageScript&) { run("ToolSave"); }, "Job"},
        {"not a database, New, Yes", notADatabase,
         [&](MessageScript& script) {
             script.answer(MsgResult::Yes);
             run("ToolNew");
         },
         "Job"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openSavedJob();
        typeTitle(QStringLiteral("typed"));
        c.damage(projects("Job.tlw.tmp"));

        MessageScript script;
        c.save(script);
        // No message but the question Close and New ask.
        for (const QString& text : script.messages())
            EXPECT_TRUE(text.startsWith("The project file has changed.")) << text.toStdString();
        EXPECT_EQ(titleIn(projects(c.savedTo + ".tlw")), "typed");
        EXPECT_FALSE(gvProjectChanged);
        // Saving again works on the rebuilt copy.
        if (gvProjectOpen && gvWorkingFileName == projects(c.savedTo + ".tlw.tmp")) {
            EXPECT_EQ(titleIn(gvWorkingFileName), "typed");
            typeTitle(QStringLiteral("again"));
            MessageScript again;
            run("ToolSave");
            EXPECT_TRUE(again.messages().isEmpty()) << again.messages().join("|").toStdString();
            EXPECT_EQ(titleIn(projects(c.savedTo + ".tlw")), "again");
        }
        QFile::remove(projects("Copy.tlw"));
        QFile::remove(projects("Copy.tlw.tmp"));
    }
}

// A save that fails looks whether the working copy is damaged, reading none
// of a text longer than any field keeps in a number column: the check once
// read such a text whole.
TEST_F(DurableSaveTest, AFailedSaveChecksTheWorkingCopyWithoutReadingALongValue)
{
    openSavedJob();
    typeTitle(QStringLiteral("typed"));
    const QString working = projects("Job.tlw.tmp");
    StoreLongValue(working, "SystemInfo", "CLGOpCostforSystem", LargestProjectCell + 1, false,
                   NumberOfSystems);
    {
        auto db = Database::open(working, Database::Mode::ReadWrite);
        ASSERT_NE(db, nullptr);
        // Another program's rule that refuses the project's general data.
        ASSERT_TRUE(db->exec("CREATE TRIGGER [Refuse] BEFORE INSERT ON [GPDProjectFormat] BEGIN "
                             "SELECT RAISE(ABORT, 'refused'); END"));
    }
    MessageScript script;
    const SqliteMemoryPeak peak;
    run("ToolSave");
    EXPECT_LT(peak.bytes(), LargestProjectCell);
    ASSERT_EQ(script.messages().size(), 1);
    EXPECT_TRUE(script.messages()[0].startsWith(
        "An error occured while trying to save your project.  No file was saved."));
    EXPECT_TRUE(script.messages()[0].endsWith("table GPDProjectFormat: refused"))
        << script.messages()[0].toStdString();
    EXPECT_EQ(titleIn(projects("Job.tlw")), "first");
}

// The material database's Repair rebuilds the indexes and the file, each a
// commit of its own; "Database repaired." comes only once both are on the disk.
TEST_F(DurableSaveTest, RepairSaysWhatItDidOnlyOnceItsCommitsAreOnTheDisk)
{
    ASSERT_TRUE(QFileInfo::exists(gvMaterialDatabasePath));
    RecordingFileSystem files;
    MessageScript script;
    {
        ScopedFileSystem recording(files);
        run("ToolRepairTallixDatabase");
    }
    const size_t repaired =
        messageIndex(script, QStringLiteral("Repair found no damage to mend in the database %1: it "
                                            "rebuilt its indexes and compacted it.")
                                 .arg(QuotedName(gvMaterialDatabasePath)));
    const QString journal = "remove " + QFileInfo(gvMaterialDatabasePath).fileName() + "-journal";
    EXPECT_GE(files.log().count(journal), 2) << files.log().join("\n").toStdString();
    const size_t durable = files.durableCommitEnd(gvMaterialDatabasePath);
    EXPECT_GT(durable, 0U) << files.log().join("\n").toStdString();
    EXPECT_LE(durable, files.callsBeforeMessage(repaired));
    EXPECT_TRUE(files.notDurable().isEmpty()) << files.notDurable().join("\n").toStdString();
}

TEST_F(DurableSaveTest, AReadOnlyProjectFileIsRefusedByNameAndSaveOffersSaveAs)
{
    openSavedJob();
    ASSERT_TRUE(QFile::setPermissions(projects("Job.tlw"), QFile::ReadOwner | QFile::ReadGroup));
    typeTitle(QStringLiteral("typed"));
    {
        MessageScript script;
        script.file(projects("Job2"));
        run("ToolSave");
        ASSERT_FALSE(script.messages().isEmpty());
        EXPECT_TRUE(script.messages()[0].startsWith("The project file \"" + projects("Job.tlw") +
                                                    "\" is read-only"))
            << script.messages()[0].toStdString();
        EXPECT_EQ(script.messages().size(), 1) << script.messages().join("|").toStdString();
        EXPECT_EQ(script.shown().back().kind, ShownMessage::SaveFile);
    }
    EXPECT_EQ(titleIn(projects("Job.tlw")), "first");
    EXPECT_EQ(titleIn(projects("Job2.tlw")), "typed");
    EXPECT_EQ(gvProjectFileName, projects("Job2.tlw"));

    // Save As onto a read-only file: refused, and the dialog comes back.
    typeTitle(QStringLiteral("again"));
    {
        MessageScript script;
        script.file(projects("Job.tlw"));
        script.file(projects("Job3"));
        run("ToolSaveAs");
        EXPECT_EQ(script.messages(),
                  QStringList{"The file \"" + projects("Job.tlw") +
                              "\" is read-only and cannot be replaced.  Choose another name."});
    }
    EXPECT_EQ(titleIn(projects("Job.tlw")), "first");
    EXPECT_EQ(titleIn(projects("Job3.tlw")), "again");

    // A temporary file left beside it cannot be recovered into it: both stay.
    ASSERT_TRUE(QFile::copy(projects("Job3.tlw"), projects("Job.tmp")));
    mdi->setTempFileAsker([](const QString&) { return TempFileChoice::Recover; });
    MessageScript script;
    script.file(projects("Job.tlw"));
    run("ToolOpen");
    EXPECT_EQ(script.messages(),
              QStringList{"The project file \"" + projects("Job.tlw") +
                          "\" is read-only, so the temporary file cannot be recovered into it.  "
                          "Both files are left as they are, and the project is not opened."});
    EXPECT_FALSE(gvProjectOpen);
    EXPECT_EQ(titleIn(projects("Job.tlw")), "first");
    EXPECT_EQ(titleIn(projects("Job.tmp")), "again");
}

TEST_F(DurableSaveTest, AFailedSaveSaysExactlyWhatWasAndWasNotWritten)
{
    struct Case
    {
        const char* name;
        const char* command;
        QString saveAsName;
        QString failingFile; // its write fails: the disk is full
        QStringList said;
        QString savedAs; // written all the same, else empty
    };
    const Case cases[] = {
        {"Save: the copy over the project file",
         "ToolSave",
         {},
         ".Job.tlw.partial",
         {"Your changes were saved in the working copy", "but not in the project file",
          "Cannot write \"" + projects("Job.tlw") + "\": the disk is full."},
         {}},
        {"Save As: the new project file",
         "ToolSaveAs",
         "Other",
         ".Other.tlw.partial",
         {"\"" + projects("Other.tlw") + "\" was not written.",
          "Cannot write \"" + projects("Other.tlw") + "\": the disk is full."},
         {}},
        {"Save As: its working copy",
         "ToolSaveAs",
         "Other",
         ".Other.tlw.tmp.partial",
         {"The project was saved as \"" + projects("Other.tlw") + "\", but its working copy",
          "Cannot write \"" + projects("Other.tlw.tmp") + "\": the disk is full."},
         "Other.tlw"},
    };
    openSavedJob();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        typeTitle(QString::fromLatin1(c.name));
        RecordingFileSystem files;
        files.failOn("write", "/" + c.failingFile, ENOSPC);
        MessageScript script;
        if (!c.saveAsName.isEmpty())
            script.file(projects(c.saveAsName));
        {
            ScopedFileSystem inUse(files);
            run(c.command);
        }
        ASSERT_EQ(script.messages().size(), 1) << script.messages().join("|").toStdString();
        const QString message = script.messages()[0];
        for (const QString& part : c.said)
            EXPECT_TRUE(message.contains(part)) << message.toStdString();
        if (!c.savedAs.isEmpty())
            EXPECT_FALSE(message.contains("No file was saved")) << message.toStdString();
        // The open project and its file are as they were; nothing is lost.
        EXPECT_EQ(gvProjectFileName, projects("Job.tlw"));
        EXPECT_TRUE(gvProjectChanged);
        EXPECT_EQ(titleIn(projects("Job.tlw")), "first");
        EXPECT_EQ(titleIn(projects("Other.tlw")),
                  c.savedAs.isEmpty() ? "<unreadable>" : QString::fromLatin1(c.name));
        EXPECT_FALSE(QFile::exists(projects("Other.tlw.tmp")));
        EXPECT_FALSE(QFile::exists(projects(c.failingFile)));
        QFile::remove(projects("Other.tlw"));
    }
    // With room on the disk again, the same Save goes through.
    MessageScript script;
    run("ToolSave");
    EXPECT_TRUE(script.messages().isEmpty());
    EXPECT_EQ(titleIn(projects("Job.tlw")), "Save As: its working copy");
}

TEST_F(DurableSaveTest, LeftoversOfInterruptedWritesGoAtTheStartAndWithTheNextSave)
{
    const QString hex(32, QLatin1Char('c'));
    const QStringList leftovers = {projects(".Untitled.tmp.new." + hex + ".part"),
                                   projects("Untitled.tmp.new"), projects(".Job.tlw.partial"),
                                   gvProgramDirectory + "Tallix.ini.Xq81Bz",
                                   gvProgramDirectory + ".Tallix.ini.partial"};
    for (const QString& path : leftovers)
        FakeProjectStore::write(path, "left over");
    FakeProjectStore::write(projects("Notes.txt"), "the user's");
    {
        MessageScript script;
        LoadMainWindow(*mdi);
        EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join("|").toStdString();
    }
    for (const QString& path : leftovers)
        EXPECT_FALSE(QFile::exists(path)) << path.toStdString();
    EXPECT_TRUE(QFile::exists(projects("Notes.txt")));

    openSavedJob();
    FakeProjectStore::write(projects(".Job.tlw." + hex + ".part"), "left over");
    typeTitle(QStringLiteral("again"));
    MessageScript script;
    run("ToolSave");
    EXPECT_EQ(filesIn(gvProjectsDirectory),
              QStringList({"Job.tlw", "Job.tlw.tmp", "Notes.txt", "Untitled.hid"}));
}

TEST_F(DurableSaveTest, AProposalFormatsDatabaseOfAnotherLayoutIsReportedAndNotWritten)
{
    const QString path = ProposalFormatsPath();
    ASSERT_TRUE(MakeFormatDB(path));
    {
        auto db = Database::open(path, Database::Mode::ReadWrite);
        ASSERT_TRUE(db->exec("ALTER TABLE [Formats-Footnotes] DROP COLUMN [Description]"));
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    const QString refusal = "\"" + path +
                            "\" is not a proposal formats database: the table Formats-Footnotes "
                            "has no column Description.";

    MessageScript script;
    run("ToolNew");
    run("ToolReportOptions");
    QWidget* options = loadedWindow("frmReportOptions");
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(script.messages(), QStringList{refusal});

    script.input(QStringLiteral("Mine"));
    ClickAndSettle(options, "btnSaveNewFormat");
    EXPECT_EQ(script.messages().last(), "The proposal format \"Mine\" was not saved: " + refusal);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
}

// File > New killed at any moment, then the program started again: no file
// under a name the program opens is unreadable, the start asks about a
// left-over working copy only when it can open it, and nothing is left over.
class NewKilledTest : public TallixTest
{
protected:
    void SetUp() override
    {
        InstallShippedDatabases();
        StartWithoutTipsOrExplorer();
    }

    QString projects(const QString& name) const { return gvProjectsDirectory + name; }

    // The previous untitled project, open and unchanged, as New finds it.
    void previousProject(ProjectLifeCycle& life)
    {
        for (const QString& name : filesIn(gvProjectsDirectory))
            QFile::remove(projects(name));
        gvProjectOpen = false;
        MessageScript script;
        ASSERT_TRUE(life.mnuFileNew_Click());
    }

    // Runs File > New over and over in a child process, its file calls going
    // through files; stop decides when the child is killed.
    void newInChild(ProjectLifeCycle& life, RecordingFileSystem& files,
                    const std::function<void(pid_t)>& stop)
    {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            MessageScript script;
            ScopedFileSystem inUse(files);
            for (;;)
                life.mnuFileNew_Click();
        }
        stop(child);
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status)) << "the child ended by itself";
    }

    // The next start of the program, and what it asked.
    void expectTheNextStartAsksNothingFalse()
    {
        for (const QString& name :
             {QStringLiteral("Untitled.tmp"), QStringLiteral("Untitled.hid")}) {
            if (QFile::exists(projects(name)))
                EXPECT_NE(titleIn(projects(name)).toStdString(), "<unreadable>")
                    << name.toStdString();
        }
        const bool leftOver = QFile::exists(projects("Untitled.tmp"));
        gvProjectOpen = false;
        gvProjectChanged = false;
        gvProjectFileName.clear();
        gvWorkingFileName.clear();
        auto mdi = std::make_unique<frmMDI>();
        {
            MessageScript script;
            QStringList asked;
            mdi->setTempFileAsker([&asked](const QString& caption) {
                asked << caption;
                return TempFileChoice::Recover;
            });
            LoadMainWindow(*mdi);
            settle();
            // The recovery question, and only when there is something to
            // recover: then it opens what it promised.
            EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join("|").toStdString();
            ASSERT_EQ(asked.size(), leftOver ? 1 : 0);
            if (leftOver) {
                EXPECT_EQ(asked[0], "Temporary File Detected:  Untitled.TMP");
                EXPECT_TRUE(gvProjectOpen);
            }
        }
        for (const QString& name : filesIn(gvProjectsDirectory))
            EXPECT_FALSE(name.startsWith('.')) << name.toStdString();
        CloseWithoutSaving(mdi);
    }
};

TEST_F(NewKilledTest, NoUnreadableWorkingCopyIsLeftAndTheNextStartAsksNothingFalse)
{
    ProgramProjectStore store;
    FakeView view;
    RecentFiles recent{gvIniFileHandler()};
    ProjectLifeCycle life{store, view, recent, gvIniFileHandler()};

    // Every file call New makes, once without a crash.
    previousProject(life);
    RecordingFileSystem counted;
    {
        MessageScript script;
        ScopedFileSystem inUse(counted);
        ASSERT_TRUE(life.mnuFileNew_Click());
    }
    const size_t calls = counted.calls().size();
    ASSERT_GT(calls, 8u) << counted.log().join("\n").toStdString();

    // Killed just before each of them.
    for (size_t at = 1; at <= calls; ++at) {
        SCOPED_TRACE("killed at call " + std::to_string(at) + ": " +
                     counted.log()[qsizetype(at - 1)].toStdString());
        previousProject(life);
        RecordingFileSystem files;
        files.beforeEachCall = [&] {
            if (files.calls().size() == at)
                std::raise(SIGKILL);
        };
        newInChild(life, files, [](pid_t) {});
        expectTheNextStartAsksNothingFalse();
    }

    // Killed at a random moment, also in the middle of a database write.
    for (int trial = 0; trial < 12; ++trial) {
        SCOPED_TRACE("random kill " + std::to_string(trial));
        previousProject(life);
        RecordingFileSystem files;
        newInChild(life, files, [](pid_t child) {
            QTest::qSleep(1 + int(QRandomGenerator::global()->bounded(60)));
            kill(child, SIGKILL);
        });
        expectTheNextStartAsksNothingFalse();
    }
}

} // namespace

// A project's working copy is its own: "Job.tlw" and "Job.TLW" side by side,
// each edited and cut off by a crash, each recovers its own work, and the
// recovery question names the project it is about.
namespace {

// The recovery question as the user saw it.
struct Question
{
    QString caption;
    QString text;
    // The choice chosen as the question showed, and each choice as it reads,
    // its second line included.
    int shownChoice = -1;
    QStringList choices;
};

// The recovery question answered with the choice it showed chosen: OK alone.
constexpr int kAsShown = -1;

class OwnWorkingCopyTest : public DurableSaveTest
{
protected:
    // A new project with this title, saved under the name.
    void makeProject(const QString& name, const QString& title)
    {
        MessageScript script;
        run("ToolNew");
        typeTitle(title);
        script.file(projects(name));
        run("ToolSaveAs");
        ASSERT_TRUE(script.messages().isEmpty()) << script.messages().join('|').toStdString();
    }

    // Opens the project file through File > Open and answers a recovery
    // question, if one comes, with the choice on the real dialog (kAsShown:
    // the one it showed chosen); what the question said. The messages shown
    // go to messages where it is given; without it none may be shown.
    std::optional<Question> open(const QString& name, int choice = 0,
                                 QStringList* messages = nullptr)
    {
        std::optional<Question> asked;
        QTimer answering;
        answering.setInterval(10);
        QObject::connect(&answering, &QTimer::timeout, [&] {
            frmTempFile* dialog = nullptr;
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (auto* shown = qobject_cast<frmTempFile*>(widget); shown && shown->isVisible())
                    dialog = shown;
            }
            if (!dialog)
                return;
            const auto text = [dialog](const char* name) {
                const auto* label = dialog->findChild<QLabel*>(QString::fromLatin1(name));
                // The long-name wrapping marks show as nothing.
                return label ? label->text().remove(QChar(0x200B)) : QString();
            };
            asked = Question{dialog->windowTitle(), text("Label1")};
            for (int i = 0; i < 3; ++i) {
                if (dialog->optTempFile(i)->isChecked())
                    asked->shownChoice = i;
            }
            asked->choices = {dialog->optTempFile(0)->text() + ' ' + text("lblMore_1"),
                              dialog->optTempFile(1)->text() + ' ' + text("lblMore_0"),
                              dialog->optTempFile(2)->text()};
            if (choice != kAsShown)
                dialog->optTempFile(choice)->setChecked(true);
            dialog->cmdOK_Click();
        });
        answering.start();
        MessageScript script;
        script.file(projects(name));
        run("ToolOpen");
        answering.stop();
        if (messages)
            *messages = script.messages();
        else
            EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join('|').toStdString();
        return asked;
    }

    // The program is cut off with the project's typing in its working copy:
    // what a crash leaves is put back after the program has ended.
    void crash()
    {
        // Closing the window writes what it holds into the working copy.
        if (FormBase* gpd = loadedWindow("frmGPD"))
            gpd->close();
        settle();
        const QString working = gvWorkingFileName;
        const QString kept = dataRoot.file(QStringLiteral("left by the crash"));
        QFile::remove(kept);
        ASSERT_TRUE(QFile::copy(working, kept));
        restart();
        ASSERT_FALSE(QFile::exists(working));
        ASSERT_TRUE(QFile::rename(kept, working));
    }
};

} // namespace

TEST_F(OwnWorkingCopyTest, JobTlwAndJobTLWEachRecoverTheirOwnWorkAfterACrash)
{
    makeProject(QStringLiteral("Job.tlw"), QStringLiteral("lower saved"));
    makeProject(QStringLiteral("Job.TLW"), QStringLiteral("upper saved"));
    restart();

    // Each is opened in turn, typed into and cut off by a crash; opening the
    // second finds nothing of the first's.
    const struct
    {
        const char* name;
        const char* saved;
        const char* typed;
    } jobs[] = {{"Job.tlw", "lower saved", "lower typed"},
                {"Job.TLW", "upper saved", "upper typed"}};
    for (const auto& job : jobs) {
        SCOPED_TRACE(job.name);
        EXPECT_FALSE(open(QString::fromLatin1(job.name)).has_value());
        ASSERT_TRUE(gvProjectOpen);
        EXPECT_EQ(GPDProjectFormat.Title.trimmed(), job.saved);
        typeTitle(QString::fromLatin1(job.typed));
        crash();
    }

    // Each asks about its own working copy, naming the project, and gets its
    // own typing back.
    for (const auto& job : jobs) {
        SCOPED_TRACE(job.name);
        const QString name = QString::fromLatin1(job.name);
        const std::optional<Question> asked = open(name);
        ASSERT_TRUE(asked.has_value());
        EXPECT_EQ(asked->caption, "Temporary File Detected:  " + name + ".TMP");
        EXPECT_TRUE(asked->text.contains("\"" + name + "\"")) << asked->text.toStdString();
        ASSERT_TRUE(gvProjectOpen);
        EXPECT_EQ(gvProjectFileName, projects(name));
        EXPECT_EQ(GPDProjectFormat.Title.trimmed(), job.typed);
        EXPECT_EQ(titleIn(projects(name)), job.typed);
    }
    // The other answer throws away the working copy of that project alone.
    typeTitle(QStringLiteral("upper again"));
    crash();
    ASSERT_TRUE(open(QStringLiteral("Job.TLW"), 1).has_value());
    EXPECT_EQ(GPDProjectFormat.Title.trimmed(), "upper typed");
    EXPECT_EQ(titleIn(projects("Job.tlw")), "lower typed");
}

TEST_F(OwnWorkingCopyTest, SaveAsJobTLWBesideJobTlwLeavesEachItsOwnWorkingCopy)
{
    makeProject(QStringLiteral("Job.tlw"), QStringLiteral("lower saved"));
    typeTitle(QStringLiteral("upper saved"));
    {
        MessageScript script;
        script.file(projects("Job.TLW"));
        run("ToolSaveAs");
    }
    ASSERT_EQ(gvProjectFileName, projects("Job.TLW"));
    typeTitle(QStringLiteral("upper typed"));
    crash();

    // Job.tlw has nothing left over: it opens as saved.
    EXPECT_FALSE(open(QStringLiteral("Job.tlw")).has_value());
    EXPECT_EQ(GPDProjectFormat.Title.trimmed(), "lower saved");
    // Job.TLW asks about its own and recovers it.
    const std::optional<Question> asked = open(QStringLiteral("Job.TLW"));
    ASSERT_TRUE(asked.has_value());
    EXPECT_TRUE(asked->text.contains("\"Job.TLW\"")) << asked->text.toStdString();
    EXPECT_EQ(GPDProjectFormat.Title.trimmed(), "upper typed");
    EXPECT_EQ(titleIn(projects("Job.tlw")), "lower saved");
}

namespace {

// A folder in which no file can be made, also by the administrator: its
// write permissions taken away and, where the system allows it, the folder
// marked unchangeable. Put back as it was when the object goes.
class UnwritableFolder
{
public:
    explicit UnwritableFolder(QString path)
        : m_path(std::move(path)), m_permissions(QFile::permissions(m_path))
    {
        QFile::setPermissions(m_path, QFile::ReadOwner | QFile::ExeOwner);
        m_immutable = geteuid() == 0 && setImmutable(true);
    }
    ~UnwritableFolder()
    {
        if (m_immutable)
            setImmutable(false);
        QFile::setPermissions(m_path, m_permissions);
    }
    UnwritableFolder(const UnwritableFolder&) = delete;
    UnwritableFolder& operator=(const UnwritableFolder&) = delete;

    // Whether a file can no longer be made in it.
    bool holds() const
    {
        QFile probe(m_path + QStringLiteral("/probe"));
        if (!probe.open(QIODevice::WriteOnly))
            return true;
        probe.remove();
        return false;
    }

private:
    bool setImmutable(bool on) const
    {
        const int fd = ::open(QFile::encodeName(m_path).constData(), O_RDONLY | O_DIRECTORY);
        if (fd < 0)
            return false;
        int flags = 0;
        bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (done) {
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(fd);
        return done;
    }

    QString m_path;
    QFile::Permissions m_permissions;
    bool m_immutable = false;
};

} // namespace

// The projects folder became read-only after a crash: the recovery is told
// the folder cannot be written, not that the working copy is unusable, and
// both files stay as they were.
TEST_F(OwnWorkingCopyTest, ARecoveryInAFolderThatCannotBeWrittenSaysSo)
{
    makeProject(QStringLiteral("Job.tlw"), QStringLiteral("saved"));
    restart();
    EXPECT_FALSE(open(QStringLiteral("Job.tlw")).has_value());
    typeTitle(QStringLiteral("typed"));
    crash();
    const QString job = projects("Job.tlw");
    const QString working = projects("Job.tlw.tmp");
    ASSERT_TRUE(QFile::exists(working));
    const QString folder = QFileInfo(job).absolutePath();
    // Recovered or discarded: the true message alone, and no new project
    // tried in the folder that cannot be written.
    for (const int choice : {0, 1}) {
        SCOPED_TRACE(choice == 0 ? "recover" : "discard");
        QStringList messages;
        {
            const UnwritableFolder locked(folder);
            if (!locked.holds())
                GTEST_SKIP() << "this system lets a read-only folder be written";
            ASSERT_TRUE(open(QStringLiteral("Job.tlw"), choice, &messages).has_value());
        }
        ASSERT_EQ(messages.size(), 1) << messages.join('|').toStdString();
        EXPECT_TRUE(messages[0].startsWith(
            QStringLiteral("The folder %1 cannot be written, so the temp file left from your "
                           "project cannot be recovered or discarded there.  The project file and "
                           "the temp file are left as they were.\n\n")
                .arg(QuotedName(folder))))
            << messages[0].toStdString();
        EXPECT_FALSE(gvProjectOpen);
        EXPECT_FALSE(mdi->action("ToolClose")->isEnabled());
        EXPECT_EQ(titleIn(job), "saved");
        EXPECT_EQ(titleIn(working), "typed");
    }
}

// A project in a folder that cannot be written cannot be opened, as its
// working copy goes beside it: File > Open and a file named beforehand (the
// explorer's double click, a drop, the command line) each say so of the
// folder, plainly, and try no new project there; with the folder's
// permission given back, the project opens.
TEST_F(OwnWorkingCopyTest, AProjectInAFolderThatCannotBeWrittenIsToldSoByTheFolder)
{
    makeProject(QStringLiteral("Job.tlw"), QStringLiteral("saved"));
    restart();
    const QString folder = QFileInfo(projects("Job.tlw")).absolutePath();
    const QStringList told{
        QStringLiteral("The folder %1 cannot be written, so the project \"Job.tlw\" cannot be "
                       "opened: TALLIX keeps the temp file of an open project beside its project "
                       "file.  Give your user account permission to write to the folder, or copy "
                       "the project file to a folder you can write to and open it there.")
            .arg(QuotedName(folder))};
    {
        const UnwritableFolder locked(folder);
        if (!locked.holds())
            GTEST_SKIP() << "this system lets a read-only folder be written";
        for (const bool named : {false, true}) {
            SCOPED_TRACE(named ? "named beforehand" : "File > Open");
            MessageScript script;
            if (named) {
                mdi->FileToOpen() = projects("Job.tlw");
                mdi->mnuFileOpen_Click();
                settle();
            } else {
                script.file(projects("Job.tlw"));
                run("ToolOpen");
            }
            EXPECT_EQ(script.messages(), told);
            ASSERT_FALSE(script.shown().empty());
            EXPECT_EQ(script.shown().back().title, "Project File Open Error");
            EXPECT_FALSE(gvProjectOpen);
            EXPECT_FALSE(mdi->action("ToolClose")->isEnabled());
            EXPECT_EQ(filesIn(folder), QStringList{"Job.tlw"});
        }
    }
    EXPECT_FALSE(open(QStringLiteral("Job.tlw")).has_value());
    ASSERT_TRUE(gvProjectOpen);
    EXPECT_EQ(gvProjectFileName, projects("Job.tlw"));
    EXPECT_EQ(GPDProjectFormat.Title.trimmed(), "saved");
}

// A working copy belongs to one project: "my.job.tmp" is "my.job"'s own and
// is never offered to "my.job.tlw", whose earlier-named copy it would be;
// opening "my.job.tlw" says it is there.
TEST_F(OwnWorkingCopyTest, AProjectIsNeverOfferedAnotherFilesOwnWorkingCopy)
{
    WriteProjectFile(projects("my.job"),
                     [](ProjectDocument& p) { p.GPDProjectFormat.Title = "job saved"; });
    makeProject(QStringLiteral("my.job.tlw"), QStringLiteral("tlw saved"));
    restart();
    EXPECT_FALSE(open(QStringLiteral("my.job")).has_value());
    ASSERT_EQ(GPDProjectFormat.Title.trimmed(), "job saved");
    typeTitle(QStringLiteral("job typed"));
    crash();
    ASSERT_TRUE(QFile::exists(projects("my.job.tmp")));

    QStringList messages;
    EXPECT_FALSE(open(QStringLiteral("my.job.tlw"), 0, &messages).has_value());
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QuotedName(projects("my.job.tmp"))))
        << messages[0].toStdString();
    EXPECT_EQ(GPDProjectFormat.Title.trimmed(), "tlw saved");
    EXPECT_EQ(titleIn(projects("my.job.tlw")), "tlw saved");
    const std::optional<Question> asked = open(QStringLiteral("my.job"));
    ASSERT_TRUE(asked.has_value());
    EXPECT_TRUE(asked->text.contains("\"my.job\"")) << asked->text.toStdString();
    EXPECT_EQ(GPDProjectFormat.Title.trimmed(), "job typed");
}

// A backup ("Job.bak") is no project file that could have shared "Job.tmp"
// with "Job.tlw": the copy is offered to "Job.tlw" and recovered into it.
TEST_F(OwnWorkingCopyTest, ACopyNamedTheEarlierWayIsOfferedBesideTheProjectsBackup)
{
    WriteProjectFile(projects("Job.tlw"),
                     [](ProjectDocument& p) { p.GPDProjectFormat.Title = "saved"; });
    ASSERT_TRUE(QFile::copy(projects("Job.tlw"), projects("Job.bak")));
    WriteProjectFile(projects("Job.tmp"),
                     [](ProjectDocument& p) { p.GPDProjectFormat.Title = "typed"; });
    ASSERT_TRUE(open(QStringLiteral("Job.tlw")).has_value());
    EXPECT_EQ(GPDProjectFormat.Title.trimmed(), "typed");
    EXPECT_EQ(titleIn(projects("Job.tlw")), "typed");
    EXPECT_FALSE(QFile::exists(projects("Job.tmp")));
}

// Save As onto a project whose working copy a crash left says first that
// the typing in that copy will be lost: No keeps both files as they were,
// Yes saves, and the copy is never offered again.
TEST_F(OwnWorkingCopyTest, SaveAsOverAProjectWithALeftOverWorkingCopySaysWhatIsLostFirst)
{
    const struct
    {
        const char* name;
        const char* leftOver;
    } cases[] = {{"Job", "Job.tlw.tmp"}, {"Barn", "Barn.tmp"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString project = projects(QString::fromLatin1(c.name) + ".tlw");
        const QString leftOver = projects(QString::fromLatin1(c.leftOver));
        WriteProjectFile(project, [](ProjectDocument& p) { p.GPDProjectFormat.Title = "saved"; });
        WriteProjectFile(leftOver, [](ProjectDocument& p) { p.GPDProjectFormat.Title = "typed"; });
        {
            MessageScript script;
            run("ToolNew");
        }
        typeTitle(QStringLiteral("other"));
        const QString question =
            "An unsaved temporary file left by a previous TALLIX session has been found for \"" +
            project + "\": \"" + leftOver +
            "\".  It holds changes to that project that were never saved.\n\nIf you save this "
            "project as \"" +
            project +
            "\", the temporary file is deleted and the changes in it are lost.  Do you wish to "
            "save this project as \"" +
            project + "\"?";
        {
            MessageScript script;
            script.file(projects(QString::fromLatin1(c.name)));
            script.answer(MsgResult::No);
            script.file(QString()); // the dialog comes back, and is cancelled
            run("ToolSaveAs");
            EXPECT_EQ(script.messages(), QStringList{question});
            EXPECT_EQ(script.shown().size(), 3u);
        }
        EXPECT_EQ(titleIn(project), "saved");
        EXPECT_EQ(titleIn(leftOver), "typed");
        {
            MessageScript script;
            script.file(projects(QString::fromLatin1(c.name)));
            script.answer(MsgResult::Yes);
            run("ToolSaveAs");
            EXPECT_EQ(script.messages(), QStringList{question});
        }
        EXPECT_EQ(gvProjectFileName, project);
        EXPECT_EQ(titleIn(project), "other");
        {
            MessageScript script;
            run("ToolClose");
        }
        EXPECT_FALSE(open(QString::fromLatin1(c.name) + ".tlw").has_value());
        EXPECT_EQ(GPDProjectFormat.Title.trimmed(), "other");
    }
}

namespace {

// A copy named the earlier way ("Job.tmp" beside "Job.tlw"), recovered or
// discarded through File > Open, the program killed just before each file
// call the answer makes; then the program is used again as the user would.
class EarlierCopyKilledTest : public OwnWorkingCopyTest
{
protected:
    // The project as saved and the typing a crash of an earlier version left.
    void leftByAnEarlierVersion()
    {
        for (const QString& name : filesIn(gvProjectsDirectory))
            QFile::remove(projects(name));
        WriteProjectFile(projects("Job.tlw"),
                         [](ProjectDocument& p) { p.GPDProjectFormat.Title = "saved"; });
        WriteProjectFile(projects("Job.tmp"),
                         [](ProjectDocument& p) { p.GPDProjectFormat.Title = "typed"; });
    }

    // Opens Job.tlw through the Open command and answers the question with
    // choice, every file call going through files.
    void answer(TempFileChoice choice, RecordingFileSystem& files)
    {
        MessageScript script;
        ProgramProjectStore store;
        FakeView view;
        view.tempChoices = {choice};
        RecentFiles recent{gvIniFileHandler()};
        ProjectLifeCycle life{store, view, recent, gvIniFileHandler()};
        ScopedFileSystem inUse(files);
        life.FileToOpen = projects("Job.tlw");
        EXPECT_TRUE(life.mnuFileOpen_Click());
        EXPECT_EQ(view.tempCaptions.size(), 1);
    }

    // The same in a child process, killed just before its file call number
    // `at`.
    void answerKilledAt(TempFileChoice choice, size_t at)
    {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            RecordingFileSystem files;
            files.beforeEachCall = [&] {
                if (files.calls().size() == at)
                    std::raise(SIGKILL);
            };
            answer(choice, files);
            std::_Exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status)) << "the child ended by itself";
    }
};

} // namespace

TEST_F(EarlierCopyKilledTest, ACopyOnceRecoveredOrDiscardedIsNeverOfferedAgain)
{
    const struct
    {
        TempFileChoice choice;
        int button; // the dialog's choice for the same answer
        const char* opened;
    } answers[] = {{TempFileChoice::Recover, 0, "typed"}, {TempFileChoice::Discard, 1, "saved"}};
    for (const auto& c : answers) {
        SCOPED_TRACE(c.opened);
        // Every file call the answer makes, once without a crash.
        leftByAnEarlierVersion();
        RecordingFileSystem counted;
        answer(c.choice, counted);
        gvProjectOpen = false;
        const size_t calls = counted.calls().size();
        ASSERT_GT(calls, 4u) << counted.log().join("\n").toStdString();

        for (size_t at = 1; at <= calls; ++at) {
            SCOPED_TRACE("killed at call " + std::to_string(at) + ": " +
                         counted.log()[qsizetype(at - 1)].toStdString());
            leftByAnEarlierVersion();
            answerKilledAt(c.choice, at);

            // Opened again, the same answer gives what it promised.
            open(QStringLiteral("Job.tlw"), c.button);
            ASSERT_TRUE(gvProjectOpen);
            EXPECT_EQ(GPDProjectFormat.Title.trimmed(), c.opened);
            // Saved and closed, the project opens as saved and asks nothing.
            typeTitle(QStringLiteral("later"));
            {
                MessageScript script;
                run("ToolSave");
                run("ToolClose");
                EXPECT_TRUE(script.messages().isEmpty())
                    << script.messages().join('|').toStdString();
            }
            EXPECT_FALSE(open(QStringLiteral("Job.tlw")).has_value());
            EXPECT_EQ(GPDProjectFormat.Title.trimmed(), "later");
            EXPECT_EQ(titleIn(projects("Job.tlw")), "later");
            MessageScript script;
            run("ToolClose");
        }
    }
}

namespace {

// What an earlier release's crash or a recovery it cut short, or a run of
// this one killed after a save, left beside a project: copied in as files,
// each last written on a day of its own, then opened as the user opens a
// project.
class LeftOverCopiesTest : public OwnWorkingCopyTest
{
protected:
    // A project database holding this title, last written on that day.
    void lay(const QString& name, const char* title, int day)
    {
        WriteProjectFile(projects(name), [title](ProjectDocument& p) {
            p.GPDProjectFormat.Title = QString::fromLatin1(title);
        });
        QFile file(projects(name));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime(QDate(2024, 3, day), QTime(9, 30)),
                                     QFileDevice::FileModificationTime));
    }

    void removeEveryFile()
    {
        for (const QString& name : filesIn(gvProjectsDirectory))
            QFile::remove(projects(name));
    }

    // What the recovery question says of a copy the project was saved after.
    QString olderCopySaid(const QString& copy) const
    {
        const auto shown = [this](const QString& name) {
            return GeneralDateText(QFileInfo(projects(name)).lastModified());
        };
        return "The temporary file was last changed on " + shown(copy) +
               ", and the project was saved after it, on " + shown("Job.tlw") + ".";
    }

    void saveAndClose()
    {
        MessageScript script;
        run("ToolSave");
        run("ToolClose");
        EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join('|').toStdString();
    }
};

const QStringList kOlderCopyChoices = {
    "Open the temporary file and its older inputs in place of the newer saved version of this "
    "project.",
    "Delete the temporary file and open the most recently saved version of this project "
    "(recommended).",
    "Do not open this project right now."};
const QStringList kRecentCopyChoices = {
    "Open the temporary file and preserve the most recent inputs (recommended).",
    "Delete the temporary file and open the most recently saved version of this project.",
    "Do not open this project right now."};

} // namespace

// A working copy the project file was written after, left by an earlier
// release's recovery cut short ("Job.tmp") or by a run killed after its save
// ("Job.tlw.tmp"), is offered with both dates and without the promise of the
// most recent inputs, and OK alone keeps the saved project; a copy written
// after the project is offered as the most recent inputs. Each answer gives
// what it says, and the next open asks nothing.
TEST_F(LeftOverCopiesTest, ACopyOlderThanTheProjectIsNeverRecoveredByDefault)
{
    const struct
    {
        const char* copy;
        int day; // the project was written on day 3
    } states[] = {{"Job.tmp", 2}, {"Job.tlw.tmp", 2}, {"Job.tmp", 4}, {"Job.tlw.tmp", 4}};
    for (const auto& state : states) {
        const QString copy = QString::fromLatin1(state.copy);
        const bool older = state.day < 3;
        for (const int choice : {kAsShown, 0, 1, 2}) {
            SCOPED_TRACE(copy.toStdString() + " of day " + std::to_string(state.day) +
                         ", answered " + std::to_string(choice));
            removeEveryFile();
            lay(QStringLiteral("Job.tlw"), "saved", 3);
            lay(copy, "typed", state.day);
            const QString dates = olderCopySaid(copy);

            const std::optional<Question> asked = open(QStringLiteral("Job.tlw"), choice);
            ASSERT_TRUE(asked.has_value());
            EXPECT_EQ(asked->caption, "Temporary File Detected:  " + copy.chopped(4) + ".TMP");
            EXPECT_EQ(asked->shownChoice, older ? 1 : 0);
            EXPECT_EQ(asked->text.contains(dates), older) << asked->text.toStdString();
            EXPECT_EQ(asked->choices, older ? kOlderCopyChoices : kRecentCopyChoices);

            const int answered = choice == kAsShown ? asked->shownChoice : choice;
            if (answered == 2) {
                EXPECT_FALSE(gvProjectOpen);
                EXPECT_EQ(titleIn(projects("Job.tlw")), "saved");
                EXPECT_EQ(titleIn(projects(copy)), "typed");
                continue;
            }
            const char* opened = answered == 0 ? "typed" : "saved";
            ASSERT_TRUE(gvProjectOpen);
            EXPECT_EQ(GPDProjectFormat.Title.trimmed(), opened);
            EXPECT_EQ(titleIn(projects("Job.tlw")), opened);
            EXPECT_FALSE(QFile::exists(projects("Job.tmp")));
            saveAndClose();
            EXPECT_FALSE(open(QStringLiteral("Job.tlw")).has_value());
            EXPECT_EQ(GPDProjectFormat.Title.trimmed(), opened);
            saveAndClose();
        }
    }
}

// The walk that lost saved work: an earlier release's "Job.tmp" beside the
// own working copy a crash left waits while the own one is recovered; once
// the recovered work is typed on, saved and closed, it is offered as older
// than the project, and OK alone keeps what was saved.
TEST_F(LeftOverCopiesTest, AnEarlierCopyLeftBesideTheOwnIsNeverPutOverTheNextSave)
{
    lay(QStringLiteral("Job.tlw"), "saved", 1);
    lay(QStringLiteral("Job.tmp"), "earlier release", 2);
    lay(QStringLiteral("Job.tlw.tmp"), "crash", 3);
    std::optional<Question> asked = open(QStringLiteral("Job.tlw"), kAsShown);
    ASSERT_TRUE(asked.has_value());
    EXPECT_EQ(asked->caption, "Temporary File Detected:  Job.tlw.TMP");
    EXPECT_EQ(asked->shownChoice, 0);
    EXPECT_EQ(GPDProjectFormat.Title.trimmed(), "crash");
    typeTitle(QStringLiteral("later"));
    saveAndClose();
    ASSERT_EQ(titleIn(projects("Job.tlw")), "later");

    const QString dates = olderCopySaid(QStringLiteral("Job.tmp"));
    asked = open(QStringLiteral("Job.tlw"), kAsShown);
    ASSERT_TRUE(asked.has_value());
    EXPECT_EQ(asked->caption, "Temporary File Detected:  Job.TMP");
    EXPECT_EQ(asked->shownChoice, 1);
    EXPECT_TRUE(asked->text.contains(dates)) << asked->text.toStdString();
    EXPECT_EQ(GPDProjectFormat.Title.trimmed(), "later");
    EXPECT_EQ(titleIn(projects("Job.tlw")), "later");
    EXPECT_FALSE(QFile::exists(projects("Job.tmp")));
    saveAndClose();
    EXPECT_FALSE(open(QStringLiteral("Job.tlw")).has_value());
    EXPECT_EQ(GPDProjectFormat.Title.trimmed(), "later");
}

// "Job.tmp" beside "Job.tlw" and "Job.TLW", whose working copies an earlier
// release both named so, is offered to neither: opening either says so,
// names both and leaves the copy as it is. Once "Job.TLW" is gone, the copy
// is offered to "Job.tlw" as older than the project saved since, and OK
// alone keeps what was saved.
TEST_F(LeftOverCopiesTest, ACopyTwoProjectsCanClaimIsOfferedToNeitherWithoutSayingSo)
{
    lay(QStringLiteral("Job.tlw"), "lower saved", 1);
    lay(QStringLiteral("Job.TLW"), "upper saved", 1);
    lay(QStringLiteral("Job.tmp"), "typed", 2);
    const struct
    {
        QString project;
        QString other;
        const char* saved;
    } opens[] = {{"Job.TLW", "Job.tlw", "upper saved"}, {"Job.tlw", "Job.TLW", "lower saved"}};
    for (const auto& o : opens) {
        SCOPED_TRACE(o.project.toStdString());
        QStringList messages;
        EXPECT_FALSE(open(o.project, 0, &messages).has_value());
        EXPECT_EQ(messages,
                  QStringList{
                      "An unsaved temporary file left by a previous TALLIX session has been "
                      "found: \"" +
                      projects("Job.tmp") + "\".  Each of \"" + o.project + "\" and \"" + o.other +
                      "\" has had a temporary file of that name, so it may hold changes to "
                      "either of them.  It is not opened with \"" +
                      o.project + "\" and is left as it is.\n\nTo recover it into \"" + o.project +
                      "\", close the project, rename the temporary file to \"" + o.project +
                      ".tmp\" and open \"" + o.project + "\" again."});
        ASSERT_TRUE(gvProjectOpen);
        EXPECT_EQ(GPDProjectFormat.Title.trimmed(), o.saved);
        EXPECT_EQ(titleIn(projects("Job.tmp")), "typed");
    }
    typeTitle(QStringLiteral("lower later"));
    saveAndClose();

    ASSERT_TRUE(QFile::remove(projects("Job.TLW")));
    const QString dates = olderCopySaid(QStringLiteral("Job.tmp"));
    const std::optional<Question> asked = open(QStringLiteral("Job.tlw"), kAsShown);
    ASSERT_TRUE(asked.has_value());
    EXPECT_EQ(asked->caption, "Temporary File Detected:  Job.TMP");
    EXPECT_EQ(asked->shownChoice, 1);
    EXPECT_TRUE(asked->text.contains(dates)) << asked->text.toStdString();
    EXPECT_EQ(GPDProjectFormat.Title.trimmed(), "lower later");
    EXPECT_FALSE(QFile::exists(projects("Job.tmp")));
}

// "my.job.tmp", which an earlier release wrote for "my.job.tlw", is also the
// name of "my.job"'s own working copy. Opening "my.job" asks about it,
// naming "my.job.tlw", and OK alone opens nothing and changes no file;
// opening "my.job.tlw" says it is there and how to recover it, and doing as
// the message says gives "my.job.tlw" its typing and leaves "my.job" as
// saved.
TEST_F(LeftOverCopiesTest, ACopyOfAnEarlierReleaseIsNotRecoveredByDefaultIntoAnotherProject)
{
    lay(QStringLiteral("my.job"), "job saved", 1);
    lay(QStringLiteral("my.job.tlw"), "tlw saved", 1);
    lay(QStringLiteral("my.job.tmp"), "tlw typed", 2);
    std::optional<Question> asked = open(QStringLiteral("my.job"), kAsShown);
    ASSERT_TRUE(asked.has_value());
    EXPECT_EQ(asked->caption, "Temporary File Detected:  my.job.TMP");
    EXPECT_TRUE(asked->text.contains("An earlier release of TALLIX gave the temporary file of "
                                     "\"my.job.tlw\" the same name, so it may hold unsaved "
                                     "changes to that project instead."))
        << asked->text.toStdString();
    EXPECT_EQ(asked->shownChoice, 2);
    EXPECT_EQ(asked->choices,
              QStringList({"Open the temporary file and its inputs in place of the saved "
                           "version of this project.",
                           "Delete the temporary file and open the most recently saved version "
                           "of this project.",
                           "Do not open this project right now (recommended)."}));
    EXPECT_FALSE(gvProjectOpen);
    EXPECT_EQ(titleIn(projects("my.job")), "job saved");
    EXPECT_EQ(titleIn(projects("my.job.tmp")), "tlw typed");

    QStringList messages;
    EXPECT_FALSE(open(QStringLiteral("my.job.tlw"), 0, &messages).has_value());
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].endsWith(
        "To recover it into \"my.job.tlw\", close the project, rename the temporary file to "
        "\"my.job.tlw.tmp\" and open \"my.job.tlw\" again."))
        << messages[0].toStdString();
    EXPECT_EQ(GPDProjectFormat.Title.trimmed(), "tlw saved");

    {
        MessageScript script;
        run("ToolClose");
    }
    ASSERT_TRUE(QFile::rename(projects("my.job.tmp"), projects("my.job.tlw.tmp")));
    asked = open(QStringLiteral("my.job.tlw"), kAsShown);
    ASSERT_TRUE(asked.has_value());
    EXPECT_EQ(asked->shownChoice, 0);
    EXPECT_EQ(GPDProjectFormat.Title.trimmed(), "tlw typed");
    EXPECT_EQ(titleIn(projects("my.job.tlw")), "tlw typed");
    EXPECT_FALSE(open(QStringLiteral("my.job")).has_value());
    EXPECT_EQ(GPDProjectFormat.Title.trimmed(), "job saved");
}
