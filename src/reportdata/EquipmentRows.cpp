/*
 * Holds the rows of the equipment tables as one catalogue, built once, whose text and value cells
 * carry function pointers that read a field from the project's records. The row lists per unit
 * name catalogue rows by id and keep their own copy of each row's block, so a group can differ
 * from the catalogue. Table builders walk the catalogue or a group, test the block against the
 * shown systems and then read the cells. Lookups index the catalogue by id, so its order must
 * follow the enum.
 */
#include "reportdata/EquipmentRows.h"

#include "reportdata/ReportFormats.h"

namespace {

using Row = EquipmentRowDef;
using Id = EquipmentRowId;
using Key = EquipmentKey;

// Cell sources. The macros keep the catalogue to one line per cell.
#define CLG_TEXT(field)                                                                            \
    UnitCell                                                                                       \
    {                                                                                              \
        CellKind::Text,                                                                            \
            [](const ProjectDocument& p, int s) { return p.CLGModelData[s].field.text(); }         \
    }
// A macro rather than a function, because UnitCell stores plain function pointers: a lambda
// converts to one only when it captures nothing, so the field has to be pasted in as a name. The
// value pointer stays null, which suits a Text cell.
#define HTG_TEXT(field)                                                                            \
    UnitCell                                                                                       \
    {                                                                                              \
        CellKind::Text,                                                                            \
            [](const ProjectDocument& p, int s) { return p.HTGModelData[s].field.text(); }         \
    }
#define WH_TEXT(field)                                                                             \
    UnitCell                                                                                       \
    {                                                                                              \
        CellKind::Text,                                                                            \
            [](const ProjectDocument& p, int s) { return p.WHModelData[s].field.text(); }          \
    }
// The line's total: the unit's sale price times its quantity.
#define TOTAL(model, price)                                                                        \
    UnitCell                                                                                       \
    {                                                                                              \
        CellKind::Money, nullptr, [](const ProjectDocument& p, int s) {                            \
            const auto each = p.ModelInfo[s].price;                                                \
            return decltype(each)(each * p.model[s].ModelQty);                                     \
        }                                                                                          \
    }
// The explicit double return type lets fields of other arithmetic types fit the value pointer,
// since a lambda converts only to a pointer with its own return type. TOTAL states no return type
// and therefore needs a sale price that is a double already. The record may be SystemInfo as well
// as a model array.
#define VALUE(kind, record, field)                                                                 \
    UnitCell                                                                                       \
    {                                                                                              \
        CellKind::kind, nullptr,                                                                   \
            [](const ProjectDocument& p, int s) -> double { return p.record[s].field; }            \
    }

const UnitCell kBlank{};
// Blank, OpCost and ListPrice cells have null pointers, so a reader must look at the kind before
// calling through them. The operating cost comes from the compared system's record and the list
// price depends on the output's profile, so the table builder works both out from the kind.
const UnitCell kOpCost{CellKind::OpCost};
const UnitCell kListPrice{CellKind::ListPrice};

// Builds the rows in the order of EquipmentRowId, with each row's cells in the order of
// EquipmentUnit. Swapping two cells still compiles and puts one unit's figures in another's
// column. A new row needs its enumerator and its entry at the same position, and a place in each
// group list that should show it.
std::vector<Row> buildCatalogue()
{
    const auto none = std::optional<Key>();
    // An entry's position is its id: Capacity has enumerator value 3 and stands fourth, SoundLevel
    // has 19 and stands twentieth. SelectedOpCost keeps an empty label because its text names a
    // system and is built per table. AvailCooling has three blank cells, so its row shows a label
    // alone, and the water heater's Capacity cell reads StorVol instead of Cap.
    return {
        {Id::Manufacturer,
         QStringLiteral("Equipment Manufacturer:"),
         none,
         RowBlock::None,
         {CLG_TEXT(Manuf), HTG_TEXT(Manuf), WH_TEXT(Manuf)}},
        {Id::ModelNumber,
         QStringLiteral("Unit Model Number:"),
         none,
         RowBlock::None,
         {CLG_TEXT(ModelNum), HTG_TEXT(ModelNum), WH_TEXT(ModelNum)}},
        {Id::Description,
         QStringLiteral("Unit Description:"),
         none,
         RowBlock::None,
         {CLG_TEXT(ModelDesc), HTG_TEXT(ModelDesc), WH_TEXT(ModelDesc)}},
        {Id::Capacity,
         QStringLiteral("Capacity:"),
         Key::Capacity,
         RowBlock::None,
         {VALUE(Number, CLGModelData, Cap), VALUE(Number, HTGModelData, Cap),
          VALUE(Number, WHModelData, StorVol)}},
        {Id::Efficiency,
         QStringLiteral("Unit Efficiency:"),
         Key::Efficiency,
         RowBlock::None,
         {VALUE(Number, CLGModelData, EFF), VALUE(Number, HTGModelData, EFF),
          VALUE(Number, WHModelData, EFF)}},
        {Id::CompressWarranty,
         QStringLiteral("Compress Warranty:"),
         Key::CompressWarranty,
         RowBlock::None,
         {CLG_TEXT(CompressorWarranty), kBlank, kBlank}},
        {Id::CoilWarranty,
         QStringLiteral("Coil Warranty:"),
         Key::CoilWarranty,
         RowBlock::None,
         {CLG_TEXT(Coil), kBlank, kBlank}},
        {Id::HeatExchWarranty,
         QStringLiteral("Heat Exch Warranty:"),
         Key::HeatExchWarr,
         RowBlock::None,
         {kBlank, HTG_TEXT(WarrantyOnHeatExchanger), kBlank}},
        {Id::MicroprocWarranty,
         QStringLiteral("MicroProc Warranty:"),
         Key::MicroprocWarr,
         RowBlock::None,
         {CLG_TEXT(WarrantyOnMicropoc), kBlank, kBlank}},
        {Id::PartsWarranty,
         QStringLiteral("Warranty on Parts:"),
         Key::PartsWarranty,
         RowBlock::None,
         {CLG_TEXT(Parts), HTG_TEXT(Parts), WH_TEXT(Parts)}},
        {Id::LaborWarranty,
         QStringLiteral("Warranty on Labor:"),
         Key::LaborWarranty,
         RowBlock::None,
         {CLG_TEXT(Labor), HTG_TEXT(Labor), WH_TEXT(Labor)}},
        {Id::CondRemoval,
         QStringLiteral("Condensate Removal:"),
         Key::CondRemoval,
         RowBlock::None,
         {CLG_TEXT(CondensateRemoval), HTG_TEXT(CondensateRemoval), kBlank}},
        {Id::SelectedOpCost,
         QString(),
         Key::SelectedOpCost,
         RowBlock::None,
         {kOpCost, kOpCost, kOpCost}},
        {Id::ProposedOpCost,
         QStringLiteral("Proposed Operating Cost:"),
         Key::ProposedOpCost,
         RowBlock::None,
         {VALUE(Money, SystemInfo, CLGProposedOpCost), VALUE(Money, SystemInfo, HTGProposedOpCost),
          VALUE(Money, SystemInfo, WHProposedOpCost)}},
        {Id::OpCostSavings,
         QStringLiteral("Operating Cost Savings:"),
         Key::OpCostSavings,
         RowBlock::None,
         {VALUE(Money, SystemInfo, CLGOpCostSavings), VALUE(Money, SystemInfo, HTGOpCostSavings),
          VALUE(Money, SystemInfo, WHOpCostSavings)}},
        {Id::Height,
         QStringLiteral("Height:"),
         Key::Height,
         RowBlock::None,
         {VALUE(Number, CLGModelData, Height), VALUE(Number, HTGModelData, Height),
          VALUE(Number, WHModelData, Height)}},
        {Id::Length,
         QStringLiteral("Length:"),
         Key::Length,
         RowBlock::None,
         {VALUE(Number, CLGModelData, Length), VALUE(Number, HTGModelData, Length),
          VALUE(Number, WHModelData, Length)}},
        {Id::Width,
         QStringLiteral("Width:"),
         Key::Width,
         RowBlock::None,
         {VALUE(Number, CLGModelData, Width), VALUE(Number, HTGModelData, Width),
          VALUE(Number, WHModelData, Width)}},
        {Id::Weight,
         QStringLiteral("Weight:"),
         Key::Weight,
         RowBlock::None,
         {VALUE(Number, CLGModelData, Weight), VALUE(Number, HTGModelData, Weight),
          VALUE(Number, WHModelData, Weight)}},
        {Id::SoundLevel,
         QStringLiteral("Sound Level:"),
         Key::SoundLevel,
         RowBlock::CoolingComponents,
         {VALUE(Number, CLGModelData, SoundLevel), VALUE(Number, HTGModelData, SoundLevel),
          kBlank}},
        {Id::CompStartKit,
         QStringLiteral("Comp Start Kit:"),
         Key::CompStartKit,
         RowBlock::CoolingComponents,
         {CLG_TEXT(CompressorStartKit), kBlank, kBlank}},
        {Id::CrankcaseHeat,
         QStringLiteral("Crankcase Heat:"),
         Key::CrankcaseHeat,
         RowBlock::CoolingComponents,
         {CLG_TEXT(CrankcaseHeater), kBlank, kBlank}},
        {Id::PressureSwitch,
         QStringLiteral("Pressure Switch:"),
         Key::PressureSwitch,
         RowBlock::CoolingComponents,
         {CLG_TEXT(HILOPressure), kBlank, kBlank}},
        {Id::CondSupport,
         QStringLiteral("Cond Support:"),
         Key::CondSupport,
         RowBlock::CoolingComponents,
         {CLG_TEXT(SupportForCondenser), kBlank, kBlank}},
        {Id::Electrical,
         QStringLiteral("Electrical:"),
         Key::Electrical,
         RowBlock::CoolingComponents,
         {CLG_TEXT(Electrical), kBlank, kBlank}},
        {Id::RefrigTubing,
         QStringLiteral("Refrig Tubing:"),
         Key::RefrigTubing,
         RowBlock::CoolingComponents,
         {VALUE(Number, CLGModelData, RefrigTubingMaxLen), kBlank, kBlank}},
        {Id::AirHandler,
         QStringLiteral("Air Handler:"),
         Key::AirHandler,
         RowBlock::CoolingComponents,
         {CLG_TEXT(AirHandler), kBlank, kBlank}},
        {Id::AvailCooling,
         QStringLiteral("Available Cooling:"),
         Key::AvailCooling,
         RowBlock::FurnaceOrBoiler,
         {kBlank, kBlank, kBlank}},
        {Id::Configuration,
         QStringLiteral("Configuration:"),
         Key::Configuration,
         RowBlock::FurnaceOrBoiler,
         {kBlank, HTG_TEXT(Configuration), kBlank}},
        {Id::HeatExchType,
         QStringLiteral("Heat Exchanger Type:"),
         Key::HeatExchType,
         RowBlock::FurnaceOrBoiler,
         {kBlank, HTG_TEXT(HeatExchangerType), kBlank}},
        {Id::IgnitionType,
         QStringLiteral("Ignition Type:"),
         Key::IgnitionType,
         RowBlock::FurnaceOrBoiler,
         {kBlank, HTG_TEXT(IgnitionSystemType), kBlank}},
        {Id::ExhaustVent,
         QStringLiteral("Exhaust Type:"),
         Key::ExhaustVent,
         RowBlock::FurnaceOrBoiler,
         {kBlank, HTG_TEXT(ExhaustVentType), kBlank}},
        {Id::CFMRate,
         QStringLiteral("CFM Rate:"),
         Key::CFMRate,
         RowBlock::FurnaceOrBoiler,
         {kBlank,
          UnitCell{
              CellKind::Number, nullptr,
              [](const ProjectDocument& p, int s) -> double { return p.HTGModelData[s].CFMRate; }},
          kBlank}},
        {Id::ListPrice,
         QStringLiteral("List Price:"),
         Key::ListPrice,
         RowBlock::None,
         {kListPrice, kListPrice, kListPrice}},
        {Id::TotalPrice,
         QStringLiteral("Total Price:"),
         Key::TotalPrice,
         RowBlock::None,
         {TOTAL(CLGModelData, CLGSalePrice), TOTAL(HTGModelData, HTGSalePrice),
          TOTAL(WHModelData, WHSalePrice)}},
    };
}

#undef CLG_TEXT
#undef HTG_TEXT
#undef WH_TEXT
#undef VALUE
#undef TOTAL

// Turns a list of ids into group rows in the same order, giving each a copy of the block its
// catalogue entry has. Calling it builds the catalogue if nothing has asked for it yet.
std::vector<GroupRow> group(std::initializer_list<Id> ids)
{
    std::vector<GroupRow> rows;
    for (const Id id : ids)
        rows.push_back({id, EquipmentRow(id).block});
    return rows;
}

// Tells whether a stored number can index the per-system arrays: 0 passes, NumberOfSystems and
// negative numbers don't.
bool isSystem(int system)
{
    return system >= 0 && system < NumberOfSystems;
}

} // namespace

