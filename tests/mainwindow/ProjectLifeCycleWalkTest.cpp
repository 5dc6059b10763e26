// The project's life cycle as the user meets it through the main window:
// opening a project changes nothing it holds (only an empty date and database
// are filled in, without a question at the close); an untitled project a
// crash left is offered, says what each answer does, and is never written
// over or deleted unless the user deletes it; opened, it holds inputs never
// saved, and every command that would let it go asks first; an open that
// fails says what failed without the start-up's advice.

#include "../dosconvert/DosFixtures.h"
#include "../explorer/ExplorerFixtures.h"
#include "../project/ProjectTestSupport.h"
#include "MainWindowSession.h"
#include "db/Database.h"
#include "QStringPrinter.h"

#include "dosconvert/DosFolders.h"
#include "mainwindow/frmMDI.h"
#include "mainwindow/RecentFiles.h"
#include "platform/MessageService.h"
#include "project/Project.h"
#include "project/WorkingCopy.h"
#include "projectdata/GPDData.h"
#include "settings/Globals.h"
#include "settings/INIFileHandler.h"
#include "settings/ProgramRegistrySettings.h"
#include "startup/frmTempFile.h"
#include "ui/FormBase.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// Answers the working-copy question on the real dialog with one choice (0
// open, 1 delete, 2 keep / do not open) and notes what it showed.
class TempFileAnswerer
{
public:
    struct Asked
    {
        QString caption;
        QString question;
        QStringList choices;
    };

    explicit TempFileAnswerer(int choice) : m_choice(choice)
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { answer(); });
        m_timer.start();
    }

    QList<Asked> asked;

private:
    void answer()
    {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<frmTempFile*>(widget);
            if (!dialog || !dialog->isVisible())
                continue;
            const auto text = [dialog](const char* name) {
                const auto* label = dialog->findChild<QLabel*>(QString::fromLatin1(name));
                // The long-name wrapping marks show as nothing.
                return label ? label->text().remove(QChar(0x200B)) : QString();
            };
            asked << Asked{dialog->windowTitle(),
                           text("Label1"),
                           {dialog->optTempFile(0)->text() + ' ' + text("lblMore_1"),
                            dialog->optTempFile(1)->text() + ' ' + text("lblMore_0"),
                            dialog->optTempFile(2)->text()}};
            dialog->optTempFile(m_choice)->setChecked(true);
            dialog->cmdOK_Click();
        }
    }

    int m_choice;
    QTimer m_timer;
};

class LifeCycleWalk : public MainWindowWalk
{
protected:
    void SetUp() override
    {
        MainWindowWalk::SetUp();
        ProgramRegistrySettings::SaveSetting("Options", "Show Tips at Startup", "0");
        ProgramRegistrySettings::SaveSetting("Options", "Show Explorer at Startup", "0");
    }

    static QString projects(const QString& name) { return gvProjectsDirectory + name; }

    // The start of the program, with the command line given.
    void start(const QString& commandLine = QString())
    {
        LoadMainWindow(*mdi, commandLine);
        settle();
    }

    void run(const char* tool)
    {
        mdi->ActiveBar_Click(QString::fromLatin1(tool));
        settle();
    }

    // Closes the project a walk left open, its changes not saved, and
    // starts the program again with none open.
    void closeAndRestart()
    {
        if (mdi->isVisible() && gvProjectOpen) {
            MessageScript script;
            script.answer(MsgResult::No);
            run("ToolClose");
            ASSERT_FALSE(gvProjectOpen);
        }
        restart();
    }

    // Opens the file through File > Open.
    void openByFileOpen(const QString& path)
    {
        MessageScript script;
        script.file(path);
        run("ToolOpen");
        ASSERT_TRUE(script.messages().isEmpty()) << script.messages().join('|').toStdString();
        ASSERT_TRUE(gvProjectOpen);
        ASSERT_EQ(gvProjectFileName, path);
    }

    // A box of the general data window: typed into (when keys are given)
    // and left with Tab, as the user does.
    void tabThrough(FormBase* general, int page, const char* name, const QString& keys = {})
    {
        general->findChild<QTabWidget*>(QStringLiteral("tabMain"))->setCurrentIndex(page);
        mdi->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(mdi.get()));
        QLineEdit* box = LineBox(general, name);
        ASSERT_NE(box, nullptr);
        box->setFocus(Qt::MouseFocusReason);
        if (!keys.isEmpty()) {
            box->selectAll();
            QTest::keyClicks(box, keys);
        }
        QTest::keyClick(box, Qt::Key_Tab);
        settle();
        ASSERT_NE(QApplication::focusWidget(), box);
    }
};

