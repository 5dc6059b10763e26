#pragma once

#include "db/Schema.h"

#include <QString>

#include <vector>

// The project file (".tlw"): an SQLite database of 13 tables, one for each
// record group of the project, no keys, no indexes. The working copy (".tmp")
// and the template "AUTOLOAD.TLW" are files of the same format.

// The 13 tables in creation order, with their fields in order.
const std::vector<TableDef>& ProjectTables();
// The table of that name (regardless of case), or nullptr.
const TableDef* ProjectTable(const QString& name);
// The width of a column of a project table declared as a text of fixed
// width; 0 for any other column.
int DeclaredTextWidth(const QString& table, const QString& column);

enum class CreateProjectResult
{
    Created,       // a new, empty project file is in place
    AlreadyExists, // a file of that name exists; it was not opened or changed
    Failed,        // nothing was created; the error text says why
};

// Creates an empty project file at exactly the given path. The file is built
// under a temporary name beside it and renamed when complete, so a failure
// leaves no half-built file.
CreateProjectResult CreateProjectFile(const QString& path, QString* error = nullptr);

// As CreateProjectFile, after giving the name the extension ".tlw" when its
// file-name part does not already end in ".tlw" in any letter case ("Job"
// becomes "Job.tlw", "Job.TLW" stays, "Untitled.tmp" becomes
// "Untitled.tmp.tlw"). fileName holds the name actually used on return.
CreateProjectResult CreateProjectDatabase(QString& fileName, QString* error = nullptr);

// The name CreateProjectDatabase uses for a given name.
QString ProjectFileNameWithExtension(const QString& fileName);
