// Start-up as the user meets it, each start a new process: the program's
// main window shown and painted (off screen), against a bare QMainWindow
// started the same way in the same run; and the splash window against a bare
// window showing a label. The splash window's pause is left out: the started
// program is sent a key press as soon as its splash window has painted, which
// ends the pause, as the user's key does. On a first start the question for
// the user's own company is answered with Skip as soon as it has painted.
//
// Each benchmark runs its pairs interleaved (bare, program, bare, program ...)
// and reports the medians of both and their ratio. Targets: the main window
// within 1.3 times the bare window with the data root kept, within 2 times on
// a first start (an empty data root); the splash window within 1.2 times the
// bare label window.
//
// For reference, a furnished window against the bare one: a QMainWindow with
// what the program's main window holds (a menu bar of eight menus, a toolbar
// of 35 buttons, a status bar of five panels, an MDI area) and nothing of the
// program. It shows what Qt itself needs for such a window: its fonts, its
// menu bar and its first frame.

#include "mainwindow/Startup.h"
#include "settings/Globals.h"
#include "startup/Main.h"
#include "startup/StartupLock.h"
#include "ui/FormBase.h"

#include "support/BenchMain.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// The variable that makes the program a started child, naming what it shows.
constexpr const char* ChildVariable = "TALLIX_BENCH_STARTUP_CHILD";

qint64 monotonicNanoseconds()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// ---------------------------------------------------------------- the child

// Tells the parent the moment the window's first frame was done and ends the
// process at once, without the program's shutdown.
[[noreturn]] void reportAndEnd(qint64 painted)
{
    std::printf("%lld\n", static_cast<long long>(painted));
    std::fflush(stdout);
    ReleaseInstanceLock();
    std::_Exit(0);
}

// Watches every paint of the application. When the window named `target`
// has painted its first frame (its own paint and its children's, posted with
// high priority so that nothing queued runs first), the moment is reported.
// When `splashFirst` is set, the splash window's first frame is answered with
// a key press instead, which ends its pause.
class FirstFrameWatcher : public QObject
{
public:
    FirstFrameWatcher(QString target, bool splashFirst)
        : m_target(std::move(target)), m_waitForSplash(splashFirst)
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint || !watched->isWidgetType())
            return false;
        QWidget* window = static_cast<QWidget*>(watched)->window();
        if (window->objectName() == QLatin1String("frmUserCompany") && !m_questionAnswered) {
            m_questionAnswered = true;
            QCoreApplication::postEvent(this, new QEvent(SkipQuestion), Qt::HighEventPriority);
        } else if (m_waitForSplash && window->objectName() == QLatin1String("frmSplash")) {
            m_waitForSplash = false;
            QCoreApplication::postEvent(this, new QEvent(KeyToSplash), Qt::HighEventPriority);
        } else if (!m_painted && window->objectName() == m_target) {
            m_painted = true;
            QCoreApplication::postEvent(this, new QEvent(FrameDone), Qt::HighEventPriority);
        }
        return false;
    }

    bool event(QEvent* event) override
    {
        if (event->type() == FrameDone)
            reportAndEnd(monotonicNanoseconds());
        if (event->type() == SkipQuestion) {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (auto* skip = window->findChild<QAbstractButton*>(QStringLiteral("cmdSkip"));
                    skip && window->objectName() == QLatin1String("frmUserCompany"))
                    skip->click();
            }
            return true;
        }
        if (event->type() == KeyToSplash) {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (window->objectName() != QLatin1String("frmSplash"))
                    continue;
                QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier,
                                QStringLiteral(" "));
                QCoreApplication::sendEvent(window, &press);
                break;
            }
            return true;
        }
        return QObject::event(event);
    }

private:
    static constexpr QEvent::Type FrameDone = QEvent::Type(QEvent::User + 1);
    static constexpr QEvent::Type KeyToSplash = QEvent::Type(QEvent::User + 2);
    static constexpr QEvent::Type SkipQuestion = QEvent::Type(QEvent::User + 3);

    QString m_target;
    bool m_waitForSplash = false;
    bool m_questionAnswered = false;
    bool m_painted = false;
};

// A main window holding what the program's does, without the program.
std::unique_ptr<QWidget> furnishedWindow()
{
    auto window = std::make_unique<QMainWindow>();
    window->resize(1024, 700);
    for (const char* name :
         {"&File", "&Edit", "&Project", "&Database", "&Tools", "&Reports", "&Window", "&Help"}) {
        QMenu* menu = window->menuBar()->addMenu(QLatin1String(name));
        for (int i = 0; i < 10; ++i)
            menu->addAction(QStringLiteral("Command %1").arg(i));
    }
    QPixmap blank(24, 24);
    blank.fill(Qt::transparent);
    QToolBar* toolbar = window->addToolBar(QStringLiteral("Main Toolbar"));
    toolbar->setIconSize(QSize(24, 24));
    for (int i = 0; i < 35; ++i)
        toolbar->addAction(QIcon(blank), QStringLiteral("Tool %1").arg(i));
    for (int i = 0; i < 5; ++i) {
        auto* panel = new QLabel(QStringLiteral("Panel %1").arg(i));
        panel->setFrameShape(QFrame::Panel);
        window->statusBar()->addPermanentWidget(panel, i == 1 ? 1 : 0);
    }
    window->setCentralWidget(new QMdiArea);
    return window;
}

