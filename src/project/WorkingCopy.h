#pragma once

#include "project/ProjectStore.h"

#include <QString>

// The working copy that belongs to a project file: the project file's whole
// name followed by ".tmp", beside it ("Job.tlw" has "Job.tlw.tmp", "Job.TLW"
// has "Job.TLW.tmp"), so no two project files share one. The untitled
// project "Untitled.hid" has "Untitled.tmp". A name so long that the working
// copy's SQLite journal would pass the file system's limit is shortened
// before ".tmp" (FittingFileName). The main window names its working copies
// by this rule and the explorer looks for them by it.
QString WorkingCopyName(const QString& projectFileName);

// The name earlier versions of the program gave the working copy: the path
// with the extension of its file name (from the last ".") replaced by ".tmp",
// which "Job.tlw" and "Job.TLW" shared.
QString EarlierWorkingCopyName(const QString& projectFileName);

// Whether a file name is one that WorkingCopyName gives (it ends in ".tmp"),
// so a listing of project files can pass it by.
bool IsWorkingCopyName(const QString& fileName);

// The working copy an earlier run left beside a project file, or empty when
// there is none: its own (WorkingCopyName) when it is there; else one named
// by the earlier rule (EarlierWorkingCopyName) when it can only be this
// file's, that is when it is not the untitled project's and no other project
// database in the folder (a backup, "Job.bak", is none) has it as its own
// working copy or had the same one by the earlier rule.
QString LeftOverWorkingCopy(const QString& projectFileName);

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
