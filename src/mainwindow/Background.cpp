#include "mainwindow/Background.h"

#include "ui/ColorHandler.h"
#include "dialogs/WallpaperComposer.h"
#include "mainwindow/FileOps.h"

ComposedBackground ComposeBackground(const WallpaperSettings& settings, int W, int H, int Wo,
                                     const QColor& previousColor)
{
    ComposedBackground result;
    result.color = WindowsColorToQColor(ApplicationWorkspaceColor);
    // A value out of range is drawn as the default, silently: the background
    // is redrawn at every resize.
    if (settings.WallpaperPictureOrColorOption == 1) {
        result.color = WindowsColorToQColor(settings.WallpaperLastCustomColorSelected);
        return result;
    }
    const int mode = settings.WallPaperCenterTileStretchOrFit;
    if (settings.WallpaperPictureOrColorOption != 2 || mode < 0 || mode > 3)
        return result;

    result.color = previousColor;
    if (!FileOps::FileExists(settings.WallpaperPictureFilename) || W <= 0 || H <= 0)
        return result;
    const QImage picture = LoadWallpaperPicture(settings.WallpaperPictureFilename);
    if (picture.isNull())
        return result;
    // On the main window the picture keeps its size (reference width = W)
    // and the smallest tile is a hundredth of the outer width.
    const BackgroundGeometryInput geometry{double(W), double(H), double(Wo),
                                           100,       double(W), QSizeF(picture.size())};
    const QImage composed = ComposeWallpaper(
        mode, geometry, picture,
        WindowsColorToQColor(settings.MostRecentBackgroundColorWhetherCustomOrDefault));
    if (composed.isNull())
        return result;
    result.hasPicture = true;
    result.picture = composed;
    return result;
}
