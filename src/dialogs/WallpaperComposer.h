#pragma once

#include "dialogs/BackgroundGeometry.h"

#include <QColor>
#include <QImage>
#include <QString>

// Composes a wallpaper image: the free-area colour with the picture drawn at
// the places ComputeBackgroundPlacement gives for the mode.

// Loads a picture by its content, within an allocation limit; a null image
// when the file is missing or is no picture.
QImage LoadWallpaperPicture(const QString& fileName);

// An image of the given size (the geometry's width and height, in pixels)
// filled with the free-area colour, with the picture drawn on it. Returns a
// null image when the mode is none of the four.
QImage ComposeWallpaper(int mode, const BackgroundGeometryInput& geometry, const QImage& picture,
                        const QColor& freeArea);
