#pragma once

#include <QString>
#include <QStringList>

#include <initializer_list>
#include <optional>
#include <vector>

// A table for the report canvas: columns, an optional header row and the body
// rows, each row a list of cell texts. Cells are kept apart as a list, so a
// "|" or ";" inside a project text stays inside its cell. A row with fewer
// cells than the table has columns leaves the others empty; a cell text may
// hold line breaks.

struct TableColumn
{
    enum class Align
    {
        Left,
        Center,
        Right
    };
    int widthTwips = 1440;
    Align align = Align::Left;
    // The widest text a cell of the column shows on one line (a money
    // column: the largest amount); the canvas widens the column to hold it
    // (ReportCanvas::fittedColumns).
    QString widest;

    bool operator==(const TableColumn&) const = default;
};

struct ReportTable
{
    std::vector<TableColumn> columns;
    QStringList header; // empty: the table has no header row
    std::vector<QStringList> rows;
    std::optional<qint32> headerShade; // Windows colour value of the header row's fill
    // The rows stay on one page (a form that is filled in by hand).
    bool keepTogether = false;

    // A table with the columns of a format and the titles of a header text
    // (both written by the program, see ParseTableFormat and SplitTableHeader).
    static ReportTable fromFormat(const QString& format, const QString& header = QString());

    ReportTable& addRow(QStringList cells)
    {
        rows.push_back(std::move(cells));
        return *this;
    }
    // A row of empty cells, as many as the table has columns.
    ReportTable& addEmptyRow();
    // The columns hold figures no wider than widest: each shows it on one line.
    ReportTable& fitColumns(std::initializer_list<int> indexes, const QString& widest);
};

// Reads a column format: entries separated by "|", each an optional
// alignment mark ("<" left, "^" centre, ">" right), optional width marks
// ("+", "~") and the width in twips, as in "<+2090|>+1400|^+600". An entry
// without a width is 1440 twips wide.
std::vector<TableColumn> ParseTableFormat(const QString& format);

// Columns laid out already (ReportCanvas::fittedColumns) with the first
// `count` of them joined into one: the columns of a line that stands under a
// table, its label across the table's first columns and its figures under the
// table's own. They keep their widths (no widest texts).
std::vector<TableColumn> JoinLeadingColumns(const std::vector<TableColumn>& columns, int count);

// The titles of a header text written by the program ("Item|Qty|Sale Price");
// an empty text gives no header row.
QStringList SplitTableHeader(const QString& header);
