#pragma once

#include "project/Project.h"
#include "reportdata/EquipmentRows.h"
#include "reportdata/ReportOptionsSettings.h"

#include <QString>
#include <QStringList>

#include <vector>

// The sales proposal's equipment table as texts, built once from the project
// and the report options and then drawn by each output (the printed report,
// the word-processor document). The systems shown are the priced systems
// (PricedSystems): with one, the columns are its cooling unit, heating unit
// and (when priced) water heater; with two to five, one column per system
// and one group of rows per unit.

// Where the "List Price:" row takes its value.
enum class ListPriceSource
{
    ListPrice,      // the unit's list price (CLGLDPrice, HTGLDPrice, WHLDPrice)
    DealerOverride, // the unit's dealer override
};

// What differs between the outputs.
struct EquipmentTableProfile
{
    // The key test of the rows of the one-system table and of the cooling
    // group, and that of the heating and water-heater groups; the price rows
    // have their own.
    KeyTest unitRows = KeyTest::ExactlyOne;
    KeyTest laterGroupRows = KeyTest::ExactlyOne;
    KeyTest priceRows = KeyTest::ExactlyOne;
    // The model-type blocks apply in the tables for two to five systems too
    // (they always apply in the one-system table).
    bool typeBlocksInGroups = true;
    // The heating group carries a "Sound Level:" row for heat pumps.
    bool heatingSoundLevelRow = true;
    // Text cells without the blanks around them; else as stored.
    bool trimTexts = true;
    // The water-heater group only when a shown system has a water heater.
    bool waterHeaterGroupWhenFitted = true;
    // The one-system table's hydro-air note only in its form with the
    // hot-water column.
    bool singleNoteNeedsHotWater = true;
    ListPriceSource listPrice = ListPriceSource::ListPrice;
};

// The printed sales proposal.
EquipmentTableProfile PrintedProposalProfile();
// The word-processor proposal: unit rows typed when their key is not 0,
// heating, water-heater and price rows only when it is exactly 1; no
// model-type blocks in the tables for two to five systems, no heating sound
// level there, texts as stored.
EquipmentTableProfile WordProposalProfile();

struct EquipmentTableRow
{
    EquipmentRowId id;
    QString label;     // "Capacity:", "Operating Cost for System #2:"
    QStringList cells; // one per value column
};

struct EquipmentTableGroup
{
    EquipmentUnit unit; // the one-system table has one group, marked Cooling
    std::vector<EquipmentTableRow> rows;
};

struct EquipmentTable
{
    // True for the one-system table (columns are units), false for two to
    // five systems (columns are systems).
    bool singleSystem = false;
    // The systems shown (indexes 0 to 4): the columns' systems, or the one
    // system. Empty when no system is priced: there is no table.
    std::vector<int> systems;
    // One header per value column: "SYSTEM #1" ... naming the system shown,
    // or "COOLING", "HEATING" and, when the water heater is priced, "HOT WATER".
    QStringList headers;
    std::vector<EquipmentTableGroup> groups;
    // The systems whose water heater also heats the space, in column order;
    // each gets a note under the table (HydroAirNote).
    std::vector<int> hydroAirSystems;

    int valueColumns() const { return static_cast<int>(headers.size()); }
};

EquipmentTable BuildEquipmentTable(const ProjectDocument& project, const ReportOptions& options,
                                   const EquipmentTableProfile& profile);

// "Water Heater is used for both Hot Water and Space Heat in System #3", or
// without " in System #..." for the one-system table.
QString HydroAirNote(const EquipmentTable& table, int system);
