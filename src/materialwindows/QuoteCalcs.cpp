#include "materialwindows/QuoteCalcs.h"

#include "materials/MaterialDatabase.h"
#include "materials/MaterialTotals.h"
#include "project/Project.h"

#include <algorithm>

void SumMaterialTotals()
{
    const auto count = static_cast<std::size_t>(
        std::clamp<int>(gvNumOfMaterials, 0, static_cast<int>(MaterialDatabaseRecords.size())));
    SumMaterialTotals(std::span<const MaterialRec>(MaterialDatabaseRecords.data(), count));
}

void SumMaterialTotals(std::span<const MaterialRec> lines)
{
    const MaterialGroupTotals totals = ComputeMaterialTotals(lines);
    SystemQuotes.TaxMatDealerCost = totals.taxableCost;
    SystemQuotes.TaxMatDealerOverride = totals.taxableCost;
    SystemQuotes.TaxMatSalePrice = totals.taxableSale;
    SystemQuotes.NonTaxDealerCost = totals.nonTaxableCost;
    SystemQuotes.NonTaxDealerOverride = totals.nonTaxableCost;
    SystemQuotes.NonTaxSalePrice = totals.nonTaxableSale;
}

void SumLaborTotals()
{
    const LaborGroupTotals totals =
        ComputeLaborTotals(std::span<const LaborListItem>(Labor.data(), SavedLaborRowCount));
    SystemQuotes.LaborDealerCost = totals.cost;
    SystemQuotes.LaborDealerOverride = totals.cost;
    SystemQuotes.LaborSalePrice = totals.sale;
}

void UpdateTotalListPrice()
{
    SystemQuotes.TotalLDPrice = SystemQuotes.ModelLDPrice + SystemQuotes.TaxMatLDPrice +
                                SystemQuotes.NonTaxLDPrice + SystemQuotes.LaborLDPrice +
                                SystemQuotes.TaxSalePrice;
}
