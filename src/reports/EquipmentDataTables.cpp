/*
 * Turns the equipment records of the priced systems into a printable table.
 * BuildEquipmentDataTable takes the system indexes from PricedSystems and the row choice from the
 * report options through rowsOf, then picks one of two layouts: units as columns for a single
 * system, systems as columns for more. In both, coolingUnit, heatingUnit and waterHeater bring
 * different record types to a common Unit, and label and cell turn a Row into text.
 * PrintEquipmentData draws the result for gvProject and takes empty columns to mean that there is
 * nothing to print.
 */
#include "reports/EquipmentDataTables.h"

#include "project/Project.h"
#include "report/ReportCanvas.h"
#include "report/ReportPrimitives.h"
#include "reportdata/PricedSystems.h"
#include "reportdata/ReportOptionsSettings.h"
#include "reports/ReportHelpers.h"
#include "settings/INIFileHandler.h"
#include "settings/ReportStyleSettings.h"
#include "values/MessageText.h"

namespace {

// One unit of one system, as its rows need it.
struct Unit
{
    QString manufacturer;
    QString modelNumber; // as stored: number cells test it
    QString description;
    float capacity = 0;
    float efficiency = 0;
};

// Here and in the next two functions s is a zero-based index that must lie within the model data;
// BuildEquipmentDataTable passes on only what PricedSystems returned.
Unit coolingUnit(const ProjectDocument& p, int s)
{
    const CLGModelRec& r = p.CLGModelData[static_cast<std::size_t>(s)];
    return {r.Manuf.trimmed(), r.ModelNum.text(), r.ModelDesc.trimmed(), r.Cap, r.EFF};
}

Unit heatingUnit(const ProjectDocument& p, int s)
{
    const HTGModelRec& r = p.HTGModelData[static_cast<std::size_t>(s)];
    return {r.Manuf.trimmed(), r.ModelNum.text(), r.ModelDesc.trimmed(), r.Cap, r.EFF};
}

Unit waterHeater(const ProjectDocument& p, int s)
{
    // StorVol goes into the capacity field, so the capacity row shows it where the other units
    // show Cap.
    const WHModelRec& r = p.WHModelData[static_cast<std::size_t>(s)];
    return {r.Manuf.trimmed(), r.ModelNum.text(), r.ModelDesc.trimmed(), r.StorVol, r.EFF};
}

enum class Row
{
    Manufacturer,
    ModelNumber,
    Description,
    Capacity,
    Efficiency
};

// The unit's names on one line and never turned around.
QString cell(const Unit& unit, Row row)
{
    switch (row) {
    case Row::Manufacturer:
        return OneLineName(unit.manufacturer);
    case Row::ModelNumber:
        return OneLineName(unit.modelNumber.trimmed());
    case Row::Description:
        return OneLineName(unit.description);
    case Row::Capacity:
        return FormatModelNumber(unit.capacity, unit.modelNumber);
    case Row::Efficiency:
        return FormatModelNumber(unit.efficiency, unit.modelNumber);
    }
    return QString();
}

QString label(Row row, EquipmentDataStyle style, const QString& unitPrefix)
{
    // For the prefix "CLG" the installer's report gives "CLG Unit Capacity:" and the cost report
    // "Capacity:". The one-system layout passes an empty prefix and so gets the plain labels in
    // both styles.
    const bool prefixed = style == EquipmentDataStyle::InstallersReport && !unitPrefix.isEmpty();
    const QString prefix = prefixed ? unitPrefix + QLatin1Char(' ') : QString();
    switch (row) {
    case Row::Manufacturer:
        return prefix + QStringLiteral("Equipment Manufacturer:");
    case Row::ModelNumber:
        return prefix + QStringLiteral("Unit Model Number:");
    case Row::Description:
        return prefix + QStringLiteral("Unit Description:");
    case Row::Capacity:
        return prefix + (prefixed ? QStringLiteral("Unit Capacity:") : QStringLiteral("Capacity:"));
    case Row::Efficiency:
        return prefix + QStringLiteral("Unit Efficiency:");
    }
    return QString();
}

std::vector<Row> rowsOf(EquipmentDataStyle style, const ReportOptions& options)
{
    // This order is the print order, whatever the order of the enumerators; the optional rows come
    // last in both styles.
    std::vector<Row> rows;
    if (style == EquipmentDataStyle::CostReport)
        rows = {Row::Manufacturer, Row::ModelNumber, Row::Description};
    else
        rows = {Row::ModelNumber, Row::Description, Row::Manufacturer};
    if (OptionOn(options.equipmentRow(EquipmentKey::Capacity)))
        rows.push_back(Row::Capacity);
    if (OptionOn(options.equipmentRow(EquipmentKey::Efficiency)))
        rows.push_back(Row::Efficiency);
    return rows;
}

QString columnFormat(std::size_t systems)
{
    // Each format has a label column plus the data columns, so five systems need six entries. The
    // numbers in each add up to 10750, as in 2300 + 4 * 1700 + 1650; keep that sum when changing
    // one.
    switch (systems) {
    case 2:
        return QStringLiteral("<~3600|<~3600|<~3550");
    case 4:
        return QStringLiteral("<~2800|<~2000|<~2000|<~2000|<~1950");
    case 5:
        return QStringLiteral("<~2300|<~1700|<~1700|<~1700|<~1700|<~1650");
    default: // one system (three unit columns) and three systems
        return QStringLiteral("<~3600|<~2400|<~2400|<~2350");
    }
}

} // namespace