// Builds the catalogue on the first call and returns the same vector afterwards, so callers may
// hold references to its rows. Being a local static, it doesn't depend on the order in which other
// files' globals are set up, and the language lets only one thread build it.
const std::vector<EquipmentRowDef>& EquipmentRowCatalogue()
{
    static const std::vector<EquipmentRowDef> catalogue = buildCatalogue();
    return catalogue;
}

// Finds a row by using its id as an index, with no search and no bounds check. If an entry stood
// out of enum order, this would return another row without any error.
const EquipmentRowDef& EquipmentRow(EquipmentRowId id)
{
    return EquipmentRowCatalogue()[static_cast<std::size_t>(id)];
}

// Returns one of three fixed lists, all built on the first call whichever unit is asked for. The
// order of the ids is the order in which the rows appear, and it may differ from the catalogue's:
// the water heater's warranties come after its dimensions.
const std::vector<GroupRow>& GroupRows(EquipmentUnit unit)
{
    static const std::vector<GroupRow> cooling =
        group({Id::Manufacturer,   Id::ModelNumber,      Id::Description,  Id::Capacity,
               Id::Efficiency,     Id::CompressWarranty, Id::CoilWarranty, Id::MicroprocWarranty,
               Id::PartsWarranty,  Id::LaborWarranty,    Id::CondRemoval,  Id::SelectedOpCost,
               Id::ProposedOpCost, Id::OpCostSavings,    Id::Height,       Id::Length,
               Id::Width,          Id::Weight,           Id::SoundLevel,   Id::CompStartKit,
               Id::CrankcaseHeat,  Id::PressureSwitch,   Id::CondSupport,  Id::Electrical,
               Id::RefrigTubing,   Id::AirHandler,       Id::ListPrice,    Id::TotalPrice});
    static const std::vector<GroupRow> heating = [] {
        std::vector<GroupRow> rows =
            group({Id::Manufacturer, Id::ModelNumber,      Id::Description,    Id::Capacity,
                   Id::Efficiency,   Id::HeatExchWarranty, Id::PartsWarranty,  Id::LaborWarranty,
                   Id::CondRemoval,  Id::SelectedOpCost,   Id::ProposedOpCost, Id::OpCostSavings,
                   Id::Height,       Id::Length,           Id::Width,          Id::Weight,
                   Id::SoundLevel,   Id::AvailCooling,     Id::Configuration,  Id::HeatExchType,
                   Id::IgnitionType, Id::ExhaustVent,      Id::CFMRate,        Id::ListPrice,
                   Id::TotalPrice});
        // The catalogue gives Sound Level the CoolingComponents block, which also holds for an air
        // conditioner. Under heating, a system with an air conditioner and a furnace would then
        // get a sound level row for the furnace; with HeatPump the row needs a heating unit of
        // type Heat Pump.
        for (GroupRow& row : rows) {
            if (row.id == Id::SoundLevel)
                row.block = RowBlock::HeatPump;
        }
        return rows;
    }();
    static const std::vector<GroupRow> waterHeater =
        group({Id::Manufacturer, Id::ModelNumber, Id::Description, Id::Capacity, Id::Efficiency,
               Id::SelectedOpCost, Id::ProposedOpCost, Id::OpCostSavings, Id::Height, Id::Length,
               Id::Width, Id::Weight, Id::PartsWarranty, Id::LaborWarranty, Id::ListPrice,
               Id::TotalPrice});
    switch (unit) {
    case EquipmentUnit::Cooling:
        return cooling;
    case EquipmentUnit::Heating:
        return heating;
    case EquipmentUnit::WaterHeater:
        break;
    }
    return waterHeater;
}

