/*
 * Refreshes the equipment, material and labour rows of a job from its units and lines, then has
 * WorkOutJobPrices bring the rest into line. The Sum functions write costs, overrides and sale
 * prices, and the Put functions add the list prices. The Store functions for a single group go
 * through StoreDerivedFigures, which may refuse the change, while StoreJobTotals writes all the
 * groups without that trial.
 */
#include "pricing/JobTotals.h"

#include "materials/MaterialTotals.h"
#include "pricing/EquipmentTotals.h"
#include "pricing/JobPrices.h"
#include "pricing/PriceLimits.h"

void SumMaterialTotals(std::span<const MaterialRec> lines, ProjectDocument& project)
{
    const MaterialGroupTotals totals = ComputeMaterialTotals(lines);
    SystemQuotesRec& q = project.SystemQuotes;
    q.TaxMatDealerCost = totals.taxableCost;
    // Setting the override to the cost drops any override typed into the row.
    q.TaxMatDealerOverride = totals.taxableCost;
    q.TaxMatSalePrice = totals.taxableSale;
    q.NonTaxDealerCost = totals.nonTaxableCost;
    q.NonTaxDealerOverride = totals.nonTaxableCost;
    q.NonTaxSalePrice = totals.nonTaxableSale;
}

void SumLaborTotals(ProjectDocument& project)
{
    const LaborGroupTotals totals = ComputeLaborTotals(KeptLaborLines(project));
    SystemQuotesRec& q = project.SystemQuotes;
    q.LaborDealerCost = totals.cost;
    q.LaborDealerOverride = totals.cost;
    q.LaborSalePrice = totals.sale;
}

void PutMaterialTotals(std::span<const MaterialRec> lines, ProjectDocument& project)
{
    SumMaterialTotals(lines, project);
    SystemQuotesRec& q = project.SystemQuotes;
    q.TaxMatLDPrice = q.TaxMatSalePrice;
    q.NonTaxLDPrice = q.NonTaxSalePrice;
}

void PutLaborTotals(ProjectDocument& project)
{
    SumLaborTotals(project);
    // Read after SumLaborTotals, which has just made the override equal to the summed cost.
    project.SystemQuotes.LaborLDPrice = project.SystemQuotes.LaborDealerOverride;
}

PriceChangeCheck StoreMaterialTotals(std::span<const MaterialRec> lines, ProjectDocument& project)
{
    return StoreDerivedFigures(project,
                               [lines](ProjectDocument& job) { PutMaterialTotals(lines, job); });
}

PriceChangeCheck StoreLaborTotals(ProjectDocument& project)
{
    return StoreDerivedFigures(project, PutLaborTotals);
}

QString StoreJobTotals(ProjectDocument& project)
{
    RecomputeEquipmentTotals(project);
    PutMaterialTotals(KeptMaterialLines(project), project);
    PutLaborTotals(project);
    return WorkOutJobPrices(project);
}

PriceChangeCheck StoreDerivedFigures(ProjectDocument& project,
                                     const std::function<void(ProjectDocument&)>& derive)
{
    // A step that passes runs derive twice, here on a copy and then on the project, so derive has
    // to work only on the document it is given.
    PriceChangeCheck check = TryPriceChange(project, derive);
    if (check.refused())
        return check;
    derive(project);
    check.note = WorkOutJobPrices(project);
    return check;
}

PriceChangeCheck StoreEquipmentTotals(ProjectDocument& project)
{
    return StoreDerivedFigures(project,
                               [](ProjectDocument& job) { RecomputeEquipmentTotals(job); });
}
