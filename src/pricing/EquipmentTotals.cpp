/*
 * Keeps the price summary's equipment row and the units' own prices in step, in both directions.
 * Unit records are summed into totals, which are stored in SystemQuotes; totals typed there are
 * spread back over the units by scaling. Both directions treat an override of 0 as the dealer
 * cost, and every price change here ends by deriving the unit's percentages again. Spreading
 * writes only to the units, so the stored totals change only through RecomputeEquipmentTotals.
 */
#include "pricing/EquipmentTotals.h"

#include "pricing/PriceLimits.h"
#include "pricing/PricingFormulas.h"
#include "pricing/PricingRecords.h"

#include <cmath>
#include <limits>

EquipmentTotals ComputeEquipmentTotals(const ProjectDocument& project)
{
    EquipmentTotals totals;
    for (std::size_t i = 0; i < NumberOfSystems; ++i) {
        const ModelInfoRec& p = project.ModelInfo[i];
        const double qC = project.CLGModelData[i].ModelQty;
        const double qH = project.HTGModelData[i].ModelQty;
        const double qW = project.WHModelData[i].ModelQty;
        // With a dealer cost of 400, an override of 0 and a quantity of 2, a unit adds 800 to both
        // the cost and the override total.
        totals.dealerCost = totals.dealerCost + p.CLGModelDealerCost * qC +
                            p.HTGModelDealerCost * qH + p.WHModelDealerCost * qW;
        totals.dealerOverride =
            totals.dealerOverride +
            EffectiveOverride(p.CLGModelDealerCost, p.CLGModelDealerOverride) * qC +
            EffectiveOverride(p.HTGModelDealerCost, p.HTGModelDealerOverride) * qH +
            EffectiveOverride(p.WHModelDealerCost, p.WHModelDealerOverride) * qW;
        totals.salePrice =
            totals.salePrice + p.CLGSalePrice * qC + p.HTGSalePrice * qH + p.WHSalePrice * qW;
        totals.ldPrice = totals.ldPrice + p.CLGLDPrice * qC + p.HTGLDPrice * qH + p.WHLDPrice * qW;
    }
    // Rounding waits until all systems are summed, so that fractions of a cent do not build up
    // unit by unit.
    totals.dealerCost = RoundMoney(totals.dealerCost);
    totals.dealerOverride = RoundMoney(totals.dealerOverride);
    totals.salePrice = RoundMoney(totals.salePrice);
    totals.ldPrice = RoundMoney(totals.ldPrice);
    return totals;
}

void RecomputeEquipmentTotals(ProjectDocument& project)
{
    const EquipmentTotals totals = ComputeEquipmentTotals(project);
    SystemQuotesRec& q = project.SystemQuotes;
    q.ModelDealerCost = totals.dealerCost;
    q.ModelDealerOverride = totals.dealerOverride;
    q.ModelSalePrice = totals.salePrice;
    q.ModelLDPrice = totals.ldPrice;
}

// Writes through the pointers straight into the unit's record. A percentage that cannot be worked
// out becomes 0.
void DeriveUnitPercentages(const Rec::UnitPrices& p)
{
    const Money cost = EffectiveOverride(*p.dealerCost, *p.dealerOverride);
    *p.grossMargin = CalcGrossMargin(cost, *p.salePrice).valueOrZero();
    *p.priceMarkup = CalcPriceMarkup(cost, *p.salePrice).valueOrZero();
    *p.listDiscount = CalcListDiscount(*p.ldPrice, *p.salePrice).valueOrZero();
}

void StoreTypedUnitPrices(const Rec::UnitPrices& p, const TypedUnitPrices& typed)
{
    if (typed.dealerCost)
        *p.dealerCost = *typed.dealerCost;
    if (typed.dealerOverride)
        *p.dealerOverride = *typed.dealerOverride;
    if (typed.salePrice)
        *p.salePrice = *typed.salePrice;
    // Read before DeriveUnitPercentages overwrites it; both the new list price and the final
    // restore need the old discount.
    const double discount = *p.listDiscount;
    if (typed.listFollowsSale && typed.salePrice) {
        if (const auto list = CalcLDPrice(*p.salePrice, discount))
            *p.ldPrice = *list;
    }
    // Runs after the discount step, so a list price made there is kept and only one still at 0
    // takes the sale price.
    if (*p.ldPrice == 0.0)
        *p.ldPrice = *p.salePrice;
    DeriveUnitPercentages(p);
    // A list price made from the discount keeps it as it was, not as the
    // rounding of the two prices would give it back.
    if (typed.listFollowsSale)
        *p.listDiscount = discount;
}

