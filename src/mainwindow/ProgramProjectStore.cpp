#include "mainwindow/ProgramProjectStore.h"

#include "platform/MessageService.h"
#include "equipment/ModelSelection.h"
#include "materials/MaterialDatabase.h"
#include "project/Project.h"
#include "project/ProjectSchema.h"
#include "project/ProjectStore.h"
#include "project/WorkingCopy.h"
#include "db/Schema.h"
#include "values/FileReplace.h"

QString gvProjectFileName;

namespace {
// A material database that failed to load along with a project is reported,
// as the project itself did load.
void reportMaterials(const LoadProjectDataResult& result)
{
    if (result.materialsAttempted && !result.materials.ok)
        MsgBox(MaterialDatabaseErrorMessage(result.materials));
}
} // namespace

QString& ProgramProjectStore::projectFileName()
{
    return gvProjectFileName;
}

QString& ProgramProjectStore::workingFileName()
{
    return gvWorkingFileName;
}

void ProgramProjectStore::InitializeProjectData()
{
    ::InitializeProjectData();
}

bool ProgramProjectStore::LoadProjectData(const QString& path, QString* error)
{
    const LoadProjectDataResult result = ::LoadProjectData(path);
    if (!result.loaded()) {
        if (error)
            *error = result.error;
        return false;
    }
    reportMaterials(result);
    return true;
}

bool ProgramProjectStore::SaveCurrentProject(QString* error)
{
    // A missing working copy is a failure: nothing would have been saved.
    const SaveProjectResult result = ::SaveCurrentProject();
    if (!result.ok && error)
        *error = result.error;
    return result.ok;
}

bool ProgramProjectStore::LoadCurrentProject(QString* error)
{
    const LoadProjectDataResult result = ::LoadCurrentProject();
    if (!result.loaded()) {
        if (error)
            *error = result.error;
        return false;
    }
    reportMaterials(result);
    return true;
}

bool ProgramProjectStore::WriteProjectFile(const QString& path, const QString& templatePath,
                                           QString* error)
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
        const SaveProjectResult saved = ::SaveProjectData(building);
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

bool ProgramProjectStore::IsProjectFile(const QString& path, QString* error)
{
    if (IsEarlierEditionProjectFile(path)) {
        if (error)
            *error = EarlierEditionProjectMessage();
        return false;
    }
    ProjectDocument scratch;
    InitializeProjectDocument(scratch);
    const LoadProjectResult result = LoadProject(scratch, path);
    if (!result.loaded() && error)
        *error = result.error;
    return result.loaded();
}

void ProgramProjectStore::SetProjectDate(const QString& date)
{
    GPDProjectFormat.Date = date;
}

void ProgramProjectStore::ResetProjectState()
{
    CurrentSystem = 0;
    gvNumOfMaterials = 0;
    gvMaterialsLoaded = false;
    gvSelectingCLGModel = false;
    gvSelectingHTGModel = false;
    gvSelectingWHModel = false;
}