ReportTable BuildEquipmentDataTable(const ProjectDocument& project, EquipmentDataStyle style)
{
    // The systems shown are the priced systems, so no column stands for a
    // system that has no price.
    const std::vector<int> systems = PricedSystems(project);
    ReportTable table;
    if (systems.empty())
        return table;
    const ReportOptions options = ReadReportOptions(gvIniFileHandler());
    const std::vector<Row> rows = rowsOf(style, options);
    table.columns = ParseTableFormat(columnFormat(systems.size()));
    if (style == EquipmentDataStyle::InstallersReport)
        table.headerShade = ReportStyleSettings.MainHeaderBackColor;

    if (systems.size() == 1) {
        const int s = systems.front();
        // The sale price decides here, not the model number as in the layout for several systems.
        // Without a price the fourth column stays but is blank, so rows still match the
        // four-column format.
        const bool hotWater = project.ModelInfo[static_cast<std::size_t>(s)].WHSalePrice != 0;
        table.header = {QString(), QStringLiteral("COOLING"), QStringLiteral("HEATING"),
                        hotWater ? QStringLiteral("HOT WATER") : QString()};
        const Unit units[] = {coolingUnit(project, s), heatingUnit(project, s),
                              waterHeater(project, s)};
        table.addEmptyRow();
        for (const Row row : rows)
            table.addRow({label(row, style, QString()), cell(units[0], row), cell(units[1], row),
                          hotWater ? cell(units[2], row) : QString()});
        return table;
    }

    table.header.append(QString());
    // The number is the system's place in the project, not its column: priced indexes 0 and 2 give
    // "SYSTEM #1" and "SYSTEM #3".
    for (const int s : systems)
        table.header.append(QStringLiteral("SYSTEM #%1").arg(s + 1));
    // One water heater with a model number is enough to add the group, which then has a cell for
    // every priced system.
    bool anyWaterHeater = false;
    for (const int s : systems)
        anyWaterHeater =
            anyWaterHeater || !project.WHModelData[static_cast<std::size_t>(s)].ModelNum.isBlank();

    struct Group
    {
        QString prefix;
        Unit (*unit)(const ProjectDocument&, int);
    };
    std::vector<Group> groups = {{QStringLiteral("CLG"), coolingUnit},
                                 {QStringLiteral("HTG"), heatingUnit}};
    if (anyWaterHeater)
        groups.push_back({QStringLiteral("WH"), waterHeater});
    for (const Group& group : groups) {
        table.addEmptyRow();
        for (const Row row : rows) {
            // The label plus one cell per system must equal the column count from columnFormat:
            // three systems make four cells.
            QStringList cells{label(row, style, group.prefix)};
            for (const int s : systems)
                cells.append(cell(group.unit(project, s), row));
            table.addRow(cells);
        }
    }
    return table;
}

void PrintEquipmentData(ReportCanvas& canvas, EquipmentDataStyle style)
{
    const ReportTable table = BuildEquipmentDataTable(gvProject, style);
    // Leaves before the border is set, so the canvas is untouched when no system is priced.
    if (table.columns.empty())
        return;
    canvas.setTableBorder(2);
    canvas.addTable(table);
    // The second header cell tells the layouts apart: it reads "COOLING" for one system and
    // "SYSTEM #..." for several.
    if (style == EquipmentDataStyle::CostReport && table.header.size() > 1 &&
        table.header.value(1).startsWith(QLatin1String("SYSTEM")))
        canvas.paragraph(QString());
}
