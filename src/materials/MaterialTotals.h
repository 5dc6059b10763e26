#pragma once

#include "values/Values.h"

#include "materials/LaborListItem.h"
#include "materials/MaterialRec.h"

#include <span>

// The costs and sale prices of the taxable-material, non-taxable-material and
// labour groups of the project price totals, summed from the lines in single
// precision as the totals have always been kept.

struct MaterialGroupTotals
{
    Money taxableCost = 0.0;
    Money taxableSale = 0.0;
    Money nonTaxableCost = 0.0;
    Money nonTaxableSale = 0.0;

    bool operator==(const MaterialGroupTotals&) const = default;
};

// Whether a material line counts in the material groups: its quantity is
// above 0, it is no accessory and it has a description.
bool CountsInMaterialTotals(const MaterialRec& line);

// Sums the material lines that count; a line with Tax = 1 is taxable, any
// other non-taxable. The cost is UnitCst x ItemQty, the sale SalePrice.
MaterialGroupTotals ComputeMaterialTotals(std::span<const MaterialRec> lines);

struct LaborGroupTotals
{
    Money cost = 0.0;
    Money sale = 0.0;

    bool operator==(const LaborGroupTotals&) const = default;
};

// Sums LaborCost and LaborPrice of the given lines with hours (the caller
// passes lines 0 to 14).
LaborGroupTotals ComputeLaborTotals(std::span<const LaborListItem> lines);
