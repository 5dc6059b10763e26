#include "project/ModelDatabaseName.h"

#include "settings/Globals.h"
#include "values/FileHelpers.h"

namespace {

// The file itself, or with ".mdb" added: names are recorded either way.
bool fileOrMdbExists(const QString& path)
{
    if (FileExists(path))
        return true;
    return !path.endsWith(QStringLiteral(".mdb"), Qt::CaseInsensitive) &&
           FileExists(path + QStringLiteral(".mdb"));
}

} // namespace

bool ModelDatabaseExists(const QString& name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return false;
    if (fileOrMdbExists(trimmed))
        return true;
    // A bare name (a maker's) is a database in the common folder.
    return !trimmed.contains(QLatin1Char('/')) && !trimmed.contains(QLatin1Char('\\')) &&
           fileOrMdbExists(gvCommonDirectory + trimmed);
}
