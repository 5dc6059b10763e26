#include "reports/ProposalTables.h"

#include "report/ReportCanvas.h"
#include "report/ReportTable.h"
#include "reportdata/EquipmentTable.h"
#include "settings/INIFileHandler.h"
#include "settings/ReportStyleSettings.h"
#include "values/Values.h"

namespace {

// The column widths of the tables for two to five systems (twips): the
// label column, then the systems; the last is 50 twips narrower.
QString systemColumnsFormat(int systems)
{
    switch (systems) {
    case 2:
        return QStringLiteral("<~3600|<~3600|<~3550");
    case 3:
        return QStringLiteral("<~3600|<~2400|<~2400|<~2350");
    case 4:
        return QStringLiteral("<~2800|<~2000|<~2000|<~2000|<~1950");
    default:
        return QStringLiteral("<~2300|<~1700|<~1700|<~1700|<~1700|<~1650");
    }
}

// The one-system table: label, cooling, heating, hot water.
const QString kUnitColumnsFormat = QStringLiteral("<~3600|<~2400|<~2400|<~2350");

} // namespace

void PrintProposalSystems(ReportCanvas& canvas)
{
    PrintProposalSystems(canvas, gvProject, ReadReportOptions(gvIniFileHandler()));
}

ProposalTableDrawing ProposalEquipmentTable(const ProjectDocument& project,
                                            const ReportOptions& options)
{
    ProposalTableDrawing drawing;
    const EquipmentTable table = BuildEquipmentTable(project, options, PrintedProposalProfile());
    if (table.systems.empty())
        return drawing;

    ReportTable& out = drawing.table;
    out = ReportTable::fromFormat(table.singleSystem ? kUnitColumnsFormat
                                                     : systemColumnsFormat(table.valueColumns()));
    // A system's or unit's column shows its prices whole on one line.
    for (std::size_t c = 1; c < out.columns.size(); ++c)
        out.columns[c].widest = LargestAmountText();
    const int columns = static_cast<int>(out.columns.size());
    out.header = QStringList{QString()} + table.headers;
    while (out.header.size() < columns)
        out.header.append(QString());
    out.headerShade = ReportStyleSettings.MainHeaderBackColor;

    // Each group of rows opens with an empty row; the one-system table is one
    // group.
    for (const EquipmentTableGroup& group : table.groups) {
        out.addEmptyRow();
        for (const EquipmentTableRow& row : group.rows)
            out.addRow(QStringList{row.label} + row.cells);
    }

    // The tables for two to five systems leave an empty line under them; the
    // one-system table only before its note.
    drawing.emptyLineAfter = !table.singleSystem || !table.hydroAirSystems.empty();
    for (const int system : table.hydroAirSystems)
        drawing.notes.append(QStringLiteral("  ") + HydroAirNote(table, system));
    return drawing;
}

void PrintProposalSystems(ReportCanvas& canvas, const ProjectDocument& project,
                          const ReportOptions& options)
{
    const ProposalTableDrawing drawing = ProposalEquipmentTable(project, options);
    if (drawing.table.columns.empty())
        return;
    canvas.setTableBorder(2);
    canvas.addTable(drawing.table);
    if (drawing.emptyLineAfter)
        canvas.paragraph(QString());
    for (const QString& note : drawing.notes)
        canvas.paragraph(note);
}
