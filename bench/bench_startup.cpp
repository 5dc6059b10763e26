// Start-up as the user meets it, each start a new process: the program's
// main window shown and painted (bench_startup_program beside this one, the
// program's start-up linked as the program is), against yardsticks started
// the same way in the same run: separate minimal programs linked only with Qt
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
// the program's median to the yardsticks', by time to the first frame and by
// processor time used until then. Targets: the main window within
// 1.1 times the furnished window of its size with the data root kept (as a
// user's run left it), within 1.5 times on a first start (an empty data
// root; the window fills the screen, so the yardstick is the furnished window
// maximised).

#include "mainwindow/CommandTable.h"
#include "mainwindow/Startup.h"
#include "settings/Globals.h"
#include "ui/FormBase.h"

#include "startup/StartupChild.h"
#include "support/BenchMain.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#ifdef TALLIX_BENCH_X
#include <poll.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <memory>
#include <vector>

namespace {

// --------------------------------------------------------------- the parent

// ------------------------------------------------------ the X server's view

#ifdef TALLIX_BENCH_X
// Watches an X server (by hand: Xvfb, $DISPLAY) for the started programs'
// windows: each top-level window gets a damage record when it is created;
// the moment its map event and then its first damage event (the first
// drawing on the server after it was mapped) reach this process is kept by
// window. A start is then timed to the server's own first frame of the
// window, not to a paint inside the started process.
class XFrames
{
public:
    // nullptr when there is no X server to reach or it lacks DAMAGE.
    static std::unique_ptr<XFrames> connect()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            return nullptr;
        xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(connection)) {
            xcb_disconnect(connection);
            return nullptr;
        }
        const xcb_query_extension_reply_t* damage = xcb_get_extension_data(connection, &xcb_damage_id);
        if (!damage || !damage->present) {
            xcb_disconnect(connection);
            return nullptr;
        }
        free(xcb_damage_query_version_reply(
            connection, xcb_damage_query_version(connection, 1, 1), nullptr));
        auto frames = std::unique_ptr<XFrames>(new XFrames(connection, damage->first_event));
        xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection, screen->root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(connection);
        return frames;
    }

    ~XFrames() { xcb_disconnect(m_connection); }

    // Waits at most a millisecond for the server's events and takes them in.
    void poll()
    {
        pollfd descriptor{xcb_get_file_descriptor(m_connection), POLLIN, 0};
        ::poll(&descriptor, 1, 1);
        while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
            const qint64 now = monotonicNanoseconds();
            const int type = event->response_type & 0x7f;
            if (type == XCB_CREATE_NOTIFY) {
                const auto* created = reinterpret_cast<xcb_create_notify_event_t*>(event);
                const xcb_damage_damage_t damage = xcb_generate_id(m_connection);
                xcb_damage_create(m_connection, damage, created->window,
                                  XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
                xcb_flush(m_connection);
            } else if (type == XCB_MAP_NOTIFY) {
                const auto* mapped = reinterpret_cast<xcb_map_notify_event_t*>(event);
                m_mapped.try_emplace(mapped->window, now);
            } else if (type == m_damageEvent + XCB_DAMAGE_NOTIFY) {
                const auto* damaged = reinterpret_cast<xcb_damage_notify_event_t*>(event);
                if (m_mapped.count(damaged->drawable))
                    m_drawn.try_emplace(damaged->drawable, now);
            }
            free(event);
        }
    }

    std::optional<qint64> firstFrame(quint64 window) const
    {
        const auto found = m_drawn.find(xcb_window_t(window));
        return found == m_drawn.end() ? std::nullopt : std::optional<qint64>(found->second);
    }

    void forget()
    {
        m_mapped.clear();
        m_drawn.clear();
    }

