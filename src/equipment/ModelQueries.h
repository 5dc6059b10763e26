#pragma once

#include "equipment/ModelDatabaseFormat.h"

#include <QString>
#include <QVariantList>

#include <optional>

// The six tabs of the model selection window and the rows each one lists.
namespace ModelTabs {
constexpr int AC = 0;
constexpr int HP = 1;
constexpr int GSHP = 2;
constexpr int Furnaces = 3;
constexpr int Boilers = 4;
constexpr int WH = 5;
constexpr int Count = 6;

ModelTable tableOf(int tab);
} // namespace ModelTabs

// Which unit of the current system is being chosen; the flags are tested in
// the order cooling, heating, water heater and the first set decides.
enum class SelectionKind
{
    None,
    Cooling,
    Heating,
    WaterHeater
};
SelectionKind SelectionKindFrom(bool cooling, bool heating, bool waterHeater);

// A query of one tab: the tab's table (furnaces and boilers split by fuel
// code), optionally narrowed by capacity and efficiency bounds, which are
// bound as parameters.
struct ModelQuery
{
    enum class FuelSplit
    {
        None,
        Furnaces, // FuelType <= 4
        Boilers   // FuelType > 4
    };
    ModelTable table = ModelTable::AC;
    FuelSplit split = FuelSplit::None;
    bool filtered = false;
    QString capacityField;
    QString efficiencyField;
    double minCapacity = 0.0;
    double maxCapacity = 0.0;
    double minEfficiency = 0.0;

    // The SELECT of the given column list ("rowid, Model") in stored order,
    // with the bound values in binds.
    QString sql(const QString& columns, QVariantList* binds) const;
};

namespace ModelFilter {
// The tolerance by which a filter widens its bounds.
constexpr float Tolerance = 0.1F;

// A single value in its shortest general form: at most seven significant
// digits, "." for decimals, no trailing zeros (0, 24, 21.6, 1099.89).
QString conv(float value);

// The widened bounds, each computed in single precision.
float widenLower(float value);
float widenUpper(float value);

// The whole table of a tab, as listed after its database was opened.
ModelQuery baseQuery(int tab);

// The filter query of a tab for the stored values. widened applies the
// tolerance (the filter buttons); without it the values are used as stored
// (the tab change). Tabs 1 and 2 need a cooling or heating selection to know
// their capacity field; without one, and for tabs outside 0 to 5, there is
// no query.
std::optional<ModelQuery> filterQuery(int tab, SelectionKind kind, float minCap, float maxCap,
                                      float minEff, bool widened);
} // namespace ModelFilter
