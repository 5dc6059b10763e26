#include "project/WorkingCopy.h"

#include "settings/Globals.h"

QString gvWorkingFileName;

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
