#include "project/WorkingCopy.h"

#include "settings/Globals.h"

QString gvWorkingFileName;

QString WorkingCopyName(const QString& projectFileName)
{
    return projectFileName.left(qMax(0, int(projectFileName.size()) - 4)) + QStringLiteral(".tmp");
}

LoadProjectDataResult LoadCurrentProject()
{
    LoadProjectDataResult result = LoadProjectData(gvWorkingFileName);
    gvProjectChanged = false;
    return result;
}

SaveProjectResult SaveCurrentProject()
{
    return SaveProjectData(gvWorkingFileName);
}
