/*
 * Totals the first gvNumOfMaterials material records through the span overload, with the count
 * held between 0 and the records' size.
 */
#include "materialwindows/QuoteCalcs.h"

#include "materials/MaterialDatabase.h"
#include "pricing/JobTotals.h"

#include <algorithm>
#include <span>

void SumMaterialTotals()
{
    const auto count = static_cast<std::size_t>(
        std::clamp<int>(gvNumOfMaterials, 0, static_cast<int>(MaterialDatabaseRecords.size())));
    SumMaterialTotals(std::span<const MaterialRec>(MaterialDatabaseRecords.data(), count));
}
