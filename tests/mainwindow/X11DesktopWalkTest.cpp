// The main window on an X11 desktop: drawn on an X server, the Caps Lock and
// Num Lock panels follow that server's keyboard and a maker's program that
// runs already is brought to the front instead of being started again; a
// figure half typed as another application or a menu takes the keyboard goes
// on where it was once the keyboard is back; the pointer and the wheel on a
// scroll bar leave the keyboard in the box being typed, and a click on
// another job window brings it forward. An X
// server the program does not draw on is never asked: it can neither light
// the panels, nor end the program when it goes away, nor stall it when it
// never answers. The desktops are X servers of the test's own (Xvfb) and a
// socket that never answers; the walks that draw on one, or that could end
// or stall the program, run in a child process of the test binary. Without
// Xvfb they are skipped.

#include "ClickOnNoBox.h"
#include "HalfTypedFigures.h"
#include "MainWindowSession.h"
#include "TestXServer.h"

#include "platform/StartupPreparation.h"
#include "project/Project.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QPointer>
#include <QTemporaryFile>
#include <QTimer>
#include <QThread>
#include <QWindow>

#include <algorithm>
#include <vector>

#if defined(TALLIX_HAVE_X11) && defined(TALLIX_TEST_XLIB)
#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>
#ifdef TALLIX_TEST_XTEST
#include <X11/extensions/XTest.h>
#endif

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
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

// Counts the ticks of the status bar's clock from its making on; each tick
// is counted once the clock's own work for it is done.
class ClockTicks
{
public:
    explicit ClockTicks(const frmMDI& window)
        : m_clock(window.findChild<QTimer*>(QStringLiteral("StatusBarClock")))
    {
        EXPECT_NE(m_clock, nullptr);
        if (m_clock)
            QObject::connect(m_clock, &QTimer::timeout, &m_counter, [this] { ++m_ticks; });
    }

    // Waits for this many more ticks; false when they never come.
    [[nodiscard]] bool waitFor(int more)
    {
        const int until = m_ticks + more;
        return QTest::qWaitFor([&] { return m_ticks >= until; }, kPatienceMs);
    }

private:
    QPointer<QTimer> m_clock;
    QObject m_counter;
    int m_ticks = 0;
};

} // namespace

TEST_F(MainWindowWalk, WithoutALockStateTheLockPanelsStayAsTheyAre)
{
    const ScopedDisplay none{QByteArray()};
    CloseWithoutSaving(mdi);
    mdi = std::make_unique<frmMDI>();
    ClockTicks ticks(*mdi);
    mdi->show();
    ASSERT_TRUE(ticks.waitFor(1)) << "the status bar's clock never ticked";
    EXPECT_EQ(lockPanels(*mdi), std::make_pair(true, true));
    EXPECT_EQ(mdi->findChild<QLabel*>(QStringLiteral("StatusBarCaps"))->text(), "CAPS");
    EXPECT_EQ(mdi->findChild<QLabel*>(QStringLiteral("StatusBarNum"))->text(), "NUM");
}

#if defined(TALLIX_HAVE_X11) && defined(TALLIX_TEST_XLIB)

namespace {

// A display number that no X server here uses, from a start that differs
// between test processes.
int freeDisplayNumber()
{
    for (int n = 40 + int(QCoreApplication::applicationPid() % 50); n < 140; ++n)
        if (!QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)) &&
            !QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)))
            return n;
    return -1;
}

