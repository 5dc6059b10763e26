#include "startup/Seeding.h"

#include "values/FileHelpers.h"
#include "settings/Globals.h"
#include "settings/INIFileHandler.h"
#include "settings/IniFunctions.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace {
bool copyFile(const QString& source, const QString& target, QString* error)
{
    const QString part = target + QStringLiteral(".part");
    QFile::remove(part);
    if (!QFile::copy(source, part)) {
        *error = QStringLiteral("Could not copy %1 to %2.").arg(source, target);
        return false;
    }
    // The shipped files are read-only where they are installed; the data
    // root's copies are the user's to change.
    QFile::setPermissions(part, QFile::permissions(part) | QFileDevice::WriteOwner |
                                    QFileDevice::ReadOwner);
    if (!QFile::rename(part, target)) {
        QFile::remove(part);
        *error = QStringLiteral("Could not create %1.").arg(target);
        return false;
    }
    return true;
}
} // namespace

SeedResult SeedDataRoot(const QString& dataRoot, const QString& shippedDirectory)
{
    SeedResult result;
    const QDir root(dataRoot);
    if (!QDir().mkpath(dataRoot) || !root.mkpath(QStringLiteral("Projects"))) {
        result.ok = false;
        result.error = QStringLiteral("Could not create the folder %1.").arg(dataRoot);
        return result;
    }
    const QDir shipped(shippedDirectory);
    if (!shipped.exists())
        return result;
    QStringList files;
    QDirIterator it(shippedDirectory, QDir::Files | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files << shipped.relativeFilePath(it.next());
    files.sort();
    for (const QString& relative : files) {
        if (relative.endsWith(QStringLiteral(".part")))
            continue;
        const QString target = root.filePath(relative);
        if (QFileInfo::exists(target))
            continue;
        QString error;
        if (!QDir().mkpath(QFileInfo(target).absolutePath()) ||
            !copyFile(shipped.filePath(relative), target, &error)) {
            if (result.ok) {
                result.ok = false;
                result.error =
                    error.isEmpty() ? QStringLiteral("Could not create %1.").arg(target) : error;
            }
            continue;
        }
        result.copied << relative;
    }
    return result;
}

bool RecordCommonDirectoryWhenMissing(const QString& dataRoot)
{
    QDir().mkpath(WindowsDirectory());
    INIFileHandler winIni(WinIniFileName());
    const QString recorded = winIni.MyGetAppProfileString(
        QStringLiteral("Corvane Software"), QStringLiteral("CommonDirectory"), QString());
    // A recorded folder is the maker's programs' shared setting: one that is
    // not reachable now (a share not mounted yet) is looked for at start-up,
    // never replaced here.
    if (!recorded.trimmed().isEmpty())
        return true;
    const QString common = AddBackslash(dataRoot) + QStringLiteral("Common");
    QDir().mkpath(common);
    return SaveCommonDirectory(common);
}
