// Start-up as the user meets it, each start a new process: the program's
// main window shown and painted (off screen), against yardsticks started the
// same way in the same run: separate minimal programs linked only with Qt
// (bench_startup_yardstick beside this one): a bare QMainWindow, and a
// QMainWindow furnished from the program's own command table (its menus and
// their items, its pop-up menus, its toolbar's buttons with blank icons, a
// status bar of five panels, an MDI area), shown normal and maximised. The
// splash window is set against a bare window showing a label. Each start is
// timed from starting the process to its window's first frame (its own
// paint and its children's). The splash window's pause is left out: the
// started program is sent a key press as soon as its splash window has
// painted, which ends the pause, as the user's key does. On a first start the
// question for the user's own company is answered with Skip as soon as it
// has painted.
//
// Each benchmark runs its rounds interleaved (the yardsticks, then the
// program, again and again) and reports the median of each and the ratios of
// the program's median to the yardsticks'. Targets: the main window within
// 1.1 times the furnished window with the data root kept, within 1.5 times
// on a first start (an empty data root).

#include "mainwindow/CommandTable.h"
#include "mainwindow/Startup.h"
#include "settings/Globals.h"
#include "startup/Main.h"
#include "startup/StartupLock.h"
#include "ui/FormBase.h"

#include "support/BenchMain.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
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

int runChild(const QByteArray& mode, int argc, char** argv)
{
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

// The furnished yardstick's layout, from the program's command table: the
// menu bar's menus with their items and sub-menus, the pop-up bands no menu
// reaches, and the toolbar's buttons.
QByteArray furnishedLayout()
{
    QByteArray layout;
    const auto line = [&layout](char kind, int depth, bool separator, const QString& caption) {
        layout += kind;
        layout += '\t' + QByteArray::number(depth) + '\t' + (separator ? "1" : "0") + '\t' +
                  caption.toUtf8() + '\n';
    };
    QStringList reached;
    std::function<void(const QString&, int)> addBand = [&](const QString& name, int depth) {
        const BandDefinition* band = CommandTable::band(name);
        if (!band)
            return;
        reached << name;
        for (const BandEntry& entry : band->entries) {
            const ToolDefinition* tool = CommandTable::find(entry.key);
            if (!tool)
                continue;
            if (!tool->subMenuBand.isEmpty()) {
                line('M', depth, entry.beginGroup, tool->caption);
                addBand(tool->subMenuBand, depth + 1);
            } else {
                line('I', depth, entry.beginGroup, tool->caption);
            }
        }
    };
    addBand(QStringLiteral("Main Menu"), 0);
    for (const BandDefinition& band : CommandTable::bands()) {
        if (band.kind == BandDefinition::Popup && !reached.contains(band.name)) {
            line('P', 0, false, band.name);
            addBand(band.name, 1);
        }
    }
    if (const BandDefinition* toolbar = CommandTable::band(QStringLiteral("Main Toolbar"))) {
        for (const BandEntry& entry : toolbar->entries) {
            const ToolDefinition* tool = CommandTable::find(entry.key);
            QString caption = CommandTable::toolbarCaption(entry.key);
            if (caption.isEmpty() && tool)
                caption = QString(tool->caption).remove(QLatin1Char('&'));
            line('T', 0, entry.beginGroup, caption);
        }
    }
    return layout;
}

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
        QFile layout(m_dir.filePath(QStringLiteral("layout.txt")));
        if (layout.open(QIODevice::WriteOnly))
            layout.write(furnishedLayout());
        m_environment.insert(QStringLiteral("TALLIX_YARDSTICK_LAYOUT"), layout.fileName());
    }

    // The milliseconds from starting the process to the first frame of the
    // window the mode names; negative when the child did not report. A mode
    // of the program runs this program as the child; any other mode is a
    // yardstick's.
    double start(const char* mode) const
    {
        QProcessEnvironment environment = m_environment;
        QProcess process;
        if (isProgramMode(mode)) {
            environment.insert(QLatin1String(ChildVariable), QLatin1String(mode));
            // By hand, another build of this benchmark may stand in as the
            // program, for figures before and after a change.
            const QString program = qEnvironmentVariable("TALLIX_BENCH_STARTUP_PROGRAM");
            process.setProgram(program.isEmpty() ? QCoreApplication::applicationFilePath()
                                                 : program);
        } else {
            process.setProgram(QCoreApplication::applicationDirPath() +
                               QStringLiteral("/bench_startup_yardstick"));
            process.setArguments({QLatin1String(mode)});
        }
        process.setProcessEnvironment(environment);
        process.setStandardErrorFile(QProcess::nullDevice());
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

    static bool isProgramMode(const char* mode)
    {
        return qstrcmp(mode, "main-window") == 0 || qstrcmp(mode, "splash") == 0;
    }

private:
    QTemporaryDir m_dir;
    QProcessEnvironment m_environment;
};

// Runs the yardsticks' and the program's starts in turns, once per iteration
// each, with the program's time as the iteration's; reports every median and
// the ratios of the program's median to each yardstick's. firstStart: every
// start of the program gets empty folders; otherwise they are kept from one
// start to the next.
void RunRounds(benchmark::State& state, std::vector<const char*> yardsticks, const char* program,
               bool firstStart)
{
    auto kept = std::make_unique<StartFolders>();
    // Unmeasured: the libraries into the page cache, the kept folders
    // filled by a first start.
    for (const char* yardstick : yardsticks)
        kept->start(yardstick);
    kept->start(program);
    std::vector<std::vector<double>> yardstickTimes(yardsticks.size());
    std::vector<double> programTimes;
    for (auto _ : state) {
        for (std::size_t i = 0; i < yardsticks.size(); ++i) {
            const double time = kept->start(yardsticks[i]);
            if (time < 0) {
                state.SkipWithError("a yardstick did not show its window");
                return;
            }
            yardstickTimes[i].push_back(time);
        }
        std::unique_ptr<StartFolders> fresh;
        if (firstStart)
            fresh = std::make_unique<StartFolders>();
        const double programTime = (firstStart ? *fresh : *kept).start(program);
        if (programTime < 0) {
            state.SkipWithError("the program did not show its window");
            return;
        }
        state.SetIterationTime(programTime / 1000.0);
        programTimes.push_back(programTime);
        state.PauseTiming();
        fresh.reset();
        state.ResumeTiming();
    }
    const double programMedian = Median(programTimes);
    state.counters["tallix_ms"] = programMedian;
    for (std::size_t i = 0; i < yardsticks.size(); ++i) {
        const double median = Median(yardstickTimes[i]);
        const std::string name = yardsticks[i];
        state.counters[name + "_ms"] = median;
        state.counters["ratio_" + name] = median > 0 ? programMedian / median : 0.0;
    }
}

const std::vector<const char*> MainWindowYardsticks = {"bare", "furnished",
                                                       "furnished-maximised"};

void BM_MainWindowDataRootKept(benchmark::State& state)
{
    RunRounds(state, MainWindowYardsticks, "main-window", false);
}
BENCHMARK(BM_MainWindowDataRootKept)
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

void BM_MainWindowFirstStart(benchmark::State& state)
{
    RunRounds(state, MainWindowYardsticks, "main-window", true);
}
BENCHMARK(BM_MainWindowFirstStart)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

void BM_SplashWindow(benchmark::State& state)
{
    RunRounds(state, {"label"}, "splash", false);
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
