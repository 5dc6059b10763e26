#include "TestEnvironment.h"

#include "ui/Twips.h"
#include "ui/ViewPort.h"

#include <QCoreApplication>
#include <QFrame>
#include <QScrollBar>
#include <QWidget>

TEST(ViewPortLayout, BarsAndFrameTable)
{
    struct Case
    {
        const char* name;
        int W, H, w, h;
        ViewScrollLayout expected;
    };
    const Case cases[] = {
        // Content fits: frame is the content, centred; border from a margin of 11.
        {"fits, trimmed", 5005, 4005, 5000, 4000, {false, false, false, 2, 2, 5000, 4000, false}},
        {"fits, large window",
         9000,
         8000,
         5000,
         4000,
         {false, false, false, 2000, 2000, 5000, 4000, true}},
        // Wider only: the bar spans the width along the bottom.
        {"wider", 4000, 6000, 5000, 3000, {true, false, false, 0, 1372, 4000, 3000, true}},
        // Taller only.
        {"taller", 6000, 4000, 3000, 5000, {false, true, false, 1372, 0, 3000, 4000, true}},
        // Both: bars shortened, corner shown.
        {"both", 4000, 3000, 5000, 6000, {true, true, true, 0, 0, 3745, 2745, false}},
        // Inside narrower than a bar: frame 0 wide.
        {"tiny", 200, 3000, 100, 6000, {false, true, false, 0, 0, 0, 3000, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ViewScrollBarsLayout(c.W, c.H, c.w, c.h), c.expected);
    }
}

TEST(ViewPortLayout, ShrinkNeverEnlarges)
{
    EXPECT_EQ(ShrunkInsideSize(9000, 8000, 5000, 4000), (InsideSize{5000, 4000}));
    EXPECT_EQ(ShrunkInsideSize(3000, 8000, 5000, 4000), (InsideSize{3000, 4255}));
    EXPECT_EQ(ShrunkInsideSize(3000, 2000, 5000, 4000), (InsideSize{3000, 2000}));
}

TEST(ViewPortLayout, ScrollRangeAfterTheFrameChanged)
{
    // frame, content, offset -> maximum, page, offset, value set
    EXPECT_EQ(ViewScrollRangeFor(3000, 5000, 600), (ViewScrollRange{2000, 751, 600, false}));
    EXPECT_EQ(ViewScrollRangeFor(4700, 5000, 600), (ViewScrollRange{300, 1176, 300, true}));
    EXPECT_EQ(ViewScrollRangeFor(6000, 5000, 0), (ViewScrollRange{0, 1501, 0, false}));
    EXPECT_EQ(ViewScrollRangeFor(0, 5000, 0), (ViewScrollRange{5000, 1, 0, false}));
}

namespace {
// A window with a view port over content of 6000 x 4500 twips.
struct PortWindow
{
    explicit PortWindow(int width = 6000, int height = 4500)
    {
        view = new QWidget;
        view->resize(TwipsToPixelsX(width), TwipsToPixelsY(height));
        port = new ViewPort(&form, view);
    }
    // The content's offset inside the frame, in twips.
    QPoint offset() const
    {
        const QPoint inside = port->viewPort()->contentsRect().topLeft() - view->pos();
        return {PixelsToTwipsX(inside.x()), PixelsToTwipsY(inside.y())};
    }
    QWidget form;
    QWidget* view = nullptr;
    ViewPort* port = nullptr;
};
} // namespace

TEST(ViewPortWidget, SetUpSizesTheWindowAndTheFirstResizeTrimsIt)
{
    PortWindow w;
    w.port->InitViewPort();
    EXPECT_EQ(w.form.size(), QSize(TwipsToPixelsX(6000 + 10), TwipsToPixelsY(4500 + 10)));
    EXPECT_EQ(w.port->viewPort()->objectName(), QStringLiteral("View_Port"));
    EXPECT_EQ(w.view->parentWidget(), w.port->viewPort());
    w.form.show();
    w.port->ResizeViewPort();
    EXPECT_EQ(w.form.size(), w.view->size());
    EXPECT_EQ(w.port->viewPort()->geometry(), w.form.rect());
    EXPECT_FALSE(w.port->horizontalBar()->isVisible());
    EXPECT_FALSE(w.port->verticalBar()->isVisible());
    EXPECT_EQ(w.port->viewPort()->frameShape(), QFrame::NoFrame);
}

TEST(ViewPortWidget, ASmallerWindowScrollsAPageAQuarterOfTheFrame)
{
    PortWindow w;
    w.port->InitViewPort();
    w.form.show();
    w.form.resize(TwipsToPixelsX(3000), TwipsToPixelsY(2400)); // wider and taller
    ASSERT_TRUE(w.port->horizontalBar()->isVisible());
    ASSERT_TRUE(w.port->verticalBar()->isVisible());
    EXPECT_TRUE(w.port->corner()->isVisible());
    EXPECT_EQ(w.port->corner()->pos(),
              QPoint(TwipsToPixelsX(3000 - 255), TwipsToPixelsY(2400 - 255)));
    // The frame fills the rest from the top left corner.
    EXPECT_EQ(w.port->viewPort()->geometry(),
              QRect(0, 0, TwipsToPixelsX(3000 - 255), TwipsToPixelsY(2400 - 255)));
    EXPECT_EQ(w.port->horizontalBar()->maximum(), 6000 - (3000 - 255));
    EXPECT_EQ(w.port->horizontalBar()->pageStep(), (3000 - 255) / 4 + 1);
    EXPECT_EQ(w.port->verticalBar()->pageStep(), (2400 - 255) / 4 + 1);

    // Scrolling moves the content; a larger window pulls a scroll beyond the
    // new range back, and the content fits again at the origin.
    w.port->horizontalBar()->setValue(600);
    w.port->verticalBar()->setValue(1500);
    EXPECT_EQ(w.offset(), QPoint(600, 1500));
    w.form.resize(TwipsToPixelsX(5400), TwipsToPixelsY(2400));
    EXPECT_EQ(w.offset(), QPoint(600, 1500));
    w.form.resize(TwipsToPixelsX(5895), TwipsToPixelsY(3000));
    EXPECT_EQ(w.offset().x(), 6000 - (5895 - 255));
    EXPECT_EQ(w.port->horizontalBar()->value(), 6000 - (5895 - 255));
    w.form.resize(TwipsToPixelsX(8000), TwipsToPixelsY(7000));
    EXPECT_EQ(w.offset(), QPoint(0, 0));
    // Trimmed to the content: no bars, no border.
    EXPECT_EQ(w.form.size(), w.view->size());
    EXPECT_FALSE(w.port->horizontalBar()->isVisible());
}

TEST(ViewPortWidget, AMaximisedWindowCentresTheFrameWithABorder)
{
    PortWindow w(1500, 1200);
    w.port->InitViewPort();
    w.form.show();
    w.form.setWindowState(Qt::WindowMaximized);
    QCoreApplication::processEvents(); // the platform sizes a maximised window later
    const QSize screen = w.form.size();
    ASSERT_GT(screen.width(), w.view->width() + 2);
    w.port->ResizeViewPort();
    EXPECT_EQ(w.form.size(), screen); // not trimmed
    EXPECT_EQ(w.port->viewPort()->frameShape(), QFrame::Box);
    EXPECT_EQ(w.port->viewPort()->contentsRect().size(), w.view->size());
    const QRect frame = w.port->viewPort()->geometry();
    EXPECT_NEAR(frame.center().x(), w.form.rect().center().x(), 1);
    EXPECT_NEAR(frame.center().y(), w.form.rect().center().y(), 1);
}

TEST(ViewPortWidget, ResetToFullSizeBringsAShrunkWindowBackToItsContent)
{
    PortWindow w;
    w.port->InitViewPort();
    w.form.show();
    w.form.resize(TwipsToPixelsX(2000), TwipsToPixelsY(1500));
    w.port->verticalBar()->setValue(900);
    w.port->ResetToFullSize();
    EXPECT_EQ(w.form.size(), w.view->size());
    EXPECT_EQ(w.offset(), QPoint(0, 0));
    EXPECT_FALSE(w.port->verticalBar()->isVisible());
    EXPECT_EQ(ViewPort::of(&w.form), w.port);
}