// A project whose file holds what the general data window shows otherwise:
// a rate of three decimals, texts with blanks at their start and a line
// break at their end, an import choice the window does not know, a
// print-comment flag its box shows unticked.
void heldAsWritten(ProjectDocument& p)
{
    GPDProjectRec& g = p.GPDProjectFormat;
    g.Title = QStringLiteral("  Smith residence");
    g.DesignedBy = QStringLiteral("\tA. Engineer");
    g.Date = QStringLiteral("March 01, 2026");
    g.LaborRate = 45.125;
    g.ImportGPD = 2;
    g.ImportGPD_FName = QStringLiteral("old.tlw");
    g.ProjectPrintComment = 5;
    g.DefaultDB = QStringLiteral("/data/Own.mdb");
    for (int i = 0; i < NumberOfSystems; ++i) {
        p.CLGModelData[i].DB = g.DefaultDB.trimmed();
        p.HTGModelData[i].DB = g.DefaultDB.trimmed();
        p.WHModelData[i].DB = g.DefaultDB.trimmed();
    }
    p.GPDClientFormat.Comment = QStringLiteral("Gate code 42\n");
    p.GPDCompanyFormat.Name = QStringLiteral(" Acme Heating");
}

} // namespace

// Opened, looked at, its boxes left without typing and saved: the file holds
// what it held, every digit and blank, the print-comment flag as its box
// shows it (as every reader holds it); a text typed is the one change.
TEST_F(LifeCycleWalk, OpeningAProjectChangesNothingItHolds)
{
    start();
    const QString job = projects("Held.tlw");
    WriteProjectFile(job, heldAsWritten);
    // The flag as the file holds it, not as a reader takes it.
    const auto storedFlag = [&job] {
        auto db = Database::open(job, Database::Mode::ReadOnly);
        QSqlQuery q =
            db ? db->query(QStringLiteral("SELECT ProjectPrintComment FROM GPDProjectFormat"))
               : QSqlQuery();
        return q.next() ? q.value(0).toInt() : -1;
    };
    ASSERT_EQ(storedFlag(), 5);
    const ProjectDocument written = JobSavedIn(job);
    ASSERT_EQ(written.GPDProjectFormat.LaborRate, 45.125);
    ASSERT_EQ(written.GPDProjectFormat.ProjectPrintComment, 0);

    openByFileOpen(job);
    FormBase* general = loadedWindow("frmGPD");
    ASSERT_NE(general, nullptr);
    EXPECT_EQ(BoxText(general, "txtLaborRate"), "$45.13");
    EXPECT_FALSE(gvProjectChanged);
    ExpectSameProject(gvProject, written);

    for (const auto& [page, box] : {std::pair{0, "txtProjectTitle"}, std::pair{0, "txtLaborRate"},
                                    std::pair{0, "txtProjectDesignedBy"},
                                    std::pair{2, "txtCompanyName"}})
        tabThrough(general, page, box);
    EXPECT_FALSE(gvProjectChanged);
    {
        MessageScript script;
        run("ToolSave");
        EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join('|').toStdString();
    }
    ExpectSameProject(JobSavedIn(job), written);
    EXPECT_EQ(storedFlag(), 0);

    ProjectDocument typed = written;
    typed.GPDClientFormat.Name = QStringLiteral("Jones");
    tabThrough(general, 1, "txtClientName", QStringLiteral("Jones"));
    EXPECT_TRUE(gvProjectChanged);
    {
        MessageScript script;
        run("ToolSave");
        EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join('|').toStdString();
    }
    ExpectSameProject(JobSavedIn(job), typed);
}

