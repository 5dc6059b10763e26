#pragma once

#include "explorer/ExplorerNodes.h"

#include <QString>

#include <optional>

// What the details view shows of a project file of a sibling program: its
// title, designer, date and comment as that program stored them (untrimmed).
struct SiblingSummary
{
    QString title;
    QString designer;
    QString date;
    QString comment;
};

// Reads the summary through the program's readers of those formats: the
// energy-analysis file's title and comment records, the residential file's
// first project record (found by its record scan), the first row of the
// commercial database's table "GPD". No summary when the file cannot be read
// as that program's project. Reading never changes or creates the file.
std::optional<SiblingSummary> ReadSiblingSummary(SiblingProgram program, const QString& path);
