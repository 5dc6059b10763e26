#pragma once

#include "equipment/ModelRecord.h"

#include <QString>

// The layout of a manufacturer's equipment model database: five equipment
// tables and the Header table, with fixed field names.
enum class ModelTable
{
    AC,
    HP,
    GSHP,
    GAMA,
    WH
};

namespace ModelDb {
QString tableName(ModelTable table); // "AC File", "HP File", ...
inline const QString HeaderTable = QStringLiteral("Header");
inline const QString EPAField = QStringLiteral("EPA");

// The EPA rule of a table applied to one row: true when the row's efficiency
// figures meet it; a missing, NULL or non-numeric figure never meets it.
bool EpaCompliant(ModelTable table, const ModelRecord& row);

// The fields the EPA rule of a table reads.
QStringList EpaRuleFields(ModelTable table);

// Error numbers reported in the "not a properly formatted ... Error n" message.
enum ErrorNumber
{
    ErrFileNotFound = 3024,
    ErrNotADatabase = 3343,
    ErrCannotWrite = 3051,
    ErrTableMissing = 3078,
    ErrFieldMissing = 3265,
    ErrEpaIncomplete = 3191,
    ErrUpgradeFailed = 3000
};

struct FormatCheckResult
{
    enum Outcome
    {
        Passed,   // current format, file unchanged
        Upgraded, // EPA added and filled in one transaction
        Refused   // not a usable model database; file unchanged
    };
    Outcome outcome = Refused;
    int errorNumber = 0;
    QString errorText;
    bool ok() const { return outcome != Refused; }
};

// Checks that the file is a model database of the expected layout. A file
// whose non-empty tables lack the EPA field is upgraded: every table that lacks
// it gets the field, filled by the table's rule, in one transaction, and only
// after all five tables and their rule fields have been found. Any other
// defect refuses the file without changing it.
FormatCheckResult CheckModelDatabaseFormat(const QString& path);
} // namespace ModelDb
