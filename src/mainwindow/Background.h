#pragma once

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QString>

#include <vector>

class INIFileHandler;

// The background behind the main window's child windows: the default colour,
// a custom colour, or a wallpaper picture centred, tiled, stretched or fitted.

// The five [Miscellaneous] keys of Tallix.ini.
struct BackgroundSettings
{
    int choice = 0; // 0 default colour, 1 custom colour, 2 picture
    qint32 customColor = qint32(0x8000000C);
    QString pictureFile;
    qint32 freeAreaColor = qint32(0x8000000C);
    int mode = 0; // 0 centre, 1 tile, 2 stretch, 3 fit
};
BackgroundSettings ReadBackgroundSettings(const INIFileHandler& ini);

// A stored colour value: a BGR value, or a system colour (&H80000000 and
// above, negative as stored) taken from the desktop palette.
QColor ColorFromWindowsValue(qint32 value);

// Where the copies of a picture of natural size pw x ph go on a target of
// inner size W x H (outer width Wo), with the picture scale s, the smallest
// tile Wo / tileDivisor, by mode. Empty for a mode outside 0-3 or a picture or
// target without size.
std::vector<QRectF> PicturePlacements(int mode, double W, double H, double Wo, double tileDivisor,
                                      double scale, double pw, double ph);

// What the target shows.
struct ComposedBackground
{
    QColor color; // the target's background colour
    bool hasPicture = false;
    QImage picture; // W x H when hasPicture
};

// Composes the main window's background from its settings for an area of
// W x H pixels (outer width Wo). A stored choice or mode out of range is
// drawn as the default colour; a missing or unreadable picture leaves the
// colour alone (previousColor) with no picture.
ComposedBackground ComposeBackground(const BackgroundSettings& settings, int W, int H, int Wo,
                                     const QColor& previousColor);
