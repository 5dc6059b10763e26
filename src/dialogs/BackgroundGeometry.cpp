/*
 * Works out where a wallpaper picture is drawn on a target of a given size, without drawing
 * anything. The picture's scale feeds the centre and tile modes only; stretch and fit take their
 * size from the target. A mode outside the four returns no copies and is marked unsupported, while
 * a known mode with nothing to draw returns no copies but stays supported.
 */
#include "dialogs/BackgroundGeometry.h"

#include <algorithm>

double BackgroundScale(const BackgroundGeometryInput& input)
{
    return input.referenceWidth == 0 ? 0.0 : input.width / input.referenceWidth;
}

BackgroundPlacement ComputeBackgroundPlacement(int mode, const BackgroundGeometryInput& input)
{
    BackgroundPlacement result;
    const double w = input.width;
    const double h = input.height;
    const double pw = input.picture.width();
    const double ph = input.picture.height();
    const double s = BackgroundScale(input);
    switch (mode) {
    case int(WallpaperMode::Center): {
        const double sw = s * pw;
        const double sh = s * ph;
        // A picture larger than the target gets a negative offset, so it overhangs equally on both
        // sides. With w 800, reference width 1600 and pw 400, the scale is 0.5, sw is 200 and the
        // left edge is 300.
        result.copies.emplace_back((w - sw) / 2, (h - sh) / 2, sw, sh);
        break;
    }
    case int(WallpaperMode::Tile): {
        // A tiny picture is enlarged to the smallest tile, which bounds the
        // number of tiles per row.
        const double smallest = input.tileDivisor == 0 ? 0 : input.outerWidth / input.tileDivisor;
        const double tw = std::max(s * pw, smallest);
        const double th = std::max(s * ph, smallest);
        // A step of zero would keep the loops below from ever ending.
        if (tw <= 0 || th <= 0)
            break;
        for (double y = 0; y <= h; y += th) {
            for (double x = 0; x <= w; x += tw)
                result.copies.emplace_back(x, y, tw, th);
        }
        break;
    }
    case int(WallpaperMode::Stretch):
        result.copies.emplace_back(0, 0, w, h);
        break;
    case int(WallpaperMode::Fit): {
        // A target or picture of no size has no fit.
        if (w <= 0 || h <= 0 || pw <= 0 || ph <= 0)
            break;
        double fw = 0;
        double fh = 0;
        // The side that fills more of the target sets the scale. A 400 by 200 picture in an 800 by
        // 800 target compares 0.5 with 0.25, so it becomes 800 by 400, drawn 200 from the top.
        if (pw / w > ph / h) {
            fw = w;
            fh = ph * w / pw;
        } else {
            fh = h;
            fw = pw * h / ph;
        }
        result.copies.emplace_back((w - fw) / 2, (h - fh) / 2, fw, fh);
        break;
    }
    default:
        result.supported = false;
        break;
    }
    return result;
}
