#pragma once

#include "materials/MaterialDatabase.h"
#include "project/Project.h"

#include <QString>

class Database;

// Moving the project whole into and out of a project file. Nothing here shows
// a message: each operation returns what happened and the text to show.

struct SaveProjectResult
{
    bool ok = false;
    QString error; // the message for the user when not ok

    explicit operator bool() const { return ok; }
};

// Writes the project into an existing project file, replacing everything the
// file held: one row each in the four single-row tables, five rows (systems 1
// to 5) in each per-system table, material lines 0-999 with ItemQty > 0,
// labour rows 0-14 with QtyHrs > 0 or kept without hours (KeptWithoutHours),
// the footnotes 0 to count - 1 of both lists. Runs in one transaction: when
// it fails (a missing file, a missing table or column, a footnote longer
// than FootnoteTextLimit, a disk error) the file is left exactly as it was.
SaveProjectResult SaveProject(const ProjectDocument& document, const QString& fileName);
// Writes the project price totals into every SystemQuotes row of an open
// project file, in the caller's transaction; nothing else of the file
// changes. False and the error text when a total is not a finite number
// (nothing is written then) or the write fails.
bool StoreSystemQuotes(Database& db, const SystemQuotesRec& quotes, QString* error);

// SaveProject of the open project.
SaveProjectResult SaveProjectData(const QString& fileName);

enum class LoadProjectStatus
{
    Loaded,
    EarlierEdition, // a project of the earlier DOS edition: to be converted
    Unreadable,     // missing, not a project file, or damaged
};

struct LoadProjectResult
{
    LoadProjectStatus status = LoadProjectStatus::Unreadable;
    QString error; // the message for the user when not loaded
    // A project file without the CompanyIDNumber column has it added.
    bool repairedCompanyIDNumber = false;
    // The lines the file holds past those the job keeps, left unread.
    LinesLeftUnread unread;

    bool loaded() const { return status == LoadProjectStatus::Loaded; }
    explicit operator bool() const { return loaded(); }
};

// Reads a project file into the document. The document should hold new-project
// values (InitializeProjectDocument): every field the file does not provide
// keeps its value. ProgramVersion becomes gvVersionText; the LD prices are
// computed; both footnote counts are the numbers of rows read. Only the
// lines the job keeps are read (KeptMaterialLines, KeptLaborLines): those
// past them are left unread and returned, for the caller to name
// (pricing/ReadJob.h). A file with a row that cannot be read, or with a
// value longer than any field keeps (LargestProjectCell), is refused, the
// message naming its table. Amounts are read as the file holds them, also
// those beyond the largest amount: the caller brings them within it
// (pricing/AmountsFromFiles.h). On failure the document is left exactly as
// it was. The file is only written to add a missing CompanyIDNumber column.
LoadProjectResult LoadProject(ProjectDocument& document, const QString& fileName);

// LoadProject into the open project, then, when it loaded and
// gvMaterialsLoaded is false, LoadMaterialsDatabase: when that fails
// (materialsAttempted && !materials) the caller shows
// MaterialDatabaseErrorMessage(materials) as for any failed material load.
// An earlier-edition file is refused until its conversion exists (status
// EarlierEdition, error holds EarlierEditionProjectMessage()).
struct LoadProjectDataResult : LoadProjectResult
{
    bool materialsAttempted = false;
    MaterialLoadResult materials;
};
LoadProjectDataResult LoadProjectData(const QString& fileName);

// A file is an earlier-edition (DOS) project when it is not an SQLite database
// and its size is one such a project has.
bool IsEarlierEditionProjectFile(const QString& fileName);

// "This is a DOS TALLIX Project File.  Please select Convert DOS TALLIX
// Project Files from the File menu."
QString EarlierEditionProjectMessage();
