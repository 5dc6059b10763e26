/*
 * Converts between pixels and twips through the primary screen's logical DPI, read again at each
 * call rather than kept. Results are rounded to the nearest whole unit, so at 96 DPI, where a
 * pixel is 15 twips, 10 twips become 1 pixel, which converts back to 15.
 */
#include "ui/Twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <cmath>

namespace {
double logicalDpi(bool horizontal)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a screen, or with a DPI of zero, 96 stands in, so the divisions built on this value
    // stay finite.
    if (!screen)
        return 96.0;
    const double dpi = horizontal ? screen->logicalDotsPerInchX() : screen->logicalDotsPerInchY();
    return dpi > 0 ? dpi : 96.0;
}

int screenPixels(bool horizontal)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return horizontal ? 1024 : 768;
    return horizontal ? screen->geometry().width() : screen->geometry().height();
}
} // namespace

double TwipsPerPixelX()
{
    return 1440.0 / logicalDpi(true);
}

double TwipsPerPixelY()
{
    return 1440.0 / logicalDpi(false);
}

int PixelsToTwipsX(int pixels)
{
    return int(std::lround(pixels * TwipsPerPixelX()));
}

int PixelsToTwipsY(int pixels)
{
    return int(std::lround(pixels * TwipsPerPixelY()));
}

int TwipsToPixelsX(int twips)
{
    return int(std::lround(twips / TwipsPerPixelX()));
}

int TwipsToPixelsY(int twips)
{
    return int(std::lround(twips / TwipsPerPixelY()));
}

int ScreenWidthTwips()
{
    return PixelsToTwipsX(screenPixels(true));
}

int ScreenHeightTwips()
{
    return PixelsToTwipsY(screenPixels(false));
}

namespace Twips {
void place(QWidget* child, int left, int top, int width, int height)
{
    // Position and size are rounded separately: at 96 DPI, left 8 and width 8 give 1 pixel each,
    // so the right edge falls at 2, though 16 twips alone round to 1.
    child->setGeometry(TwipsToPixelsX(left), TwipsToPixelsY(top), TwipsToPixelsX(width),
                       TwipsToPixelsY(height));
}
} // namespace Twips
