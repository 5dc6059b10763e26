/*
 * Holds the program's global folder texts and flags, and works out the base folders from the
 * environment. The three folder functions read the environment afresh on each call and set no
 * global; storing their results is up to the caller.
 */
#include "settings/Globals.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

QString gvProgramDirectory;
QString gvProjectsDirectory;
QString gvCommonDirectory;
QString gvModelDatabaseBrowseDirectory;
QString gvOmberlyDirectory;
QString gvBrantelDirectory;
QString gvHalvornDirectory;
QString gvOmberlyProjectsDirectory;
QString gvBrantelProjectsDirectory;
QString gvHalvornProjectsDirectory;
QString gvIniFileName;
QString gvMaterialDatabasePath;
QString gvVersionText;
QString gvLogoFileName;
const QString gvCrLf = QStringLiteral("\r\n");

bool gvShowDefaultColors = true;
bool gvStartingUp = false;
bool gvProjectOpen = false;
bool gvProjectChanged = false;

namespace {
QString withSlash(QString folder)
{
    // An empty text would become "/", the root, so the functions below test for empty first.
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}
} // namespace

QString DataRootDirectory()
{
    const QString home = qEnvironmentVariable("TALLIX_HOME");
    if (!home.isEmpty())
        return withSlash(home);
    // A variable set to nothing counts as unset. With "/data" here the result is "/data/Tallix/".
    QString base = qEnvironmentVariable("XDG_DATA_HOME");
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.local/share");
    return withSlash(base) + QStringLiteral("Tallix/");
}

QString WindowsDirectory()
{
    QString folder = qEnvironmentVariable("TALLIX_SYSTEM_DIR");
    if (folder.isEmpty()) {
        QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
        if (base.isEmpty())
            base = QDir::homePath() + QStringLiteral("/.config");
        folder = withSlash(base) + QStringLiteral("Corvane Software");
    }
    // "/a//" becomes "/a"; the size test keeps a lone "/" from becoming empty.
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return folder;
}

QString ShippedFilesDirectory()
{
    const QString overridden = qEnvironmentVariable("TALLIX_SHIPPED_DIR");
    if (!overridden.isEmpty())
        return withSlash(overridden);
    // Needs the application object to exist, so it cannot serve to initialise a global.
    return withSlash(QCoreApplication::applicationDirPath()) + QStringLiteral("shipped/");
}
