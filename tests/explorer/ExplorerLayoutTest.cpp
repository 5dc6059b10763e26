/*
 * Checks the arithmetic that places the explorer's tree, list and splitter, and the storing of its
 * placement and view mode. The layout tests fill an Input, pass it to SizeControls and compare
 * plain numbers, so they need no window. The settings test writes through the registry settings
 * and reads back.
 */
#include "explorer/ExplorerLayout.h"

#include "settings/ProgramRegistrySettings.h"

#include "TestEnvironment.h"

#include <gtest/gtest.h>

using namespace ExplorerLayout;

namespace {
Input window(double width, double height = 6000)
{
    Input input;
    input.windowWidth = width;
    input.innerHeight = height;
    input.titlesTop = 400;
    input.toolbarHeight = 400;
    input.statusBarHeight = 300;
    return input;
}
} // namespace

TEST(ExplorerLayout, TheSplitterKeepsBothSidesUsable)
{
    // The splitter stays 1500 from either edge, and the list gets the width less the splitter less
    // 140. At x 6400 in 6500 the splitter stops at 5000 and the list gets 6500 - 5000 - 140 =
    // 1360. In a width of 2000 the right limit is 500, below the left minimum, and 500 is used.
    const struct
    {
        double x;
        double width;
        double splitter;
        double listWidth;
    } cases[] = {
        {2500, 6500, 2500, 3860}, {100, 6500, 1500, 4860}, {6400, 6500, 5000, 1360},
        {1500, 3000, 1500, 1360}, {1000, 2000, 500, 1360}, // the right edge's limit wins
    };
    for (const auto& c : cases) {
        const Layout layout = SizeControls(c.x, window(c.width));
        EXPECT_EQ(layout.splitter, c.splitter) << c.x << " in " << c.width;
        EXPECT_EQ(layout.treeWidth, c.splitter);
        EXPECT_EQ(layout.listLeft, c.splitter + 40);
        EXPECT_EQ(layout.listWidth, c.listWidth) << c.x << " in " << c.width;
        EXPECT_EQ(layout.listTitleWidth, c.listWidth - 40);
    }
}

TEST(ExplorerLayout, TreeAndListFillTheHeightBetweenTitlesAndStatusBar)
{
    Input input = window(6500);
    Layout layout = SizeControls(2500, input);
    EXPECT_EQ(layout.treeTop, 700);
    EXPECT_EQ(layout.treeHeight, 6000 - 700 - 300);
    EXPECT_EQ(layout.listHeight, layout.treeHeight);
    EXPECT_EQ(layout.splitterTop, layout.treeTop);

    // With the status bar hidden its height no longer counts, though the input still holds 300.
    input.toolbarVisible = false;
    input.titlesTop = 0;
    input.statusBarVisible = false;
    layout = SizeControls(2500, input);
    EXPECT_EQ(layout.treeTop, 300);
    EXPECT_EQ(layout.treeHeight, 6000 - 300);
}

TEST(ExplorerLayout, TheDragBarStaysInsideTheWindow)
{
    // The bar may come within 500 of either edge, closer than the 1500 that SizeControls allows
    // the splitter.
    EXPECT_EQ(DragBarPosition(-200, 6500), 500);
    EXPECT_EQ(DragBarPosition(3000, 6500), 3000);
    EXPECT_EQ(DragBarPosition(6400, 6500), 6000);
}

class ExplorerSettings : public TallixTest
{
};

TEST_F(ExplorerSettings, PlacementAndViewModeAreKept)
{
    const Placement first = ReadPlacement();
    EXPECT_EQ(first.left, 1000);
    EXPECT_EQ(first.width, 6500);
    EXPECT_EQ(ReadViewMode(), 3);

    WritePlacement({120.5, 240, 7000, 5400});
    WriteViewMode(3);
    const Placement stored = ReadPlacement();
    EXPECT_EQ(stored.left, 120.5);
    EXPECT_EQ(stored.top, 240);
    EXPECT_EQ(stored.width, 7000);
    EXPECT_EQ(stored.height, 5400);
    EXPECT_EQ(ProgramRegistrySettings::GetSetting("Settings", "ExplorerLeft"), "120.5");

    // Text that is no number gives the default 1000 for the top, but 0 for the view mode, not the
    // 3 read when nothing was stored.
    ProgramRegistrySettings::SaveSetting("Settings", "ExplorerTop", "far away");
    ProgramRegistrySettings::SaveSetting("Settings", "ViewMode", "report");
    EXPECT_EQ(ReadPlacement().top, 1000);
    EXPECT_EQ(ReadViewMode(), 0);
}