// An empty date and database are filled in as the window shows them, for
// the job and every window; that is no change of the user's: the close asks
// nothing and the file keeps them empty.
TEST_F(LifeCycleWalk, AnEmptyDateAndDatabaseAreFilledInWithoutAQuestion)
{
    start();
    const QString job = projects("Empty.tlw");
    WriteProjectFile(job, [](ProjectDocument& p) {
        p.GPDProjectFormat.Title = QStringLiteral("Smith residence");
        p.GPDProjectFormat.Date = QString();
        p.GPDProjectFormat.DefaultDB = QString();
    });
    const QByteArray bytes = FileBytes(job);

    openByFileOpen(job);
    FormBase* general = loadedWindow("frmGPD");
    ASSERT_NE(general, nullptr);
    const QString today = FormatProjectDate(QDate::currentDate());
    EXPECT_EQ(BoxText(general, "txtProjectDate"), today);
    EXPECT_EQ(GPDProjectFormat.Date.trimmed(), today);
    const QString frostel = gvCommonDirectory + QStringLiteral("Frostel.mdb");
    EXPECT_EQ(GPDProjectFormat.DefaultDB.trimmed(), frostel);
    EXPECT_EQ(CLGModelData[0].DB.trimmed(), frostel);
    EXPECT_FALSE(gvProjectChanged);

    MessageScript script;
    run("ToolClose");
    EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join('|').toStdString();
    EXPECT_EQ(FileBytes(job), bytes);
}

// What a crash leaves: the untitled project's working copy. Each start and
// File > New offer it, saying what each answer does; kept, neither New nor
// the end of the program touches it, and the next start opens it.
TEST_F(LifeCycleWalk, AnUntitledProjectACrashLeftIsKeptUntilTheUserDeletesIt)
{
    const QString copy = projects("Untitled.tmp");
    WriteProjectFile(copy, [](ProjectDocument& p) {
        p.GPDProjectFormat.Title = QStringLiteral("Left by the crash");
    });
    const QByteArray crashed = FileBytes(copy);
    {
        TempFileAnswerer keep(2);
        MessageScript script;
        start();
        EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join('|').toStdString();
        ASSERT_EQ(keep.asked.size(), 1);
        const TempFileAnswerer::Asked& asked = keep.asked[0];
        EXPECT_EQ(asked.caption, "Temporary File Detected:  Untitled.TMP");
        EXPECT_TRUE(asked.question.startsWith(
            "TALLIX has detected the temporary file of an untitled project, which was in use "
            "when TALLIX last ended without closing it (last changed on "))
            << asked.question.toStdString();
        EXPECT_TRUE(asked.question.contains(
            "It may hold inputs that were never saved.  A temporary file that is kept is offered "
            "again at the next File > New and at the next start of TALLIX."))
            << asked.question.toStdString();
        EXPECT_EQ(asked.choices,
                  QStringList({"Open the temporary file and preserve the most recent inputs "
                               "(recommended).",
                               "Delete the temporary file and the inputs it holds; they cannot be "
                               "recovered afterwards.",
                               "Keep the temporary file for later and do not open it now."}));
        EXPECT_FALSE(gvProjectOpen);
        EXPECT_EQ(FileBytes(copy), crashed);
    }
    {
        TempFileAnswerer keep(2);
        MessageScript script;
        run("ToolNew");
        EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join('|').toStdString();
        EXPECT_EQ(keep.asked.size(), 1);
        EXPECT_FALSE(gvProjectOpen);
        EXPECT_EQ(mdi->windowTitle(), "Tallix");
        EXPECT_EQ(FileBytes(copy), crashed);
    }
    restart();
    ASSERT_EQ(FileBytes(copy), crashed);
    {
        TempFileAnswerer open(0);
        MessageScript script;
        start();
        EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join('|').toStdString();
        EXPECT_EQ(open.asked.size(), 1);
        ASSERT_TRUE(gvProjectOpen);
        EXPECT_EQ(mdi->windowTitle(), "Tallix - (UNTITLED)");
        EXPECT_EQ(GPDProjectFormat.Title.trimmed(), "Left by the crash");
    }
}

