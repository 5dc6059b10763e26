#include "pricing/EquipmentTotals.h"

#include "pricing/PricingFormulas.h"
#include "pricing/PricingRecords.h"

namespace {
// A unit's override of 0 means "the same as the dealer cost".
double effectiveOverride(float dealerCost, float dealerOverride)
{
    return dealerOverride != 0.0F ? dealerOverride : dealerCost;
}
} // namespace

EquipmentTotals ComputeEquipmentTotals(const ProjectDocument& project)
{
    EquipmentTotals totals;
    for (std::size_t i = 0; i < NumberOfSystems; ++i) {
        const ModelInfoRec& p = project.ModelInfo[i];
        const double qC = project.CLGModelData[i].ModelQty;
        const double qH = project.HTGModelData[i].ModelQty;
        const double qW = project.WHModelData[i].ModelQty;
        totals.dealerCost =
            static_cast<float>(totals.dealerCost + p.CLGModelDealerCost * qC +
                               p.HTGModelDealerCost * qH + p.WHModelDealerCost * qW);
        totals.dealerOverride = static_cast<float>(
            totals.dealerOverride +
            effectiveOverride(p.CLGModelDealerCost, p.CLGModelDealerOverride) * qC +
            effectiveOverride(p.HTGModelDealerCost, p.HTGModelDealerOverride) * qH +
            effectiveOverride(p.WHModelDealerCost, p.WHModelDealerOverride) * qW);
        totals.salePrice = static_cast<float>(totals.salePrice + p.CLGSalePrice * qC +
                                              p.HTGSalePrice * qH + p.WHSalePrice * qW);
        totals.ldPrice = static_cast<float>(totals.ldPrice + p.CLGLDPrice * qC + p.HTGLDPrice * qH +
                                            p.WHLDPrice * qW);
    }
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

void RecomputeTotalListPrice(ProjectDocument& project)
{
    SystemQuotesRec& q = project.SystemQuotes;
    q.TotalLDPrice = static_cast<float>(static_cast<double>(q.ModelLDPrice) + q.TaxMatLDPrice +
                                        q.NonTaxLDPrice + q.LaborLDPrice + q.TaxSalePrice);
}

bool EquipmentTotalsAreCurrent()
{
    const EquipmentTotals derived = ComputeEquipmentTotals();
    const SystemQuotesRec& q = Rec::quotes();
    const auto same = [](float stored, float total) {
        return FormatMoney(stored) == FormatMoney(total);
    };
    return same(q.ModelDealerCost, derived.dealerCost) &&
           same(q.ModelDealerOverride, derived.dealerOverride) &&
           same(q.ModelSalePrice, derived.salePrice) && same(q.ModelLDPrice, derived.ldPrice);
}
