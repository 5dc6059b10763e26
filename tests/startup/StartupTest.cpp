/*
 * Drives program start-up from an empty data root and checks the files, globals and windows it
 * leaves behind. InitializeProgram seeds the shipped files, settles the common folder and loads
 * the settings; Main adds the single-copy lock, the company question and the splash window. Tests
 * put files in place first to imitate an existing installation, and use a scripted message
 * service, a recording file system or startup hooks to observe what happens. The lock, hooks and
 * splash belong to the whole process, so they have to be released before Main can run again.
 */
#include "RecordingFileSystem.h"
#include "TestEnvironment.h"

#include "ui/ColorHandler.h"
#include "ui/FormBase.h"
#include "settings/Globals.h"
#include "settings/INIFileHandler.h"
#include "settings/IniFunctions.h"
#include "startup/Main.h"
#include "platform/MessageService.h"
#include "settings/OptionsSettings.h"
#include "settings/ProgramRegistrySettings.h"
#include "settings/ReportStyleSettings.h"
#include "startup/Seeding.h"
#include "startup/StartupLock.h"
#include "settings/UserCompanyDetails.h"
#include "startup/frmSplash.h"
#include "startup/frmUserCompany.h"
#include "values/FileReplace.h"

#include "UserCompanyQuestion.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QLockFile>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <cerrno>

#include <sys/wait.h>
#include <unistd.h>

namespace {
// Reads the raw bytes as UTF-8 and leaves line endings as they are. A file that cannot be opened
// gives an empty string, just like an empty file, so tests that care about the difference check
// for existence separately.
QString readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Every start-up test begins from an empty data root, as on a new machine.
class StartupTest : public TallixTest
{
protected:
    // The base class has already prepared a data root; it is removed and made again so that no
    // settings or seeded files are left in it.
    StartupTest()
    {
        QDir(DataRootDirectory()).removeRecursively();
        QDir().mkpath(DataRootDirectory());
    }
    // Hooks set by a test may refer to its local variables, and the lock would make a later Main
    // in this process believe another copy is running. Both are cleared even when the test failed.
    ~StartupTest() override
    {
        if (frmSplash* splash = Forms::find<frmSplash>())
            delete splash;
        SetStartupHooks({});
        ReleaseInstanceLock();
    }

    // The name is appended without a separator, so DataRootDirectory() has to end with one.
    QString dataFile(const QString& name) const { return DataRootDirectory() + name; }
};
} // namespace

TEST_F(StartupTest, FirstStartCreatesSettingsWithOptionDefaultsInOrder)
{
    ASSERT_TRUE(InitializeProgram());
    const QString ini = readFile(dataFile(QStringLiteral("Tallix.ini")));
    // Splits on runs of CR and LF and drops empty parts, so the comparison covers the keys and
    // their order but not the line endings.
    const QStringList lines =
        ini.split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts);
    const QStringList expected = {
        QStringLiteral("[Options]"),
        QStringLiteral("OpenLastProject=0"),
        QStringLiteral("NewProjectsCopyAutoload=0"),
        QStringLiteral("ShowSplashScreen=1"),
        QStringLiteral("AutoSave=1"),
        QStringLiteral("AutoSaveInterval=5"),
        QStringLiteral("DefaultModelGrossMargin=20"),
        QStringLiteral("DefaultTaxMatGrossMargin=20"),
        QStringLiteral("DefaultNonTaxGrossMargin=20"),
        QStringLiteral("DefaultLaborGrossMargin=20"),
        QStringLiteral("DefaultTotalGrossMargin=10"),
    };
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(gvIniFileName, dataFile(QStringLiteral("Tallix.ini")));
    // The handler must point at the same file as the global name, since later reads and writes go
    // through the handler.
    EXPECT_EQ(gvIniFileHandler().appProfileFileName(), gvIniFileName);
}

