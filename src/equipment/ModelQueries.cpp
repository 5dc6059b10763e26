/*
 * Turns a tab, the kind of unit being chosen and the user's bounds into the SELECT that lists
 * matching models. baseQuery() fixes the table and fuel split, filterQuery() adds the fields and
 * bounds to it, and ModelQuery::sql() writes the text and hands over the values to bind. Bounds
 * are computed as floats and pass through conv() on their way to the query's doubles.
 */
#include "equipment/ModelQueries.h"

#include "db/Schema.h"

#include <QLocale>

namespace ModelTabs {
// A tab outside the known ones falls back to the AC table. filterQuery() rejects such tabs
// beforehand; baseQuery() does not.
ModelTable tableOf(int tab)
{
    switch (tab) {
    case HP:
        return ModelTable::HP;
    case GSHP:
        return ModelTable::GSHP;
    case Furnaces:
    case Boilers:
        return ModelTable::GAMA;
    case WH:
        return ModelTable::WH;
    default:
        return ModelTable::AC;
    }
}
} // namespace ModelTabs

// With cooling and heating both set the result is Cooling, so a heat pump filter then tests the
// cooling capacity.
SelectionKind SelectionKindFrom(bool cooling, bool heating, bool waterHeater)
{
    if (cooling)
        return SelectionKind::Cooling;
    if (heating)
        return SelectionKind::Heating;
    if (waterHeater)
        return SelectionKind::WaterHeater;
    return SelectionKind::None;
}

// The column list goes into the text as given, so it must already be valid SQL.
QString ModelQuery::sql(const QString& columns, QVariantList* binds) const
{
    QStringList conditions;
    // A row with a NULL FuelType meets neither condition and so appears on neither tab.
    if (split == FuelSplit::Furnaces)
        conditions << QStringLiteral("[FuelType] <= 4");
    else if (split == FuelSplit::Boilers)
        conditions << QStringLiteral("[FuelType] > 4");
    if (filtered) {
        conditions << QuoteIdentifier(capacityField) + QStringLiteral(" >= ?")
                   << QuoteIdentifier(capacityField) + QStringLiteral(" <= ?")
                   << QuoteIdentifier(efficiencyField) + QStringLiteral(" >= ?");
        // Values are appended in the order of the question marks above; changing one order without
        // the other would test the wrong bound. Whatever the list already holds stays in front.
        if (binds)
            *binds << minCapacity << maxCapacity << minEfficiency;
    }
    QString text = QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ") +
                   QuoteIdentifier(ModelDb::tableName(table));
    if (!conditions.isEmpty())
        text += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    return text + QStringLiteral(" ORDER BY rowid");
}

namespace ModelFilter {

QString conv(float value)
{
    if (value == 0.0F)
        return QStringLiteral("0");
    QString text = QLocale::c().toString(static_cast<double>(value), 'g', 7);
    if (text.contains(QLatin1Char('e'), Qt::CaseInsensitive)) {
        // Large or tiny values are written out in full, as a general form does
        // up to its digit limit.
        text = QLocale::c().toString(static_cast<double>(value), 'f', 7);
        // Zeros are stripped only behind a decimal point, so whole numbers keep theirs. 12345678
        // goes from "12345678.0000000" to "12345678", and 0.00001 from "0.0000100" to "0.00001".
        if (text.contains(QLatin1Char('.'))) {
            while (text.endsWith(QLatin1Char('0')))
                text.chop(1);
            if (text.endsWith(QLatin1Char('.')))
                text.chop(1);
        }
    }
    text.remove(QLatin1Char(','));
    return text;
}

// A lower bound of 24 has a share of 2.4 and becomes 21.6.
float widenLower(float value)
{
    const float share = Tolerance * value;
    return value - share;
}

// An upper bound of 999.9 has a share of 99.99 and becomes 1099.89.
float widenUpper(float value)
{
    const float share = Tolerance * value;
    return value + share;
}

ModelQuery baseQuery(int tab)
{
    ModelQuery query;
    query.table = ModelTabs::tableOf(tab);
    if (tab == ModelTabs::Furnaces)
        query.split = ModelQuery::FuelSplit::Furnaces;
    else if (tab == ModelTabs::Boilers)
        query.split = ModelQuery::FuelSplit::Boilers;
    return query;
}

std::optional<ModelQuery> filterQuery(int tab, SelectionKind kind, float minCap, float maxCap,
                                      float minEff, bool widened)
{
    if (tab < 0 || tab >= ModelTabs::Count)
        return std::nullopt;
    // Starting from the base query keeps the fuel split, so a filtered boiler list still leaves
    // out furnaces.
    ModelQuery query = baseQuery(tab);
    query.filtered = true;
    switch (tab) {
    case ModelTabs::AC:
        query.capacityField = QStringLiteral("Capacity");
        query.efficiencyField = QStringLiteral("Seer");
        break;
    case ModelTabs::HP:
        if (kind == SelectionKind::Cooling)
            query.capacityField = QStringLiteral("CoolCapacity");
        else if (kind == SelectionKind::Heating)
            query.capacityField = QStringLiteral("HPCap5");
        else
            return std::nullopt;
        query.efficiencyField = QStringLiteral("Seer");
        break;
    case ModelTabs::GSHP:
        if (kind == SelectionKind::Cooling)
            query.capacityField = QStringLiteral("CoolingCapacity");
        else if (kind == SelectionKind::Heating)
            query.capacityField = QStringLiteral("HeatingCapacity");
        else
            return std::nullopt;
        query.efficiencyField = QStringLiteral("CoolingEER");
        break;
    case ModelTabs::Furnaces:
    case ModelTabs::Boilers:
        query.capacityField = QStringLiteral("Capacity");
        query.efficiencyField = QStringLiteral("AFUE");
        break;
    case ModelTabs::WH:
        query.capacityField = QStringLiteral("StorVol");
        query.efficiencyField = QStringLiteral("EFF");
        break;
    }
    const float low = widened ? widenLower(minCap) : minCap;
    const float high = widened ? widenUpper(maxCap) : maxCap;
    // Efficiency has no upper bound: models better than asked for stay in the list.
    const float eff = widened ? widenLower(minEff) : minEff;
    // The bounds are the values as the user reads them (1099.89, 21.6), not
    // the binary neighbours of the single-precision results.
    query.minCapacity = conv(low).toDouble();
    // For a bound of 21.6 the float is about 21.6000004, and a model stored as 21.6 would fail
    // ">=" against it. Going through the text "21.6" gives the double nearest to 21.6, which that
    // model meets.
    query.maxCapacity = conv(high).toDouble();
    query.minEfficiency = conv(eff).toDouble();
    return query;
}

} // namespace ModelFilter
