#pragma once

class QWidget;

// Window geometry kept in settings and window layouts are in twips (1440 per
// inch); these convert with the primary screen's logical DPI.
double TwipsPerPixelX();
double TwipsPerPixelY();

int PixelsToTwipsX(int pixels);
int PixelsToTwipsY(int pixels);
int TwipsToPixelsX(int twips);
int TwipsToPixelsY(int twips);

// The primary screen's full size in twips.
int ScreenWidthTwips();
int ScreenHeightTwips();

// Places a child at a rectangle given in twips of its parent's inside (window
// layouts are designed in twips).
namespace Twips {
void place(QWidget* child, int left, int top, int width, int height);
} // namespace Twips