TEST_F(StartupTest, ExistingSettingsFileIsNotRewritten)
{
    WriteFile(dataFile(QStringLiteral("Tallix.ini")), "[Options]\r\nAutoSave=0\r\n");
    ASSERT_TRUE(InitializeProgram());
    EXPECT_EQ(readFile(dataFile(QStringLiteral("Tallix.ini"))),
              QStringLiteral("[Options]\r\nAutoSave=0\r\n"));
    // The 0 comes from the file; a missing AutoSave key would give 1.
    EXPECT_EQ(ReadOptionsSettings(gvIniFileHandler()).AutoSave, 0);
}

TEST_F(StartupTest, FirstStartSeedsShippedFilesAndRecordsCommonFolder)
{
    ASSERT_TRUE(InitializeProgram());
    for (const char* name :
         {"tallix.mdb", "blank.mdb", "Proposals.mdb", "TIPOFDAY.TXT", "tallogo.png",
          "Help/index.html", "Help/110.html", "Common/CORVANE.HLP"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(QFileInfo(dataFile(QLatin1String(name))).isFile());
    }
    EXPECT_TRUE(QFileInfo(dataFile(QStringLiteral("Projects"))).isDir());
    // WIN.INI holds the folder without a closing slash, while the globals below carry one so that
    // file names can be appended directly.
    EXPECT_EQ(ReadIniString(QStringLiteral("Corvane Software"), QStringLiteral("CommonDirectory"),
                            WinIniFileName()),
              dataFile(QStringLiteral("Common")));
    EXPECT_EQ(gvCommonDirectory, dataFile(QStringLiteral("Common/")));
    EXPECT_EQ(gvModelDatabaseBrowseDirectory, gvCommonDirectory);
    EXPECT_EQ(gvProjectsDirectory, dataFile(QStringLiteral("Projects/")));
    EXPECT_EQ(gvMaterialDatabasePath, dataFile(QStringLiteral("tallix.mdb")));
    // No Halvorn folder is recorded, so just the separator remains, and the projects path is built
    // on that: "/" becomes "/Projects/".
    EXPECT_EQ(gvHalvornDirectory, QStringLiteral("/"));
    EXPECT_EQ(gvHalvornProjectsDirectory, QStringLiteral("/Projects/"));
    // InitializeProgram leaves the starting-up flag set; it does not mark the end of the start.
    EXPECT_TRUE(gvStartingUp);
    EXPECT_FALSE(gvProjectOpen);
    EXPECT_FALSE(gvProjectChanged);
}

TEST_F(StartupTest, TheFirstStartBringsItsFilesToTheDiskTogetherAtTheEnd)
{
    RecordingFileSystem files;
    {
        // The recorder is in use only inside these braces, so the log read afterwards covers
        // exactly one start.
        ScopedFileSystem inUse(files);
        ASSERT_TRUE(InitializeProgram());
    }
    const QStringList log = files.log();
    // Two full syncs must enclose the renames. The first brings the contents to disk under their
    // temporary names, the second the new names. A rename before the first sync could leave a
    // final name on incomplete data after a power loss.
    const qsizetype firstSync = log.indexOf(QRegularExpression(QStringLiteral("sync all .*")));
    const qsizetype lastSync = log.lastIndexOf(QRegularExpression(QStringLiteral("sync all .*")));
    ASSERT_GE(firstSync, 0);
    // No sync line besides these two may appear, so the files are not synced one at a time.
    EXPECT_EQ(log.filter(QRegularExpression(QStringLiteral("^sync"))).size(), 2)
        << log.join("\n").toStdString();
    QStringList renamed;
    for (qsizetype i = 0; i < log.size(); ++i) {
        if (!log[i].startsWith(QStringLiteral("rename")))
            continue;
        EXPECT_GT(i, firstSync) << log[i].toStdString();
        EXPECT_LT(i, lastSync) << log[i].toStdString();
        // Takes the part after " > ", which is the new name: "rename a > b" gives "b".
        renamed << log[i].section(QStringLiteral(" > "), 1);
    }
    // Seeded files, WIN.INI and the settings file all pass through the same batch, though they are
    // produced by different steps of the start.
    for (const char* name : {"tallix.mdb", "CORVANE.HLP", "WIN.INI", "Tallix.ini"})
        EXPECT_TRUE(renamed.contains(QLatin1String(name))) << name;
    EXPECT_EQ(files.notDurable(), QStringList());

    // A start with everything in place writes nothing.
    files.clear();
    {
        ScopedFileSystem inUse(files);
        ASSERT_TRUE(InitializeProgram());
    }
    EXPECT_EQ(files.log(), QStringList());
}

TEST_F(StartupTest, AFirstStartCopyThatFailsIsReportedAndLeavesNoHalfFile)
{
    RecordingFileSystem files;
    // The failure hits the temporary file that is written before the rename, so the final name has
    // not been touched yet.
    files.failOn(QStringLiteral("write"), QStringLiteral(".tallix.mdb.partial"), ENOSPC);
    {
        MessageScript script;
        ScopedFileSystem inUse(files);
        // One failed copy does not stop the start. The message names the final file, not the
        // temporary one.
        ASSERT_TRUE(InitializeProgram());
        EXPECT_EQ(script.messages(), QStringList{"Cannot write \"" + dataFile("tallix.mdb") +
                                                 "\": the disk is full."});
    }
    EXPECT_EQ(files.notDurable(), QStringList());
    // Neither the final file nor the temporary one may remain, or the next start could mistake a
    // fragment for a finished copy.
    EXPECT_FALSE(QFileInfo::exists(dataFile(QStringLiteral("tallix.mdb"))));
    EXPECT_FALSE(QFileInfo::exists(dataFile(QStringLiteral(".tallix.mdb.partial"))));
    // The other files of the same start still arrive, including the settings file and the contents
    // of a subfolder.
    for (const char* name : {"blank.mdb", "Tallix.ini", "Common/CORVANE.HLP"})
        EXPECT_TRUE(QFileInfo::exists(dataFile(QLatin1String(name)))) << name;

    // The next start copies it.
    MessageScript script;
    // A copy that failed is tried again, whereas a file the user removed after a good copy is not,
    // as the next test shows. The start must therefore tell the two apart and cannot go by a
    // missing file alone.
    ASSERT_TRUE(InitializeProgram());
    EXPECT_TRUE(script.messages().isEmpty());
    EXPECT_EQ(readFile(dataFile(QStringLiteral("tallix.mdb"))),
              readFile(ShippedFilesDirectory() + QStringLiteral("tallix.mdb")));
}

TEST_F(StartupTest, AShippedFileRemovedAfterTheFirstStartStaysRemoved)
{
    ASSERT_TRUE(InitializeProgram());
    // Picks two files at the top level and one in a subfolder, so that the rule is checked for
    // both.
    for (const char* name : {"tallix.mdb", "TIPOFDAY.TXT", "Help/index.html"})
        ASSERT_TRUE(QFile::remove(dataFile(QLatin1String(name)))) << name;

    MessageScript script;
    ASSERT_TRUE(InitializeProgram());
    EXPECT_TRUE(script.messages().isEmpty());
    for (const char* name : {"tallix.mdb", "TIPOFDAY.TXT", "Help/index.html"})
        EXPECT_FALSE(QFileInfo::exists(dataFile(QLatin1String(name)))) << name;
    // The start-up still falls back to the price database's own path.
    EXPECT_EQ(gvMaterialDatabasePath, dataFile(QStringLiteral("tallix.mdb")));
    // The Projects folder is present all the same after the second start.
    EXPECT_TRUE(QFileInfo(dataFile(QStringLiteral("Projects"))).isDir());
}

TEST_F(StartupTest, SeedingKeepsTheUsersFilesAndARecordedCommonFolder)
{
    // This file and the common folder are set before the first start, as if the user had them
    // already; seeding has to work around both.
    WriteFile(dataFile(QStringLiteral("TIPOFDAY.TXT")), "My own tip\n");
    const QString elsewhere = dataRoot.file(QStringLiteral("maker/common"));
    QDir().mkpath(elsewhere);
    ASSERT_TRUE(SaveCommonDirectory(elsewhere));

    ASSERT_TRUE(InitializeProgram());
    EXPECT_EQ(readFile(dataFile(QStringLiteral("TIPOFDAY.TXT"))), QStringLiteral("My own tip\n"));
    // The recorded folder was saved without a closing slash; the global gets one.
    EXPECT_EQ(gvCommonDirectory, elsewhere + QLatin1Char('/'));

    // Seeding is called again directly with a batch of its own. Everything is already in place, so
    // it must succeed and report no copies.
    ReplacementBatch nothing;
    const SeedResult again = SeedDataRoot(DataRootDirectory(), ShippedFilesDirectory(), nothing);
    EXPECT_TRUE(again.ok);
    EXPECT_TRUE(again.copied.isEmpty());
}

TEST_F(StartupTest, AnUnreachableRecordedCommonFolderIsLookedForNotReplaced)
{
    // A share that is not mounted yet: the maker-wide setting stays as it is
    // and the start-up asks for the help marker file instead.
    const QString share = QStringLiteral("/mnt/not-mounted/corvane");
    // The path does not exist on this machine, which is how an unmounted share looks to the
    // program.
    ASSERT_TRUE(SaveCommonDirectory(share));
    // Keeps the text as it was, so that the failed start can be shown to leave the whole file
    // alone and not just this key.
    const QString before = readFile(WinIniFileName());
    {
        MessageScript script; // the locating dialog is cancelled
        // Without an answer for the dialog the search fails, and the whole start fails with it.
        EXPECT_FALSE(InitializeProgram());
        EXPECT_TRUE(script.sawMessage("Please locate the file CORVANE.HLP"));
        EXPECT_TRUE(script.sawMessage("The Corvane Software common directory was not found."));
    }
    EXPECT_EQ(readFile(WinIniFileName()), before);

    // Located through the marker file, the folder found is recorded.
    MessageScript script;
    // This test never writes the marker file itself; seeding supplies it under the data root even
    // while another folder is recorded.
    script.file(dataFile(QStringLiteral("Common/CORVANE.HLP")));
    ASSERT_TRUE(InitializeProgram());
    EXPECT_EQ(gvCommonDirectory, dataFile(QStringLiteral("Common/")));
    EXPECT_EQ(ReadIniString(QStringLiteral("Corvane Software"), QStringLiteral("CommonDirectory"),
                            WinIniFileName()),
              dataFile(QStringLiteral("Common")));
}

TEST_F(StartupTest, ShippedPriceDatabaseHoldsTheSixTablesAndItsData)
{
    // The database keeps its .mdb name but is an SQLite file, so the sqlite3 command-line tool
    // must be installed for this test.
    const QString db = ShippedFilesDirectory() + QStringLiteral("tallix.mdb");
    QProcess sqlite;
    // The first query gives one line for each table, in order of creation; each of the other five
    // gives a single number. A comparison prints 1 when true, so "count(*) >= 300" checks a
    // minimum without fixing the exact number of rows.
    sqlite.start(
        QStringLiteral("sqlite3"),
        {QStringLiteral("-batch"), db,
         QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' ORDER BY rowid;"
                        "SELECT count(*) >= 300 FROM Materials;"
                        "SELECT count(*) FROM Materials WHERE Category NOT IN "
                        "(SELECT Category FROM Categories);"
                        "SELECT count(DISTINCT [List Name]) FROM [Material Lists];"
                        "SELECT count(DISTINCT [List Name]) FROM [Labor Lists];"
                        "SELECT count(*) >= 8 FROM FootNotes WHERE Description LIKE '{\\rtf1%';")});
    // This is also false when the tool could not be started.
    ASSERT_TRUE(sqlite.waitForFinished(10000));
    const QStringList out = QString::fromUtf8(sqlite.readAllStandardOutput())
                                .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Six table names, then: at least 300 materials (1), no material with an unknown category (0),
    // two material lists, two labor lists, and at least 8 footnotes in RTF (1).
    const QStringList expected = {QStringLiteral("Materials"),
                                  QStringLiteral("Categories"),
                                  QStringLiteral("CheckLists"),
                                  QStringLiteral("FootNotes"),
                                  QStringLiteral("Material Lists"),
                                  QStringLiteral("Labor Lists"),
                                  QStringLiteral("1"),
                                  QStringLiteral("0"),
                                  QStringLiteral("2"),
                                  QStringLiteral("2"),
                                  QStringLiteral("1")};
    EXPECT_EQ(out, expected);
}