// Picks the record array by unit and returns the model number with its padding, so a caller
// testing for an empty number has to trim first. The system must be a valid index, as it isn't
// checked.
QString UnitModelNumber(const ProjectDocument& project, EquipmentUnit unit, int system)
{
    switch (unit) {
    case EquipmentUnit::Cooling:
        return project.CLGModelData[system].ModelNum.text();
    case EquipmentUnit::Heating:
        return project.HTGModelData[system].ModelNum.text();
    case EquipmentUnit::WaterHeater:
        break;
    }
    return project.WHModelData[system].ModelNum.text();
}

// Reads the index that the system's record keeps for this unit, as the three units may each be
// compared with a different system. An index returned here lies within the systems, so callers can
// look up SystemInfo with it.
std::optional<int> ComparedSystem(const ProjectDocument& project, EquipmentUnit unit, int system)
{
    const SystemInfoRec& info = project.SystemInfo[system];
    int selected = info.WHSystemSelected;
    if (unit == EquipmentUnit::Cooling)
        selected = info.CLGSystemSelected;
    else if (unit == EquipmentUnit::Heating)
        selected = info.HTGSystemSelected;
    // The stored number may lie outside the systems; passing it on would make the operating cost
    // lookup read beyond the array.
    if (!isSystem(selected))
        return std::nullopt;
    return selected;
}

