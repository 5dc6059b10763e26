/*
 * Builds table descriptions from compact "|"-separated texts. ReportTable::fromFormat parses the
 * columns and the titles separately and does not compare their counts; rows and widest texts are
 * added afterwards through calls that return the table for chaining.
 */
#include "report/ReportTable.h"

#include <algorithm>
#include <cstddef>

ReportTable ReportTable::fromFormat(const QString& format, const QString& header)
{
    ReportTable table;
    table.columns = ParseTableFormat(format);
    table.header = SplitTableHeader(header);
    return table;
}

ReportTable& ReportTable::addEmptyRow()
{
    rows.push_back(QStringList());
    return *this;
}

ReportTable& ReportTable::fitColumns(std::initializer_list<int> indexes, const QString& widest)
{
    // at() throws std::out_of_range for a column that does not exist, negative indexes included,
    // so the columns must be set first.
    for (const int index : indexes)
        columns.at(static_cast<std::size_t>(index)).widest = widest;
    return *this;
}

std::vector<TableColumn> JoinLeadingColumns(const std::vector<TableColumn>& columns, int count)
{
    std::vector<TableColumn> result;
    // A count below 1 acts as 1, one too large joins every column. With widths 2000, 1000, 1500
    // and count 2 the result is 3000, 1500, the first column's alignment kept.
    const auto joined = std::clamp(static_cast<std::size_t>(std::max(count, 1)), std::size_t{1},
                                   std::max(columns.size(), std::size_t{1}));
    for (std::size_t c = 0; c < columns.size(); ++c) {
        TableColumn column = columns[c];
        column.widest.clear();
        if (c > 0 && c < joined)
            result.front().widthTwips += column.widthTwips;
        else
            result.push_back(column);
    }
    return result;
}

std::vector<TableColumn> ParseTableFormat(const QString& format)
{
    std::vector<TableColumn> columns;
    // Splitting an empty text would yield one empty entry, and so one default column.
    if (format.trimmed().isEmpty())
        return columns;
    const QStringList entries = format.split(QLatin1Char('|'));
    for (const QString& raw : entries) {
        TableColumn column;
        QString digits;
        for (const QChar c : raw) {
            if (c == QLatin1Char('<'))
                column.align = TableColumn::Align::Left;
            else if (c == QLatin1Char('^'))
                column.align = TableColumn::Align::Center;
            else if (c == QLatin1Char('>'))
                column.align = TableColumn::Align::Right;
            else if (c.isDigit())
                digits.append(c);
        }
        // Fails without digits or on overflow; the default width then stays, as it does for 0.
        bool ok = false;
        const int width = digits.toInt(&ok);
        if (ok && width > 0)
            column.widthTwips = width;
        columns.push_back(column);
    }
    return columns;
}

QStringList SplitTableHeader(const QString& header)
{
    // Otherwise split would return a single empty title, which counts as a header row.
    if (header.isEmpty())
        return QStringList();
    return header.split(QLatin1Char('|'));
}