// A display whose socket takes every connection and never answers, as a
// stopped or wedged X server does: the kernel completes each connection,
// and nothing ever reads from it or writes back.
class SilentXServer
{
public:
    SilentXServer()
    {
        if (mkdir("/tmp/.X11-unix", 01777) == 0)
            chmod("/tmp/.X11-unix", 01777); // as an X server leaves it, whatever the umask
        const int n = freeDisplayNumber();
        if (n < 0)
            return;
        m_socketPath = QStringLiteral("/tmp/.X11-unix/X%1").arg(n).toLocal8Bit();
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        qstrncpy(address.sun_path, m_socketPath.constData(), sizeof address.sun_path);
        m_socket = socket(AF_UNIX, SOCK_STREAM, 0);
        if (m_socket < 0 || bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) ||
            listen(m_socket, 16)) {
            m_socketPath.clear();
            return;
        }
        m_name = ":" + QByteArray::number(n);
    }
    ~SilentXServer()
    {
        if (m_socket >= 0)
            close(m_socket);
        if (!m_socketPath.isEmpty())
            unlink(m_socketPath.constData());
    }
    SilentXServer(const SilentXServer&) = delete;
    SilentXServer& operator=(const SilentXServer&) = delete;

    // Empty when no socket could be made.
    QByteArray name() const { return m_name; }

private:
    int m_socket = -1;
    QByteArray m_socketPath;
    QByteArray m_name;
};

// Set in the child process a walk runs in.
constexpr char kWalkChild[] = "TALLIX_TEST_WALK_CHILD";

bool inWalkChild()
{
    return qEnvironmentVariableIsSet(kWalkChild);
}

// Runs the current test again in a child process of the test binary, with
// `environment` added to this process's own, and judges it: it must end by
// itself within the time and pass. The parent's side of the test ends there.
void runWalkInChild(const QProcessEnvironment& environment, int milliseconds = kPatienceMs)
{
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    QProcessEnvironment childEnvironment = QProcessEnvironment::systemEnvironment();
    childEnvironment.insert(environment);
    childEnvironment.insert(QString::fromLatin1(kWalkChild), QStringLiteral("1"));
    // The message bus library that Qt's X11 platform loads leaves an
    // allocation behind at exit; in a build with the sanitizers the child's
    // leak check passes over it, as it is not the program's.
    QTemporaryFile suppressions;
    ASSERT_TRUE(suppressions.open());
    suppressions.write("leak:libdbus-1.so\n");
    suppressions.flush();
    const QString leakOptions = childEnvironment.value(QStringLiteral("LSAN_OPTIONS"));
    childEnvironment.insert(QStringLiteral("LSAN_OPTIONS"),
                            (leakOptions.isEmpty() ? QString() : leakOptions + ':') +
                                QStringLiteral("suppressions=") + suppressions.fileName());
    QProcess child;
    child.setProcessEnvironment(childEnvironment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=%1.%2")
                     .arg(QString::fromLatin1(test->test_suite_name()),
                          QString::fromLatin1(test->name()))});
    ASSERT_TRUE(child.waitForStarted(10000));
    const bool ended = child.waitForFinished(milliseconds);
    if (!ended) {
        child.kill();
        child.waitForFinished(5000);
    }
    const QString output = QString::fromLocal8Bit(child.readAll());
    EXPECT_TRUE(ended) << "the program did not end within " << milliseconds / 1000 << " s\n"
                       << output.toStdString();
    if (ended) {
        EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << output.toStdString();
        EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
        EXPECT_TRUE(output.contains(QLatin1String("[  PASSED  ] 1 test"))) << output.toStdString();
    }
}

// Runs the current test's walk in a child that draws on an X server of the
// test's own.
void runWalkInChildDrawingOnAnXServer()
{
    TestXServer server(QStringLiteral("1280x1024x24"));
    if (!server.display())
        GTEST_SKIP() << "no X server (Xvfb) can be started here";
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(server.name()));
    environment.insert(QStringLiteral("TALLIX_TEST_PLATFORM"), QStringLiteral("xcb"));
    runWalkInChild(environment);
}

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
        QTest::qWait(20);
    }
    return None;
}

// In a child drawing on an X server: a connection of the test's own to it.
struct ChildsConnection
{
    Display* display = XOpenDisplay(nullptr);
    ChildsConnection() { EXPECT_NE(display, nullptr) << qgetenv("DISPLAY").constData(); }
    ~ChildsConnection()
    {
        if (display)
            XCloseDisplay(display);
    }
    ChildsConnection(const ChildsConnection&) = delete;
    ChildsConnection& operator=(const ChildsConnection&) = delete;
};

} // namespace

