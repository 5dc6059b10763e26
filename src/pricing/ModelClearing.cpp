#include "pricing/ModelClearing.h"

#include "pricing/PricingRecords.h"

namespace {
// The unit's six price measures and its list price become 0.
void clearPrices(Rec::Unit unit, int system)
{
    const Rec::UnitPrices p = Rec::prices(unit, system);
    for (float* field : {p.dealerCost, p.dealerOverride, p.grossMargin, p.priceMarkup,
                         p.listDiscount, p.salePrice, p.ldPrice})
        *field = 0.0F;
}
} // namespace

void ClearCoolingModel(int system)
{
    CLGModelRec& r = Rec::clg(system);
    CLGModelRec cleared;
    cleared.DB = r.DB;
    cleared.HeatingCapacity = r.HeatingCapacity;
    cleared.WarrantyOnMicropoc = r.WarrantyOnMicropoc;
    cleared.Notes = r.Notes;
    r = cleared;
    clearPrices(Rec::Unit::Cooling, system);
}

void ClearHeatingModel(int system)
{
    HTGModelRec& r = Rec::htg(system);
    HTGModelRec cleared;
    cleared.DB = r.DB;
    cleared.SoundLevel = r.SoundLevel;
    cleared.ElecBackup = r.ElecBackup;
    cleared.WarrantyOnHeatExchanger = r.WarrantyOnHeatExchanger;
    cleared.Notes = r.Notes;
    r = cleared;
    clearPrices(Rec::Unit::Heating, system);
}

void ClearWaterHeaterModel(int system)
{
    WHModelRec& r = Rec::wh(system);
    WHModelRec cleared;
    cleared.DB = r.DB;
    cleared.WHIsHydroAirComponent = r.WHIsHydroAirComponent;
    r = cleared;
    clearPrices(Rec::Unit::WaterHeater, system);
}
