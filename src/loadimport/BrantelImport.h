#pragma once

#include "loadimport/ImportWorkCopy.h"
#include "loadimport/LoadImport.h"

#include <QString>

#include <optional>

// Previewing and importing the commercial load program's project files
// (".brn", databases read through foreign/BrantelFile.h). The chosen file is
// never opened itself: each preview and each import first copies it to
// "TALLIX.IMP" in the program's temporary folder and reads that copy, so it
// sees the file as it is at that moment.

inline const QString BrantelCopyName = QStringLiteral("TALLIX.IMP");

// The commercial program's settings file: "BRANTELW32.INI" in its folder
// (GetBrantelDirectory); empty when the folder is not recorded.
QString BrantelSettingsFile();
// Its most recent project: key "File0" of section "RecentFiles".
LoadProgramRecentFile MostRecentBrantelFile();
// Its projects folder: key "ProjectPath" of section "Paths", else the
// program's "PROJECTS", else the program's folder; the first that exists.
QString BrantelProjectsDirectory();

struct BrantelPreviewResult
{
    LoadPreview preview;
    // Why nothing can be shown; empty when the systems show.
    QString error;
    // Why the project, client or company line (from the first that failed
    // on) stays empty while the systems show.
    QString warning;

    bool ok() const { return error.isEmpty(); }
};

// What the dialog shows of a file: among the first 14 rows of "System",
// those with a cooling or heating load (a load without a value counts as
// 0), with their positions; and the project, client and company lines from
// the first row of "GPD", the project line ending with the default
// manufacturer. The file cannot be shown when it is no database of this
// kind, "System" or one of the fields the listing reads is missing, or a
// listed row has a field without a value. The lines cannot be shown when
// "Version" or "GPD" is missing or empty, or a field they use has no value;
// a field the table lacks is left out of its line.
BrantelPreviewResult ReadBrantelPreview(const QString& copy, const QString& fileName);

// The data an import takes from the copy: the ticked blocks from the first
// row of "GPD" (texts as they stand, print flags as their absolute value,
// the project's default database from the maker-wide default manufacturer),
// and for every ticked pair the cooling and heating units of the source's
// row of "System" (texts trimmed; capacities, which the file gives in
// thousands of Btuh, efficiencies and the cooling sound level as read). A field the table
// lacks, a "GPD" without rows and a row "System" no longer holds leave
// their targets as they were. No value and the error text when the file is
// no database of this kind, "GPD" or "System" is missing, or a field to
// import has no value: then nothing is imported.
std::optional<LoadImportData> ReadBrantelImport(const QString& copy,
                                                const LoadImportRequest& request, QString* error);

// Copies the chosen file to `copy` and previews the copy. The copy is
// deleted again when the preview fails.
BrantelPreviewResult PreviewBrantelFile(const QString& chosenFile, ImportWorkCopy& copy);

// Copies the chosen file to `copy` afresh, reads the import from the copy
// and writes it into the open project (ImportIntoOpenProject). Not imported,
// with the message, when the file cannot be copied or read.
LoadImportResult ImportFromBrantel(const QString& chosenFile, ImportWorkCopy& copy,
                                   const LoadImportRequest& request);