int runChild(const QByteArray& mode, int argc, char** argv)
{
    if (mode == "bare-window" || mode == "bare-label" || mode == "furnished-window") {
        QApplication app(argc, argv);
        FirstFrameWatcher watcher(QStringLiteral("bare"), false);
        app.installEventFilter(&watcher);
        std::unique_ptr<QWidget> window;
        if (mode == "bare-window") {
            window = std::make_unique<QMainWindow>();
            window->resize(1024, 700);
        } else if (mode == "furnished-window") {
            window = furnishedWindow();
        } else {
            window = std::make_unique<QLabel>(QStringLiteral("Tallix"));
        }
        window->setObjectName(QStringLiteral("bare"));
        window->show();
        return app.exec();
    }

    // The program's own start-up, from the application object on.
    SetApplicationNames();
    QApplication app(argc, argv);
    const bool mainWindow = mode == "main-window";
    FirstFrameWatcher watcher(mainWindow ? QStringLiteral("frmMDI") : QStringLiteral("frmSplash"),
                              mainWindow);
    app.installEventFilter(&watcher);
    if (!StartTallix(ProgramStartupHooks()))
        return 1;
    return app.exec();
}

// --------------------------------------------------------------- the parent

// A data root, settings and run folder of their own for the started programs.
class StartFolders
{
public:
    StartFolders()
    {
        for (const char* name : {"data", "system", "config", "run"})
            QDir().mkpath(m_dir.filePath(QLatin1String(name)));
        QFile::setPermissions(m_dir.filePath(QStringLiteral("run")), QFileDevice::ReadOwner |
                                                                         QFileDevice::WriteOwner |
                                                                         QFileDevice::ExeOwner);
        m_environment = QProcessEnvironment::systemEnvironment();
        m_environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        m_environment.insert(QStringLiteral("TALLIX_HOME"), m_dir.filePath(QStringLiteral("data")));
        m_environment.insert(QStringLiteral("TALLIX_SYSTEM_DIR"),
                             m_dir.filePath(QStringLiteral("system")));
        m_environment.insert(QStringLiteral("XDG_CONFIG_HOME"),
                             m_dir.filePath(QStringLiteral("config")));
        m_environment.insert(QStringLiteral("XDG_RUNTIME_DIR"),
                             m_dir.filePath(QStringLiteral("run")));
    }

    // The milliseconds from starting the process to the first frame of the
    // window the mode names; negative when the child did not report.
    double start(const char* mode) const
    {
        QProcessEnvironment environment = m_environment;
        environment.insert(QLatin1String(ChildVariable), QLatin1String(mode));
        QProcess process;
        process.setProcessEnvironment(environment);
        process.setStandardErrorFile(QProcess::nullDevice());
        process.setProgram(QCoreApplication::applicationFilePath());
        const qint64 started = monotonicNanoseconds();
        process.start();
        if (!process.waitForFinished(60000)) {
            process.kill();
            process.waitForFinished();
            return -1.0;
        }
        bool ok = false;
        const qint64 painted = process.readAllStandardOutput().trimmed().toLongLong(&ok);
        return ok ? double(painted - started) / 1e6 : -1.0;
    }

private:
    QTemporaryDir m_dir;
    QProcessEnvironment m_environment;
};

// Runs the bare and the program's start in turns, once per iteration each,
// with the program's time as the iteration's; reports both medians and the
// ratio of the medians. firstStart: every start of the program gets empty
// folders; otherwise they are kept from one start to the next.
void RunPairs(benchmark::State& state, const char* bare, const char* program, bool firstStart)
{
    auto kept = std::make_unique<StartFolders>();
    // Unmeasured: the libraries into the page cache, the kept folders
    // filled by a first start.
    kept->start(bare);
    kept->start(program);
    std::vector<double> bareTimes;
    std::vector<double> programTimes;
    for (auto _ : state) {
        const double bareTime = kept->start(bare);
        std::unique_ptr<StartFolders> fresh;
        if (firstStart)
            fresh = std::make_unique<StartFolders>();
        const double programTime = (firstStart ? *fresh : *kept).start(program);
        if (bareTime < 0 || programTime < 0) {
            state.SkipWithError("a started program did not show its window");
            return;
        }
        state.SetIterationTime(programTime / 1000.0);
        bareTimes.push_back(bareTime);
        programTimes.push_back(programTime);
        state.PauseTiming();
        fresh.reset();
        state.ResumeTiming();
    }
    const double bareMedian = Median(bareTimes);
    const double programMedian = Median(programTimes);
    state.counters["bare_ms"] = bareMedian;
    state.counters["tallix_ms"] = programMedian;
    state.counters["ratio"] = bareMedian > 0 ? programMedian / bareMedian : 0.0;
}

void BM_MainWindowDataRootKept(benchmark::State& state)
{
    RunPairs(state, "bare-window", "main-window", false);
}
BENCHMARK(BM_MainWindowDataRootKept)
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

void BM_MainWindowFirstStart(benchmark::State& state)
{
    RunPairs(state, "bare-window", "main-window", true);
}
BENCHMARK(BM_MainWindowFirstStart)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

void BM_FurnishedWindowForReference(benchmark::State& state)
{
    RunPairs(state, "bare-window", "furnished-window", false);
}
BENCHMARK(BM_FurnishedWindowForReference)
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

void BM_SplashWindow(benchmark::State& state)
{
    RunPairs(state, "bare-label", "splash", false);
}
BENCHMARK(BM_SplashWindow)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    const QByteArray child = qgetenv(ChildVariable);
    if (!child.isEmpty())
        return runChild(child, argc, argv);
    return RunBenchmarks<QCoreApplication>(argc, argv);
}
