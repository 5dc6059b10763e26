/*
 * Paints a wallpaper in layers: the placement is computed first, then the canvas is filled with
 * the free-area colour, then each copy of the picture is drawn over it.
 */
#include "dialogs/WallpaperComposer.h"

#include "platform/LogoPicture.h"

#include <QPainter>

QImage LoadWallpaperPicture(const QString& fileName)
{
    // A wallpaper may be a large photograph.
    return ReadPictureByContent(fileName, 256);
}

QImage ComposeWallpaper(int mode, const BackgroundGeometryInput& geometry, const QImage& picture,
                        const QColor& freeArea)
{
    const BackgroundPlacement placement = ComputeBackgroundPlacement(mode, geometry);
    if (!placement.supported)
        return QImage();
    // A size of 0 is raised to 1, since an empty QImage is null and null already stands for an
    // unsupported mode.
    const int width = std::max(1, int(geometry.width));
    const int height = std::max(1, int(geometry.height));
    QImage canvas(width, height, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(freeArea);
    if (picture.isNull())
        return canvas;
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const QRectF& copy : placement.copies)
        painter.drawImage(copy, picture);
    return canvas;
}
