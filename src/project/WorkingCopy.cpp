#include "project/WorkingCopy.h"

#include "db/Database.h"
#include "db/Schema.h"
#include "db/Statement.h"
#include "project/ProjectFields.h"
#include "project/ProjectSchema.h"
#include "settings/Globals.h"
#include "values/FileHelpers.h"
#include "values/FileReplace.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <optional>

QString gvWorkingFileName;

namespace {

// The file-name part of a path and the folder before it, "/" kept.
struct SplitPath
{
    QString folder;
    QString name;
};

SplitPath splitPath(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return {path.left(slash + 1), path.mid(slash + 1)};
}

const QString kWorkingExtension = QStringLiteral(".tmp");

// The untitled project's file and its working copy, by the names every
// version of the program gave them.
const QString kUntitledProject = QStringLiteral("Untitled.hid");
const QString kUntitledWorkingCopy = QStringLiteral("Untitled.tmp");

// The earlier rule on a file name alone: the part before its last "."
// followed by ".tmp".
QString earlierWorkingName(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString stem = dot >= 0 ? name.left(dot) : name;
    return FittingFileName(stem, int(kWorkingExtension.size())) + kWorkingExtension;
}

// Whether the file is an SQLite database by its first bytes; a FIFO or a
// device of that name is never waited for.
bool isDatabaseFile(const QString& path)
{
    const std::optional<QByteArray> head = ReadRegularFile(path, 16);
    return head && *head == QByteArray("SQLite format 3\0", 16);
}

// Whether a file beside a project may be another project file: a database
// that is not a project's backup ("Job.bak", which the explorer shows beside
// its project and which is never opened as one).
bool mayBeProjectFile(const QString& folder, const QString& name)
{
    return !name.endsWith(QStringLiteral(".bak"), Qt::CaseInsensitive) &&
           isDatabaseFile(folder + name);
}

} // namespace

QString WorkingCopyName(const QString& projectFileName)
{
    const SplitPath path = splitPath(projectFileName);
    if (path.name == kUntitledProject)
        return path.folder + kUntitledWorkingCopy;
    return path.folder + FittingFileName(path.name, int(kWorkingExtension.size())) +
           kWorkingExtension;
}

QString EarlierWorkingCopyName(const QString& projectFileName)
{
    const SplitPath path = splitPath(projectFileName);
    return path.folder + earlierWorkingName(path.name);
}

bool IsWorkingCopyName(const QString& fileName)
{
    return fileName.endsWith(kWorkingExtension);
}

LeftOverCopy FindLeftOverCopy(const QString& projectFileName)
{
    const SplitPath path = splitPath(projectFileName);
    LeftOverCopy found;
    const QString own = WorkingCopyName(projectFileName);
    const QString earlier = earlierWorkingName(path.name);
    if (FileExists(own)) {
        found.path = own;
        found.own = true;
    } else if (earlier != path.name && earlier != kUntitledWorkingCopy &&
               FileExists(path.folder + earlier)) {
        // The untitled project's working copy keeps its name: it is never
        // another file's.
        found.path = path.folder + earlier;
    } else {
        return found;
    }
    const QString copyName = splitPath(found.path).name;
    if (copyName == kUntitledWorkingCopy)
        return found;
    // Another project file beside it may have left the same copy when the
    // copy is that file's own working copy or was by the earlier rule.
    const QDir folder(path.folder.isEmpty() ? QStringLiteral(".") : path.folder);
    const QStringList names =
        folder.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        if (name == path.name || name == copyName)
            continue;
        if ((WorkingCopyName(name) == copyName || earlierWorkingName(name) == copyName) &&
            mayBeProjectFile(path.folder, name))
            found.sharedWith << name;
    }
    found.sharedWith.sort();
    return found;
}

QString LeftOverWorkingCopy(const QString& projectFileName)
{
    const LeftOverCopy found = FindLeftOverCopy(projectFileName);
    return found.offered() ? found.path : QString();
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