TEST_F(MainWindowWalk, TheLockPanelsFollowTheKeyboardOfTheXServerTheProgramDrawsOn)
{
    if (!inWalkChild())
        return runWalkInChildDrawingOnAnXServer();
    const ChildsConnection keyboard;
    ASSERT_NE(keyboard.display, nullptr);
    for (const auto& locks : {std::pair{true, false}, std::pair{false, true}, std::pair{true, true},
                              std::pair{false, false}}) {
        SCOPED_TRACE(testing::Message() << "caps " << locks.first << " num " << locks.second);
        setLocks(keyboard.display, locks.first, locks.second);
        EXPECT_TRUE(QTest::qWaitFor([&] { return lockPanels(*mdi) == locks; }, kPatienceMs));
    }
}

TEST_F(MainWindowWalk, ARunningMakersProgramIsBroughtToTheFrontInsteadOfStartedAgain)
{
    if (!inWalkChild())
        return runWalkInChildDrawingOnAnXServer();
    const ChildsConnection manager;
    Display* dpy = manager.display;
    ASSERT_NE(dpy, nullptr);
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
        EXPECT_EQ(activationRequest(dpy, kPatienceMs), running);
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

TEST_F(MainWindowWalk, AnXServerTheProgramDoesNotDrawOnNeitherLightsThePanelsNorEndsItWhenItGoes)
{
    if (!inWalkChild()) {
        if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty())
            GTEST_SKIP() << "no X server (Xvfb) can be started here";
        runWalkInChild(QProcessEnvironment());
        return;
    }
    // The program draws offscreen; $DISPLAY names a running server whose
    // lock keys are off.
    TestXServer server(QStringLiteral("1280x1024x24"));
    ASSERT_NE(server.display(), nullptr);
    setLocks(server.display(), false, false);
    const ScopedDisplay shown(server.name());
    BeginStartupPreparation();
    FinishStartupPreparation();
    MessageScript script;
    mdi->ActiveBar_Click("ToolNew");
    settle();
    mdi->ActiveBar_Click("ToolGPD");
    settle();
    TypeInto(loadedWindow("frmGPD"), "txtProjectTitle", "Harbor Street");
    ClockTicks ticks(*mdi);
    ASSERT_TRUE(ticks.waitFor(1)) << "the status bar's clock never ticked";
    EXPECT_EQ(lockPanels(*mdi), std::make_pair(true, true));

    // The server goes away; the clock ticks on and the edit is saved.
    server.stop();
    ASSERT_TRUE(ticks.waitFor(2)) << "the status bar's clock stopped with the server";
    EXPECT_EQ(lockPanels(*mdi), std::make_pair(true, true));
    SaveCloseAndReopen(*mdi, script, "Harbor");
    EXPECT_EQ(GPDProjectFormat.Title.trimmed(), "Harbor Street");
}