private:
    XFrames(xcb_connection_t* connection, uint8_t damageEvent)
        : m_connection(connection), m_damageEvent(damageEvent)
    {
    }

    xcb_connection_t* m_connection;
    uint8_t m_damageEvent;
    std::map<xcb_window_t, qint64> m_mapped;
    std::map<xcb_window_t, qint64> m_drawn;
};
#else
class XFrames
{
public:
    static std::unique_ptr<XFrames> connect() { return nullptr; }
    void poll() {}
    std::optional<qint64> firstFrame(quint64) const { return std::nullopt; }
    void forget() {}
};
#endif

// The X server the starts are shown on; nullptr: they draw off screen.
XFrames* xFrames()
{
    static const std::unique_ptr<XFrames> frames = XFrames::connect();
    return frames.get();
}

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
        if (xFrames()) {
            m_environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
            m_environment.insert(QStringLiteral("TALLIX_BENCH_KEEP_WINDOW"), QStringLiteral("1"));
        } else {
            m_environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        }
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

    // One start: the milliseconds from starting the process to the first
    // frame of the window the mode names, and the processor time the process
    // had used by then (less disturbed by other work on the machine);
    // negative when the child did not report.
    struct Times
    {
        double frame = -1.0;
        double processor = -1.0;
    };

    // Runs the program in a mode that ends by itself ("end-normal",
    // "end-full-screen": a run the user ends by closing the main window) and
    // waits for its end. False when it did not end well.
    bool run(const char* mode) const
    {
        QProcessEnvironment environment = m_environment;
        environment.insert(QLatin1String(ChildVariable), QLatin1String(mode));
        QProcess process;
        process.setProgram(programPath());
        process.setProcessEnvironment(environment);
        process.setStandardOutputFile(QProcess::nullDevice());
        process.setStandardErrorFile(QProcess::nullDevice());
        process.start();
        if (!process.waitForFinished(60000)) {
            process.kill();
            process.waitForFinished();
            return false;
        }
        return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    }

    // A mode of the program runs the program side as the child; any other
    // mode is a yardstick's.
    Times start(const char* mode) const
    {
        QProcessEnvironment environment = m_environment;
        QProcess process;
        if (isProgramMode(mode)) {
            environment.insert(QLatin1String(ChildVariable), QLatin1String(mode));
            process.setProgram(programPath());
        } else {
            process.setProgram(QCoreApplication::applicationDirPath() +
                               QStringLiteral("/bench_startup_yardstick"));
            process.setArguments({QLatin1String(mode)});
        }
        process.setProcessEnvironment(environment);
        process.setStandardErrorFile(QProcess::nullDevice());
        XFrames* server = xFrames();
        if (server) {
            server->poll();
            server->forget();
        }
        const qint64 started = monotonicNanoseconds();
        process.start();
        if (!server)
            return timeOffscreen(process, started);

        // The child names its window once it has painted; the frame counts
        // when the server has drawn it.
        QByteArray output;
        std::optional<quint64> window;
        double processor = -1.0;
        const qint64 deadline = started + qint64(60) * 1000000000;
        Times result;
        while (monotonicNanoseconds() < deadline && process.state() != QProcess::NotRunning) {
            server->poll();
            if (!window && process.waitForReadyRead(0)) {
                output += process.readAllStandardOutput();
                const QList<QByteArray> fields = output.trimmed().split(' ');
                bool ok = false;
                if (output.endsWith('\n') && fields.size() == 3) {
                    window = fields.at(1).toULongLong(&ok);
                    processor = double(fields.at(2).toLongLong()) / 1e6;
                }
                if (!ok)
                    window.reset();
            }
            if (window) {
                if (const std::optional<qint64> drawn = server->firstFrame(*window)) {
                    result = {double(*drawn - started) / 1e6, processor};
                    break;
                }
            }
        }
        process.kill();
        process.waitForFinished();
        return result;
    }

    static Times timeOffscreen(QProcess& process, qint64 started)
    {
        if (!process.waitForFinished(60000)) {
            process.kill();
            process.waitForFinished();
            return {};
        }
        const QList<QByteArray> fields = process.readAllStandardOutput().trimmed().split(' ');
        bool ok = false;
        const qint64 painted = fields.value(0).toLongLong(&ok);
        if (!ok || fields.size() != 3)
            return {};
        return {double(painted - started) / 1e6, double(fields.at(2).toLongLong()) / 1e6};
    }

    // The program side; by hand, another build of it may stand in, for
    // figures before and after a change.
    static QString programPath()
    {
        const QString program = qEnvironmentVariable("TALLIX_BENCH_STARTUP_PROGRAM");
        return program.isEmpty()
                   ? QCoreApplication::applicationDirPath() + QStringLiteral("/bench_startup_program")
                   : program;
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
// start to the next, and endedAs (when given) names how the run before the
// first measured one ended: the data root then holds what that end wrote, the
// main window's placement among it, as a user's data root does.
void RunRounds(benchmark::State& state, std::vector<const char*> yardsticks, const char* program,
               bool firstStart, const char* endedAs = nullptr)
{
    auto kept = std::make_unique<StartFolders>();
    // Unmeasured: the libraries into the page cache, the kept folders
    // filled by a first start.
    for (const char* yardstick : yardsticks)
        kept->start(yardstick);
    kept->start(program);
    if (endedAs && !kept->run(endedAs)) {
        state.SkipWithError("the program's run did not end well");
        return;
    }
    std::vector<std::vector<double>> yardstickTimes(yardsticks.size());
    std::vector<std::vector<double>> yardstickProcessor(yardsticks.size());
    std::vector<double> programTimes;
    std::vector<double> programProcessor;
    for (auto _ : state) {
        for (std::size_t i = 0; i < yardsticks.size(); ++i) {
            const StartFolders::Times times = kept->start(yardsticks[i]);
            if (times.frame < 0) {
                state.SkipWithError("a yardstick did not show its window");
                return;
            }
            yardstickTimes[i].push_back(times.frame);
            yardstickProcessor[i].push_back(times.processor);
        }
        std::unique_ptr<StartFolders> fresh;
        if (firstStart)
            fresh = std::make_unique<StartFolders>();
        const StartFolders::Times times = (firstStart ? *fresh : *kept).start(program);
        if (times.frame < 0) {
            state.SkipWithError("the program did not show its window");
            return;
        }
        state.SetIterationTime(times.frame / 1000.0);
        programTimes.push_back(times.frame);
        programProcessor.push_back(times.processor);
        state.PauseTiming();
        fresh.reset();
        state.ResumeTiming();
    }
    const double programMedian = Median(programTimes);
    const double programProcessorMedian = Median(programProcessor);
    state.counters["tallix_ms"] = programMedian;
    state.counters["tallix_cpu_ms"] = programProcessorMedian;
    for (std::size_t i = 0; i < yardsticks.size(); ++i) {
        const double median = Median(yardstickTimes[i]);
        const double processor = Median(yardstickProcessor[i]);
        const std::string name = yardsticks[i];
        state.counters[name + "_ms"] = median;
        state.counters["ratio_" + name] = median > 0 ? programMedian / median : 0.0;
        state.counters["cpu_ratio_" + name] =
            processor > 0 ? programProcessorMedian / processor : 0.0;
    }
}

const std::vector<const char*> MainWindowYardsticks = {"bare", "furnished",
                                                       "furnished-maximised"};

// The data root of a user whose last run ended with the main window a normal
// window of 1024 by 700 pixels: set against the furnished window of that
// size.
void BM_MainWindowDataRootKept(benchmark::State& state)
{
    RunRounds(state, MainWindowYardsticks, "main-window", false, "end-normal");
}
BENCHMARK(BM_MainWindowDataRootKept)
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

// The data root of a user whose last run ended with the main window filling
// the screen: set against the furnished window maximised.
void BM_MainWindowDataRootKeptFullScreen(benchmark::State& state)
{
    RunRounds(state, MainWindowYardsticks, "main-window", false, "end-full-screen");
}
BENCHMARK(BM_MainWindowDataRootKeptFullScreen)
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

// A first start fills the screen: set it against the furnished window
// maximised.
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
    return RunBenchmarks<QCoreApplication>(argc, argv);
}
