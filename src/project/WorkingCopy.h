#pragma once

#include "project/ProjectStore.h"

#include <QString>

// The full path of the open project's working copy; set by the main window's
// file commands before they load or save.
extern QString gvWorkingFileName;

// The working copy of a project file: its name with the last four characters
// (the extension) replaced by ".tmp".
QString WorkingCopyName(const QString& projectFileName);

// LoadProjectData on gvWorkingFileName, then gvProjectChanged = false on every
// path (a file that could not be read leaves the project at the values it had).
LoadProjectDataResult LoadCurrentProject();

// SaveProjectData on gvWorkingFileName; gvProjectChanged does not change.
// A missing working copy is reported as a failure.
SaveProjectResult SaveCurrentProject();