// Another application comes in front of the program and is closed, and a
// menu is opened and closed by a second click, while a figure is half typed:
// the X server takes the keyboard from the program and gives it back, the
// menu grabs it. Back in the box the rest of the figure goes on after the
// first part, and the job and the file hold the whole figure.
TEST_F(MainWindowWalk, AHalfTypedFigureIsWholeAfterAnotherApplicationAndAMenu)
{
    if (!inWalkChild())
        return runWalkInChildDrawingOnAnXServer();
    const ChildsConnection desktop;
    Display* dpy = desktop.display;
    ASSERT_NE(dpy, nullptr);
    int job = 0;
    for (const HalfTypedFigure& figure : HalfTypedFigures()) {
        SCOPED_TRACE(figure.name);
        restart();
        MessageScript script;
        FormBase* window =
            OpenForHalfTypedFigure(*mdi, figure, QStringLiteral("Desktop%1.tlw").arg(++job));
        ASSERT_NE(window, nullptr);
        QLineEdit* box = TypeFirstHalf(window, figure);
        ASSERT_NE(box, nullptr);
        const double before = figure.kept(gvProject);

        // Another application's window comes up with the keyboard, and is
        // closed; the keyboard goes back to the program's window.
        const Window other =
            XCreateSimpleWindow(dpy, DefaultRootWindow(dpy), 10, 10, 200, 100, 0, 0, 0);
        XStoreName(dpy, other, "Notes");
        XMapRaised(dpy, other);
        XSync(dpy, False);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                XSetInputFocus(dpy, other, RevertToParent, CurrentTime);
                XSync(dpy, False);
                return QApplication::activeWindow() == nullptr;
            },
            kPatienceMs))
            << "the other application never took the keyboard";
        XDestroyWindow(dpy, other);
        XSetInputFocus(dpy, Window(mdi->windowHandle()->winId()), RevertToParent, CurrentTime);
        XSync(dpy, False);
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return QApplication::activeWindow() == mdi.get(); }, kPatienceMs))
            << "the program never got the keyboard back";
        settle();
        EXPECT_EQ(QApplication::focusWidget(), box);
        EXPECT_FALSE(box->hasSelectedText()) << "after another application";
        EXPECT_EQ(box->cursorPosition(), int(qstrlen(figure.first)));

        // A menu opened and closed by a second click.
        ClickMenuTitle(*mdi, QStringLiteral("Help"));
        ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; },
                                    kPatienceMs));
        ClickMenuTitle(*mdi, QStringLiteral("Help"));
        ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; },
                                    kPatienceMs));
        settle();
        EXPECT_FALSE(box->hasSelectedText()) << "after the menu";
        EXPECT_EQ(figure.kept(gvProject), before) << "the way back took the box";
        TypeSecondHalfAndSave(*mdi, script, box, figure);
    }
}

TEST_F(MainWindowWalk, AnXServerThatNeverAnswersNeitherStallsTheProgramNorKeepsItFromEnding)
{
    if (!inWalkChild()) {
        const SilentXServer silent;
        ASSERT_FALSE(silent.name().isEmpty()) << "no socket for a display can be made here";
        QProcessEnvironment environment;
        environment.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(silent.name()));
        runWalkInChild(environment);
        return;
    }
    // The start-up's preparation is begun and waited for, the status bar's
    // clock ticks, a command runs, and the program ends.
    BeginStartupPreparation();
    FinishStartupPreparation();
    ClockTicks ticks(*mdi);
    ASSERT_TRUE(ticks.waitFor(1)) << "the status bar's clock never ticked";
    EXPECT_EQ(lockPanels(*mdi), std::make_pair(true, true));
    MessageScript script;
    mdi->ActiveBar_Click("ToolNew");
    settle();
    EXPECT_TRUE(gvProjectOpen);
}

#ifdef TALLIX_TEST_XTEST

namespace {

// Runs the current test's walk in a child that draws on an X server of the
// test's own, with a window manager (Openbox) framing its windows.
void runWalkInChildOnADesktop()
{
    const QString manager = QStandardPaths::findExecutable(QStringLiteral("openbox"));
    if (manager.isEmpty())
        GTEST_SKIP() << "no window manager (openbox) is installed here";
    TestXServer server(QStringLiteral("1280x1024x24"));
    if (!server.display())
        GTEST_SKIP() << "no X server (Xvfb) can be started here";
    QProcess windowManager;
    QProcessEnvironment managerEnvironment = QProcessEnvironment::systemEnvironment();
    managerEnvironment.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(server.name()));
    // Its own settings folder: the user's configuration plays no part.
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    managerEnvironment.insert(QStringLiteral("HOME"), home.path());
    managerEnvironment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path());
    windowManager.setProcessEnvironment(managerEnvironment);
    windowManager.setProcessChannelMode(QProcess::MergedChannels);
    windowManager.start(manager, {QStringLiteral("--sm-disable")});
    ASSERT_TRUE(windowManager.waitForStarted(10000));
    // The manager has taken the desktop once it names itself on the root.
    Display* dpy = server.display();
    const Atom check = XInternAtom(dpy, "_NET_SUPPORTING_WM_CHECK", False);
    const bool managing = QTest::qWaitFor(
        [&] {
            Atom type = None;
            int format = 0;
            unsigned long items = 0;
            unsigned long after = 0;
            unsigned char* data = nullptr;
            const bool named =
                XGetWindowProperty(dpy, DefaultRootWindow(dpy), check, 0, 1, False, XA_WINDOW,
                                   &type, &format, &items, &after, &data) == Success &&
                items == 1;
            if (data)
                XFree(data);
            return named;
        },
        kPatienceMs);
    ASSERT_TRUE(managing) << "the window manager never took the desktop\n"
                          << windowManager.readAll().toStdString();
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(server.name()));
    environment.insert(QStringLiteral("TALLIX_TEST_PLATFORM"), QStringLiteral("xcb"));
    runWalkInChild(environment);
    windowManager.terminate();
    if (!windowManager.waitForFinished(5000))
        windowManager.kill();
}

