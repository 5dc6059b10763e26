#pragma once

#include "materials/MaterialRec.h"

#include <span>

// The material and labour groups of the project price totals (SystemQuotes),
// each overwritten from the lines, never added to.

// From the material records 0 to gvNumOfMaterials - 1 (the caller runs it
// while they still carry the selections): TaxMatDealerCost,
// TaxMatDealerOverride, TaxMatSalePrice, NonTaxDealerCost,
// NonTaxDealerOverride and NonTaxSalePrice. A group's override is its cost.
void SumMaterialTotals();
// The same from any material lines.
void SumMaterialTotals(std::span<const MaterialRec> lines);

// From the project's labour lines 0 to 14: LaborDealerCost and
// LaborDealerOverride (the summed costs) and LaborSalePrice (the summed
// prices).
void SumLaborTotals();

// TotalLDPrice = ModelLDPrice + TaxMatLDPrice + NonTaxLDPrice + LaborLDPrice +
// TaxSalePrice.
void UpdateTotalListPrice();
