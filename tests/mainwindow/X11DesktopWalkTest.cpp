// The main window on an X11 desktop: the Caps Lock and Num Lock panels follow
// the keyboard, and a maker's program that runs already is brought to the
// front instead of being started again. The desktop is an X server of the
// test's own (Xvfb); without one these walks are skipped. Without any X
// server the lock panels stay as they are.

#include "MainWindowSession.h"
#include "TestXServer.h"

#include "platform/StartupPreparation.h"
#include "platform/X11Desktop.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QThread>

#include <thread>
#include <vector>

#ifdef TALLIX_HAVE_X11
#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>
#endif

namespace {

// The panels as the user sees them: lit when the key is on.
std::pair<bool, bool> lockPanels(const frmMDI& window)
{
    const auto* caps = window.findChild<QLabel*>(QStringLiteral("StatusBarCaps"));
    const auto* num = window.findChild<QLabel*>(QStringLiteral("StatusBarNum"));
    EXPECT_TRUE(caps && num);
    return {caps && caps->isEnabled(), num && num->isEnabled()};
}

// Runs with $DISPLAY set as given, restored at the end.
class ScopedDisplay
{
public:
    explicit ScopedDisplay(const QByteArray& name) : m_saved(qgetenv("DISPLAY"))
    {
        if (name.isEmpty())
            qunsetenv("DISPLAY");
        else
            qputenv("DISPLAY", name);
    }
    ~ScopedDisplay()
    {
        if (m_saved.isEmpty())
            qunsetenv("DISPLAY");
        else
            qputenv("DISPLAY", m_saved);
    }
    ScopedDisplay(const ScopedDisplay&) = delete;
    ScopedDisplay& operator=(const ScopedDisplay&) = delete;

private:
    QByteArray m_saved;
};

} // namespace

TEST_F(MainWindowWalk, WithoutALockStateTheLockPanelsStayAsTheyAre)
{
    const ScopedDisplay none(QByteArray());
    CloseWithoutSaving(mdi);
    mdi = std::make_unique<frmMDI>();
    mdi->show();
    QTest::qWait(1200); // a tick of the status bar's clock
    EXPECT_EQ(lockPanels(*mdi), std::make_pair(true, true));
    EXPECT_EQ(mdi->findChild<QLabel*>(QStringLiteral("StatusBarCaps"))->text(), "CAPS");
    EXPECT_EQ(mdi->findChild<QLabel*>(QStringLiteral("StatusBarNum"))->text(), "NUM");
}

#ifdef TALLIX_HAVE_X11

namespace {

// At its end, with $DISPLAY back as it was, the program lets go of its
// connection to the test's server while that server still runs.
struct ProgramLetsGoOfTheServer
{
    ~ProgramLetsGoOfTheServer() { ReadLockKeys(); }
};

void setLocks(Display* dpy, bool caps, bool num)
{
    const unsigned int numMask = XkbKeysymToModifiers(dpy, XK_Num_Lock);
    XkbLockModifiers(dpy, XkbUseCoreKbd, LockMask | numMask,
                     (caps ? LockMask : 0U) | (num ? numMask : 0U));
    XSync(dpy, False);
}

void setClientList(Display* dpy, const std::vector<Window>& windows)
{
    XChangeProperty(dpy, DefaultRootWindow(dpy), XInternAtom(dpy, "_NET_CLIENT_LIST", False),
                    XA_WINDOW, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(windows.data()), int(windows.size()));
    XSync(dpy, False);
}

// The window of the first activation request the root window received
// within the time; None when there was none.
Window activationRequest(Display* dpy, int milliseconds)
{
    const Atom active = XInternAtom(dpy, "_NET_ACTIVE_WINDOW", False);
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < milliseconds) {
        while (XPending(dpy)) {
            XEvent event;
            XNextEvent(dpy, &event);
            if (event.type == ClientMessage && event.xclient.message_type == active)
                return event.xclient.window;
        }
        QThread::msleep(20);
    }
    return None;
}

} // namespace

TEST_F(MainWindowWalk, TheLockPanelsFollowTheKeyboardOfTheXServer)
{
    TestXServer server;
    if (!server.display())
        GTEST_SKIP() << "no X server (Xvfb) can be started here";
    const ProgramLetsGoOfTheServer letGo;
    const ScopedDisplay shown(server.name());
    for (const auto& [caps, num] : {std::pair{true, false}, std::pair{false, true},
                                    std::pair{true, true}, std::pair{false, false}}) {
        SCOPED_TRACE(testing::Message() << "caps " << caps << " num " << num);
        setLocks(server.display(), caps, num);
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                return lockPanels(*mdi) == std::pair{caps, num};
            },
            3000));
    }
}

TEST_F(MainWindowWalk, TheLockKeysAreReadWhileTheStartUpOpensTheirConnectionElsewhere)
{
    TestXServer server;
    if (!server.display())
        GTEST_SKIP() << "no X server (Xvfb) can be started here";
    const ProgramLetsGoOfTheServer letGo;
    const ScopedDisplay shown(server.name());
    setLocks(server.display(), true, false);
    // The start-up's preparation and other threads open the connection while
    // the keys are read here; the reading waits for it and gets the server's
    // state.
    BeginStartupPreparation();
    std::vector<std::thread> others;
    for (int i = 0; i < 4; ++i)
        others.emplace_back(PrepareLockKeys);
    const std::optional<LockKeys> keys = ReadLockKeys();
    for (std::thread& other : others)
        other.join();
    FinishStartupPreparation();
    ASSERT_TRUE(keys.has_value());
    EXPECT_TRUE(keys->capsLock);
    EXPECT_FALSE(keys->numLock);
    setLocks(server.display(), false, true);
    EXPECT_EQ(ReadLockKeys().value_or(LockKeys{}).numLock, true);
}

TEST_F(MainWindowWalk, ARunningMakersProgramIsBroughtToTheFrontInsteadOfStartedAgain)
{
    TestXServer server;
    if (!server.display())
        GTEST_SKIP() << "no X server (Xvfb) can be started here";
    const ProgramLetsGoOfTheServer letGo;
    const ScopedDisplay shown(server.name());
    Display* dpy = server.display();
    // The test stands in for the window manager: it lists the windows and
    // receives the activation requests.
    XSelectInput(dpy, DefaultRootWindow(dpy), SubstructureRedirectMask | SubstructureNotifyMask);
    const Window other = XCreateSimpleWindow(dpy, DefaultRootWindow(dpy), 0, 0, 50, 50, 0, 0, 0);
    XStoreName(dpy, other, "Notes");
    const Window running = XCreateSimpleWindow(dpy, DefaultRootWindow(dpy), 0, 0, 80, 60, 0, 0, 0);
    XStoreName(dpy, running, "OMBERLY - HOUSE1.OMB");
    setClientList(dpy, {other, running});

    {
        // No copy is started: the program is not even installed here.
        MessageScript script;
        mdi->ActiveBar_Click("ToolOmberly");
        settle();
        EXPECT_TRUE(script.shown().empty()) << script.messages().join('|').toStdString();
        EXPECT_EQ(activationRequest(dpy, 2000), running);
    }

    // Once it is gone, the launcher goes on to start it, which here shows
    // that it is not installed.
    setClientList(dpy, {other});
    MessageScript script;
    mdi->ActiveBar_Click("ToolOmberly");
    settle();
    EXPECT_EQ(script.messages().size(), 1);
    EXPECT_EQ(activationRequest(dpy, 300), Window(None));
}

#endif
