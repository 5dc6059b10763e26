// What the user sees while the program works, read back from the X server it
// runs on: the hourglass while a window opens, until the window has drawn
// itself, and the DOS project conversion's progress window drawn, text and
// bar, at each of its steps.

#include "MainWindowSession.h"
#include "TestScreen.h"
#include "../../dosconvert/DosFixtures.h"

#include "dosconvert/DosFolders.h"
#include "startup/frmTempFile.h"

#include <QElapsedTimer>
#include <QImage>
#include <QProgressBar>
#include <QStatusBar>
#include <QThread>

#include <vector>

#ifdef TALLIX_HAVE_X11

#include <X11/Xutil.h>
#include <X11/extensions/Xfixes.h>

namespace {

// The pointer's picture as the server shows it.
struct PointerPicture
{
    int width = 0;
    int height = 0;
    int xhot = 0;
    int yhot = 0;
    std::vector<unsigned long> pixels;
    bool operator==(const PointerPicture&) const = default;
};

PointerPicture pointerPicture()
{
    PointerPicture picture;
    if (XFixesCursorImage* image = XFixesGetCursorImage(TestScreen())) {
        picture = {image->width, image->height, image->xhot, image->yhot,
                   std::vector<unsigned long>(image->pixels,
                                              image->pixels + image->width * image->height)};
        XFree(image);
    }
    return picture;
}

// Asks the server until it answers as the check wants, without letting the
// program run: the program's requests travel on a connection of its own and
// may reach the server just after the test's question.
bool serverShows(const std::function<bool()>& check)
{
    QElapsedTimer waited;
    waited.start();
    while (!check()) {
        if (waited.elapsed() > kPatienceMs)
            return false;
        QThread::msleep(10);
    }
    return true;
}

// A window's area of the screen as the server has it.
QImage screenPixels(const QWidget* window)
{
    Display* dpy = TestScreen();
    const QRect screen(0, 0, DisplayWidth(dpy, DefaultScreen(dpy)),
                       DisplayHeight(dpy, DefaultScreen(dpy)));
    const QRect area = QRect(window->mapToGlobal(QPoint(0, 0)), window->size()) & screen;
    if (area.isEmpty())
        return {};
    XImage* image = XGetImage(dpy, DefaultRootWindow(dpy), area.x(), area.y(), area.width(),
                              area.height(), AllPlanes, ZPixmap);
    if (!image)
        return {};
    QImage pixels(area.size(), QImage::Format_RGB32);
    for (int y = 0; y < area.height(); ++y)
        for (int x = 0; x < area.width(); ++x)
            pixels.setPixel(x, y, 0xff000000U | (XGetPixel(image, x, y) & 0xffffffU));
    XDestroyImage(image);
    return pixels;
}

// The window as it draws itself now.
QImage rendering(QWidget* window)
{
    return window->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The share of pixels two pictures of one window have alike.
double sameShare(const QImage& a, const QImage& b)
{
    if (a.size() != b.size() || a.isNull())
        return 0;
    qint64 same = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            same += (a.pixel(x, y) & 0xffffffU) == (b.pixel(x, y) & 0xffffffU);
    return double(same) / (qint64(a.width()) * a.height());
}

// Runs a callback when an object receives an event of a kind.
class OnEvent : public QObject
{
public:
    OnEvent(QObject* watched, QEvent::Type type, std::function<void()> callback)
        : m_type(type), m_callback(std::move(callback))
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == m_type)
            m_callback();
        return false;
    }

private:
    QEvent::Type m_type;
    std::function<void()> m_callback;
};

// The main window at the top left of the test's screen, the pointer resting
// on its status bar, which no window opens over.
class ScreenWalk : public MainWindowWalk
{
protected:
    void SetUp() override
    {
        if (!TestScreen())
            GTEST_SKIP() << "no X server (Xvfb) can be started here";
        MainWindowWalk::SetUp();
        mdi->move(0, 0);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(mdi.get(), kPatienceMs));
        const QStatusBar* bar = mdi->statusBar();
        const QPoint rest = bar->mapToGlobal(QPoint(40, bar->height() / 2));
        XWarpPointer(TestScreen(), None, DefaultRootWindow(TestScreen()), 0, 0, 0, 0, rest.x(),
                     rest.y());
        XSync(TestScreen(), False);
        settle();
    }
};

} // namespace

TEST_F(ScreenWalk, TheHourglassShowsUntilTheOpenedWindowHasDrawnItself)
{
    const PointerPicture resting = pointerPicture();
    ASSERT_FALSE(resting.pixels.empty());
    mdi->ActiveBar_Click("ToolNew");
    ASSERT_TRUE(QTest::qWaitFor([&] { return pointerPicture() == resting; }, kPatienceMs));

    struct Case
    {
        const char* key;
        const char* window;
    };
    for (const Case& c : {Case{"ToolGPD", "frmGPD"}, Case{"ToolFootnotes", "frmFootnotes"},
                          Case{"ToolOptions", "frmOptions"}}) {
        SCOPED_TRACE(c.key);
        if (FormBase* open = loadedWindow(c.window))
            open->Unload();
        settle();
        ASSERT_TRUE(QTest::qWaitFor([&] { return pointerPicture() == resting; }, kPatienceMs));

        mdi->ActiveBar_Click(c.key);
        FormBase* window = loadedWindow(c.window);
        ASSERT_NE(window, nullptr);
        // Back from the command the window has yet to draw itself: the
        // hourglass shows.
        EXPECT_TRUE(serverShows([&] { return pointerPicture() != resting; }));
        // It goes once the window is on the screen.
        QImage shown;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                if (pointerPicture() != resting)
                    return false;
                shown = screenPixels(window);
                return true;
            },
            kPatienceMs));
        EXPECT_GE(sameShare(shown, rendering(window)), 0.95);
    }
}

TEST_F(ScreenWalk, TheDosConversionsProgressWindowIsDrawnAtEachStep)
{
    const QString dos = dataRoot.file("dos");
    QDir().mkpath(dos);
    ASSERT_TRUE(DosFixture::Project().save(dos + "/SMITH.TLX"));
    SaveDosTallixPath(dos);

    // At each step the window draws itself; by the next step, and by its
    // closing after the last, that frame is on the screen.
    frmStatus* status = Forms::get<frmStatus>();
    QImage drawn;
    int drawnPercent = -1;
    std::vector<int> onScreen;
    const auto lastFrameOnScreen = [&] {
        if (drawnPercent < 0)
            return;
        if (serverShows([&] { return sameShare(screenPixels(status), drawn) >= 0.99; }))
            onScreen.push_back(drawnPercent);
        else
            screenPixels(status).save(
                TestPngDirectory() +
                QStringLiteral("frmStatus_on_screen_%1.png").arg(drawnPercent));
    };
    QObject::connect(status->ProgressBar, &QProgressBar::valueChanged, status, [&](int value) {
        lastFrameOnScreen();
        drawn = rendering(status);
        drawnPercent = value;
    });
    const OnEvent closing(status, QEvent::Close, lastFrameOnScreen);

    MessageScript script;
    script.file(dos + "/SMITH.TLX");
    script.file(QString()); // no footnote file
    script.file(gvProjectsDirectory + "Smith");
    mdi->ActiveBar_Click("ToolOpenDOSTALLIXProject");
    settle();
    ASSERT_TRUE(gvProjectOpen);
    EXPECT_EQ(onScreen, (std::vector<int>{10, 20, 30, 40, 50, 60, 70, 80, 100}));
}

#endif
