#pragma once

#include "dialogs/OptionsModel.h"

#include <QColor>
#include <QImage>

// The background behind the main window's child windows: the default colour,
// a custom colour, or a wallpaper picture centred, tiled, stretched or fitted.
// The settings are the options dialog's [Miscellaneous] keys
// (ReadWallpaperSettings); the picture is composed as the dialog's preview is
// (ComposeWallpaper).

// What the target shows.
struct ComposedBackground
{
    QColor color; // the target's background colour
    bool hasPicture = false;
    QImage picture; // W x H when hasPicture
};

// Composes the main window's background from its settings for an area of
// W x H pixels (outer width Wo). A choice or mode out of range is drawn as the
// default colour; a missing or unreadable picture leaves the colour alone
// (previousColor) with no picture.
ComposedBackground ComposeBackground(const WallpaperSettings& settings, int W, int H, int Wo,
                                     const QColor& previousColor);
