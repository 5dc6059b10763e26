// The program's start-up as the user sees it, from Main through the splash
// window to the main window: the main window shows its first frame before the
// tool pictures, the material database, the explorer and the tip, and the
// steps the user can see keep their order.

#include "MainWindowSession.h"

#include "mainwindow/Startup.h"
#include "project/Project.h"
#include "mainwindow/WindowCommands.h"
#include "materials/MaterialDatabase.h"
#include "startup/Main.h"
#include "startup/StartupLock.h"
#include "startup/frmSplash.h"

#include "settings/ProgramRegistrySettings.h"
#include "values/MessageText.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QMenuBar>
#include <QWindow>

namespace {

// True when the tool's picture is still the blank one.
bool blankIcon(const frmMDI& window, const char* key)
{
    const QImage image = window.action(QLatin1String(key))->icon().pixmap(24, 24).toImage();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) != 0)
                return false;
        }
    }
    return true;
}

// Notes what the program has done when the main window is first exposed.
class FirstFrame : public QObject
{
public:
    bool seen = false;
    size_t messagesShown = 0;
    bool splashLoaded = false;
    bool iconsBlank = false;
    bool menuTitlesAsText = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Expose && !seen) {
            seen = true;
            messagesShown = MessageScript::active()->shown().size();
            splashLoaded = Forms::find<frmSplash>() != nullptr;
            frmMDI& window = *frmMDI::instance();
            iconsBlank = blankIcon(window, "ToolGPD");
            // The menu bar shows its titles, which have no pictures.
            menuTitlesAsText = !window.menuBar()->actions().isEmpty();
            for (const QAction* title : window.menuBar()->actions())
                menuTitlesAsText = menuTitlesAsText && title->icon().isNull();
            EXPECT_TRUE(window.grab().save(TestPngDirectory() + "frmMDI_first_frame.png"));
        }
        return QObject::eventFilter(watched, event);
    }
};

class StartupWalkTest : public TallixTest
{
protected:
    void TearDown() override
    {
        {
            MessageScript script;
            for (int i = 0; i < 4; ++i)
                script.answer(MsgResult::No);
            if (frmMDI* window = frmMDI::instance())
                window->close();
            Forms::unloadAll();
            settle();
        }
        SetStartupHooks({});
        ReleaseInstanceLock();
    }
};

} // namespace

