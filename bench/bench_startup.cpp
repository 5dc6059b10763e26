// Start-up as the user meets it, each start a new process shown on an X
// server (by hand: Xvfb, $DISPLAY): the program's start-up
// (bench_startup_program beside this one, linked as the program is) against
// a like-for-like yardstick started the same way in the same run, a minimal
// program linked only with Qt that does the same Qt work without the
// program's own (bench_startup_yardstick beside this one: the splash-sized
// label window, then the main window furnished from the program's command
// table with MDI children of the kinds and sizes the program's start-up
// opens, the tip of the day and the explorer with its tree, each drawn, the
// hourglass up meanwhile; what to show it learns from the program side's
// first start in the run). The splash window is set against the label window
// alone.
//
// Each start is timed by the X server's own events, watched from this
// process: from starting the process to the server's map of the main window
// (its MapNotify), to its first paint and to the start-up's frame (the main
// window and the windows that open with it drawn, its children painted after
// the start-up ended). The started programs mark their paints by setting a
// property on their window through the connection their drawing went
// through, so the server's PropertyNotify follows the drawing. The
// processor time is the started process's own, all its threads, up to the
// frame's mark. The splash window's pause is left out: the started program
// is sent a key press as soon as its splash window has painted, which ends
// the pause, as the user's key does. On a first start the question for the
// user's own company is answered with Skip as soon as it has painted.
//
// Each benchmark runs its rounds interleaved (the yardstick, then the
// program, again and again) and reports the medians of each and the ratios
// of the program's median to the yardstick's. Targets: the start-up's frame
// within 1.1 times the yardstick with the data root kept (as a user's run
// left it), within 1.3 times on a first start (an empty data root; the
// window fills the screen). Without an X server every benchmark is skipped.

#include "startup/FrameMark.h"
#include "startup/StartupChild.h"
#include "support/BenchMain.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <poll.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <memory>
#include <vector>

namespace {

// --------------------------------------------------------------- the parent

// ------------------------------------------------------ the X server's view

// Watches the X server for the started programs' windows: each top-level
// window, when created, gets its property changes watched and a damage
// record. By window, the moments these reach this process are kept: its map,
// the first drawing after the map (the server's fill of its background, not
// the program's drawing), the last drawing, and the marks the started
// program sets once its drawing has been sent (FrameMark.h).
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
        frames->m_firstPaintAtom = frames->atom(FirstPaintMark);
        frames->m_frameAtom = frames->atom(FrameMark);
        xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection, screen->root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(connection);
        return frames;
    }

    ~XFrames() { xcb_disconnect(m_connection); }

    // What the server told of one window, in this process's clock.
    struct Window
    {
        std::optional<qint64> mapped;
        std::optional<qint64> firstDamage;
        std::optional<qint64> lastDamage;
        std::optional<qint64> firstPaint;
        std::optional<qint64> frame;
    };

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
                const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
                xcb_change_window_attributes(m_connection, created->window, XCB_CW_EVENT_MASK,
                                             &mask);
                const xcb_damage_damage_t damage = xcb_generate_id(m_connection);
                xcb_damage_create(m_connection, damage, created->window,
                                  XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
                xcb_flush(m_connection);
            } else if (type == XCB_MAP_NOTIFY) {
                const auto* mapped = reinterpret_cast<xcb_map_notify_event_t*>(event);
                Window& window = m_windows[mapped->window];
                if (!window.mapped)
                    window.mapped = now;
            } else if (type == XCB_PROPERTY_NOTIFY) {
                const auto* changed = reinterpret_cast<xcb_property_notify_event_t*>(event);
                Window& window = m_windows[changed->window];
                if (changed->atom == m_firstPaintAtom && !window.firstPaint)
                    window.firstPaint = now;
                else if (changed->atom == m_frameAtom && !window.frame)
                    window.frame = now;
            } else if (type == m_damageEvent + XCB_DAMAGE_NOTIFY) {
                const auto* damaged = reinterpret_cast<xcb_damage_notify_event_t*>(event);
                Window& window = m_windows[damaged->drawable];
                if (window.mapped) {
                    if (!window.firstDamage)
                        window.firstDamage = now;
                    if (!window.frame)
                        window.lastDamage = now;
                }
            }
            free(event);
        }
    }

    Window window(quint64 id) const
    {
        const auto found = m_windows.find(xcb_window_t(id));
        return found == m_windows.end() ? Window() : found->second;
    }

    void forget() { m_windows.clear(); }

