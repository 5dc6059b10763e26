#pragma once

#include <QRectF>
#include <QSizeF>

#include <vector>

// Where the main window's wallpaper picture is drawn: pure geometry of the
// centre, tile, stretch and fit modes, in the target's own units. The main
// window and the options dialog's preview compose with it.

enum class WallpaperMode
{
    Center = 0,
    Tile = 1,
    Stretch = 2,
    Fit = 3
};

struct BackgroundGeometryInput
{
    double width = 0;          // W: the target's inner width
    double height = 0;         // H: the target's inner height
    double outerWidth = 0;     // Wo: the target's outer width (sets the smallest tile)
    double tileDivisor = 100;  // D: 100 for the main window, 15 for the preview
    double referenceWidth = 0; // R: the target's inner width, or the screen width
    QSizeF picture;            // the picture's natural size
};

struct BackgroundPlacement
{
    bool supported = true;      // false: the mode is none of the four
    std::vector<QRectF> copies; // where the picture is drawn, in order
};

// The picture scale W / R (0 when R is 0).
double BackgroundScale(const BackgroundGeometryInput& input);

// The copies of the picture for a mode (0 centre, 1 tile, 2 stretch, 3 fit).
BackgroundPlacement ComputeBackgroundPlacement(int mode, const BackgroundGeometryInput& input);
