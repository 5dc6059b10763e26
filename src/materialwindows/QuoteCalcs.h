#pragma once

#include "materials/MaterialRec.h"
#include "project/Project.h"

#include <span>

// The material and labour groups of the project price totals (SystemQuotes),
// each overwritten from the lines, never added to. Each function works on the
// open project unless given another document (a project file read from disk,
// say).

// From the material records 0 to gvNumOfMaterials - 1 (the caller runs it
// while they still carry the selections): TaxMatDealerCost,
// TaxMatDealerOverride, TaxMatSalePrice, NonTaxDealerCost,
// NonTaxDealerOverride and NonTaxSalePrice. A group's override is its cost.
void SumMaterialTotals();
// The same from any material lines.
void SumMaterialTotals(std::span<const MaterialRec> lines, ProjectDocument& project = gvProject);

// From the project's labour lines 0 to 14: LaborDealerCost and
// LaborDealerOverride (the summed costs) and LaborSalePrice (the summed
// prices).
void SumLaborTotals(ProjectDocument& project = gvProject);

// The material groups summed from the lines (SumMaterialTotals) with their
// list prices, the sale prices: what StoreMaterialTotals stores before the
// price summary follows.
void PutMaterialTotals(std::span<const MaterialRec> lines, ProjectDocument& project);
// The same for the labour group (SumLaborTotals), its list price the labour
// override.
void PutLaborTotals(ProjectDocument& project);

// What closing the material window stores for the material lines the project
// keeps: the material groups and their list prices (PutMaterialTotals), and
// what follows from them as the price
// summary works it out (the rows' percentages, tax, subtotal, total, profit)
// with the total list price. The open project's summary views show the new
// figures (and tell the user when the job's "Profit (%)" could not be kept);
// another document is recalculated as if they were closed, and what the user
// is to be told of its profit is returned (RecalculateProjectPrices).
QString StoreMaterialTotals(std::span<const MaterialRec> lines,
                            ProjectDocument& project = gvProject);

// The same for the labour window: the labour group summed from lines 0 to 14
// and its list price (PutLaborTotals), and what follows.
QString StoreLaborTotals(ProjectDocument& project = gvProject);

// What the program stores for a job whose units and lines were all read anew
// (a project file whose amounts were brought within the largest amount, a
// converted project): the equipment totals derived from the units, the
// material groups from all of the project's material lines, the labour group,
// and what follows as for StoreMaterialTotals. The units' list prices are
// taken as they are.
QString StoreJobTotals(ProjectDocument& project = gvProject);
