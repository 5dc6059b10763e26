/*
 * Prints the optional accessories report and the installer's report, and tells whether a project
 * has accessories. Both reports walk the saved material lines and split them by the Accessory
 * flag, so a line with a positive quantity lands in exactly one of them. The installer's report
 * runs from project names through equipment, materials and labor to a summary form, with blanks to
 * be filled in by hand. The canvas carries state such as the table border from one section to the
 * next, so the order of calls matters.
 */
#include "project/Project.h"
#include "report/ReportCanvas.h"
#include "report/ReportPrimitives.h"
#include "reportdata/ReportFormats.h"
#include "reports/EquipmentDataTables.h"
#include "reports/FootnotePrinting.h"
#include "reports/PageFrame.h"
#include "reports/ProjectReports.h"
#include "reports/ReportHelpers.h"
#include "values/FileHelpers.h"
#include "values/MessageText.h"
#include "values/Values.h"

namespace {

// Underscore runs that serve as writing lines: this one fills table cells, the longer one the
// labor summary.
const QString WriteIn = QString(27, QLatin1Char('_'));
const QString LongWriteIn = QString(46, QLatin1Char('_'));

} // namespace

void PrintOptionalAccessoriesReport(ReportCanvas& canvas)
{
    DrawPageHeaderFooter(canvas);
    ReportTitle(canvas, QStringLiteral("Optional Accessories Report"), 3);
    PrintAccRptFirstFootnote(canvas);
    canvas.paragraph(QString());
    canvas.setTextAlign(4);

    ReportTable table =
        ReportTable::fromFormat(QStringLiteral("<+1000|<+1000|<+4000|>+1500"),
                                QStringLiteral("Item|Qty|Item Description|Sale Price"));
    // Column indexes are zero-based: 1 is Qty and 3 is Sale Price. Both are fitted to the widest
    // text expected, not to the rows added below.
    table.fitColumns({1}, WidestPrintedQuantity()).fitColumns({3}, LargestAmountText());
    table.addEmptyRow();
    int item = 0;
    for (int i = 0; i < SavedMaterialLineCount; ++i) {
        const MaterialRec& line = Materials[static_cast<std::size_t>(i)];
        if (line.ItemQty > 0 && line.Accessory == 1) {
            ++item;
            table.addRow(
                {QString::number(item), QString::number(line.ItemQty),
                 OneLineName(line.Description.trimmed()),
                 FormatNumber(RoundMoney(line.SalePrice), QStringLiteral("$#,###,##0.00"))});
        }
    }
    canvas.addTable(table);

    canvas.paragraph(QString());
    PrintAccRptFootnotes(canvas);
}

void PrintInstallersReport(ReportCanvas& canvas)
{
    ReportTitle(canvas, QStringLiteral("Installer's Report"), 0);

    ReportTable project = ReportTable::fromFormat(QStringLiteral("<+1500|<+6500"));
    // Each name on one line and never turned around.
    project.addRow({QStringLiteral("Project:"), OneLineName(GPDProjectFormat.Title.text())});
    project.addRow({QStringLiteral("Client:"), OneLineName(GPDClientFormat.Name.text())});
    project.addRow({QStringLiteral("Designer:"), OneLineName(GPDProjectFormat.DesignedBy.text())});
    canvas.addTable(project);

    SectionHeading(canvas, QStringLiteral("Equipment Specification"));
    PrintEquipmentData(canvas, EquipmentDataStyle::InstallersReport);

    canvas.paragraph(QString());
    // Must come before the heading, so that a page change moves the heading along with its table;
    // the labor sections below do the same.
    NewPageIfNearBottom(canvas);
    SectionHeading(canvas, QStringLiteral("Material List for All Systems"));
    ReportTable materials = ReportTable::fromFormat(
        QStringLiteral("<+3600|<+2000|>+1500|>+3500"),
        QStringLiteral("Material Description|Part Number|Estimated Qty|Quantity Used"));
    materials.fitColumns({2}, WidestPrintedQuantity());
    materials.addEmptyRow();
    for (int i = 0; i < SavedMaterialLineCount; ++i) {
        const MaterialRec& line = Materials[static_cast<std::size_t>(i)];
        // The reverse of the accessories report's test: any flag value other than 1 counts as
        // ordinary material.
        if (line.ItemQty > 0 && line.Accessory != 1) {
            QString partNumber = line.PartNumber.text();
            materials.addRow({OneLineName(line.Description.trimmed()),
                              OneLineName(BlankIfEmpty(partNumber).trimmed()),
                              QString::number(line.ItemQty), WriteIn});
        }
    }
    canvas.addTable(materials);

    canvas.paragraph(QString());
    NewPageIfNearBottom(canvas);
    SectionHeading(canvas, QStringLiteral("Labor List for All Systems"));
    ReportTable labor = ReportTable::fromFormat(
        QStringLiteral("<+3600|>+3500|>+3500"),
        QStringLiteral("Labor Description|Estimated Labor Hours|Actual Time"));
    labor.fitColumns({1}, WidestPrintedHours());
    labor.addEmptyRow();
    for (int i = 0; i < SavedLaborRowCount; ++i) {
        const LaborListItem& line = Labor[static_cast<std::size_t>(i)];
        // Rows without positive hours are left out; the last column is left for the time actually
        // spent.
        if (line.QtyHrs > 0)
            labor.addRow({OneLineName(line.LaborDescription.trimmed()),
                          PlainNumberText(line.QtyHrs), WriteIn});
    }
    // PrintEquipmentData sets the border to 2 when a system is priced, so it is put back to 0
    // before this table is drawn.
    canvas.setTableBorder(0);
    canvas.addTable(labor);

    canvas.paragraph(QString());
    NewPageIfNearBottom(canvas);
    SectionHeading(canvas, QStringLiteral("Labor Summary"));
    ReportTable summary = ReportTable::fromFormat(QStringLiteral("<+2500|<+7600"));
    for (const char* label : {"Start Time:", "End Time:", "Date Work Performed:", "Technician:"})
        summary.addRow({QString::fromLatin1(label), LongWriteIn});
    summary.addEmptyRow();
    summary.addRow({QStringLiteral("Notes:"), QString()});
    // A form filled in by hand: its lines, "Notes:" the last, stay on one page
    // with their heading.
    summary.keepTogether = true;
    canvas.setTableBorder(0);
    canvas.addTable(summary);
}

bool ProjectHasAccessory(const ProjectDocument& project)
{
    // Stops at the first flagged line. Quantity plays no part, so a flagged line with quantity 0
    // also gives true.
    for (int i = 0; i < SavedMaterialLineCount; ++i) {
        if (project.Materials[static_cast<std::size_t>(i)].Accessory == 1)
            return true;
    }
    return false;
}
