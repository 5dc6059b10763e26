#pragma once

#include "project/ProjectStore.h"

#include <QString>

// The working copy that belongs to a project file: the path with the
// extension of its file name (from the last ".") replaced by ".tmp", so
// "my.job.tlw" has "my.job.tmp"; a name without "." gets ".tmp" added. A
// name so long that the working copy's SQLite journal would pass the file
// system's limit has its part before ".tmp" shortened (FittingFileName). The
// main window names its working copies by this rule and the explorer looks
// for them by it.
QString WorkingCopyName(const QString& projectFileName);

// The full path of the open project's working copy; set by the main window's
// file commands before they load or save.
extern QString gvWorkingFileName;

// LoadProjectData on gvWorkingFileName, then gvProjectChanged = false on every
// path (a file that could not be read leaves the project at the values it had).
LoadProjectDataResult LoadCurrentProject();

// SaveProjectData on gvWorkingFileName; gvProjectChanged does not change.
// A missing working copy is reported as a failure. A working copy that cannot
// take the save because it is damaged (pages overwritten, or not a database
// any more) is built anew from memory, as BuildProjectFile does, so the
// project in memory can still be saved; only what still failed is reported.
SaveProjectResult SaveCurrentProject();

// Writes the open project as a new project file at path: built beside it
// (from the template file when one is given, else from empty tables) and
// moved over it only once it holds the whole project. False and the error
// text, naming path, on failure; path is then as it was.
bool BuildProjectFile(const QString& path, const QString& templatePath, QString* error = nullptr);
