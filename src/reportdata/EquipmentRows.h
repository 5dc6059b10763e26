#pragma once

#include "project/Project.h"
#include "reportdata/ReportOptionsSettings.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

// The rows of the sales proposal's equipment tables, as data shared by the
// printed tables and the word-processor tables. Each row has a label, the
// settings key that switches it (none for the three identification rows),
// the model-type block it belongs to and one cell source per unit (cooling,
// heating, water heater). The one-system table shows the catalogue in its
// order, one column per unit; the tables for two to five systems show one
// group of rows per unit (GroupRows), one column per system.

enum class EquipmentUnit
{
    Cooling,
    Heating,
    WaterHeater
};
inline constexpr int kEquipmentUnitCount = 3;

enum class EquipmentRowId
{
    Manufacturer,
    ModelNumber,
    Description,
    Capacity,
    Efficiency,
    CompressWarranty,
    CoilWarranty,
    HeatExchWarranty,
    MicroprocWarranty,
    PartsWarranty,
    LaborWarranty,
    CondRemoval,
    SelectedOpCost,
    ProposedOpCost,
    OpCostSavings,
    Height,
    Length,
    Width,
    Weight,
    SoundLevel,
    CompStartKit,
    CrankcaseHeat,
    PressureSwitch,
    CondSupport,
    Electrical,
    RefrigTubing,
    AirHandler,
    AvailCooling,
    Configuration,
    HeatExchType,
    IgnitionType,
    ExhaustVent,
    CFMRate,
    ListPrice,
    TotalPrice,
};

// The model types a block of rows is for. A block prints when any system
// the table shows has such a unit (types compared exactly after trimming).
enum class RowBlock
{
    None,
    CoolingComponents, // a cooling "Air Conditioner" or "Heat Pump", or a heating "Heat Pump"
    HeatPump,          // a heating "Heat Pump"
    FurnaceOrBoiler,   // a heating "Furnace" or "Boiler"
};

// What a cell shows.
enum class CellKind
{
    Blank,     // nothing, whatever the records hold
    Text,      // a text field of the unit's record
    Number,    // a value as "#,##0.00", empty when the unit has no model number
    Money,     // a value as "$#,###,##0.00", empty when the unit has no model number
    OpCost,    // the existing operating cost of the system this system compares with
    ListPrice, // the unit's list price (or, by profile, its dealer override)
};

struct UnitCell
{
    CellKind kind = CellKind::Blank;
    // The record's text for Text cells.
    QString (*text)(const ProjectDocument&, int system) = nullptr;
    // The value for Number and Money cells (an amount keeps every cent).
    double (*value)(const ProjectDocument&, int system) = nullptr;
};

struct EquipmentRowDef
{
    EquipmentRowId id;
    QString label; // "Capacity:"; the operating-cost row's label is built (OpCostLabel)
    std::optional<EquipmentKey> key;
    RowBlock block; // in the one-system table and the cooling group
    std::array<UnitCell, kEquipmentUnitCount> cells;
};

// The 35 rows in the one-system table's order.
const std::vector<EquipmentRowDef>& EquipmentRowCatalogue();
const EquipmentRowDef& EquipmentRow(EquipmentRowId id);

// One row of a unit's group in the tables for two to five systems.
struct GroupRow
{
    EquipmentRowId id;
    RowBlock block;
};
// The rows of a unit's group, in order. The heating group's "Sound Level:"
// row is a heat-pump row there; outputs may leave it out.
const std::vector<GroupRow>& GroupRows(EquipmentUnit unit);

// The model number of a system's unit (its record text, padded).
QString UnitModelNumber(const ProjectDocument& project, EquipmentUnit unit, int system);

// The index (0 to 4) of the system whose existing operating cost a system's
// unit is compared with; no value when the record holds no valid index.
std::optional<int> ComparedSystem(const ProjectDocument& project, EquipmentUnit unit, int system);

// "Operating Cost for System #" + the number of the compared system + ":";
// without a number when the record names no valid system.
QString OpCostLabel(const ProjectDocument& project, EquipmentUnit unit, int system);

// True when the block's model types are found among the given systems.
bool BlockHolds(const ProjectDocument& project, RowBlock block, const std::vector<int>& systems);