// The user's click at a point of the screen: the pointer moves there and
// the left button goes down and up, through the X server.
void clickOnScreen(Display* dpy, const QPoint& at)
{
    XTestFakeMotionEvent(dpy, -1, at.x(), at.y(), CurrentTime);
    XTestFakeButtonEvent(dpy, 1, True, CurrentTime);
    XTestFakeButtonEvent(dpy, 1, False, CurrentTime);
    XSync(dpy, False);
}

// The user's drag with the left button from one point of the screen to
// another.
void dragOnScreen(Display* dpy, const QPoint& from, const QPoint& to)
{
    XTestFakeMotionEvent(dpy, -1, from.x(), from.y(), CurrentTime);
    XTestFakeButtonEvent(dpy, 1, True, CurrentTime);
    const QPoint middle = (from + to) / 2;
    XTestFakeMotionEvent(dpy, -1, middle.x(), middle.y(), CurrentTime);
    XTestFakeMotionEvent(dpy, -1, to.x(), to.y(), CurrentTime);
    XTestFakeButtonEvent(dpy, 1, False, CurrentTime);
    XSync(dpy, False);
}

// The user's wheel turned a notch towards the user over a point of the
// screen: the X server's button 5.
void wheelOnScreen(Display* dpy, const QPoint& at)
{
    XTestFakeMotionEvent(dpy, -1, at.x(), at.y(), CurrentTime);
    XTestFakeButtonEvent(dpy, 5, True, CurrentTime);
    XTestFakeButtonEvent(dpy, 5, False, CurrentTime);
    XSync(dpy, False);
}

// Waits until the main window is framed by the window manager.
void waitUntilFramed(const frmMDI& mdi)
{
    ASSERT_TRUE(QTest::qWaitFor([&] { return mdi.frameGeometry() != mdi.geometry(); }, kPatienceMs))
        << "the main window was never framed";
}

} // namespace

