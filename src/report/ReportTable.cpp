#include "report/ReportTable.h"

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

std::vector<TableColumn> ParseTableFormat(const QString& format)
{
    std::vector<TableColumn> columns;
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
    if (header.isEmpty())
        return QStringList();
    return header.split(QLatin1Char('|'));
}
