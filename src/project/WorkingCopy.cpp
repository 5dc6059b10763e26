#include "project/WorkingCopy.h"

#include "db/Database.h"
#include "db/Schema.h"
#include "db/Statement.h"
#include "project/ProjectFields.h"
#include "project/ProjectSchema.h"
#include "settings/Globals.h"
#include "values/FileHelpers.h"
#include "values/FileReplace.h"

#include <QFileInfo>

QString gvWorkingFileName;

QString WorkingCopyName(const QString& projectFileName)
{
    const qsizetype slash = projectFileName.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = projectFileName.lastIndexOf(QLatin1Char('.'));
    const QString stem = dot > slash ? projectFileName.left(dot) : projectFileName;
    const QString extension = QStringLiteral(".tmp");
    return stem.left(slash + 1) + FittingFileName(stem.mid(slash + 1), int(extension.size())) +
           extension;
}

LoadProjectDataResult LoadCurrentProject()
{
    LoadProjectDataResult result = LoadProjectData(gvWorkingFileName);
    gvProjectChanged = false;
    return result;
}

namespace {

// A file that is there but is not a sound database: not one at all, or one
// with pages SQLite reads as garbage (overwritten by another program, a disk
// fault).
bool isDamagedDatabase(const QString& path)
{
    if (!QFileInfo(path).isFile())
        return false;
    if (!IsSqliteFile(path))
        return true;
    const auto db = Database::open(path, Database::Mode::ReadOnly);
    if (db)
        LimitValueSize(db->handle(), LargestProjectCell);
    return !db || !db->damage(Database::Check::Quick).isEmpty();
}

} // namespace

SaveProjectResult SaveCurrentProject()
{
    SaveProjectResult saved = SaveProjectData(gvWorkingFileName);
    if (saved.ok || !isDamagedDatabase(gvWorkingFileName))
        return saved;
    // What is in memory is whole: the damaged copy is replaced by it.
    saved.ok = BuildProjectFile(gvWorkingFileName, QString(), &saved.error);
    if (saved.ok)
        saved.error.clear();
    return saved;
}

bool BuildProjectFile(const QString& path, const QString& templatePath, QString* error)
{
    // Built beside the target and moved over it only once it holds the whole
    // project, so an old file of that name stays until then, a journal the
    // old one left behind is never played into the new one, and no name the
    // program opens ever holds an empty or half-written project. A file left
    // by a build cut short has the same name and goes first.
    const QString building = CopyTemporaryFile(path);
    RemoveDatabaseFile(building);
    QString why;
    bool done = templatePath.isEmpty() ? BuildDatabaseFile(building, ProjectTables(), &why)
                                       : CopyFileData(templatePath, building, &why);
    if (!done)
        why = QStringLiteral("The project could not be written to \"%1\": %2").arg(path, why);
    if (done) {
        const SaveProjectResult saved = SaveProjectData(building);
        done = saved.ok;
        why = saved.error;
    }
    if (done && MoveFileOver(building, path, &why))
        return true;
    RemoveDatabaseFile(building);
    // The file is named as the user knows it, not by its temporary name.
    if (error)
        *error = why.replace(building, path);
    return false;
}
