#include "LifeCycleFakes.h"
#include "LinesBeyondKeptJob.h"
#include "TestEnvironment.h"

#include "settings/Globals.h"
#include "settings/INIFileHandler.h"
#include "platform/MessageService.h"
#include "db/Database.h"
#include "equipment/ModelSelection.h"
#include "mainwindow/ProgramProjectStore.h"
#include "mainwindow/RecentFiles.h"
#include "pricing/PricingFormulas.h"
#include "project/Project.h"
#include "project/ProjectSchema.h"
#include "project/ProjectStore.h"
#include "project/WorkingCopy.h"

#include <QDir>
#include <QFile>

#include <csignal>

namespace {

// The life cycle on real project databases.
class ProjectStoreLifeCycleTest : public TallixTest
{
protected:
    INIFileHandler& ini = gvIniFileHandler();
    ProgramProjectStore store;
    FakeView view;
    RecentFiles recent{ini};
    ProjectLifeCycle life{store, view, recent, ini};

    void SetUp() override
    {
        gvProjectFileName.clear();
        gvWorkingFileName.clear();
        recent.Build();
        // The material database that loads along with a project.
        QFile::copy(TestShippedDirectory() + "tallix.mdb", gvMaterialDatabasePath);
    }
    QString projects(const QString& name) const { return gvProjectsDirectory + name; }

