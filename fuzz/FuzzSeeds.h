#pragma once

#include <QString>
#include <QStringList>

// Small valid inputs of their kind for the readers that keep no such input
// among their regressions: a project file, a material database, pictures, a
// tip file, a settings file, a footnote and a spreadsheet workbook. A fuzz
// target that starts from them reaches past its reader's first checks (an
// SQLite reader sees a database of its own format, the workbook reader a
// workbook the spreadsheet library opens). They are written by the program's own code,
// so they follow its formats as these change.

// The readers given a seed here.
QStringList FuzzSeededReaders();

// Writes the seeds into folder/<reader>/, replacing those of an earlier run.
// False and the error text when one could not be written.
bool WriteFuzzSeeds(const QString& folder, QString* error = nullptr);
