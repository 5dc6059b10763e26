#include "equipment/ModelRecord.h"

#include <cmath>
#include <limits>

namespace ModelField {

namespace {

// A field's number, from a number or from text with spaces around it; none
// when the field is empty, not a number, or too large for a 4-byte real.
std::optional<double> singleRangeNumber(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    bool ok = false;
    double number = 0.0;
    if (value.typeId() == QMetaType::QString)
        number = value.toString().trimmed().toDouble(&ok);
    else
        number = value.toDouble(&ok);
    if (!ok || !std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max())
        return std::nullopt;
    return number;
}

} // namespace

bool toSingle(const QVariant& value, float& out)
{
    const std::optional<double> number = singleRangeNumber(value);
    if (!number)
        return false;
    out = static_cast<float>(*number);
    return true;
}

std::optional<Money> toMoney(const QVariant& value)
{
    const std::optional<double> number = singleRangeNumber(value);
    if (!number)
        return std::nullopt;
    return RoundMoney(SingleDecimalValue(*number));
}

bool toText(const QVariant& value, QString& out)
{
    if (!value.isValid() || value.isNull())
        return false;
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float) {
        // A number becomes its plain decimal text ("24", "13.5").
        out = QString::number(value.toDouble(), 'g', 15);
        return true;
    }
    out = value.toString();
    return true;
}

bool toWhole(const QVariant& value, qint64& out)
{
    // Whole numbers are the database's Long fields: a value outside their
    // range is no code at all rather than a conversion that overflows.
    constexpr double kLowest = -2147483648.0;
    constexpr double kHighest = 2147483647.0;
    float number = 0.0F;
    if (!toSingle(value, number) || std::floor(number) != number || number < kLowest ||
        number > kHighest)
        return false;
    out = static_cast<qint64>(number);
    return true;
}

} // namespace ModelField
