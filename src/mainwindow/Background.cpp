#include "mainwindow/Background.h"

#include "app/INIFileHandler.h"
#include "mainwindow/FileOps.h"

#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>
#include <QPalette>

#include <algorithm>

namespace {
const QString kSection = QStringLiteral("Miscellaneous");
constexpr qint32 kAppWorkspace = qint32(0x8000000C);
// Pictures bigger than this are refused rather than decoded.
constexpr int kPictureAllocationLimitMB = 256;
} // namespace

BackgroundSettings ReadBackgroundSettings(const INIFileHandler& ini)
{
    BackgroundSettings s;
    s.choice =
        ini.MyGetAppProfileInteger(kSection, QStringLiteral("WallpaperPictureOrColorOption"), 0);
    s.customColor = ini.MyGetAppProfileLong(
        kSection, QStringLiteral("WallpaperLastCustomColorSelected"), kAppWorkspace);
    s.pictureFile =
        ini.MyGetAppProfileString(kSection, QStringLiteral("WallpaperPictureFilename"), QString());
    s.freeAreaColor = ini.MyGetAppProfileLong(
        kSection, QStringLiteral("MostRecentBackgroundColorWhetherCustomOrDefault"), kAppWorkspace);
    s.mode =
        ini.MyGetAppProfileInteger(kSection, QStringLiteral("WallPaperCenterTileStretchOrFit"), 0);
    return s;
}

QColor ColorFromWindowsValue(qint32 value)
{
    const quint32 v = quint32(value);
    if (v & 0x80000000u) {
        const QPalette palette = QGuiApplication::palette();
        switch (v & 0xFFu) {
        case 0x05:
            return palette.color(QPalette::Base);
        case 0x08:
            return palette.color(QPalette::Text);
        case 0x0C:
            return palette.color(QPalette::Dark);
        case 0x0F:
            return palette.color(QPalette::Button);
        case 0x10:
            return palette.color(QPalette::Mid);
        default:
            return palette.color(QPalette::Window);
        }
    }
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

std::vector<QRectF> PicturePlacements(int mode, double W, double H, double Wo, double tileDivisor,
                                      double scale, double pw, double ph)
{
    std::vector<QRectF> rects;
    if (pw <= 0 || ph <= 0 || W <= 0 || H <= 0)
        return rects;
    switch (mode) {
    case 0: {
        const double w = scale * pw;
        const double h = scale * ph;
        rects.emplace_back((W - w) / 2, (H - h) / 2, w, h);
        break;
    }
    case 1: {
        const double smallest = tileDivisor > 0 ? Wo / tileDivisor : 0;
        const double tw = std::max(scale * pw, smallest);
        const double th = std::max(scale * ph, smallest);
        if (tw <= 0 || th <= 0)
            break;
        for (double y = 0; y <= H; y += th)
            for (double x = 0; x <= W; x += tw)
                rects.emplace_back(x, y, tw, th);
        break;
    }
    case 2:
        rects.emplace_back(0, 0, W, H);
        break;
    case 3: {
        double w, h;
        if (pw / W > ph / H) {
            w = W;
            h = ph * W / pw;
        } else {
            h = H;
            w = pw * H / ph;
        }
        rects.emplace_back((W - w) / 2, (H - h) / 2, w, h);
        break;
    }
    default:
        break;
    }
    return rects;
}

ComposedBackground ComposeBackground(const BackgroundSettings& settings, int W, int H, int Wo,
                                     const QColor& previousColor)
{
    ComposedBackground result;
    result.color = ColorFromWindowsValue(kAppWorkspace);
    // A stored value out of range is drawn as the default, silently: the
    // background is redrawn at every resize.
    if (settings.choice == 1) {
        result.color = ColorFromWindowsValue(settings.customColor);
        return result;
    }
    if (settings.choice != 2 || settings.mode < 0 || settings.mode > 3)
        return result;

    result.color = previousColor;
    if (!FileOps::FileExists(settings.pictureFile) || W <= 0 || H <= 0)
        return result;
    QImageReader reader(settings.pictureFile);
    reader.setDecideFormatFromContent(true);
    reader.setAllocationLimit(kPictureAllocationLimitMB);
    const QImage picture = reader.read();
    if (picture.isNull())
        return result;

    QImage canvas(W, H, QImage::Format_RGB32);
    canvas.fill(ColorFromWindowsValue(settings.freeAreaColor));
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const QRectF& rect :
         PicturePlacements(settings.mode, W, H, Wo, 100, 1.0, picture.width(), picture.height()))
        painter.drawImage(rect, picture);
    painter.end();
    result.hasPicture = true;
    result.picture = canvas;
    return result;
}
