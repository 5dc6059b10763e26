#pragma once

// How the start-up benchmark's started programs (the program side and the
// yardstick) mark their frames for it: once a frame's drawing has been sent
// to the X server, a property is set on the window through the same
// connection, so the server handles it after the drawing and the benchmark,
// watching the window's properties, learns of it when the frame is on the
// screen. The frame is also told on standard output with the window's X id
// and the processor time the process has used so far.

#include <QApplication>
#include <QGuiApplication>
#include <QSet>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdio>
#include <ctime>

// The main window's (or the splash window's) first paint.
inline constexpr const char* FirstPaintMark = "_TALLIX_BENCH_FIRST_PAINT";
// The start-up's frame: the main window and the windows that open with it
// drawn.
inline constexpr const char* FrameMark = "_TALLIX_BENCH_FRAME";

inline void LogStep(const char* what);

inline void MarkFrame(QWidget* window, const char* mark)
{
    timespec cpu{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 && x11->connection()) {
        xcb_connection_t* connection = x11->connection();
        xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 0, uint16_t(qstrlen(mark)), mark), nullptr);
        if (atom) {
            const uint32_t value = 1;
            xcb_change_property(connection, XCB_PROP_MODE_REPLACE, xcb_window_t(window->winId()),
                                atom->atom, XCB_ATOM_CARDINAL, 32, 1, &value);
            xcb_flush(connection);
            free(atom);
        }
    }
    LogStep(mark);
    std::printf("%s %llu %lld\n", mark, static_cast<unsigned long long>(window->winId()),
                static_cast<long long>(cpu.tv_sec) * 1000000000 + cpu.tv_nsec);
    std::fflush(stdout);
}

// By hand, with TALLIX_BENCH_STEPS set: the moments of a start's steps on
// standard error, "step <ms> <processor ms> <what>", the milliseconds from
// TALLIX_BENCH_STARTED (the starter's monotonic clock in nanoseconds when it
// started the process; the step's own clock otherwise), to see where a
// start's time goes.
// True once every shown top-level window is among `painted`: the frame the
// user sees is complete.
inline bool EveryShownWindowPainted(const QSet<QWidget*>& painted)
{
    for (QWidget* shown : QApplication::topLevelWidgets())
        if (shown->isVisible() && !painted.contains(shown))
            return false;
    return true;
}

inline void LogStep(const char* what)
{
    static const bool wanted = qEnvironmentVariableIsSet("TALLIX_BENCH_STEPS");
    if (!wanted)
        return;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    timespec cpu{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
    const long long nanoseconds = static_cast<long long>(now.tv_sec) * 1000000000 + now.tv_nsec;
    static const long long started = qEnvironmentVariableIsSet("TALLIX_BENCH_STARTED")
                                         ? qgetenv("TALLIX_BENCH_STARTED").toLongLong()
                                         : nanoseconds;
    std::fprintf(stderr, "step %.1f %.1f %s\n", double(nanoseconds - started) / 1e6,
                 double(static_cast<long long>(cpu.tv_sec) * 1000000000 + cpu.tv_nsec) / 1e6,
                 what);
}

// Logs the first show and the first paint of each window by its object name
// (or class).
class StepWatcher : public QObject
{
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if ((event->type() == QEvent::Show || event->type() == QEvent::Paint) &&
            watched->isWidgetType()) {
            QWidget* widget = static_cast<QWidget*>(watched);
            if (event->type() == QEvent::Show && !widget->isWindow() &&
                !widget->inherits("QMdiSubWindow"))
                return false;
            QWidget* window = event->type() == QEvent::Paint ? widget->window() : widget;
            const QByteArray name = (event->type() == QEvent::Show ? "show " : "paint ") +
                                    (window->objectName().isEmpty()
                                         ? QByteArray(window->metaObject()->className())
                                         : window->objectName().toUtf8());
            if (!m_seen.contains(name)) {
                m_seen.insert(name);
                LogStep(name.constData());
            }
        }
        return false;
    }

private:
    QSet<QByteArray> m_seen;
};
