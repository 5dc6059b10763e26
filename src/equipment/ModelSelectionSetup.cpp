#include "equipment/ModelSelectionSetup.h"

#include "settings/Globals.h"

#include <QDir>
#include <QFileInfo>

namespace {
bool endsWithMdb(const QString& name)
{
    return name.size() >= 4 && name.right(4).toLower() == QStringLiteral(".mdb");
}
} // namespace

bool ModelFileExists(const QString& path)
{
    if (path.isEmpty() || path.endsWith(QLatin1Char('/')))
        return false;
    const QFileInfo info(path);
    return info.exists() && info.isFile();
}

QString CheckToSeeIfDbaseExists(const QString& name, const QString& defaultDB)
{
    QString s = name.trimmed();
    if (!endsWithMdb(s))
        s += QStringLiteral(".mdb");
    if (ModelFileExists(s))
        return name;
    // The default database is usually recorded with its full path; only a
    // bare name is looked for in the common folder, and ".mdb" is added only
    // when it is not there yet.
    QString fallback = defaultDB.trimmed();
    if (!QDir::isAbsolutePath(fallback))
        fallback = gvCommonDirectory + fallback;
    if (!endsWithMdb(fallback))
        fallback += QStringLiteral(".mdb");
    return fallback;
}

QString ResolveModelDatabasePath(const QString& name)
{
    const QString trimmed = name.trimmed();
    if (!ModelFileExists(trimmed) && !endsWithMdb(trimmed) &&
        ModelFileExists(trimmed + QStringLiteral(".mdb")))
        return trimmed + QStringLiteral(".mdb");
    return trimmed;
}