// A start that opens a project (the command line's, or the last one) does
// not offer the untitled copy a crash left: it keeps it, through the end of
// the program too, and the next New offers it; deleted when the user says
// so, the new project takes its place.
TEST_F(LifeCycleWalk, AStartWithAProjectKeepsTheUntitledCopyForTheNextNew)
{
    const QString job = projects("Job.tlw");
    WriteProjectFile(job, [](ProjectDocument& p) {
        p.GPDProjectFormat.Title = QStringLiteral("Job");
    });
    const QString copy = projects("Untitled.tmp");
    for (const bool lastProject : {false, true}) {
        SCOPED_TRACE(lastProject ? "the last project" : "the command line");
        QFile::remove(copy);
        WriteProjectFile(copy, [](ProjectDocument& p) {
            p.GPDProjectFormat.Title = QStringLiteral("Left by the crash");
        });
        const QByteArray crashed = FileBytes(copy);
        gvIniFileHandler().MyWriteAppProfileString("Options", "OpenLastProject",
                                                   lastProject ? "1" : "0");
        gvIniFileHandler().MyWriteAppProfileString("RecentFiles", "LastOpened", job);
        {
            TempFileAnswerer never(0);
            MessageScript script;
            start(lastProject ? QString() : job);
            EXPECT_TRUE(never.asked.isEmpty());
            ASSERT_TRUE(gvProjectOpen);
            EXPECT_EQ(gvProjectFileName, job);
        }
        restart();
        ASSERT_EQ(FileBytes(copy), crashed);
        {
            MessageScript script;
            start(lastProject ? QString() : job);
        }
        {
            TempFileAnswerer remove(1);
            MessageScript script;
            run("ToolNew");
            EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join('|').toStdString();
            EXPECT_EQ(remove.asked.size(), 1);
            ASSERT_TRUE(gvProjectOpen);
            EXPECT_EQ(mdi->windowTitle(), "Tallix - (UNTITLED)");
            EXPECT_EQ(GPDProjectFormat.Title.trimmed(), "");
            EXPECT_EQ(JobSavedIn(copy).GPDProjectFormat.Title.trimmed(), "");
        }
        restart();
    }
}

// Deleted at the start, the untitled copy a crash left is gone with its
// project file: nothing is opened, and the next New offers nothing.
TEST_F(LifeCycleWalk, AnUntitledCopyDeletedAtTheStartIsGone)
{
    const QString copy = projects("Untitled.tmp");
    WriteProjectFile(copy, [](ProjectDocument& p) {
        p.GPDProjectFormat.Title = QStringLiteral("Left by the crash");
    });
    {
        TempFileAnswerer remove(1);
        MessageScript script;
        start();
        EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join('|').toStdString();
        EXPECT_EQ(remove.asked.size(), 1);
        EXPECT_FALSE(gvProjectOpen);
        EXPECT_EQ(mdi->windowTitle(), "Tallix");
        EXPECT_FALSE(QFile::exists(copy));
        EXPECT_FALSE(QFile::exists(projects("Untitled.hid")));
    }
    TempFileAnswerer never(2);
    MessageScript script;
    run("ToolNew");
    EXPECT_TRUE(never.asked.isEmpty());
    ASSERT_TRUE(gvProjectOpen);
    EXPECT_EQ(GPDProjectFormat.Title.trimmed(), "");
}

