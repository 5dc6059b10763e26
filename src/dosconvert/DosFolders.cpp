/*
 * Remembers one folder in the per-user settings and finds DOS files in a folder by name, whatever
 * the case they are stored in.
 */
#include "dosconvert/DosFolders.h"

#include "settings/ProgramRegistrySettings.h"

#include <QDir>
#include <QFileInfo>

namespace {
const QString kSection = QStringLiteral("Conversions");
const QString kKey = QStringLiteral("DOSTallixPath");
} // namespace

QString DosTallixPath(const QString& defaultFolder)
{
    return ProgramRegistrySettings::GetSetting(kSection, kKey, defaultFolder);
}

void SaveDosTallixPath(const QString& folder)
{
    ProgramRegistrySettings::SaveSetting(kSection, kKey, folder);
}

QString DefaultDosProjectFolder()
{
    return QDir::homePath() + QStringLiteral("/tallix");
}

QString FindDosFile(const QString& folder, const QString& name)
{
    // A QDir made from an empty path means the process's current folder, which must not be
    // searched by accident.
    if (folder.trimmed().isEmpty())
        return {};
    const QDir dir(folder);
    // The exact name first: a folder may hold the name in more than one case.
    if (QFileInfo(dir.filePath(name)).isFile())
        return dir.filePath(name);
    // entryList treats the name as a wildcard pattern, hence the full comparison below. Sorted by
    // name, the first match wins.
    const QStringList matches = dir.entryList({name}, QDir::Files, QDir::Name);
    for (const QString& match : matches) {
        if (match.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(match);
    }
    return {};
}
