#pragma once

#include "explorer/ExplorerNodes.h"

#include <QString>

#include <optional>

// What the details view needs of a project file of a sibling program: its
// title, designer, date and comment as that program stored them (untrimmed).
struct SiblingSummary
{
    QString title;
    QString designer;
    QString date;
    QString comment;
};

// Reads the summary of a sibling program's project file; no summary when the
// file cannot be read as that program's project. Reading never changes or
// creates the file.
class SiblingFileSource
{
public:
    virtual ~SiblingFileSource() = default;
    virtual std::optional<SiblingSummary> ReadSummary(SiblingProgram program,
                                                      const QString& path) const = 0;
};