TEST_F(StartupWalkTest, TheMainWindowShowsItselfFirstAndTheRestFollowsInItsOrder)
{
    // The user's company is recorded, so the start asks nothing; a material
    // database that cannot be read, so its load shows a message.
    QDir().mkpath(DataRootDirectory());
    QFile settings(DataRootDirectory() + QStringLiteral("Tallix.ini"));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write("[UserCompany]\r\nName=Acme\r\n");
    settings.close();
    QFile broken(DataRootDirectory() + QStringLiteral("tallix.mdb"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a database");
    broken.close();

    MessageScript script;
    QStringList steps;
    auto step = [&](const QString& name) {
        steps << QStringLiteral("%1 (messages %2, splash %3)")
                     .arg(name)
                     .arg(script.messages().size())
                     .arg(Forms::find<frmSplash>() ? "shown" : "gone");
    };
    const ScopedOpener explorer(QStringLiteral("ToolProjectExplorer"), [&] { step("explorer"); });
    const ScopedOpener tip(QStringLiteral("TipOfTheDay"), [&] { step("tip"); });

    ASSERT_TRUE(StartTallix(ProgramStartupHooks()));
    frmSplash* splash = Forms::find<frmSplash>();
    ASSERT_NE(splash, nullptr);
    splash->DismissSplash(); // a key ends the splash window's pause
    frmMDI* window = frmMDI::instance();
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->windowHandle(), nullptr);
    FirstFrame firstFrame;
    window->windowHandle()->installEventFilter(&firstFrame);
    EXPECT_TRUE(gvStartingUp);
    ASSERT_TRUE(QTest::qWaitFor([] { return !gvStartingUp; }, kPatienceMs));

    EXPECT_TRUE(firstFrame.seen);
    EXPECT_EQ(firstFrame.messagesShown, 0u); // the material database was not read yet
    EXPECT_TRUE(firstFrame.splashLoaded);
    EXPECT_TRUE(firstFrame.iconsBlank);
    EXPECT_TRUE(firstFrame.menuTitlesAsText);
    // The material database's message, then the splash window goes, then the
    // explorer and the tip come.
    EXPECT_EQ(steps,
              QStringList({"explorer (messages 1, splash gone)", "tip (messages 1, splash gone)"}));
    ASSERT_EQ(script.messages().size(), 1);
    EXPECT_TRUE(script.messages()[0].startsWith("This material database is of the wrong format"));
    EXPECT_FALSE(blankIcon(*window, "ToolGPD"));
    EXPECT_FALSE(window->action(QStringLiteral("ToolMaterialDB"))->isEnabled());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    // No project was opened: the project in memory holds the run's start-up
    // values, which differ from a new project's.
    EXPECT_FALSE(gvProjectOpen);
    EXPECT_DOUBLE_EQ(GPDProjectFormat.LaborRate, 40.0);
    EXPECT_TRUE(GPDProjectFormat.TaxLabor);
    EXPECT_TRUE(GPDProjectFormat.SingleProposalType);
    EXPECT_EQ(GPDProjectFormat.DefaultDB.trimmed(), gvCommonDirectory);
    EXPECT_EQ(GPDProjectFormat.ImportGPD_FName.trimmed(), QStringLiteral("C:\\Corvane\\TallixW\\"));
    EXPECT_DOUBLE_EQ(SystemQuotes.TaxPercentage, 8.25);
    for (int row = 0; row < SavedLaborRowCount; ++row)
        EXPECT_DOUBLE_EQ(Labor[row].LaborPerHour, 40.0) << row;
    EXPECT_DOUBLE_EQ(SystemQuotes.TotalSalePrice, 0.0);
    EXPECT_TRUE(GPDClientFormat.Name.trimmed().isEmpty());
}

TEST_F(StartupWalkTest, ALaterStartLeavesAMissingPriceDatabaseMissingAndSaysSoOnce)
{
    ProgramRegistrySettings::SaveSetting("Options", "Show Tips at Startup", "0");
    ProgramRegistrySettings::SaveSetting("Options", "Show Explorer at Startup", "0");
    // The first start copies the shipped files; the contractor saves a job.
    ASSERT_TRUE(InitializeProgram());
    const QString priceDatabase = gvProgramDirectory + QStringLiteral("tallix.mdb");
    ASSERT_TRUE(QFileInfo::exists(priceDatabase));
    const QString job = gvProjectsDirectory + QStringLiteral("JOB1.tlw");
    {
        frmMDI first;
        first.show();
        MessageScript script;
        LoadMainWindow(first);
        EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join('|').toStdString();
        first.ActiveBar_Click("ToolNew");
        settle();
        script.file(job);
        first.ActiveBar_Click("ToolSaveAs");
        settle();
        ASSERT_TRUE(QFileInfo::exists(job));
        first.close();
        Forms::unloadAll();
        settle();
    }

    // The price database moved away before the next start, which opens the
    // job: the sample prices do not come back, and the failed load is
    // reported once, though the job's open and the start-up both need it.
    ASSERT_TRUE(QFile::remove(priceDatabase));
    ASSERT_TRUE(InitializeProgram());
    EXPECT_FALSE(QFileInfo::exists(priceDatabase));
    frmMDI second;
    second.show();
    MessageScript script;
    LoadMainWindow(second, job);
    EXPECT_TRUE(gvProjectOpen);
    ASSERT_EQ(script.messages().size(), 1) << script.messages().join('|').toStdString();
    // Told missing, not of the wrong format.
    EXPECT_TRUE(script.messages()[0].startsWith(
        QStringLiteral("The material database %1 cannot be loaded: the file does not exist.")
            .arg(QuotedName(priceDatabase))))
        << script.messages()[0].toStdString();
    for (const char* key : {"ToolMaterialDB", "ToolMaterialLists", "ToolLaborLists"})
        EXPECT_FALSE(second.action(QLatin1String(key))->isEnabled()) << key;
    EXPECT_FALSE(QFileInfo::exists(priceDatabase));
    second.close();
}
