/*
 * Thin checks around the shared file replace and remove helpers, which do the actual disk work.
 */
#include "mainwindow/FileOps.h"

#include "values/FileReplace.h"

#include <QFileInfo>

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
    return ReplaceFileByCopy(source, target, error);
}

bool KillIfExists(const QString& path, QString* error)
{
    // A missing file, an empty path or a folder counts as success, and the error text stays
    // untouched.
    if (!FileExists(path))
        return true;
    return RemoveFile(path, error);
}

} // namespace FileOps