private:
    XFrames(xcb_connection_t* connection, uint8_t damageEvent)
        : m_connection(connection), m_damageEvent(damageEvent)
    {
    }

    xcb_atom_t atom(const char* name)
    {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            m_connection, xcb_intern_atom(m_connection, 0, uint16_t(qstrlen(name)), name),
            nullptr);
        const xcb_atom_t atom = reply ? reply->atom : XCB_ATOM_NONE;
        free(reply);
        return atom;
    }

    xcb_connection_t* m_connection;
    uint8_t m_damageEvent;
    xcb_atom_t m_firstPaintAtom = XCB_ATOM_NONE;
    xcb_atom_t m_frameAtom = XCB_ATOM_NONE;
    std::map<xcb_window_t, Window> m_windows;
};

// The X server the starts are shown on; nullptr: there is none.
XFrames* xFrames()
{
    static const std::unique_ptr<XFrames> frames = XFrames::connect();
    return frames.get();
}

// The run's description of what the program showed, written by the program
// side and read by the yardstick.
QString shapeFile()
{
    static QTemporaryDir dir;
    return dir.filePath(QStringLiteral("shape.txt"));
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
        m_environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        m_environment.insert(QStringLiteral("TALLIX_HOME"), m_dir.filePath(QStringLiteral("data")));
        m_environment.insert(QStringLiteral("TALLIX_SYSTEM_DIR"),
                             m_dir.filePath(QStringLiteral("system")));
        m_environment.insert(QStringLiteral("XDG_CONFIG_HOME"),
                             m_dir.filePath(QStringLiteral("config")));
        m_environment.insert(QStringLiteral("XDG_RUNTIME_DIR"),
                             m_dir.filePath(QStringLiteral("run")));
        m_environment.insert(QStringLiteral("TALLIX_BENCH_SHAPE"), shapeFile());
    }

    // One start: the milliseconds from starting the process to the server's
    // map of the window the mode names, to its first paint and to the
    // start-up's frame, the milliseconds the server's first drawing after the
    // map came after the map (its background), and the processor time the
    // process had used by the frame (less disturbed by other work on the
    // machine); frame negative when the start did not show its frame.
    struct Times
    {
        double map = -1.0;
        double firstPaint = -1.0;
        double frame = -1.0;
        double backgroundAfterMap = -1.0;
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
    // mode is the yardstick's.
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
        server->poll();
        server->forget();
        const qint64 started = monotonicNanoseconds();
        process.start();

        // The child names its window and its processor time when it marks
        // the frame; the frame counts when the server has handled the mark.
        QByteArray output;
        std::optional<quint64> window;
        double processor = -1.0;
        const qint64 deadline = started + qint64(60) * 1000000000;
        Times result;
        const auto since = [started](const std::optional<qint64>& at) {
            return at ? double(*at - started) / 1e6 : -1.0;
        };
        while (monotonicNanoseconds() < deadline && process.state() != QProcess::NotRunning) {
            server->poll();
            if (!window && process.waitForReadyRead(0)) {
                output += process.readAllStandardOutput();
                for (const QByteArray& line : output.split('\n')) {
                    const QList<QByteArray> fields = line.trimmed().split(' ');
                    bool ok = false;
                    if (fields.size() == 3 && fields.at(0) == FrameMark) {
                        const quint64 id = fields.at(1).toULongLong(&ok);
                        if (ok) {
                            window = id;
                            processor = double(fields.at(2).toLongLong()) / 1e6;
                        }
                    }
                }
            }
            if (window) {
                const XFrames::Window seen = server->window(*window);
                if (seen.frame) {
                    result.map = since(seen.mapped);
                    result.firstPaint = since(seen.firstPaint);
                    result.frame = since(seen.frame);
                    if (seen.mapped && seen.firstDamage)
                        result.backgroundAfterMap = double(*seen.firstDamage - *seen.mapped) / 1e6;
                    result.processor = processor;
                    break;
                }
            }
        }
        process.kill();
        process.waitForFinished();
        return result;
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

// The medians of a side's starts.
void ReportSide(benchmark::State& state, const std::string& side,
                const std::vector<StartFolders::Times>& starts)
{
    std::vector<double> map, firstPaint, frame, background, processor;
    for (const StartFolders::Times& times : starts) {
        map.push_back(times.map);
        firstPaint.push_back(times.firstPaint);
        frame.push_back(times.frame);
        background.push_back(times.backgroundAfterMap);
        processor.push_back(times.processor);
    }
    state.counters[side + "_map_ms"] = Median(map);
    state.counters[side + "_first_paint_ms"] = Median(firstPaint);
    state.counters[side + "_frame_ms"] = Median(frame);
    state.counters[side + "_background_after_map_ms"] = Median(background);
    state.counters[side + "_cpu_ms"] = Median(processor);
}

double MedianOf(const std::vector<StartFolders::Times>& starts, double StartFolders::Times::*field)
{
    std::vector<double> values;
    for (const StartFolders::Times& times : starts)
        values.push_back(times.*field);
    return Median(values);
}

// Runs the yardstick's and the program's starts in turns, once per iteration
// each, with the program's time to its frame as the iteration's; reports
// every median and the ratios of the program's medians to the yardstick's.
// firstStart: every start of the program gets empty folders; otherwise they
// are kept from one start to the next, and endedAs (when given) names how the
// run before the first measured one ended: the data root then holds what that
// end wrote, the main window's placement among it, as a user's data root
// does.
void RunRounds(benchmark::State& state, const char* yardstick, const char* program,
               bool firstStart, const char* endedAs = nullptr)
{
    if (!xFrames()) {
        state.SkipWithError("no X server with DAMAGE on $DISPLAY (run under Xvfb)");
        return;
    }
    auto kept = std::make_unique<StartFolders>();
    // Unmeasured: the kept folders filled by a first start, the libraries
    // into the page cache, and the program's windows described for the
    // yardstick by a start like the measured ones.
    kept->start(program);
    if (endedAs && !kept->run(endedAs)) {
        state.SkipWithError("the program's run did not end well");
        return;
    }
    QFile::remove(shapeFile());
    if (firstStart)
        StartFolders().start(program);
    else
        kept->start(program);
    if (!QFile::exists(shapeFile())) {
        state.SkipWithError("the program did not describe its windows");
        return;
    }
    kept->start(yardstick);
    std::vector<StartFolders::Times> yardstickStarts;
    std::vector<StartFolders::Times> programStarts;
    for (auto _ : state) {
        const StartFolders::Times measuredYardstick = kept->start(yardstick);
        if (measuredYardstick.frame < 0) {
            state.SkipWithError("the yardstick did not show its frame");
            return;
        }
        yardstickStarts.push_back(measuredYardstick);
        std::unique_ptr<StartFolders> fresh;
        if (firstStart)
            fresh = std::make_unique<StartFolders>();
        const StartFolders::Times times = (firstStart ? *fresh : *kept).start(program);
        if (times.frame < 0) {
            state.SkipWithError("the program did not show its frame");
            return;
        }
        state.SetIterationTime(times.frame / 1000.0);
        programStarts.push_back(times);
        state.PauseTiming();
        fresh.reset();
        state.ResumeTiming();
    }
    ReportSide(state, "tallix", programStarts);
    ReportSide(state, "yardstick", yardstickStarts);
    const auto ratio = [&](double StartFolders::Times::*field) {
        const double yardstickMedian = MedianOf(yardstickStarts, field);
        return yardstickMedian > 0 ? MedianOf(programStarts, field) / yardstickMedian : 0.0;
    };
    state.counters["ratio_map"] = ratio(&StartFolders::Times::map);
    state.counters["ratio_first_paint"] = ratio(&StartFolders::Times::firstPaint);
    state.counters["ratio_frame"] = ratio(&StartFolders::Times::frame);
    state.counters["ratio_cpu"] = ratio(&StartFolders::Times::processor);
}

// The data root of a user whose last run ended with the main window a normal
// window of 1024 by 700 pixels.
void BM_MainWindowDataRootKept(benchmark::State& state)
{
    RunRounds(state, "startup", "main-window", false, "end-normal");
}
BENCHMARK(BM_MainWindowDataRootKept)
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

// The data root of a user whose last run ended with the main window filling
// the screen.
void BM_MainWindowDataRootKeptFullScreen(benchmark::State& state)
{
    RunRounds(state, "startup", "main-window", false, "end-full-screen");
}
BENCHMARK(BM_MainWindowDataRootKeptFullScreen)
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

// A first start: an empty data root, the window filling the screen.
void BM_MainWindowFirstStart(benchmark::State& state)
{
    RunRounds(state, "startup", "main-window", true);
}
BENCHMARK(BM_MainWindowFirstStart)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

void BM_SplashWindow(benchmark::State& state)
{
    RunRounds(state, "label", "splash", false);
}
BENCHMARK(BM_SplashWindow)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return RunBenchmarks<QCoreApplication>(argc, argv);
}
