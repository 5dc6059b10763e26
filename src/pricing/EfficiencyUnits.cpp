/*
 * Picks the unit by exact, case-sensitive match on the trimmed type; each result starts with a
 * space for appending.
 */
#include "pricing/EfficiencyUnits.h"

QString HeatingEfficiencyUnit(const QString& modelType)
{
    const QString type = modelType.trimmed();
    if (type == QLatin1String("Heat Pump") || type == QLatin1String("Ground Source Heat Pump"))
        return QStringLiteral(" HSPF");
    if (type == QLatin1String("Furnace") || type == QLatin1String("Boiler"))
        return QStringLiteral(" AFUE");
    return {};
}
