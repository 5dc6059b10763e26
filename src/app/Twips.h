#pragma once

class QWidget;

// Window geometry kept in settings is in twips (1440 per inch); these convert
// with the primary screen's logical DPI.
double TwipsPerPixelX();
double TwipsPerPixelY();

int PixelsToTwipsX(int pixels);
int PixelsToTwipsY(int pixels);
int TwipsToPixelsX(int twips);
int TwipsToPixelsY(int twips);

// The primary screen's full size in twips.
int ScreenWidthTwips();
int ScreenHeightTwips();
