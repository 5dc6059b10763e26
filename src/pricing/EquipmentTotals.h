#pragma once

#include "values/Values.h"

#include "pricing/PricingRecords.h"

// The project's equipment totals, the first row of the price summary, are
// derived, never accumulated by hand: whenever a unit's model, price or
// quantity changes, call RecomputeEquipmentTotals(). Merely showing a system
// never changes them. Each function works on the open project unless given
// another document (a project file read from disk, say).

#include "project/Project.h"

#include <functional>
#include <optional>

struct EquipmentTotals
{
    Money dealerCost = 0.0;
    Money dealerOverride = 0.0;
    Money salePrice = 0.0;
    Money ldPrice = 0.0; // list price

    bool operator==(const EquipmentTotals&) const = default;
};

// The totals over the cooling unit, heating unit and water heater of the five
// systems: each unit's dealer cost, dealer override, sale price and list
// price times its quantity. A unit's override of 0 stands for its dealer
// cost. Each total is rounded to the cent.
EquipmentTotals ComputeEquipmentTotals(const ProjectDocument& project = gvProject);

// Writes ComputeEquipmentTotals() into SystemQuotes: ModelDealerCost,
// ModelDealerOverride, ModelSalePrice and ModelLDPrice. Nothing else changes.
void RecomputeEquipmentTotals(ProjectDocument& project = gvProject);
// Why the open project cannot take `change` made to its units' records, the
// equipment totals derived from them again (TryPriceChange), or an empty
// text.
QString RefusedUnitChange(const std::function<void(ProjectDocument&)>& change);

// Works out a unit's gross margin and mark-up from its override (its dealer
// cost for an override of 0) and sale price, and its list discount from its
// list and sale prices.
void DeriveUnitPercentages(const Rec::UnitPrices& prices);

// The prices typed for one unit, per unit: each one typed, none for one left
// as it was. With listFollowsSale the unit's list price follows a new sale
// price at the list discount it keeps (the water-heater window, which shows
// no list price); otherwise the list price stays the unit's own.
struct TypedUnitPrices
{
    std::optional<Money> dealerCost;
    std::optional<Money> dealerOverride;
    std::optional<Money> salePrice;
    bool listFollowsSale = false;
};

// Stores the prices typed for a unit, whichever window they were typed in,
// and works out its percentages from what it then holds
// (DeriveUnitPercentages), so that the unit never holds a margin or mark-up
// of other prices. A unit without a list price takes its sale price as one.
void StoreTypedUnitPrices(const Rec::UnitPrices& prices, const TypedUnitPrices& typed);

// Stores equipment totals typed into the price summary's model row into the
// units they stand for, so that the units' prices times their quantities add
// up to them again (to the cent): the units' overrides, or sale prices, are
// scaled alike
// (an override total equal to the dealer cost total makes every unit's
// override its dealer cost), and each unit's percentages follow its new
// prices. Units with no quantity are left alone; a total that already is the
// derived one changes nothing.
void SpreadEquipmentTotals(Money dealerOverride, Money salePrice,
                           ProjectDocument& project = gvProject);

// True when the stored equipment totals are the derived ones to the cent
// (the price summary keeps a total as its box shows it).
bool EquipmentTotalsAreCurrent();

// Writes the project's total list price: the model, taxable-material,
// non-taxable-material and labour list prices plus the tax (TotalLDPrice).
void RecomputeTotalListPrice(ProjectDocument& project = gvProject);
