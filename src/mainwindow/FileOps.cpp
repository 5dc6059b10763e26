#include "mainwindow/FileOps.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace FileOps {

bool FileExists(const QString& path)
{
    if (path.trimmed().isEmpty() || path.endsWith(QLatin1Char('/')))
        return false;
    const QFileInfo info(path);
    return info.exists() && info.isFile();
}

bool ReplaceCopy(const QString& source, const QString& target, QString* error)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("Cannot read %1: %2").arg(source, in.errorString());
        return false;
    }
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly)) {
        if (error)
            *error = QStringLiteral("Cannot write %1: %2").arg(target, out.errorString());
        return false;
    }
    char buffer[64 * 1024];
    for (;;) {
        const qint64 n = in.read(buffer, sizeof buffer);
        if (n < 0) {
            if (error)
                *error = QStringLiteral("Cannot read %1: %2").arg(source, in.errorString());
            out.cancelWriting();
            return false;
        }
        if (n == 0)
            break;
        if (out.write(buffer, n) != n) {
            if (error)
                *error = QStringLiteral("Cannot write %1: %2").arg(target, out.errorString());
            out.cancelWriting();
            return false;
        }
    }
    if (!out.commit()) {
        if (error)
            *error = QStringLiteral("Cannot write %1: %2").arg(target, out.errorString());
        return false;
    }
    return true;
}

bool KillIfExists(const QString& path, QString* error)
{
    if (!FileExists(path))
        return true;
    QFile file(path);
    if (file.remove())
        return true;
    if (error)
        *error = QStringLiteral("Cannot delete %1: %2").arg(path, file.errorString());
    return false;
}

qint64 FileSize(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() ? info.size() : -1;
}

} // namespace FileOps
