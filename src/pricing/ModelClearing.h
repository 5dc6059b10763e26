#pragma once

// Taking a unit's model out of a system, as the Delete key in a model-number
// box does: the unit's six price measures and its list price become 0, and
// its model record is blanked except what describes the job rather than the
// model. The equipment totals are left to the caller
// (RecomputeEquipmentTotals). Each works on the open project unless given
// another document.

#include "pricing/PricingRecords.h"
#include "project/Project.h"

// Keeps DB, HeatingCapacity, WarrantyOnMicropoc and Notes.
void ClearCoolingModel(int system, ProjectDocument& project = gvProject);
// Keeps DB, SoundLevel, ElecBackup, WarrantyOnHeatExchanger and Notes.
void ClearHeatingModel(int system, ProjectDocument& project = gvProject);
// Keeps DB and whether the water heater also serves space heating.
void ClearWaterHeaterModel(int system, ProjectDocument& project = gvProject);

// A model an import brings into a unit: when it replaces another model (blanks
// and case aside) the unit starts empty but for its model database,
// its prices 0, so that nothing of the model it replaces stays with it (the
// import then gives what its source holds). A unit whose model stays, or
// that had none, keeps its fields. True when the unit was emptied.
bool StartImportedCoolingModel(int system, const QString& model,
                               ProjectDocument& project = gvProject);
bool StartImportedHeatingModel(int system, const QString& model,
                               ProjectDocument& project = gvProject);

// The prices an import has given a unit (its source's dealer cost and sale
// price) made whole: the list price is that sale price, as the source and
// the model list it, never one worked out from a list discount the source
// did not give; the list discount is 0 and the gross margin and mark-up are
// those of the sale price. An override that stood for the dealer cost the
// unit had (the same amount) follows the new cost; one the user set stays.
void PriceImportedUnit(Rec::Unit unit, int system, const ModelInfoRec& before,
                       ProjectDocument& project = gvProject);

// A unit of the system that has a model counts at least once: a quantity
// below 1 becomes 1, so the totals include what the documents print.
void CountImportedUnits(int system, ProjectDocument& project = gvProject);
