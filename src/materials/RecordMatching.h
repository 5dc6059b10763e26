#pragma once

#include "values/Values.h"

#include "materials/MaterialRec.h"

#include <QString>

#include <optional>
#include <vector>

// Pairs lines (of a project or of a stored list) with material records. Only
// the records present when the matcher is made are candidates, and each
// record takes one line at most, so two alike lines go to two records.
class RecordMatcher
{
public:
    RecordMatcher(std::vector<MaterialRec>& records, int candidates);

    // The first record not yet taken whose trimmed description is
    // description (case counts) and, when given, whose unit cost is
    // unitCost; it counts as taken from now on. Null when none is left.
    MaterialRec* take(const QString& description, std::optional<Money> unitCost = std::nullopt);

private:
    std::vector<MaterialRec>& m_records;
    std::vector<bool> m_taken;
};

// Appends a record after entries 0 to count - 1, keeping the spare entry
// past the last record. False, with nothing changed, when count is already
// the largest the project can number.
bool AppendMaterialRecord(std::vector<MaterialRec>& records, qint16& count,
                          const MaterialRec& record);
