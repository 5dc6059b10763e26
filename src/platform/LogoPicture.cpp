#include "platform/LogoPicture.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <algorithm>
#include <future>
#include <mutex>

QString ExistingPictureFile(const QString& path)
{
    if (path.isEmpty())
        return QString();
    const QFileInfo info(path);
    const QString suffix = info.suffix().toLower();
    if (suffix != QStringLiteral("wmf") && suffix != QStringLiteral("emf"))
        return info.isFile() ? path : QString();
    const QString base = path.left(path.size() - info.suffix().size());
    for (const char* other : {"png", "PNG", "svg", "SVG"}) {
        const QString candidate = base + QLatin1String(other);
        if (QFileInfo(candidate).isFile())
            return candidate;
    }
    return QString();
}

namespace {

// No output shows a picture larger than a page's text area, 7.5 by 10 inches;
// at 300 dots per inch this is the most a picture needs.
constexpr int kLargestShownWidth = 2250;
constexpr int kLargestShownHeight = 3000;
// What a picture beyond the normal limit may take while it is read and
// scaled down (a picture whose file claims more is no picture to show).
constexpr int kScaledReadLimitMB = 1024;

// A picture too large for the normal limit, read and scaled down to the
// largest size it is shown at. Its resolution shrinks with it, so it keeps
// the size it prints at.
QImage readScaledDown(const QString& file)
{
    QImageReader reader(file);
    reader.setDecideFormatFromContent(true);
    reader.setAllocationLimit(kScaledReadLimitMB);
    const QImage full = reader.read();
    if (full.isNull())
        return full;
    const QSize shown =
        full.size()
            .scaled(QSize(kLargestShownWidth, kLargestShownHeight), Qt::KeepAspectRatio)
            .boundedTo(full.size())
            .expandedTo(QSize(1, 1));
    if (shown == full.size())
        return full;
    QImage image = full.scaled(shown, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    image.setDotsPerMeterX(
        std::max(1, qRound(full.dotsPerMeterX() * double(image.width()) / full.width())));
    image.setDotsPerMeterY(
        std::max(1, qRound(full.dotsPerMeterY() * double(image.height()) / full.height())));
    return image;
}

} // namespace

QImage LoadPictureFile(const QString& path)
{
    const QString file = ExistingPictureFile(path);
    if (file.isEmpty())
        return QImage();
    const QImage image = ReadPictureByContent(file, 64);
    // A valid picture too large to be read whole is read at the size it is
    // shown at; only a file that holds no picture stays unread.
    return image.isNull() ? readScaledDown(file) : image;
}

QImage ReadPictureByContent(const QString& file, int allocationLimitMB)
{
    if (file.isEmpty() || !QFileInfo(file).isFile())
        return QImage();
    QImageReader reader(file);
    // A PNG file (the logo is one) is told by its first bytes here, so no
    // picture plug-in is loaded to look at it; any other content is left to
    // the reader and its plug-ins.
    QFile probe(file);
    if (probe.open(QIODevice::ReadOnly) && probe.read(8) == QByteArray("\x89PNG\r\n\x1a\n", 8)) {
        reader.setFormat("png");
        reader.setAutoDetectImageFormat(false);
    } else {
        reader.setDecideFormatFromContent(true);
    }
    reader.setAllocationLimit(allocationLimitMB);
    return reader.read();
}

namespace {
struct Preloaded
{
    std::mutex lock;
    QString path;
    std::future<QImage> image;
};

Preloaded& preloaded()
{
    static Preloaded picture;
    return picture;
}
} // namespace

void PreloadPictureFile(const QString& path)
{
    Preloaded& picture = preloaded();
    const std::lock_guard<std::mutex> hold(picture.lock);
    picture.path = path;
    picture.image = std::async(std::launch::async, [path] { return LoadPictureFile(path); });
}

QImage TakePictureFile(const QString& path)
{
    std::future<QImage> image;
    {
        Preloaded& picture = preloaded();
        const std::lock_guard<std::mutex> hold(picture.lock);
        if (picture.path == path && picture.image.valid())
            image = std::move(picture.image);
        picture.path.clear();
    }
    return image.valid() ? image.get() : LoadPictureFile(path);
}
