/*
 * Checks the arithmetic that places windows, in twips: correcting stored bounds, keeping them in
 * an ini file, finding the taskbar's edge and thickness, and centring or popping up a window. The
 * PlacementRules tests feed numbers to plain functions. The PlacementTest ones write and read
 * through an INIFileHandler, where the order of writes decides what a later read gives.
 */
#include "TestEnvironment.h"

#include "settings/Globals.h"
#include "settings/INIFileHandler.h"
#include "ui/WindowPlacement.h"

#include <QFile>

namespace {
// 15360 x 11520 twips is 1024 x 768 pixels at 15 twips a pixel, the screen that the taskbar tests
// give in pixels.
constexpr int kScreenW = 15360;
constexpr int kScreenH = 11520;

class PlacementTest : public TallixTest
{
protected:
    // Built from dataRoot, which the base class has set up by then. googletest makes a new fixture
    // object for each test.
    INIFileHandler ini{dataRoot.file(QStringLiteral("Tallix.ini"))};
};
} // namespace

TEST(PlacementRules, RestoreRulesTable)
{
    struct Case
    {
        const char* name;
        WindowPlacementValues stored;
        WindowPlacementValues expected;
    };
    // The numbers are left, top, width, height and window state. Left 16000 lies beyond 15360 and
    // becomes 0, not the nearest position that fits, while width 20000 is cut to 15360.
    const Case cases[] = {
        {"kept", {1000, 500, 8000, 6000, 0}, {1000, 500, 8000, 6000, 0}},
        {"left beyond screen", {16000, 500, 8000, 6000, 0}, {0, 500, 8000, 6000, 0}},
        {"negative top", {1000, -20, 8000, 6000, 0}, {1000, 0, 8000, 6000, 0}},
        {"height 0 is full screen", {0, 0, 8000, 0, 0}, {0, 0, 8000, kScreenH, 0}},
        {"width too wide", {0, 0, 20000, 6000, 0}, {0, 0, kScreenW, 6000, 0}},
        {"state 5 is normal", {0, 0, 8000, 6000, 5}, {0, 0, 8000, 6000, 0}},
        {"maximised kept", {0, 0, 8000, 6000, 2}, {0, 0, 8000, 6000, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CheckedWindowPlacement(c.stored, kScreenW, kScreenH), c.expected);
    }
}

TEST_F(PlacementTest, EmptySectionGivesTopLeftHalfScreen)
{
    const WindowPlacementValues read =
        ReadWindowPlacement(ini, QStringLiteral("MDIForm"), kScreenW, kScreenH);
    // Without stored values the size is half the screen: 7680 x 5760.
    EXPECT_EQ(read, (WindowPlacementValues{0, 0, kScreenW / 2, kScreenH / 2, 0}));
}

TEST_F(PlacementTest, NormalPlacementRoundTrips)
{
    const WindowPlacementValues placement{1440, 720, 9000, 6000, 0};
    WriteWindowPlacement(ini, QStringLiteral("GPDForm"), placement);
    EXPECT_EQ(ReadWindowPlacement(ini, QStringLiteral("GPDForm"), kScreenW, kScreenH), placement);
    EXPECT_EQ(ini.MyGetAppProfileString(QStringLiteral("GPDForm"), QStringLiteral("Left"), {}),
              QStringLiteral("1440"));
}

TEST_F(PlacementTest, MaximisedKeepsLastNormalBounds)
{
    WriteWindowPlacement(ini, QStringLiteral("MDIForm"), {1440, 720, 9000, 6000, 0});
    // A write with state 2 must leave the bounds stored before it alone, or the window's normal
    // size would be lost.
    WriteWindowPlacement(ini, QStringLiteral("MDIForm"), {0, 0, 15360, 11520, 2});
    EXPECT_EQ(ReadWindowPlacement(ini, QStringLiteral("MDIForm"), kScreenW, kScreenH),
              (WindowPlacementValues{1440, 720, 9000, 6000, 2}));
}

TEST_F(PlacementTest, MaximisedWritesOnlyTheState)
{
    WriteWindowPlacement(ini, QStringLiteral("frmMatCosts"), {1, 2, 3, 4, 2});
    QFile file(ini.appProfileFileName());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    // No normal placement came first, so the state is stored while the left of 1 is dropped.
    EXPECT_TRUE(text.contains(QStringLiteral("WindowState=2")));
    EXPECT_FALSE(text.contains(QStringLiteral("Left")));
}

TEST_F(PlacementTest, StoredHeightZeroRestoresFullHeight)
{
    ini.MyWriteAppProfileString(QStringLiteral("MDIForm"), QStringLiteral("Height"),
                                QStringLiteral("0"));
    ini.MyWriteAppProfileString(QStringLiteral("MDIForm"), QStringLiteral("Left"),
                                QStringLiteral("99999"));
    const WindowPlacementValues read =
        ReadWindowPlacement(ini, QStringLiteral("MDIForm"), kScreenW, kScreenH);
    // A stored 0 means the full 11520, unlike the absent width, which falls back to half the
    // screen. Left 99999 is beyond the screen and becomes 0.
    EXPECT_EQ(read.height, kScreenH);
    EXPECT_EQ(read.left, 0);
    EXPECT_EQ(read.width, kScreenW / 2);
}

TEST(PlacementRules, TaskbarEdgeTable)
{
    struct Case
    {
        PixelRect rect;
        int edge;
    };
    // The first four bars overhang the screen by 2 pixels on the sides they touch. The last lies
    // flush along the top without overhang and is expected as TaskbarBottom.
    const Case cases[] = {
        {{-2, 738, 1026, 770}, TaskbarBottom}, {{-2, -2, 1026, 30}, TaskbarTop},
        {{-2, -2, 60, 770}, TaskbarLeft},      {{990, -2, 1026, 770}, TaskbarRight},
        {{0, 0, 1024, 30}, TaskbarBottom},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rect.left << "," << c.rect.top << "," << c.rect.right
                                        << "," << c.rect.bottom);
        EXPECT_EQ(TaskbarEdgeOf(c.rect, 1024, 768), c.edge);
    }
}