// Stored indexes start at 0 and shown numbers at 1, so an index of 1 gives "Operating Cost for
// System #2:". With no valid index the text ends in "#:".
QString OpCostLabel(const ProjectDocument& project, EquipmentUnit unit, int system)
{
    // A record without a valid comparison names no system.
    const std::optional<int> compared = ComparedSystem(project, unit, system);
    return QStringLiteral("Operating Cost for System #") +
           (compared ? QString::number(*compared + 1) : QString()) + QLatin1Char(':');
}

// Returns true as soon as one system has a matching unit, so one match shows the row for the whole
// table. With a furnace in system 0 and a heating heat pump in system 1, both FurnaceOrBoiler and
// HeatPump hold, and the rows of both blocks can appear.
bool BlockHolds(const ProjectDocument& project, RowBlock block, const std::vector<int>& systems)
{
    for (const int s : systems) {
        // Trimmed because the stored text may be padded; the comparison after that is exact, case
        // included, so "heat pump" doesn't match.
        const QString cooling = TrimBlanks(project.CLGModelData[s].ModelType.text());
        const QString heating = TrimBlanks(project.HTGModelData[s].ModelType.text());
        switch (block) {
        case RowBlock::None:
            return true;
        case RowBlock::CoolingComponents:
            // A heat pump entered as the heating unit counts too, so the cooling component rows
            // can appear even if the cooling type is empty.
            if (cooling == QLatin1String("Air Conditioner") ||
                cooling == QLatin1String("Heat Pump") || heating == QLatin1String("Heat Pump"))
                return true;
            // Leaves the switch only; the loop goes on to the next system.
            break;
        case RowBlock::HeatPump:
            if (heating == QLatin1String("Heat Pump"))
                return true;
            break;
        case RowBlock::FurnaceOrBoiler:
            if (heating == QLatin1String("Furnace") || heating == QLatin1String("Boiler"))
                return true;
            break;
        }
    }
    // Reached when no system matched or the list was empty; a row without a block holds even for
    // an empty list.
    return block == RowBlock::None;
}
