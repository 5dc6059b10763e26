#pragma once

// How the start-up benchmark's started programs (the program side and the
// yardstick) mark their frames for it: once a frame's drawing has been sent
// to the X server, a property is set on the window through the same
// connection, so the server handles it after the drawing and the benchmark,
// watching the window's properties, learns of it when the frame is on the
// screen. The frame is also told on standard output with the window's X id
// and the processor time the process has used so far.

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdio>
#include <ctime>

// The main window's (or the splash window's) first paint.
inline constexpr const char* FirstPaintMark = "_TALLIX_BENCH_FIRST_PAINT";
// The start-up's frame: the main window and the windows that open with it
// drawn.
inline constexpr const char* FrameMark = "_TALLIX_BENCH_FRAME";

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
    std::printf("%s %llu %lld\n", mark, static_cast<unsigned long long>(window->winId()),
                static_cast<long long>(cpu.tv_sec) * 1000000000 + cpu.tv_nsec);
    std::fflush(stdout);
}
