#pragma once

#include "materials/MaterialRec.h"
#include "pricing/PriceLimits.h"
#include "project/Project.h"

#include <QString>

#include <functional>
#include <span>

// The material and labour groups of a job's price totals (SystemQuotes),
// each overwritten from the lines, never added to, and the totals of a whole
// job worked out again from its units and lines. Each function works on the
// open project unless given another document (a project file read from disk,
// say).

// A step that stores figures a job derives from its units or lines
// (`derive`: the equipment totals, a material or labour group, the labour
// tax) and every figure the job works out from them (WorkOutJobPrices), the
// job keeping its "Profit (%)". The step holds the largest amount itself:
// tried on a copy first (TryPriceChange), one that would take a figure of
// the job beyond it (further than the job already takes one) stores
// nothing, and its refusal names the figure. A step made gives in its note
// what the user is to be told of the job's "Profit (%)"; nothing is shown or
// told here: the command that stores into the open project tells the note
// once every window shows the job.
PriceChangeCheck StoreDerivedFigures(ProjectDocument& project,
                                     const std::function<void(ProjectDocument&)>& derive);

// What applying a model stores after the project's units changed: the
// equipment totals derived from the units (RecomputeEquipmentTotals) and
// what follows from them, a step that holds the largest amount
// (StoreDerivedFigures).
PriceChangeCheck StoreEquipmentTotals(ProjectDocument& project = gvProject);

// From the material lines: TaxMatDealerCost, TaxMatDealerOverride,
// TaxMatSalePrice, NonTaxDealerCost, NonTaxDealerOverride and
// NonTaxSalePrice. A group's override is its cost.
void SumMaterialTotals(std::span<const MaterialRec> lines, ProjectDocument& project = gvProject);

// From the project's labour lines 0 to 14: LaborDealerCost and
// LaborDealerOverride (the summed costs) and LaborSalePrice (the summed
// prices).
void SumLaborTotals(ProjectDocument& project = gvProject);

// The material groups summed from the lines (SumMaterialTotals) with their
// list prices, the sale prices: what StoreMaterialTotals stores before the
// figures that follow are worked out.
void PutMaterialTotals(std::span<const MaterialRec> lines, ProjectDocument& project);
// The same for the labour group (SumLaborTotals), its list price the labour
// override.
void PutLaborTotals(ProjectDocument& project);

// What closing the material window stores for the material lines the project
// keeps: the material groups and their list prices (PutMaterialTotals), and
// what follows from them, a step that holds the largest amount
// (StoreDerivedFigures: refused, it stores nothing).
PriceChangeCheck StoreMaterialTotals(std::span<const MaterialRec> lines,
                                     ProjectDocument& project = gvProject);

// The same for the labour window: the labour group summed from lines 0 to 14
// and its list price (PutLaborTotals), and what follows.
PriceChangeCheck StoreLaborTotals(ProjectDocument& project = gvProject);

// What the program stores for a job whose units and lines were all read anew
// (a project file whose amounts were brought within the largest amount): the
// equipment totals derived from the units, the material groups from the
// material lines it keeps, the labour group, and what follows as for
// StoreMaterialTotals (WorkOutJobPrices); the units' list prices are taken
// as they are. The figures are stored whatever they come to: a job read from
// a file opens as it is, and its reader tells the user of any figure beyond
// the largest amount. Returns what the user is to be told of the job's
// "Profit (%)" (WorkOutJobPrices).
QString StoreJobTotals(ProjectDocument& project);