// On a desktop with a window manager a click on a job window's own title
// bar, on a label, and on the main window's frame (the title bar the window
// manager draws) leaves the half-typed figure or text, its focus and caret
// where they were, and takes nothing; the rest typed goes on after it.
TEST_F(MainWindowWalk, OnADesktopAClickOnNoBoxLeavesTheHalfTypedEntryWhereItWas)
{
    if (!inWalkChild())
        return runWalkInChildOnADesktop();
    const ChildsConnection pointer;
    Display* dpy = pointer.display;
    ASSERT_NE(dpy, nullptr);
    enum class Spot
    {
        TitleBar,
        Label,
        MainFrame
    };
    const std::pair<Spot, const char*> spots[] = {{Spot::TitleBar, "its title bar"},
                                                  {Spot::Label, "a label"},
                                                  {Spot::MainFrame, "the main window's frame"}};
    int job = 0;
    for (const HalfTypedEntry& entry : HalfTypedEntries()) {
        for (const auto& [spot, spotName] : spots) {
            SCOPED_TRACE(std::string(entry.name) + ", " + spotName);
            restart();
            // The window manager frames the main window before the walk.
            ASSERT_TRUE(QTest::qWaitFor([&] { return mdi->frameGeometry() != mdi->geometry(); },
                                        kPatienceMs))
                << "the main window was never framed";
            MessageScript script;
            FormBase* window = nullptr;
            QWidget* box =
                TypeFirstPart(*mdi, entry, QStringLiteral("Desk%1.tlw").arg(++job), window);
            ASSERT_NE(box, nullptr);
            QPoint at;
            if (spot == Spot::MainFrame) {
                const QRect frame = mdi->frameGeometry();
                at = QPoint(frame.left() + frame.width() / 3,
                            (frame.top() + mdi->geometry().top()) / 2);
            } else {
                const NoBoxSpot target = FindNoBoxSpot(
                    *mdi, window, spot == Spot::TitleBar ? NoBox::TitleBar : NoBox::Label);
                ASSERT_NE(target.widget, nullptr);
                at = target.widget->mapToGlobal(target.at);
            }
            const QString before = entry.kept(gvProject);
            const Caret caret = CaretOf(box);

            clickOnScreen(dpy, at);
            // The click and whatever the window manager makes of it come
            // back from the server.
            QTest::qWait(300);
            settle();
            EXPECT_TRUE(
                QTest::qWaitFor([&] { return QApplication::focusWidget() == box; }, kPatienceMs));
            EXPECT_EQ(TextBoxText(box), QString::fromLatin1(entry.first));
            EXPECT_EQ(CaretOf(box), caret) << "the caret moved or the text was selected";
            EXPECT_EQ(entry.kept(gvProject), before) << "the click took the box";
            TypeRestAndSave(*mdi, script, box, entry);
        }
    }
}

// On a desktop with a window manager every scroll bar of the window of each
// half-typed entry, worked with the pointer (its arrow, its trough, its
// slider dragged) and the wheel: the bar scrolls, and the box being typed
// keeps the keyboard, its text and its caret, nothing taken.
TEST_F(MainWindowWalk, OnADesktopAScrollBarScrollsAndTheKeyboardStaysInTheBoxBeingTyped)
{
    if (!inWalkChild())
        return runWalkInChildOnADesktop();
    const ChildsConnection pointer;
    Display* dpy = pointer.display;
    ASSERT_NE(dpy, nullptr);
    WorkEveryScrollBarWhileTyping(
        [this]() -> frmMDI& {
            restart();
            waitUntilFramed(*mdi);
            return *mdi;
        },
        [dpy](QScrollBar* bar, BarPart part) {
            const std::optional<QRect> drawn = WorkablePart(bar, part);
            if (!drawn)
                return false;
            const QPoint at = bar->mapToGlobal(drawn->center());
            if (part == BarPart::Slider)
                dragOnScreen(dpy, at, at + SliderDrag(bar));
            else if (part == BarPart::Wheel)
                wheelOnScreen(dpy, at);
            else
                clickOnScreen(dpy, at);
            // The events come back from the server.
            if (bar->maximum() > bar->minimum())
                (void)QTest::qWaitFor([&] { return bar->value() > bar->minimum(); }, 3000);
            else
                QTest::qWait(100);
            settle();
            return true;
        });
}

// On a desktop with a window manager a click on another job window's title
// bar, a label or an empty part of its panel brings that window forward and
// leaves the box half typed in the window before, which takes what was
// typed; after Window > Cascade the windows behind are picked by their title
// bars the same way.
TEST_F(MainWindowWalk, OnADesktopAClickOnAnotherWindowBringsItForwardAndLeavesTheBox)
{
    if (!inWalkChild())
        return runWalkInChildOnADesktop();
    const ChildsConnection pointer;
    Display* dpy = pointer.display;
    ASSERT_NE(dpy, nullptr);
    ClickAnotherWindowWhileTyping(
        [this]() -> frmMDI& {
            restart();
            waitUntilFramed(*mdi);
            return *mdi;
        },
        [dpy](const NoBoxSpot& spot, QMdiSubWindow* frame) {
            clickOnScreen(dpy, spot.widget->mapToGlobal(spot.at));
            // The click and whatever the window manager makes of it come
            // back from the server.
            (void)QTest::qWaitFor([&] { return frame->mdiArea()->activeSubWindow() == frame; },
                                  3000);
            settle();
        });
}

#endif

#endif
