/*
 * Turns the project's records into the finished texts of the equipment table, leaving only the
 * drawing to each output. BuildEquipmentTable takes the priced systems, then fills either the
 * one-system form, with a column per unit, or the form for several systems, with a group of rows
 * per unit. Both forms put their rows through key tests and, where the profile asks for it, block
 * tests, and get their cell texts from the same method. Headers are set before the rows, and each
 * row gets one cell per header.
 */
#include "reportdata/EquipmentTable.h"

#include "reportdata/PricedSystems.h"
#include "reportdata/ReportFormats.h"
#include "report/ReportPrimitives.h"
#include "values/MessageText.h"

namespace {

// Carries the inputs of one build by reference, so it must not outlive them; its methods write
// only to the table handed in.
struct Builder
{
    const ProjectDocument& project;
    const ReportOptions& options;
    const EquipmentTableProfile& profile;

    // A unit's text (its maker's name, its model number, its description) on
    // one line and never turned around.
    QString text(const QString& value) const
    {
        const QString shown = OneLineName(value);
        return profile.trimTexts ? TrimBlanks(shown) : shown;
    }

    Money listPrice(EquipmentUnit unit, int s) const
    {
        const ModelInfoRec& m = project.ModelInfo[s];
        const bool list = profile.listPrice == ListPriceSource::ListPrice;
        switch (unit) {
        case EquipmentUnit::Cooling:
            return list ? m.CLGLDPrice : m.CLGModelDealerOverride;
        case EquipmentUnit::Heating:
            return list ? m.HTGLDPrice : m.HTGModelDealerOverride;
        case EquipmentUnit::WaterHeater:
            break;
        }
        return list ? m.WHLDPrice : m.WHModelDealerOverride;
    }

    // Takes the index of the compared system, not of the column shown; it has to come from
    // ComparedSystem, which rejects numbers outside the array.
    Money opCost(EquipmentUnit unit, int compared) const
    {
        const SystemInfoRec& info = project.SystemInfo[compared];
        switch (unit) {
        case EquipmentUnit::Cooling:
            return info.CLGOpCostforSystem;
        case EquipmentUnit::Heating:
            return info.HTGOpCostforSystem;
        case EquipmentUnit::WaterHeater:
            break;
        }
        return info.WHOpCostforSystem;
    }

    QString cell(const UnitCell& cell, EquipmentUnit unit, int s) const
    {
        const QString model = UnitModelNumber(project, unit, s);
        switch (cell.kind) {
        case CellKind::Blank:
            return QString();
        case CellKind::Text:
            return text(cell.text(project, s));
        case CellKind::Number:
            // Only Number values are narrowed to float. Money stays a double because a float near
            // 1,234,567.89 moves in steps of 0.125 and would print as 1,234,567.88.
            return FormatModelNumber(static_cast<float>(cell.value(project, s)), model);
        case CellKind::Money:
            return FormatModelMoney(cell.value(project, s), model);
        case CellKind::OpCost: {
            const std::optional<int> compared = ComparedSystem(project, unit, s);
            return compared ? FormatModelMoney(opCost(unit, *compared), model) : QString();
        }
        case CellKind::ListPrice:
            return FormatModelMoney(listPrice(unit, s), model);
        }
        return QString();
    }

    // A row without a key passes whatever the settings are. The two price rows use the profile's
    // own test in each table and group, so the test passed in doesn't affect them.
    bool keyPasses(const EquipmentRowDef& row, KeyTest unitTest) const
    {
        if (!row.key)
            return true;
        const bool price =
            row.id == EquipmentRowId::ListPrice || row.id == EquipmentRowId::TotalPrice;
        return PassesKeyTest(options.equipmentRow(*row.key), price ? profile.priceRows : unitTest);
    }

    // The one-system table: the catalogue, one column per unit.
    void single(EquipmentTable& table) const
    {
        const int s = table.systems.front();
        // The sale price decides here, not the model number that anyWaterHeater looks at.
        const bool hotWater = project.ModelInfo[s].WHSalePrice != 0.0F;
        table.headers = {QStringLiteral("COOLING"), QStringLiteral("HEATING")};
        if (hotWater)
            table.headers.append(QStringLiteral("HOT WATER"));
        // Counted after the headers are complete: 2 or 3, which is also how many cells of each row
        // are read, in the order of EquipmentUnit.
        const int units = table.valueColumns();

        EquipmentTableGroup group{EquipmentUnit::Cooling, {}};
        for (const EquipmentRowDef& row : EquipmentRowCatalogue()) {
            if (!BlockHolds(project, row.block, table.systems) || !keyPasses(row, profile.unitRows))
                continue;
            EquipmentTableRow out{row.id, row.label, {}};
            if (row.id == EquipmentRowId::SelectedOpCost)
                out.label = OpCostLabel(project, EquipmentUnit::Cooling, s);
            for (int u = 0; u < units; ++u)
                out.cells.append(cell(row.cells[u], static_cast<EquipmentUnit>(u), s));
            group.rows.push_back(std::move(out));
        }
        table.groups.push_back(std::move(group));

        if ((hotWater || !profile.singleNoteNeedsHotWater) &&
            project.WHModelData[s].WHIsHydroAirComponent == 1)
            table.hydroAirSystems.push_back(s);
    }