TEST_F(StartupTest, MaterialDatabaseSettingNamingADeletedFileFallsBack)
{
    const QString gone = dataRoot.file(QStringLiteral("gone/prices.mdb"));
    // The setting is saved before the start and names a file that was never created, so the start
    // has to use the seeded database instead.
    ProgramRegistrySettings::SaveSetting(QStringLiteral("Settings"),
                                         QStringLiteral("MaterialDatabase"), gone);
    ASSERT_TRUE(InitializeProgram());
    EXPECT_EQ(gvMaterialDatabasePath, dataFile(QStringLiteral("tallix.mdb")));

    // An existing path with blanks around it is accepted and kept as it is.
    const QString other = dataRoot.file(QStringLiteral("other.mdb"));
    WriteFile(other, "x");
    // The check for existence must ignore the outer blanks, since no file has that exact name, yet
    // the global keeps the text unchanged.
    ProgramRegistrySettings::SaveSetting(QStringLiteral("Settings"),
                                         QStringLiteral("MaterialDatabase"),
                                         QStringLiteral("  ") + other + QStringLiteral(" "));
    ASSERT_TRUE(InitializeProgram());
    EXPECT_EQ(gvMaterialDatabasePath, QStringLiteral("  ") + other + QStringLiteral(" "));
}

