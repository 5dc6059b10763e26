#include "TestEnvironment.h"

#include "ui/Twips.h"
#include "ui/ViewPort.h"

#include <QScrollArea>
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

TEST(ViewPortWidget, SetUpSizesWindowToContentAndScrollsWhenSmaller)
{
    QWidget form;
    auto* view = new QWidget;
    view->resize(400, 300);
    ViewPort port(&form, view);
    port.InitViewPort();
    EXPECT_EQ(form.size(), QSize(400 + TwipsToPixelsX(10), 300 + TwipsToPixelsY(10)));
    EXPECT_EQ(port.viewPort()->objectName(), QStringLiteral("View_Port"));
    EXPECT_EQ(view->objectName(), QStringLiteral("View"));

    form.show();
    form.resize(200, 150);
    port.ResizeViewPort();
    EXPECT_EQ(port.viewPort()->geometry(), form.rect());
    EXPECT_GT(port.viewPort()->horizontalScrollBar()->maximum(), 0);
    EXPECT_GT(port.viewPort()->verticalScrollBar()->maximum(), 0);
}

TEST(ViewPortWidget, SetUpOfAShownWindowFitsTheScrollAreaAtOnce)
{
    QWidget form;
    auto* view = new QWidget;
    view->resize(400, 300);
    ViewPort port(&form, view);
    form.resize(150, 100);
    form.show();
    port.InitViewPort();
    // No later resize is needed for the content to show without bars.
    EXPECT_EQ(port.viewPort()->geometry(), form.rect());
    EXPECT_EQ(port.viewPort()->horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(port.viewPort()->verticalScrollBar()->maximum(), 0);
}
