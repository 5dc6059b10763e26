#include "mainwindow/ProgramProjectStore.h"

#include "pricing/ReadJob.h"

#include "platform/MessageService.h"
#include "equipment/ModelSelection.h"
#include "materials/MaterialDatabase.h"
#include "project/Project.h"
#include "project/ProjectSchema.h"
#include "project/ProjectStore.h"
#include "project/WorkingCopy.h"
#include "settings/Globals.h"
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

// The project just read is the job as the program holds it, and the user is
// told of anything it did not take as the file holds it (pricing/ReadJob.h),
// the lines the read left unread among them. A project it changed as the
// user sees it counts as changed until it is saved.
void bringWithinLimit(const ReadFile& file, const LinesLeftUnread& unread)
{
    ProjectDocument mended = gvProject;
    const ReadJobMend mend = ReadJob(mended, unread);
    const QString message = ReadJobMessage(file, mended, mend);
    if (mend.shownChanged)
        gvProjectChanged = true;
    if (mend.changed)
        gvProject = std::move(mended);
    if (!message.isEmpty())
        MsgBox(message, MsgButtons::Ok, MsgIcon::Exclamation);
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
    // Only a new project is made from a project file read so: the template.
    bringWithinLimit({ReadFile::Kind::Template, path}, result.unread);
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
    // The user knows the project by its own file, not by its working copy.
    bringWithinLimit({ReadFile::Kind::Project, gvProjectFileName, true}, result.unread);
    reportMaterials(result);
    return true;
}

bool ProgramProjectStore::WriteProjectFile(const QString& path, const QString& templatePath,
                                           QString* error)
{
    return BuildProjectFile(path, templatePath, error);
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