TEST_F(StartupTest, ReportStylesAndCompanyComeFromTheSettingsFile)
{
    // Mixes the three states a key can have: filled, present but empty, and missing. An empty key
    // gives an empty text or 0, while a missing one gives the default, so a size of 0 and a size
    // of 14 come from the same reader.
    WriteFile(dataFile(QStringLiteral("Tallix.ini")),
              "[ReportOptions]\r\nBodyFont=\r\nMainHeaderFontSize=\r\nlblBody=255\r\n"
              "[UserCompany]\r\nName=Hale & Sons Heating\r\nAddress1=12 Birch Road\r\n"
              "CityStateZip=Milford, OH 45150\r\nPhone=(513) 555-0142\r\n");
    ASSERT_TRUE(InitializeProgram());
    EXPECT_EQ(ReportStyleSettings.BodyFont, QString());         // present but empty
    EXPECT_EQ(ReportStyleSettings.MainHeaderFontSize, 0);       // present but empty
    EXPECT_EQ(ReportStyleSettings.BodyBackColor, 255);          // present
    EXPECT_EQ(ReportStyleSettings.SecondaryHeaderFontSize, 14); // missing: default
    EXPECT_EQ(ReportStyleSettings.MainHeaderBackColor, 0xC0E0FF);
    EXPECT_EQ(ReportStyleSettings.LineSpacing, 100);
    EXPECT_EQ(UserCompanyDetails.Name, QStringLiteral("Hale & Sons Heating"));
    // Address2 is not in the file at all; for company details a missing line is simply empty.
    EXPECT_EQ(UserCompanyDetails.Address2, QString());
    EXPECT_EQ(UserCompanyDetails.Phone, QStringLiteral("(513) 555-0142"));
}

