#pragma once

// Taking a unit's model out of a system, as the Delete key in a model-number
// box does: the unit's six price measures and its list price become 0, and
// its model record is blanked except what describes the job rather than the
// model. The equipment totals are left to the caller
// (RecomputeEquipmentTotals). Each works on the open project unless given
// another document.

#include "project/Project.h"

// Keeps DB, HeatingCapacity, WarrantyOnMicropoc and Notes.
void ClearCoolingModel(int system, ProjectDocument& project = gvProject);
// Keeps DB, SoundLevel, ElecBackup, WarrantyOnHeatExchanger and Notes.
void ClearHeatingModel(int system, ProjectDocument& project = gvProject);
// Keeps DB and whether the water heater also serves space heating.
void ClearWaterHeaterModel(int system, ProjectDocument& project = gvProject);
