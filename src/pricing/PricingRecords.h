#pragma once

#include "values/Values.h"

#include "project/Project.h"

// The project records the pricing engine reads and writes, in one place: the
// open project's unless given another document.
namespace Rec {
// The units a system prices.
enum class Unit
{
    Cooling,
    Heating,
    WaterHeater
};

// The fields of one unit's price row in its system's ModelInfo record.
struct UnitPrices
{
    Money* dealerCost;
    Money* dealerOverride;
    double* grossMargin;
    double* priceMarkup;
    double* listDiscount;
    Money* salePrice;
    Money* ldPrice;
};

inline SystemQuotesRec& quotes(ProjectDocument& project = gvProject)
{
    return project.SystemQuotes;
}
inline ModelInfoRec& modelInfo(int system, ProjectDocument& project = gvProject)
{
    return project.ModelInfo[static_cast<std::size_t>(system)];
}
inline CLGModelRec& clg(int system)
{
    return CLGModelData[static_cast<std::size_t>(system)];
}
inline HTGModelRec& htg(int system)
{
    return HTGModelData[static_cast<std::size_t>(system)];
}
inline WHModelRec& wh(int system)
{
    return WHModelData[static_cast<std::size_t>(system)];
}
inline UnitPrices prices(Unit unit, ModelInfoRec& p)
{
    switch (unit) {
    case Unit::Cooling:
        return {&p.CLGModelDealerCost,  &p.CLGModelDealerOverride, &p.CLGModelGrossMargin,
                &p.CLGModelPriceMarkup, &p.CLGModelListDiscount,   &p.CLGSalePrice,
                &p.CLGLDPrice};
    case Unit::Heating:
        return {&p.HTGModelDealerCost,  &p.HTGModelDealerOverride, &p.HTGModelGrossMargin,
                &p.HTGModelPriceMarkup, &p.HTGModelListDiscount,   &p.HTGSalePrice,
                &p.HTGLDPrice};
    case Unit::WaterHeater:
        break;
    }
    return {&p.WHModelDealerCost,  &p.WHModelDealerOverride, &p.WHModelGrossMargin,
            &p.WHModelPriceMarkup, &p.WHModelListDiscount,   &p.WHSalePrice,
            &p.WHLDPrice};
}
inline UnitPrices prices(Unit unit, int system, ProjectDocument& project = gvProject)
{
    return prices(unit, modelInfo(system, project));
}
inline qint16& quantity(Unit unit, int system, ProjectDocument& project = gvProject)
{
    const auto i = static_cast<std::size_t>(system);
    switch (unit) {
    case Unit::Cooling:
        return project.CLGModelData[i].ModelQty;
    case Unit::Heating:
        return project.HTGModelData[i].ModelQty;
    case Unit::WaterHeater:
        break;
    }
    return project.WHModelData[i].ModelQty;
}
inline bool taxLabor(ProjectDocument& project = gvProject)
{
    return project.GPDProjectFormat.TaxLabor;
}
// The system shown, always kept within 0 to 4.
inline int currentSystem()
{
    return (CurrentSystem < 0 || CurrentSystem >= NumberOfSystems) ? 0 : CurrentSystem;
}
inline void setCurrentSystem(int system)
{
    CurrentSystem = static_cast<qint16>(system);
}
// The system after (delta 1) or before (delta -1) the given one, wrapping 4
// to 0 and 0 to 4.
inline int steppedSystem(int system, int delta)
{
    const int next = system + delta;
    if (next > NumberOfSystems - 1 || next < 0)
        return delta > 0 ? 0 : NumberOfSystems - 1;
    return next;
}
} // namespace Rec
