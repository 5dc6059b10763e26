#include "values/NumberHelpers.h"

#include "values/Values.h"

#include <algorithm>

qint16 MaxInteger(qint16 a, qint16 b)
{
    return b > a ? b : a;
}

qint16 MinInteger(qint16 a, qint16 b)
{
    return b < a ? b : a;
}

qint32 MinLong(qint32 a, qint32 b)
{
    return b < a ? b : a;
}

double MaxSingle(double a, double b)
{
    return b > a ? b : a;
}

double SafeDivide(double a, double b)
{
    return b == 0.0 ? 0.0 : a / b;
}

qint16 DigitKeyFilter(qint16 keyCode)
{
    if ((keyCode >= 48 && keyCode <= 57) || keyCode == 8)
        return keyCode;
    return 0;
}

QString WholeNumberText(const QString& text)
{
    const std::optional<double> number = ParseNumberText(text);
    const std::optional<qint16> whole = number ? RoundToInt16(*number) : std::nullopt;
    // A value just below zero rounds to 0 as a whole number but would be
    // formatted as "-1" or "-0": no negative text is ever left.
    if (!whole || *whole < 0 || *number < 0)
        return QStringLiteral("0");
    return FormatNumber(*number, QStringLiteral("###0"));
}

QString DecimalText(const QString& text)
{
    return FormatNumber(SafeSingle(text), QStringLiteral("###0.00"));
}

void SortStrings(QStringList& list, qint16 last)
{
    if (last < 0)
        return;
    const qsizetype end = std::min<qsizetype>(static_cast<qsizetype>(last) + 2, list.size());
    if (end < 2)
        return;
    // Exchanges of neighbours only: equal names never pass each other.
    std::stable_sort(list.begin(), list.begin() + end,
                     [](const QString& a, const QString& b) { return a < b; });
}
