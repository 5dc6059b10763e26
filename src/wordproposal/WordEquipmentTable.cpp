#include "wordproposal/WordEquipmentTable.h"

#include "docx/DocxDocument.h"
#include "report/ReportCanvas.h"
#include "values/Values.h"
#include "wordproposal/ProposalCursor.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

WordTableLayout WordTableLayoutFor(int systems)
{
    WordTableLayout layout;
    layout.singleSystem = systems == 1;
    layout.paragraphAfterNotes = systems >= 3;
    return layout;
}

void TypeEquipmentTable(ProposalCursor& cursor, const EquipmentTable& table,
                        const Docx::CharFormat& body, double textWidth)
{
    if (table.systems.empty())
        return;
    const WordTableLayout layout = WordTableLayoutFor(static_cast<int>(table.systems.size()));

    // A new table of the word processor: equal columns across the text area.
    // A value column too narrow to show the largest amount on one line in
    // the body font widens to it, the label column giving up the room.
    const int columns = table.valueColumns() + 1;
    std::vector<double> widths(static_cast<std::size_t>(columns), textWidth / columns);
    const OpFont font{body.font, static_cast<int>(std::lround(body.size * 20.0)), body.bold,
                      body.italic, false};
    // The cell's margins and a point for the word processor's own rounding.
    const double amount = ReportTextWidth(font, LargestAmountText()) / 20.0 +
                          2 * Docx::Table::DefaultCellMargin + 1.0;
    if (amount > widths.back()) {
        for (std::size_t c = 1; c < widths.size(); ++c)
            widths[c] = amount;
        widths.front() = std::max(textWidth / columns / 2, textWidth - amount * (columns - 1));
    }
    cursor.setFormat(body);
    Docx::Table& out = cursor.addTable(widths);
    out.borders = Docx::TableBorders::none();

    const auto addRow = [&](const QString& label, const QStringList& cells) {
        Docx::Row& row = out.addRow();
        const auto put = [&](int column, const QString& text) {
            if (!text.isEmpty())
                row.cell(column).addParagraph({}, body).addText(text, body);
        };
        put(0, label);
        for (qsizetype c = 0; c < cells.size() && c + 1 < columns; ++c)
            put(static_cast<int>(c) + 1, cells[c]);
    };

    // The header row between two half-point lines, then an empty row.
    addRow(QString(), table.headers);
    out.setRowEdges(0, Docx::Border::single(0.5), Docx::Border::single(0.5));
    out.addRow();
    for (std::size_t g = 0; g < table.groups.size(); ++g) {
        if (g > 0)
            out.addRow();
        for (const EquipmentTableRow& row : table.groups[g].rows)
            addRow(row.label, row.cells);
    }

    // Below the table: a paragraph, then a note for each water heater that
    // also heats the space. The single system's note ends without a
    // paragraph mark of its own.
    cursor.typeParagraph();
    for (const int system : table.hydroAirSystems) {
        cursor.typeText(HydroAirNote(table, system));
        if (!layout.singleSystem)
            cursor.typeParagraph();
    }
    if (layout.paragraphAfterNotes)
        cursor.typeParagraph();
}