TEST_F(StartupTest, ColourSchemeIsSetUpFromTheSettingsFile)
{
    // Sets one colour and leaves the others out, with the default scheme switched off.
    WriteFile(dataFile(QStringLiteral("Tallix.ini")),
              "[Colors]\r\nShowDefaultColors=False\r\nTextColor=255\r\n");
    ASSERT_TRUE(InitializeProgram());
    EXPECT_FALSE(gvShowDefaultColors);
    EXPECT_EQ(gvColorHandler().color(ColorHandler::TextText), 255);
    // Even with default colours off, a colour the file does not mention keeps its default value.
    EXPECT_EQ(gvColorHandler().color(ColorHandler::LblHelpCaptionBackground), 0xC0FFFF);
    EXPECT_EQ(gvColorHandler().iniFileColorSection(), QStringLiteral("Colors"));
}

TEST_F(StartupTest, StartShowsSplashThenMainWindowOnce)
{
    // The user's company is recorded: the start asks nothing.
    WriteFile(dataFile(QStringLiteral("Tallix.ini")), "[UserCompany]\r\nName=Acme\r\n");
    int shown = 0;
    StartupHooks hooks;
    // Counts the calls in place of opening a window. The lambda refers to a local variable, which
    // is why the fixture clears the hooks afterwards.
    hooks.showMainWindow = [&] { ++shown; };
    SetStartupHooks(hooks);
    MessageScript script;
    // Main returns with the splash on screen; the main window follows only when the splash is
    // dismissed.
    ASSERT_TRUE(Main());
    frmSplash* splash = Forms::find<frmSplash>();
    ASSERT_TRUE(splash);
    EXPECT_TRUE(splash->isVisible());
    EXPECT_EQ(gvLogoFileName, QStringLiteral("tallogo.wmf"));

    // A key, a click and the timer: the main window comes once.
    splash->DismissSplash();
    splash->DismissSplash();
    EXPECT_EQ(shown, 1);
    // The main window's start-up ends it.
    EXPECT_TRUE(gvStartingUp);
    // With a company on record, the whole start must pass without a message or file dialog.
    EXPECT_TRUE(script.shown().empty());
}

