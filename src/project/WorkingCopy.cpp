#include "project/WorkingCopy.h"

#include "settings/Globals.h"

QString gvWorkingFileName;

QString WorkingCopyName(const QString& projectFileName)
{
    const qsizetype slash = projectFileName.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = projectFileName.lastIndexOf(QLatin1Char('.'));
    const QString stem = dot > slash ? projectFileName.left(dot) : projectFileName;
    return stem + QStringLiteral(".tmp");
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
