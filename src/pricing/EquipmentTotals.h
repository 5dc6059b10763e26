#pragma once

// The project's equipment totals, the first row of the price summary, are
// derived, never accumulated by hand: whenever a unit's model, price or
// quantity changes, call RecomputeEquipmentTotals(). Merely showing a system
// never changes them. Each function works on the open project unless given
// another document (a project file read from disk, say).

#include "project/Project.h"

struct EquipmentTotals
{
    float dealerCost = 0.0f;
    float dealerOverride = 0.0f;
    float salePrice = 0.0f;
    float ldPrice = 0.0f; // list price
};

// The totals over the cooling unit, heating unit and water heater of the five
// systems: each unit's dealer cost, dealer override, sale price and list
// price times its quantity. A unit's override of 0 stands for its dealer
// cost. Each total is rounded to single precision after each system.
EquipmentTotals ComputeEquipmentTotals(const ProjectDocument& project = gvProject);

// Writes ComputeEquipmentTotals() into SystemQuotes: ModelDealerCost,
// ModelDealerOverride, ModelSalePrice and ModelLDPrice. Nothing else changes.
void RecomputeEquipmentTotals(ProjectDocument& project = gvProject);

// True when the stored equipment totals are the derived ones to the cent
// (the price summary keeps a total as its box shows it).
bool EquipmentTotalsAreCurrent();

// Writes the project's total list price: the model, taxable-material,
// non-taxable-material and labour list prices plus the tax (TotalLDPrice).
void RecomputeTotalListPrice(ProjectDocument& project = gvProject);
