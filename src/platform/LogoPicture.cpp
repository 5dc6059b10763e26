#include "platform/LogoPicture.h"

#include <QFileInfo>
#include <QImageReader>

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

QImage LoadPictureFile(const QString& path)
{
    const QString file = ExistingPictureFile(path);
    if (file.isEmpty())
        return QImage();
    return ReadPictureByContent(file, 64);
}

QImage ReadPictureByContent(const QString& file, int allocationLimitMB)
{
    if (file.isEmpty() || !QFileInfo(file).isFile())
        return QImage();
    QImageReader reader(file);
    reader.setDecideFormatFromContent(true);
    reader.setAllocationLimit(allocationLimitMB);
    return reader.read();
}
