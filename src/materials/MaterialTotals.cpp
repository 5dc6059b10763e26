#include "materials/MaterialTotals.h"

bool CountsInMaterialTotals(const MaterialRec& line)
{
    // A line without a quantity is no part of the job, whatever price it
    // still carries; accessories are priced on their own report.
    return line.ItemQty > 0 && line.Accessory == 0 && !IsBlankMaterialLine(line);
}

MaterialGroupTotals ComputeMaterialTotals(std::span<const MaterialRec> lines)
{
    MaterialGroupTotals totals;
    for (const MaterialRec& line : lines) {
        if (!CountsInMaterialTotals(line))
            continue;
        // Each line's cost to the cent, as its window and the cost report
        // show it.
        const Money cost = RoundMoney(line.UnitCst * line.ItemQty);
        if (line.Tax == 1) {
            totals.taxableCost += cost;
            totals.taxableSale += line.SalePrice;
        } else {
            totals.nonTaxableCost += cost;
            totals.nonTaxableSale += line.SalePrice;
        }
    }
    totals.taxableCost = RoundMoney(totals.taxableCost);
    totals.taxableSale = RoundMoney(totals.taxableSale);
    totals.nonTaxableCost = RoundMoney(totals.nonTaxableCost);
    totals.nonTaxableSale = RoundMoney(totals.nonTaxableSale);
    return totals;
}

LaborGroupTotals ComputeLaborTotals(std::span<const LaborListItem> lines)
{
    LaborGroupTotals totals;
    for (const LaborListItem& line : lines) {
        // A line without hours prices nothing, as the cost report lists only
        // the lines with hours.
        if (!(line.QtyHrs > 0.0))
            continue;
        totals.cost += line.LaborCost;
        totals.sale += line.LaborPrice;
    }
    totals.cost = RoundMoney(totals.cost);
    totals.sale = RoundMoney(totals.sale);
    return totals;
}