    // The stored model number may consist of blanks alone, so it is trimmed before the test.
    bool anyWaterHeater(const std::vector<int>& systems) const
    {
        for (const int s : systems) {
            if (!TrimBlanks(project.WHModelData[s].ModelNum.text()).isEmpty())
                return true;
        }
        return false;
    }

    // The tables for two to five systems: one group per unit, one column per
    // system.
    void multiple(EquipmentTable& table) const
    {
        // Headers keep the system's own number: with systems 0 and 2 priced they read SYSTEM #1
        // and SYSTEM #3.
        for (const int s : table.systems)
            table.headers.append(QStringLiteral("SYSTEM #") + QString::number(s + 1));

        for (int u = 0; u < kEquipmentUnitCount; ++u) {
            const auto unit = static_cast<EquipmentUnit>(u);
            // The water heater is the last unit, so break skips just its group, and with it the
            // hydro-air notes gathered at the end of that pass.
            if (unit == EquipmentUnit::WaterHeater && profile.waterHeaterGroupWhenFitted &&
                !anyWaterHeater(table.systems))
                break;
            const KeyTest test =
                unit == EquipmentUnit::Cooling ? profile.unitRows : profile.laterGroupRows;
            EquipmentTableGroup group{unit, {}};
            for (const GroupRow& groupRow : GroupRows(unit)) {
                const EquipmentRowDef& row = EquipmentRow(groupRow.id);
                if (unit == EquipmentUnit::Heating && row.id == EquipmentRowId::SoundLevel &&
                    !profile.heatingSoundLevelRow)
                    continue;
                // The group's block is tested, not the catalogue's; they differ for the heating
                // Sound Level row.
                if (profile.typeBlocksInGroups &&
                    !BlockHolds(project, groupRow.block, table.systems))
                    continue;
                if (!keyPasses(row, test))
                    continue;
                EquipmentTableRow out{row.id, row.label, {}};
                if (row.id == EquipmentRowId::SelectedOpCost)
                    out.label = OpCostLabel(project, unit, table.systems.front());
                for (const int s : table.systems)
                    out.cells.append(cell(row.cells[u], unit, s));
                group.rows.push_back(std::move(out));
            }
            table.groups.push_back(std::move(group));
            if (unit == EquipmentUnit::WaterHeater) {
                for (const int s : table.systems) {
                    if (project.WHModelData[s].WHIsHydroAirComponent == 1)
                        table.hydroAirSystems.push_back(s);
                }
            }
        }
    }
};

} // namespace

EquipmentTableProfile PrintedProposalProfile()
{
    return EquipmentTableProfile{};
}

// Starts from the defaults, which are the printed profile, and so shares any setting it doesn't
// name, such as waterHeaterGroupWhenFitted. Changing such a default changes both outputs.
EquipmentTableProfile WordProposalProfile()
{
    EquipmentTableProfile profile;
    profile.unitRows = KeyTest::NotZero;
    profile.laterGroupRows = KeyTest::ExactlyOne;
    profile.priceRows = KeyTest::ExactlyOne;
    profile.typeBlocksInGroups = false;
    profile.heatingSoundLevelRow = false;
    profile.trimTexts = false;
    profile.singleNoteNeedsHotWater = false;
    // The customer's document shows list prices, never the dealer's cost.
    profile.listPrice = ListPriceSource::ListPrice;
    return profile;
}

EquipmentTable BuildEquipmentTable(const ProjectDocument& project, const ReportOptions& options,
                                   const EquipmentTableProfile& profile)
{
    EquipmentTable table;
    table.systems = PricedSystems(project);
    // Both forms call front() on the list, which needs at least one system.
    if (table.systems.empty())
        return table;
    const Builder builder{project, options, profile};
    table.singleSystem = table.systems.size() == 1;
    if (table.singleSystem)
        builder.single(table);
    else
        builder.multiple(table);
    return table;
}

// Takes the zero-based index: 2 gives "in System #3".
QString HydroAirNote(const EquipmentTable& table, int system)
{
    QString note = QStringLiteral("Water Heater is used for both Hot Water and Space Heat");
    if (!table.singleSystem)
        note += QStringLiteral(" in System #") + QString::number(system + 1);
    return note;
}