    static QString titleIn(const QString& path)
    {
        ProjectDocument document;
        InitializeProjectDocument(document);
        EXPECT_TRUE(LoadProject(document, path).loaded()) << path.toStdString();
        return document.GPDProjectFormat.Title.trimmed();
    }
};

TEST_F(ProjectStoreLifeCycleTest, NewSaveAsAndOpenAgain)
{
    MessageScript script;
    ASSERT_TRUE(life.mnuFileNew_Click());
    EXPECT_EQ(gvWorkingFileName, projects("Untitled.tmp"));
    EXPECT_TRUE(QFile::exists(projects("Untitled.hid")));
    EXPECT_FALSE(GPDProjectFormat.Date.trimmed().isEmpty());

    GPDProjectFormat.Title = QStringLiteral("Smith residence");
    gvProjectChanged = true;
    script.file(projects("Smith"));
    ASSERT_EQ(life.mnuFileSave_Click(), SaveResult::Saved);
    EXPECT_EQ(gvProjectFileName, projects("Smith.tlw"));
    EXPECT_EQ(titleIn(projects("Smith.tlw")), "Smith residence");
    EXPECT_EQ(titleIn(projects("Smith.tlw.tmp")), "Smith residence");

    CurrentSystem = 3;
    gvSelectingHTGModel = true;
    ASSERT_TRUE(life.mnuFileNew_Click());
    EXPECT_EQ(GPDProjectFormat.Title.trimmed(), "");
    // The new project starts on the first system with no model kind chosen.
    EXPECT_EQ(CurrentSystem, 0);
    EXPECT_FALSE(gvSelectingHTGModel);
    script.file(projects("Smith.tlw"));
    ASSERT_TRUE(life.mnuFileOpen_Click());
    EXPECT_EQ(GPDProjectFormat.Title.trimmed(), "Smith residence");
    EXPECT_FALSE(gvProjectChanged);
    EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join("|").toStdString();
}

TEST_F(ProjectStoreLifeCycleTest, NewStartsFromAutoloadTemplate)
{
    QString error;
    ASSERT_EQ(CreateProjectFile(projects("AUTOLOAD.TLW"), &error), CreateProjectResult::Created);
    ProjectDocument templ;
    InitializeProjectDocument(templ);
    templ.GPDProjectFormat.Title = QStringLiteral("Company template");
    ASSERT_TRUE(SaveProject(templ, projects("AUTOLOAD.TLW")).ok);
    ini.MyWriteAppProfileString("Options", "NewProjectsCopyAutoload", "1");

    MessageScript script;
    ASSERT_TRUE(life.mnuFileNew_Click());
    EXPECT_EQ(gvWorkingFileName, projects("Untitled.tmp"));
    EXPECT_EQ(GPDProjectFormat.Title.trimmed(), "Company template");
    EXPECT_EQ(titleIn(projects("Untitled.tmp")), "Company template");
}

// A template whose total does not follow its rows makes a new project with
// the total worked out, and says so of the template: saving the new project
// never writes the template, which keeps what it holds.
TEST_F(ProjectStoreLifeCycleTest, ATemplateReadWithAWordKeepsWhatItHolds)
{
    QString error;
    ASSERT_EQ(CreateProjectFile(projects("AUTOLOAD.TLW"), &error), CreateProjectResult::Created);
    ProjectDocument templ;
    InitializeProjectDocument(templ);
    templ.SystemQuotes.TotalSalePrice = 5000;
    ASSERT_TRUE(SaveProject(templ, projects("AUTOLOAD.TLW")).ok);
    ini.MyWriteAppProfileString("Options", "NewProjectsCopyAutoload", "1");

    MessageScript script;
    ASSERT_TRUE(life.mnuFileNew_Click());
    EXPECT_EQ(SystemQuotes.TotalSalePrice, 0.0);
    EXPECT_EQ(script.messages(),
              QStringList{QStringLiteral(
                              "The template \"%1\" holds a tax, total or profit that does not "
                              "follow its rows.\n\nThe rows and totals were worked out again from "
                              "what was taken:\nthe total sale price: $5,000.00 in the file, now "
                              "$0.00\n\nThe new project holds the figures worked out; the "
                              "template keeps what it holds.")
                              .arg(projects("AUTOLOAD.TLW"))});
    script.file(projects("Job"));
    ASSERT_EQ(life.mnuFileSave_Click(), SaveResult::Saved);
    ProjectDocument saved;
    InitializeProjectDocument(saved);
    ASSERT_TRUE(LoadProject(saved, projects("AUTOLOAD.TLW")).loaded());
    EXPECT_EQ(saved.SystemQuotes.TotalSalePrice, 5000.0);
    ASSERT_TRUE(LoadProject(saved, projects("Job.tlw")).loaded());
    EXPECT_EQ(saved.SystemQuotes.TotalSalePrice, 0.0);
}

// A template, or a working copy recovered, holding a material line more than
// a project keeps (LinesBeyondKeptJob.h) is read as File > Open reads a
// file: the job holds the lines it keeps, and the message names the line
// left unread.
TEST_F(ProjectStoreLifeCycleTest, TheTemplateAndAWorkingCopyLeaveLinesBeyondUnread)
{
    const QString kept =
        QStringLiteral("\n\nThe file keeps what it holds until you save the project.");
    {
        SCOPED_TRACE("the template");
        WriteLinesBeyondKeptJob(projects("AUTOLOAD.TLW"), LinesBeyond::Materials);
        ini.MyWriteAppProfileString("Options", "NewProjectsCopyAutoload", "1");
        MessageScript script;
        ASSERT_TRUE(life.mnuFileNew_Click());
        // The template is named as such, and keeps what it holds.
        QString told =
            LinesBeyondKeptMessage(projects("AUTOLOAD.TLW"), LinesBeyond::Materials) +
            QStringLiteral("\n\nThe new project holds the figures worked out; the template "
                           "keeps what it holds.");
        told.replace(0, 11, QStringLiteral("The template"));
        EXPECT_EQ(script.messages(), QStringList{told});
        EXPECT_EQ(FormatMoney(SystemQuotes.TotalSalePrice),
                  LinesBeyondKeptTotal(LinesBeyond::Materials));
        ini.MyWriteAppProfileString("Options", "NewProjectsCopyAutoload", "0");
        script.answer(MsgResult::No);
        EXPECT_TRUE(life.mnuFileClose_Click());
    }
    {
        SCOPED_TRACE("a working copy recovered");
        WriteLinesBeyondKeptJob(projects("House.tlw"), LinesBeyond::Labor, false);
        WriteLinesBeyondKeptJob(projects("House.tlw.tmp"), LinesBeyond::Labor);
        MessageScript script;
        view.tempChoices = {TempFileChoice::Recover};
        script.file(projects("House.tlw"));
        ASSERT_TRUE(life.mnuFileOpen_Click()) << script.messages().join("|").toStdString();
        EXPECT_EQ(
            script.messages(),
            QStringList{LinesBeyondKeptMessage(projects("House.tlw"), LinesBeyond::Labor) + kept});
        EXPECT_EQ(FormatMoney(SystemQuotes.TotalSalePrice),
                  LinesBeyondKeptTotal(LinesBeyond::Labor));
        EXPECT_TRUE(gvProjectChanged);
    }
}

TEST_F(ProjectStoreLifeCycleTest, AMissingWorkingCopyFailsTheAutosaveAndIsMadeAnewBySave)
{
    QString error;
    ASSERT_EQ(CreateProjectFile(projects("House1.tlw"), &error), CreateProjectResult::Created);
    ProjectDocument house;
    InitializeProjectDocument(house);
    ASSERT_TRUE(SaveProject(house, projects("House1.tlw")).ok);
    MessageScript script;
    life.FileToOpen = projects("House1.tlw");
    ASSERT_TRUE(life.mnuFileOpen_Click()) << script.messages().join("|").toStdString();
    GPDProjectFormat.Title = QStringLiteral("typed");
    gvProjectChanged = true;
    ASSERT_TRUE(QFile::remove(gvWorkingFileName));

    ini.MyWriteAppProfileString("Options", "AutoSave", "1");
    ini.MyWriteAppProfileString("Options", "AutoSaveInterval", "1");
    life.AutoSaveTick();
    EXPECT_TRUE(view.status.startsWith("Autosave failed: ")) << view.status.toStdString();
    EXPECT_TRUE(view.status.contains("House1.tlw.tmp"));

    // What is in memory is saved, and the project has its working copy again.
    EXPECT_EQ(life.mnuFileSave_Click(), SaveResult::Saved);
    EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join("|").toStdString();
    EXPECT_FALSE(gvProjectChanged);
    EXPECT_EQ(titleIn(projects("House1.tlw")), "typed");
    EXPECT_EQ(titleIn(projects("House1.tlw.tmp")), "typed");
}

TEST_F(ProjectStoreLifeCycleTest, AnEarlierEditionFileIsRefusedBySize)
{
    QFile dos(projects("OLDJOB.tlw"));
    ASSERT_TRUE(dos.open(QIODevice::WriteOnly));
    dos.write(QByteArray(3870, 'D'));
    dos.close();
    MessageScript script;
    script.file(dos.fileName());
    EXPECT_FALSE(life.mnuFileOpen_Click());
    EXPECT_TRUE(script.sawMessage("This is a DOS TALLIX Project File."));
    EXPECT_FALSE(gvProjectOpen);
}

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeProject(const QString& path, const QString& title)
{
    if (!QFile::exists(path))
        ASSERT_EQ(CreateProjectFile(path), CreateProjectResult::Created);
    ProjectDocument document;
    InitializeProjectDocument(document);
    document.GPDProjectFormat.Title = title;
    ASSERT_TRUE(SaveProject(document, path).ok);
}

// Runs in the child: changes the title and writes far more than a small page
// cache holds, so SQLite spills changed pages into the file itself before the
// transaction ends; then the process is killed, as by a crash.
[[noreturn]] void writeThenDie(const QString& path)
{
    std::unique_ptr<Database> db = Database::open(path, Database::Mode::ReadWrite);
    if (!db)
        std::_Exit(2);
    db->exec(QStringLiteral("PRAGMA cache_size = 8"));
    Transaction transaction(*db);
    db->exec(QStringLiteral("UPDATE GPDProjectFormat SET Title = 'Half written'"));
    db->exec(QStringLiteral("CREATE TABLE Filler (Data BLOB)"));
    for (int i = 0; i < 100; ++i)
        db->exec(QStringLiteral("INSERT INTO Filler VALUES (?)"),
                 {QByteArray(4000, char('a' + i % 26))});
    std::raise(SIGKILL);
    std::_Exit(3);
}

// A program killed in the middle of writing the working copy leaves a hot
// SQLite journal beside it. Whatever replaces that working copy afterwards
// must not inherit the journal.
class CrashRecoveryTest : public ProjectStoreLifeCycleTest
{
protected:
    void SetUp() override
    {
        ProjectStoreLifeCycleTest::SetUp();
        gvProjectOpen = false;
        gvProjectChanged = false;
    }