TEST_F(StartupTest, TheFirstStartAsksForTheUsersCompanyOnce)
{
    struct Case
    {
        const char* name;
        bool save;
        UserCompanyFormat expected;
    };
    // Saving and skipping must both settle the question for good; skipping leaves every detail
    // empty.
    const Case cases[] = {{"saved", true, HaleAndSons()}, {"skipped", false, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each round needs its own first start, so the data root is emptied again; the settings of
        // the previous round would suppress the question.
        QDir(DataRootDirectory()).removeRecursively();
        QDir().mkpath(DataRootDirectory());
        // A value left in the global must neither suppress the question nor survive skipping it,
        // where an empty name is expected.
        UserCompanyDetails = UserCompanyFormat{QStringLiteral("left over")};
        StartupHooks hooks;
        hooks.showMainWindow = [] {};
        SetStartupHooks(hooks);
        MessageScript script;

        // The question comes before the splash window; it is answered.
        QObject answer;
        bool asked = false;
        // Has to be set up before Main, because the question is asked and answered while Main is
        // still running.
        WhenUserCompanyAsked(&answer, [&](frmUserCompany* question) {
            asked = true;
            // The splash may exist already at this point, but it must not be visible behind the
            // question.
            EXPECT_FALSE(Forms::find<frmSplash>() && Forms::find<frmSplash>()->isVisible());
            if (!c.save) {
                // Escape stands for skipping the question.
                QTest::keyClick(question, Qt::Key_Escape);
                return;
            }
            TypeUserCompany(question, c.expected);
            question->grab().save(TestPngDirectory() + QStringLiteral("frmUserCompany.png"));
            question->findChild<QPushButton*>(QStringLiteral("cmdSave"))->click();
        });
        ASSERT_TRUE(Main());
        EXPECT_TRUE(asked);
        EXPECT_TRUE(Forms::find<frmSplash>()->isVisible());
        EXPECT_TRUE(script.shown().empty());
        const UserCompanyFormat stored = ReadUserCompanyDetails(gvIniFileHandler());
        // Compares what was written to the settings file, and for name and phone also the global
        // details, so both places must agree after either answer.
        for (const auto& [got, wanted] : {std::pair{stored.Name, c.expected.Name},
                                          {stored.Address1, c.expected.Address1},
                                          {stored.Address2, c.expected.Address2},
                                          {stored.CityStateZip, c.expected.CityStateZip},
                                          {stored.Phone, c.expected.Phone},
                                          {UserCompanyDetails.Name, c.expected.Name},
                                          {UserCompanyDetails.Phone, c.expected.Phone}})
            EXPECT_EQ(got, wanted);
        // Skipping also leaves a record, although the name is empty. This is what keeps the next
        // start from asking again.
        EXPECT_TRUE(UserCompanyRecorded(gvIniFileHandler()));
        delete Forms::find<frmSplash>();
        // The lock is still held by this process; without the release the next Main would report a
        // copy already running.
        ReleaseInstanceLock();

        // The next start asks no more.
        bool askedAgain = false;
        // Should the question appear again, this closes it so that the test fails instead of
        // hanging in a modal window. If Main never runs the event loop, the call stays pending and
        // is dropped when its context object is destroyed.
        QTimer::singleShot(0, &answer, [&] {
            if (auto* question = QApplication::activeModalWidget()) {
                askedAgain = true;
                question->close();
            }
        });
        ASSERT_TRUE(Main());
        EXPECT_FALSE(askedAgain);
        delete Forms::find<frmSplash>();
        ReleaseInstanceLock();
    }
}

TEST_F(StartupTest, SecondCopySaysAlreadyRunningAndEnds)
{
    // The first copy holds the lock.
    QLockFile firstCopy(InstanceLockPath());
    // Takes the lock file directly to play the other copy. A timeout of 0 means trying once
    // without waiting.
    ASSERT_TRUE(firstCopy.tryLock(0));

    int shown = 0;
    StartupHooks hooks;
    hooks.showMainWindow = [&] { ++shown; };
    SetStartupHooks(hooks);
    MessageScript script;
    // Main must give up after this one message, before the main window hook is reached.
    EXPECT_FALSE(Main());
    ASSERT_EQ(script.messages(), QStringList{QStringLiteral("TALLIX is already running.")});
    EXPECT_EQ(script.shown().front().icon, MsgIcon::Critical);
    EXPECT_EQ(script.shown().front().title, QStringLiteral("TALLIX"));
    EXPECT_EQ(shown, 0);
}

TEST_F(StartupTest, ACopyThatEndedWithoutReleasingItsLockKeepsNoOneOut)
{
    // A crash: the copy ends while it holds the lock.
    const pid_t crashed = ::fork();
    // The child ends with _exit, which skips destructors and exit handlers, so its lock file stays
    // behind. The exit code tells the parent whether the lock was really taken.
    if (crashed == 0)
        ::_exit(AcquireInstanceLock() ? 0 : 1);
    int status = -1;
    // Waiting also reaps the child. Until then its process id still exists, and a check on that id
    // could take the holder for alive.
    ASSERT_EQ(::waitpid(crashed, &status, 0), crashed);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // Makes sure the leftover is really there; otherwise the start below would succeed without
    // having to deal with it.
    ASSERT_TRUE(QFileInfo::exists(InstanceLockPath()));

    // The user's company is recorded: the start asks nothing.
    WriteFile(dataFile(QStringLiteral("Tallix.ini")), "[UserCompany]\r\nName=Acme\r\n");
    MessageScript script;
    EXPECT_TRUE(Main());
    EXPECT_TRUE(script.messages().isEmpty());
}

TEST_F(StartupTest, TheSingleCopyLockLivesInAFolderOfTheUsersOwn)
{
    // Kept so that the variable can be put back at the end, as the environment is shared with the
    // tests that follow.
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(QFileInfo(InstanceLockPath()).absolutePath(),
              QDir::cleanPath(QString::fromUtf8(runtime)));

    // No runtime folder: a folder under the data root that only the user may
    // enter, never a folder shared between users such as /tmp.
    for (const QByteArray& missing : {QByteArray(), QByteArray("/no/such/runtime/folder")}) {
        // An empty value and a folder that does not exist must lead to the same fallback.
        qputenv("XDG_RUNTIME_DIR", missing);
        const QString path = InstanceLockPath();
        EXPECT_EQ(path, gvProgramDirectory + QStringLiteral("run/tallix.lock"));
        // Asking for the lock path is enough to create the folder; nothing has been locked yet
        // when its permissions are read.
        const QFileDevice::Permissions folder = QFile::permissions(QFileInfo(path).absolutePath());
        EXPECT_TRUE(folder.testFlags(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                     QFileDevice::ExeOwner));
        // No bit for group or others may be set, which together with the check above means owner
        // access only.
        EXPECT_FALSE(folder &
                     (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                      QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther));
        EXPECT_TRUE(AcquireInstanceLock());
        // A second lock on the same path must fail, which shows that AcquireInstanceLock really
        // uses the path that InstanceLockPath reports.
        QLockFile secondCopy(path);
        EXPECT_FALSE(secondCopy.tryLock(0));
        // Released so that the next round can take the lock at the same path again.
        ReleaseInstanceLock();
    }
    qputenv("XDG_RUNTIME_DIR", runtime);
}

TEST_F(StartupTest, OptionsReadWithDefaultsAndWrittenAsTyped)
{
    // The margins cover a number with a spare zero, an empty value and, for the keys left out, the
    // defaults.
    WriteFile(dataFile(QStringLiteral("Tallix.ini")),
              "[Options]\r\nDefaultModelGrossMargin=12.50\r\nDefaultLaborGrossMargin=\r\n"
              "AutoSaveInterval=7 minutes\r\nNumberOfPreviousProjectsOnFileMenu=12\r\n");
    INIFileHandler ini(dataFile(QStringLiteral("Tallix.ini")));
    OptionsSettings options = ReadOptionsSettings(ini);
    // Margins are read as numbers and turned back into text, so "12.50" becomes "12.5" and an
    // empty value becomes "0". The interval below keeps its text, unit included.
    EXPECT_EQ(options.DefaultModelGrossMargin, QStringLiteral("12.5"));
    EXPECT_EQ(options.DefaultLaborGrossMargin, QStringLiteral("0")); // present but empty
    EXPECT_EQ(options.DefaultTotalGrossMargin, QStringLiteral("10"));
    EXPECT_EQ(options.AutoSaveInterval, QStringLiteral("7 minutes"));
    EXPECT_EQ(options.AutoSave, 1);
    EXPECT_EQ(ReadNumberOfPreviousProjects(ini), 12);

    // One value is changed and the whole set written; the read below goes through the handler with
    // an empty default, so a key that was not written would show up as empty text.
    options.DefaultTaxMatGrossMargin = QStringLiteral("1.23");
    ASSERT_TRUE(WriteOptionsSettings(ini, options));
    EXPECT_EQ(ini.MyGetAppProfileString(QStringLiteral("Options"),
                                        QStringLiteral("DefaultTaxMatGrossMargin"), {}),
              QStringLiteral("1.23"));
    // The recent-files length is not among the keys the options write.
    EXPECT_EQ(ReadNumberOfPreviousProjects(ini), 12);
}