void SpreadEquipmentTotals(Money dealerOverride, Money salePrice, ProjectDocument& project)
{
    const EquipmentTotals derived = ComputeEquipmentTotals(project);
    // Compared in cents, so a total that differs only by a fraction of a cent does not rescale the
    // units.
    const auto differs = [](Money a, Money b) { return RoundMoney(a) != RoundMoney(b); };
    const bool spreadOverride = differs(dealerOverride, derived.dealerOverride);
    const bool spreadSale = differs(salePrice, derived.salePrice);
    if (!spreadOverride && !spreadSale)
        return;
    // Takes precedence over scaling. With costs 400 and 600, overrides 300 and 600 and a typed
    // total of 1000, the overrides become 400 and 600, not 333.33 and 666.67.
    const bool overrideIsCost = !differs(dealerOverride, derived.dealerCost);
    const double overrideFactor =
        derived.dealerOverride != 0.0 ? dealerOverride / derived.dealerOverride : 0.0;
    // Sale prices are scaled; units without any are priced in proportion to
    // their cost.
    const bool saleFromCost = derived.salePrice == 0.0;
    // Without sale prices, a cost basis of 1000 and a typed total of 1500 give a factor of 1.5, so
    // a unit costing 400 sells at 600. A basis of 0 gives factor 0, which the loop skips.
    const double saleBasis = saleFromCost ? derived.dealerOverride : derived.salePrice;
    const double saleFactor = saleBasis != 0.0 ? salePrice / saleBasis : 0.0;
    // Prices in whole cents, as every window shows and every document prints
    // them.
    const auto cents = [](double value) -> Money {
        return std::isfinite(value) && std::fabs(value) <= std::numeric_limits<float>::max()
                   ? RoundMoney(value)
                   : 0.0;
    };
    for (int system = 0; system < NumberOfSystems; ++system) {
        for (Rec::Unit unit : {Rec::Unit::Cooling, Rec::Unit::Heating, Rec::Unit::WaterHeater}) {
            if (Rec::quantity(unit, system, project) <= 0)
                continue;
            const Rec::UnitPrices p = Rec::prices(unit, system, project);
            // Taken before the override is rewritten, because both factors were worked out from
            // the old overrides.
            const double before = EffectiveOverride(*p.dealerCost, *p.dealerOverride);
            if (spreadOverride) {
                if (overrideIsCost)
                    *p.dealerOverride = *p.dealerCost;
                else if (overrideFactor != 0.0)
                    *p.dealerOverride = cents(before * overrideFactor);
            }
            if (spreadSale && saleFactor != 0.0)
                *p.salePrice = cents((saleFromCost ? before : *p.salePrice) * saleFactor);
            DeriveUnitPercentages(p);
        }
    }
}

void RecomputeTotalListPrice(ProjectDocument& project)
{
    // Adds up the stored figures as they stand, so after a unit change RecomputeEquipmentTotals
    // has to run first.
    SystemQuotesRec& q = project.SystemQuotes;
    q.TotalLDPrice = RoundMoney(q.ModelLDPrice + q.TaxMatLDPrice + q.NonTaxLDPrice +
                                q.LaborLDPrice + q.TaxSalePrice);
}

bool EquipmentTotalsAreCurrent()
{
    const EquipmentTotals derived = ComputeEquipmentTotals();
    const SystemQuotesRec& q = Rec::quotes();
    const auto same = [](Money stored, Money total) {
        return RoundMoney(stored) == RoundMoney(total);
    };
    return same(q.ModelDealerCost, derived.dealerCost) &&
           same(q.ModelDealerOverride, derived.dealerOverride) &&
           same(q.ModelSalePrice, derived.salePrice) && same(q.ModelLDPrice, derived.ldPrice);
}

QString RefusedUnitChange(const std::function<void(ProjectDocument&)>& change)
{
    // The change must write to the document it is handed, since the totals are then derived from
    // that same one.
    return TryPriceChange(gvProject,
                          [&](ProjectDocument& job) {
                              change(job);
                              RecomputeEquipmentTotals(job);
                          })
        .refusal;
}