// A DOS project converted while the untitled copy a crash left is there: the
// copy is offered first. Kept, the conversion stops and the copy stays as it
// is; deleted, it goes and the conversion goes on; opened, it becomes the
// open project in place of the conversion.
TEST_F(LifeCycleWalk, AConversionOffersTheUntitledCopyFirstAndKeepsItWhenTheUserDoes)
{
    const QString dos = dataRoot.file(QStringLiteral("dos"));
    ASSERT_TRUE(QDir().mkpath(dos));
    ASSERT_TRUE(DosFixture::Project().save(dos + "/SMITH.TLX"));
    ASSERT_TRUE(DosFixture::Footnotes().save(dos + "/TALLIX.BPT"));
    SaveDosTallixPath(dos);
    const QString copy = projects("Untitled.tmp");
    const QString converted = projects("Smith.tlw");
    // Each start opens nothing but what it offers.
    gvIniFileHandler().MyWriteAppProfileString("Options", "OpenLastProject", "0");
    struct Case
    {
        const char* name;
        int choice;
        bool copyKept; // as the crash left it (opened, it is the project's working copy)
        QString open;  // the project open afterwards, empty for none
        QString title;
    };
    const Case cases[] = {
        {"kept", 2, true, {}, {}},
        {"deleted", 1, false, converted, "Smith residence"},
        {"opened", 0, true, projects("Untitled.hid"), "Left by the crash"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        closeAndRestart();
        QFile::remove(converted);
        QFile::remove(WorkingCopyName(converted));
        QFile::remove(copy);
        WriteProjectFile(copy, [](ProjectDocument& p) {
            p.GPDProjectFormat.Title = QStringLiteral("Left by the crash");
        });
        const QByteArray crashed = FileBytes(copy);
        {
            TempFileAnswerer keep(2);
            MessageScript script;
            start();
            ASSERT_FALSE(gvProjectOpen);
        }
        TempFileAnswerer answer(c.choice);
        MessageScript script;
        script.file(dos + "/SMITH.TLX");
        if (c.choice == 1)
            script.file(projects("Smith"));
        run("ToolOpenDOSTALLIXProject");
        EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join('|').toStdString();
        EXPECT_EQ(answer.asked.size(), 1);
        EXPECT_EQ(QFile::exists(copy) && FileBytes(copy) == crashed, c.copyKept);
        EXPECT_EQ(gvProjectOpen, !c.open.isEmpty());
        if (!c.open.isEmpty()) {
            EXPECT_EQ(gvProjectFileName, c.open);
            EXPECT_EQ(GPDProjectFormat.Title.trimmed(), c.title);
        } else {
            EXPECT_EQ(mdi->windowTitle(), "Tallix");
        }
        EXPECT_EQ(QFile::exists(converted), c.choice == 1);
    }
}

// The untitled project opened from the copy a crash left holds inputs that
// were never saved: every command that would let it go asks first. Cancelled,
// the project and its copy stay as they are; saved, the inputs are in the
// file named and the command goes on; not saved, they go as the user said.
TEST_F(LifeCycleWalk, ARecoveredUntitledProjectIsAskedForBeforeAnyCommandLetsItGo)
{
    const QString copy = projects("Untitled.tmp");
    const QString other = projects("Other.tlw");
    const QString saved = projects("Recovered.tlw");
    const QString question =
        QStringLiteral("The project file has changed.  Do you wish to save this project?");
    WriteProjectFile(
        other, [](ProjectDocument& p) { p.GPDProjectFormat.Title = QStringLiteral("Other job"); });
    // Each start opens nothing but the copy it offers.
    gvIniFileHandler().MyWriteAppProfileString("Options", "OpenLastProject", "0");
    enum class After
    {
        NewProject,
        Other,
        Closed,
        Ended
    };
    struct Command
    {
        const char* name;
        // Runs the command; `goesOn` when the question lets it go on to its
        // own dialog.
        std::function<void(MessageScript&, bool goesOn)> run;
        After after;
    };
    const Command commands[] = {
        {"File > New", [this](MessageScript&, bool) { run("ToolNew"); }, After::NewProject},
        {"File > Open",
         [&](MessageScript& script, bool goesOn) {
             if (goesOn)
                 script.file(other);
             run("ToolOpen");
         },
         After::Other},
        {"a recent file",
         [&](MessageScript&, bool) {
             int entry = 0;
             while (entry < 20 && mdi->recentFiles().entry(entry) != other)
                 ++entry;
             ASSERT_LT(entry, 20);
             mdi->action(QStringLiteral("RecentFile%1").arg(entry + 1))->trigger();
             settle();
         },
         After::Other},
        {"the explorer's open",
         [&](MessageScript&, bool) {
             mdi->FileToOpen() = other;
             mdi->mnuFileOpen_Click();
             settle();
         },
         After::Other},
        {"File > Close", [this](MessageScript&, bool) { run("ToolClose"); }, After::Closed},
        {"File > Exit",
         [this](MessageScript&, bool) {
             mdi->action(QStringLiteral("ToolExit"))->trigger();
             settle();
         },
         After::Ended},
        {"the window manager's close",
         [this](MessageScript&, bool) {
             mdi->close();
             settle();
         },
         After::Ended},
    };
    // Every command cancelled and saved; the close not saved too.
    for (const Command& command : commands) {
        std::vector<std::pair<MsgResult, const char*>> answers = {{MsgResult::Cancel, "Cancel"},
                                                                  {MsgResult::Yes, "Yes"}};
        if (command.after == After::Closed)
            answers.emplace_back(MsgResult::No, "No");
        for (const auto& [answer, answerName] : answers) {
            SCOPED_TRACE(std::string(command.name) + ", " + answerName);
            closeAndRestart();
            QFile::remove(saved);
            QFile::remove(WorkingCopyName(saved));
            QFile::remove(copy);
            WriteProjectFile(copy, [](ProjectDocument& p) {
                p.GPDProjectFormat.Title = QStringLiteral("Left by the crash");
            });
            {
                TempFileAnswerer open(0);
                MessageScript script;
                start();
                ASSERT_TRUE(gvProjectOpen);
                ASSERT_EQ(GPDProjectFormat.Title.trimmed(), "Left by the crash");
            }
            mdi->recentFiles().Add(other);
            mdi->BuildRecentFilesMenu();

            MessageScript script;
            script.answer(answer);
            if (answer == MsgResult::Yes)
                script.file(saved);
            command.run(script, answer != MsgResult::Cancel);
            EXPECT_EQ(script.messages(), QStringList{question});
            if (answer == MsgResult::Cancel) {
                ASSERT_TRUE(gvProjectOpen);
                EXPECT_TRUE(mdi->isVisible());
                EXPECT_EQ(mdi->windowTitle(), "Tallix - (UNTITLED)");
                EXPECT_EQ(GPDProjectFormat.Title.trimmed(), "Left by the crash");
                EXPECT_EQ(JobSavedIn(copy).GPDProjectFormat.Title.trimmed(), "Left by the crash");
                EXPECT_TRUE(QFile::exists(projects("Untitled.hid")));
                continue;
            }
            if (answer == MsgResult::Yes)
                EXPECT_EQ(JobSavedIn(saved).GPDProjectFormat.Title.trimmed(), "Left by the crash");
            else
                EXPECT_FALSE(QFile::exists(saved));
            switch (command.after) {
            case After::NewProject:
                ASSERT_TRUE(gvProjectOpen);
                EXPECT_EQ(GPDProjectFormat.Title.trimmed(), "");
                break;
            case After::Other:
                ASSERT_TRUE(gvProjectOpen);
                EXPECT_EQ(gvProjectFileName, other);
                break;
            case After::Closed:
                EXPECT_FALSE(gvProjectOpen);
                break;
            case After::Ended:
                EXPECT_FALSE(mdi->isVisible());
                break;
            }
            if (command.after != After::NewProject)
                EXPECT_FALSE(QFile::exists(copy)) << "the inputs are saved or let go";
        }
    }
}

// A project file that cannot be opened, named beforehand (the explorer's
// double click, a drop) or chosen in File > Open: the message says what
// failed, and that the open project stays only when one does; the start-up's
// advice about the last project is the start-up's alone.
TEST_F(LifeCycleWalk, AnOpenThatFailsSaysWhatFailedWithoutTheStartUpsAdvice)
{
    start();
    const QString job = projects("Job.tlw");
    WriteProjectFile(job);
    const QString broken = projects("Broken.tlw");
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(100, 'x'));
    file.close();
    const QString lead = QStringLiteral("An error occurred while trying to open your project.");
    const QString stays = QStringLiteral("  The project that was open when you attempted this "
                                         "operation is the current project.");
    for (const bool named : {true, false}) {
        SCOPED_TRACE(named ? "named beforehand" : "File > Open");
        for (const bool jobOpen : {true, false}) {
            SCOPED_TRACE(jobOpen ? "with a project open" : "without one");
            if (jobOpen)
                openByFileOpen(job);
            ASSERT_EQ(gvProjectOpen, jobOpen);
            MessageScript script;
            if (named) {
                mdi->FileToOpen() = broken;
                mdi->mnuFileOpen_Click();
                settle();
            } else {
                script.file(broken);
                run("ToolOpen");
            }
            ASSERT_FALSE(script.messages().isEmpty());
            const QString told = script.messages()[0];
            EXPECT_TRUE(told.startsWith(lead + (jobOpen ? stays : QString()) + "\n\n"))
                << told.toStdString();
            EXPECT_FALSE(told.contains("upon startup")) << told.toStdString();
            EXPECT_EQ(told.contains("current project"), jobOpen) << told.toStdString();
            if (jobOpen)
                EXPECT_EQ(gvProjectFileName, job);
            MessageScript closing;
            closing.answer(MsgResult::No);
            run("ToolClose");
        }
    }
}
