/*
 * Candidates are scanned from the front, so repeated calls of take hand out alike records in list
 * order. Appending resizes the caller's vector, which can move its records, so a pointer from take
 * must not be used after an append.
 */
#include "materials/RecordMatching.h"

#include <algorithm>

RecordMatcher::RecordMatcher(std::vector<MaterialRec>& records, int candidates)
    : m_records(records),
      m_taken(static_cast<std::size_t>(std::clamp(candidates, 0, static_cast<int>(records.size()))),
              false)
{
}

MaterialRec* RecordMatcher::take(const QString& description, std::optional<Money> unitCost)
{
    for (std::size_t i = 0; i < m_taken.size(); ++i) {
        MaterialRec& record = m_records[i];
        // Only the record's side is trimmed, so the caller passes a description already trimmed.
        if (m_taken[i] || (unitCost && record.UnitCst != *unitCost) ||
            record.Description.trimmed() != description)
            continue;
        m_taken[i] = true;
        return &record;
    }
    return nullptr;
}

bool AppendMaterialRecord(std::vector<MaterialRec>& records, qint16& count,
                          const MaterialRec& record)
{
    // 32767 is the largest qint16, so one more increment would not fit.
    if (count >= 32767)
        return false;
    // The new record takes the place of the spare entry, and a new spare
    // entry follows it.
    records.resize(static_cast<std::size_t>(count) + 1);
    records[static_cast<std::size_t>(count)] = record;
    ++count;
    records.emplace_back();
    return true;
}
