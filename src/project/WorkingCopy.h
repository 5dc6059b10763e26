#pragma once

#include "project/ProjectStore.h"

#include <QString>
#include <QStringList>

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

// A working copy an earlier run left beside a project file.
struct LeftOverCopy
{
    // The copy: the project's own (WorkingCopyName) when it is there, else
    // one named by the earlier rule (EarlierWorkingCopyName) unless that is
    // the untitled project's; empty when there is none.
    QString path;
    bool own = false;
    // The other project databases beside it (a backup, "Job.bak", is none),
    // by file name, that may have left the same copy: one that has it as its
    // own working copy, or had it by the earlier rule ("my.job.tmp" is
    // "my.job"'s own and was "my.job.tlw"'s; "Job.tlw" and "Job.TLW" both had
    // "Job.tmp"). Empty when it can only be this project's.
    QStringList sharedWith;

    // Whether opening the project asks about the copy: its own always, one
    // named the earlier way only when it can be no other file's.
    bool offered() const { return !path.isEmpty() && (own || sharedWith.isEmpty()); }
};
LeftOverCopy FindLeftOverCopy(const QString& projectFileName);

// The working copy an earlier run left that opening the project file asks
// about, or empty: the project's own, and one named the earlier way when it
// can only be this file's (FindLeftOverCopy). One named the earlier way that
// another project file may have left is not this project's to recover or
// discard.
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
