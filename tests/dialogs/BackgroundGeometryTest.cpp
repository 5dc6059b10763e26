/*
 * Checks where the copies of a background picture are placed in a window and what the composed
 * image looks like. Tables of hand-worked results are run through the placement function: modes 0,
 * 2 and 3 give one copy, mode 1 a grid of tiles, and the other mode numbers tried are unsupported.
 * The last test paints real images through the composer, with the same kind of input, and samples
 * single pixels. The tests share a helper for inputs but no state, so their order does not matter.
 */
#include "dialogs/BackgroundGeometry.h"
#include "dialogs/WallpaperComposer.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {
BackgroundGeometryInput mainWindow(double w, double h, double outer, QSizeF picture)
{
    // Passing w again as the fifth value makes the picture scale w / w = 1, so pictures keep their
    // own size. The preview cases spell out their input instead: 1000 / 4000 shrinks the picture
    // to a quarter.
    return {w, h, outer, 100, w, picture};
}
} // namespace

TEST(BackgroundGeometryTest, OneCopyModes)
{
    struct Case
    {
        const char* name;
        int mode;
        BackgroundGeometryInput input;
        QRectF expected;
    };
    // A centred copy starts at half the space left over: (1000 - 200) / 2 = 400, and (1000 - 1200)
    // / 2 = -100 for a larger picture. Fitting uses the smaller of the two ratios: 400 x 100 in
    // 1000 x 600 grows by 2.5 to 1000 x 250, starting at (600 - 250) / 2 = 175.
    const Case cases[] = {
        {"centre", 0, mainWindow(1000, 600, 1060, {200, 100}), {400, 250, 200, 100}},
        {"centre cuts a larger picture equally",
         0,
         mainWindow(1000, 600, 1060, {1200, 800}),
         {-100, -100, 1200, 800}},
        // A preview a quarter as wide as the screen shrinks the picture.
        {"centre in the preview", 0, {1000, 600, 1030, 15, 4000, {200, 100}}, {475, 287.5, 50, 25}},
        {"centre in a preview a quarter as wide as the screen",
         0,
         {250, 150, 250, 15, 1000, {200, 100}},
         {100, 62.5, 50, 25}},
        {"stretch", 2, mainWindow(1000, 600, 1060, {30, 30}), {0, 0, 1000, 600}},
        {"fit a wide picture", 3, mainWindow(1000, 600, 1060, {400, 100}), {0, 175, 1000, 250}},
        {"fit a tall picture", 3, mainWindow(1000, 600, 1060, {100, 400}), {425, 0, 150, 600}},
        {"fit ignores the preview scale",
         3,
         {1000, 600, 1030, 15, 4000, {400, 100}},
         {0, 175, 1000, 250}},
        // Equal ratios take the height branch.
        {"fit a tie", 3, mainWindow(1000, 500, 1060, {200, 100}), {0, 0, 1000, 500}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BackgroundPlacement placement = ComputeBackgroundPlacement(c.mode, c.input);
        EXPECT_TRUE(placement.supported);
        // Stops the whole test on a wrong count, because front() on an empty list is undefined.
        ASSERT_EQ(1u, placement.copies.size());
        EXPECT_EQ(c.expected, placement.copies.front());
    }
}

TEST(BackgroundGeometryTest, TileTable)
{
    struct Case
    {
        const char* name;
        BackgroundGeometryInput input;
        QSizeF tile;
        size_t columns;
        size_t rows;
    };
    // Columns are the whole tiles that fit across plus one, and rows likewise down: 1000 / 120
    // gives 8 + 1 = 9, and 600 / 120 gives 5 + 1 = 6. The extra tile covers a remainder and is
    // there even when nothing remains.
    const Case cases[] = {
        // 12 000 / 100 = 120: a 30-unit picture is enlarged to 120.
        {"small picture enlarged to the smallest tile",
         mainWindow(1000, 600, 12000, {30, 30}),
         {120, 120},
         9,
         6},
        // The same on a whole main window: 101 tiles a row, 51 rows.
        {"small picture on a wide window",
         mainWindow(12000, 6000, 12000, {30, 30}),
         {120, 120},
         101,
         51},
        {"large picture, two by two",
         mainWindow(3000, 2000, 3000, {2000, 2000}),
         {2000, 2000},
         2,
         2},
        {"large picture at its own size",
         mainWindow(5000, 3000, 12000, {2000, 2000}),
         {2000, 2000},
         3,
         2},
        // W and H exact multiples: a last tile starts on the edge itself.
        {"tile starting exactly on the edge",
         mainWindow(1000, 500, 1000, {250, 250}),
         {250, 250},
         5,
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BackgroundPlacement placement = ComputeBackgroundPlacement(1, c.input);
        // The product alone would also accept 6 by 9 for 9 by 6; the check of the copy at index
        // c.columns below settles the row length. Each case has at least two columns and two rows,
        // so both indexes exist.
        ASSERT_EQ(c.columns * c.rows, placement.copies.size());
        EXPECT_EQ(QRectF(QPointF(0, 0), c.tile), placement.copies.front());
        // Rows top to bottom, tiles left to right.
        EXPECT_EQ(QPointF(c.tile.width(), 0), placement.copies.at(1).topLeft());
        EXPECT_EQ(QPointF(0, c.tile.height()), placement.copies.at(c.columns).topLeft());
        EXPECT_EQ(c.tile, placement.copies.back().size());
    }
    // The last of the 5 x 3 tiles starts at 4 * 250 and 2 * 250, the window's bottom right corner.
    EXPECT_EQ(QPointF(1000, 500),
              ComputeBackgroundPlacement(1, mainWindow(1000, 500, 1000, {250, 250}))
                  .copies.back()
                  .topLeft());
}

TEST(BackgroundGeometryTest, DegenerateInputsAndUnknownModes)
{
    EXPECT_FALSE(ComputeBackgroundPlacement(4, mainWindow(1000, 600, 1060, {10, 10})).supported);
    EXPECT_FALSE(ComputeBackgroundPlacement(-1, mainWindow(1000, 600, 1060, {10, 10})).supported);
    // A minimised window or an empty picture draws nothing and does not fail.
    EXPECT_TRUE(ComputeBackgroundPlacement(3, mainWindow(0, 0, 0, {10, 10})).copies.empty());
    EXPECT_TRUE(ComputeBackgroundPlacement(3, mainWindow(100, 100, 120, {0, 0})).copies.empty());
    // With an outer width of 0 the smallest tile is 0 as well, so nothing gives the tile a size
    // and counting tiles would divide by 0.
    EXPECT_TRUE(ComputeBackgroundPlacement(1, mainWindow(100, 100, 0, {0, 0})).copies.empty());
    // The fifth value is the divisor of the scale; at 0 the result has to be 0, not infinity.
    EXPECT_EQ(0.0, BackgroundScale({100, 100, 120, 15, 0, {10, 10}}));
}

TEST(WallpaperComposerTest, DrawsThePictureOnTheFreeAreaColour)
{
    QImage picture(20, 10, QImage::Format_RGB32);
    // A QImage made from a size has uninitialised pixels, so it is filled before use.
    picture.fill(Qt::red);
    const QImage centred =
        ComposeWallpaper(0, mainWindow(100, 60, 110, picture.size()), picture, Qt::blue);
    // Checked first, since the pixel positions below make sense only in an image of this size.
    ASSERT_EQ(QSize(100, 60), centred.size());
    EXPECT_EQ(QColor(Qt::blue), centred.pixelColor(5, 5));
    EXPECT_EQ(QColor(Qt::red), centred.pixelColor(50, 30)); // (40, 25) to (60, 35)
    // Two pixels left of the picture's edge at x = 40, on a row the picture covers, so a copy
    // placed or drawn too wide is noticed.
    EXPECT_EQ(QColor(Qt::blue), centred.pixelColor(38, 30));

    // No picture: the colour alone; an unknown mode: nothing composed.
    EXPECT_EQ(
        QColor(Qt::blue),
        ComposeWallpaper(1, mainWindow(100, 60, 110, {}), QImage(), Qt::blue).pixelColor(50, 30));
    // A null image tells an unknown mode apart from a plain coloured background.
    EXPECT_TRUE(
        ComposeWallpaper(7, mainWindow(100, 60, 110, {20, 10}), picture, Qt::blue).isNull());
    // A file that cannot be loaded gives a null image, the same value the composer takes above as
    // no picture.
    EXPECT_TRUE(LoadWallpaperPicture(QStringLiteral("/no/such/picture.png")).isNull());
}
