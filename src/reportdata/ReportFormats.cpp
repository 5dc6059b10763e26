/*
 * Turns numbers and blank-padded record text into the strings that report cells and footnotes
 * show.
 */
#include "reportdata/ReportFormats.h"

#include "values/Values.h"

QString TrimBlanks(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin) == QLatin1Char(' '))
        ++begin;
    while (end > begin && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return text.mid(begin, end - begin);
}

QString PlainNumberText(float value)
{
    QString text = QString::number(static_cast<double>(value), 'g', 7).toUpper();
    // A negative zero, or a tiny negative result shown as one, would otherwise print its minus
    // sign.
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    return text;
}

QString FormatFinalPrice(Money value)
{
    return FormatNumber(RoundMoney(value), QStringLiteral("$###,###,##0.00"));
}