TEST(PlacementRules, TaskbarThickness)
{
    // The overhang does not count: 768 - 738 = 30 pixels, times 15 is 450 twips.
    EXPECT_EQ(TaskbarThicknessOf({-2, 738, 1026, 770}, 1024, 768, 15, 15), 450);
    EXPECT_EQ(TaskbarThicknessOf({-2, -2, 1026, 30}, 1024, 768, 15, 15), 450);
    EXPECT_EQ(TaskbarThicknessOf({-2, -2, 60, 770}, 1024, 768, 15, 15), 900);
}

// The last four arguments bound the free area. Its right and bottom are inclusive, so 1023 and 767
// reach the end of a 1024 x 768 screen.
TEST(PlacementRules, TaskbarFromScreenGeometry)
{
    // A panel of 30 pixels along the top of a 1024 x 768 screen.
    const PixelRect top = TaskbarRectFromScreen(1024, 768, 0, 30, 1023, 767);
    EXPECT_EQ(TaskbarEdgeOf(top, 1024, 768), TaskbarTop);
    EXPECT_EQ(TaskbarThicknessOf(top, 1024, 768, 15, 15), 450);
    // No panel: a bottom taskbar of no thickness.
    const PixelRect none = TaskbarRectFromScreen(1024, 768, 0, 0, 1023, 767);
    EXPECT_EQ(TaskbarEdgeOf(none, 1024, 768), TaskbarBottom);
    EXPECT_EQ(TaskbarThicknessOf(none, 1024, 768, 15, 15), 0);
}

TEST(PlacementRules, Centring)
{
    // (15360 - 6000) / 2 = 4680 and (11520 - 4000) / 2 = 3760.
    EXPECT_EQ(CenteredPosition(kScreenW, kScreenH, 6000, 4000), (WindowPosition{4680, 3760}));
    // A window larger than the screen would start at -2320 and -240, so both are held at 0.
    EXPECT_EQ(CenteredPosition(kScreenW, kScreenH, 20000, 12000), (WindowPosition{0, 0}));
    EXPECT_EQ(CenteredOverPosition(kScreenW, kScreenH, 1000, 500, 8000, 6000, 3000, 2000),
              (WindowPosition{3500, 2500}));
    // Centred, left would be 12000 + 2500 = 14500 and the right edge 17500. It is pulled back to
    // 15360 - 3000 + 1.
    EXPECT_EQ(CenteredOverPosition(kScreenW, kScreenH, 12000, 500, 8000, 6000, 3000, 2000).left,
              12361);
}

// The argument after the control's left, 3000 in the first case, is its bottom edge, followed by
// its height. In the second case 10500 + 4000 passes the 11070 that the taskbar leaves free, so
// the top becomes 10500 - 300 - 4000 = 6200. In the third the space above is too small as well:
// the window starts at 450 + 100 = 550 and its height is cut to 7150, which ends it at the
// control's top, 7700. An empty height means that it is unchanged.
TEST(PlacementRules, PopUpNearControl)
{
    // Room below the control: placed below it, height unchanged.
    EXPECT_EQ(
        PlacementNearControl(kScreenW, kScreenH, TaskbarBottom, 450, 2000, 3000, 300, 3000, 4000),
        (NearControlPlacement{2000, 3000, std::nullopt}));
    // Near the bottom: moved above the control.
    EXPECT_EQ(
        PlacementNearControl(kScreenW, kScreenH, TaskbarBottom, 450, 2000, 10500, 300, 3000, 4000),
        (NearControlPlacement{2000, 6200, std::nullopt}));
    // Too tall for the room above: starts at 100 twips below a top taskbar,
    // its height cut to the space above.
    EXPECT_EQ(
        PlacementNearControl(kScreenW, kScreenH, TaskbarTop, 450, 2000, 8000, 300, 3000, 9000),
        (NearControlPlacement{2000, 550, 8000 - 300 - 100 - 450}));
    // Near the right edge with a right taskbar.
    EXPECT_EQ(
        PlacementNearControl(kScreenW, kScreenH, TaskbarRight, 600, 14000, 3000, 300, 3000, 4000)
            .left,
        kScreenW - 3000 - 300 - 600);
}
