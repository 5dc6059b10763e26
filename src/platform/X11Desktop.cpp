#include "platform/X11Desktop.h"

#ifdef TALLIX_HAVE_X11

#include <QByteArray>

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <mutex>
#include <vector>

namespace {

// An error of a request (a window that went away between two requests) is
// not the program's end: it is ignored, and the answer taken as empty.
int ignoreError(Display*, XErrorEvent*)
{
    return 0;
}

// The connection to the X server $DISPLAY names, opened on first use and
// again when $DISPLAY changes; null when none can be reached. The start-up
// opens it on a thread of its own, so every use holds the lock.
struct Connection
{
    std::mutex lock;
    Display* display = nullptr;
    QByteArray openedFor;
    bool tried = false;
    // The modifier Num Lock sets on this server (looking it up reads the
    // whole keyboard map, so it is done once per connection).
    unsigned int numLockMask = 0;
};

// One for the process, made before the program starts, so that it outlives
// the start-up's thread that opens it.
Connection g_connection;

Connection& connection()
{
    return g_connection;
}

// The open connection; the caller holds the lock.
Display* display(Connection& server)
{
    const QByteArray name = qgetenv("DISPLAY");
    // A server that could not be reached is not tried again every second.
    if (server.tried && name == server.openedFor)
        return server.display;
    server.tried = true;
    if (server.display) {
        XCloseDisplay(server.display);
        server.display = nullptr;
    }
    server.openedFor = name;
    server.numLockMask = 0;
    if (name.isEmpty())
        return nullptr;
    Display* dpy = XOpenDisplay(name.constData());
    if (!dpy)
        return nullptr;
    XSetErrorHandler(ignoreError);
    int opcode = 0, event = 0, error = 0, major = XkbMajorVersion, minor = XkbMinorVersion;
    if (!XkbQueryExtension(dpy, &opcode, &event, &error, &major, &minor)) {
        XCloseDisplay(dpy);
        return nullptr;
    }
    server.display = dpy;
    server.numLockMask = XkbKeysymToModifiers(dpy, XK_Num_Lock);
    return dpy;
}

// A window property of 32-bit items (windows, cardinals); empty when missing.
std::vector<unsigned long> windowList(Display* dpy, Window window, Atom property)
{
    std::vector<unsigned long> items;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(dpy, window, property, 0, 65536, False, XA_WINDOW, &type, &format,
                           &count, &after, &data) == Success &&
        data) {
        if (format == 32) {
            const auto* values = reinterpret_cast<const unsigned long*>(data);
            items.assign(values, values + count);
        }
        XFree(data);
    }
    return items;
}

// A window's title: _NET_WM_NAME (UTF-8), else WM_NAME.
QString windowTitle(Display* dpy, Window window)
{
    const Atom netName = XInternAtom(dpy, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(dpy, "UTF8_STRING", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    QString title;
    if (XGetWindowProperty(dpy, window, netName, 0, 1024, False, utf8, &type, &format, &count,
                           &after, &data) == Success &&
        data) {
        if (type == utf8 && format == 8)
            title = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(count));
        XFree(data);
        if (!title.isEmpty())
            return title;
    }
    char* name = nullptr;
    if (XFetchName(dpy, window, &name) && name) {
        title = QString::fromLocal8Bit(name);
        XFree(name);
    }
    return title;
}

} // namespace

void PrepareLockKeys()
{
    Connection& server = connection();
    const std::lock_guard<std::mutex> hold(server.lock);
    display(server);
}

std::optional<LockKeys> ReadLockKeys()
{
    Connection& server = connection();
    const std::lock_guard<std::mutex> hold(server.lock);
    Display* dpy = display(server);
    if (!dpy)
        return std::nullopt;
    XkbStateRec state{};
    if (XkbGetState(dpy, XkbUseCoreKbd, &state) != Success)
        return std::nullopt;
    const unsigned int numMask = server.numLockMask;
    LockKeys keys;
    keys.capsLock = (state.locked_mods & LockMask) != 0;
    keys.numLock = numMask != 0 && (state.locked_mods & numMask) != 0;
    return keys;
}

bool ActivateWindowTitled(const QString& title)
{
    Connection& server = connection();
    const std::lock_guard<std::mutex> hold(server.lock);
    Display* dpy = display(server);
    if (!dpy || title.isEmpty())
        return false;
    const Window root = DefaultRootWindow(dpy);
    const Atom clientList = XInternAtom(dpy, "_NET_CLIENT_LIST", False);
    Window found = None;
    Window begins = None;
    for (const unsigned long window : windowList(dpy, root, clientList)) {
        const QString name = windowTitle(dpy, Window(window));
        if (name == title) {
            found = Window(window);
            break;
        }
        if (begins == None && name.startsWith(title))
            begins = Window(window);
    }
    if (found == None)
        found = begins;
    if (found == None)
        return false;
    // The activation request of the window manager's protocol: source 2, a
    // pager or task list acting for the user.
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.serial = 0;
    event.xclient.send_event = True;
    event.xclient.display = dpy;
    event.xclient.window = found;
    event.xclient.message_type = XInternAtom(dpy, "_NET_ACTIVE_WINDOW", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = 2;
    event.xclient.data.l[1] = CurrentTime;
    event.xclient.data.l[2] = 0;
    XSendEvent(dpy, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XFlush(dpy);
    return true;
}

#else

void PrepareLockKeys() {}

std::optional<LockKeys> ReadLockKeys()
{
    return std::nullopt;
}

bool ActivateWindowTitled(const QString&)
{
    return false;
}

#endif