    // Leaves a hot journal beside the database, from a write cut short after
    // SQLite had already changed the file.
    void crashWhileWriting(const QString& path)
    {
        const QByteArray before = contentOf(path);
        EXPECT_EXIT(writeThenDie(path), ::testing::KilledBySignal(SIGKILL), "");
        ASSERT_GT(QFileInfo(path + "-journal").size(), 0) << "no journal was left";
        ASSERT_NE(contentOf(path), before) << "SQLite wrote nothing into the file";
    }

    // No journal beside the file, and the file is a sound project file made
    // of the project's own tables only.
    void expectIntact(const QString& path)
    {
        for (const char* suffix : {"-journal", "-wal", "-shm"})
            EXPECT_FALSE(QFile::exists(path + suffix)) << (path + suffix).toStdString();
        std::unique_ptr<Database> db = Database::open(path, Database::Mode::ReadOnly);
        ASSERT_NE(db, nullptr);
        QSqlQuery check = db->query(QStringLiteral("PRAGMA integrity_check"));
        ASSERT_TRUE(check.next());
        EXPECT_EQ(check.value(0).toString(), "ok");
        EXPECT_EQ(db->tables().size(), ProjectTables().size());
    }

    // Nothing but the named files is left in the projects folder (no
    // temporary files of a copy, no files set aside).
    void expectOnlyFiles(QStringList names)
    {
        QStringList found =
            QDir(gvProjectsDirectory)
                .entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
        names.sort();
        EXPECT_EQ(found, names);
    }
};

TEST_F(CrashRecoveryTest, EachAnswerOpensTheProjectItPromises)
{
    struct Case
    {
        TempFileChoice choice;
        const char* opened;
    };
    const Case cases[] = {{TempFileChoice::Recover, "Typed since saving"},
                          {TempFileChoice::Discard, "As saved"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opened);
        // The project as saved, and its working copy holding newer, committed
        // typing, then a crash in the middle of the next write.
        QFile::remove(projects("House.tlw"));
        QFile::remove(projects("House.tlw.tmp"));
        writeProject(projects("House.tlw"), "As saved");
        ASSERT_TRUE(QFile::copy(projects("House.tlw"), projects("House.tlw.tmp")));
        writeProject(projects("House.tlw.tmp"), "Typed since saving");
        crashWhileWriting(projects("House.tlw.tmp"));

        MessageScript script;
        view.tempChoices = {c.choice};
        script.file(projects("House.tlw"));
        ASSERT_TRUE(life.mnuFileOpen_Click()) << script.messages().join("|").toStdString();
        EXPECT_EQ(GPDProjectFormat.Title.trimmed(), c.opened);
        EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join("|").toStdString();

        // Both files now hold what was opened, and the working copy loads.
        expectIntact(projects("House.tlw.tmp"));
        EXPECT_EQ(titleIn(projects("House.tlw.tmp")), c.opened);
        EXPECT_EQ(titleIn(projects("House.tlw")), c.opened);
        ASSERT_TRUE(store.LoadCurrentProject(nullptr));
        EXPECT_EQ(GPDProjectFormat.Title.trimmed(), c.opened);
        expectOnlyFiles({"House.tlw", "House.tlw.tmp"});
        life.DeleteFilesAtExit();
        gvProjectOpen = false;
    }
}

TEST_F(CrashRecoveryTest, NewReplacesAnOldUntitledCopyAndItsJournal)
{
    writeProject(projects("Untitled.tmp"), "Left by a crash");
    {
        // A table of its own, so any page of the old file that reached the
        // new one would show.
        auto db = Database::open(projects("Untitled.tmp"), Database::Mode::ReadWrite);
        ASSERT_TRUE(db->exec(QStringLiteral("CREATE TABLE Leftover (Data TEXT)")));
    }
    crashWhileWriting(projects("Untitled.tmp"));

    // Offered first; the user deletes it.
    MessageScript script;
    view.tempChoices = {TempFileChoice::Discard};
    ASSERT_TRUE(life.mnuFileNew_Click()) << script.messages().join("|").toStdString();
    EXPECT_EQ(view.tempCaptions, QStringList{"Temporary File Detected:  Untitled.TMP"});
    EXPECT_EQ(GPDProjectFormat.Title.trimmed(), "");
    expectIntact(projects("Untitled.tmp"));
    EXPECT_EQ(titleIn(projects("Untitled.tmp")), "");
    EXPECT_EQ(titleIn(projects("Untitled.hid")), "");
    expectOnlyFiles({"Untitled.hid", "Untitled.tmp"});
}

TEST_F(CrashRecoveryTest, SaveAsOntoANameWithALeftOverWorkingCopy)
{
    MessageScript script;
    ASSERT_TRUE(life.mnuFileNew_Click());
    GPDProjectFormat.Title = QStringLiteral("Saved under a used name");
    gvProjectChanged = true;

    writeProject(projects("Barn.tlw.tmp"), "Left by a crash");
    crashWhileWriting(projects("Barn.tlw.tmp"));

    script.file(projects("Barn"));
    script.answer(MsgResult::Yes); // the typing in that copy may go
    ASSERT_EQ(life.mnuFileSaveAs_Click(), SaveResult::Saved)
        << script.messages().join("|").toStdString();
    EXPECT_TRUE(script.sawMessage("\"" + projects("Barn.tlw.tmp") + "\""))
        << script.messages().join("|").toStdString();
    expectIntact(projects("Barn.tlw.tmp"));
    EXPECT_EQ(titleIn(projects("Barn.tlw")), "Saved under a used name");
    EXPECT_EQ(titleIn(projects("Barn.tlw.tmp")), "Saved under a used name");
}

} // namespace
