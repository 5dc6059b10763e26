#include "pricing/ModelClearing.h"

#include "pricing/PricingRecords.h"

namespace {
// The unit's six price measures and its list price become 0.
void clearPrices(Rec::Unit unit, int system, ProjectDocument& project)
{
    const Rec::UnitPrices p = Rec::prices(unit, system, project);
    for (double* field : {p.dealerCost, p.dealerOverride, p.grossMargin, p.priceMarkup,
                         p.listDiscount, p.salePrice, p.ldPrice})
        *field = 0.0;
}
} // namespace

void ClearCoolingModel(int system, ProjectDocument& project)
{
    CLGModelRec& r = project.CLGModelData[static_cast<std::size_t>(system)];
    CLGModelRec cleared;
    cleared.DB = r.DB;
    cleared.HeatingCapacity = r.HeatingCapacity;
    cleared.WarrantyOnMicropoc = r.WarrantyOnMicropoc;
    cleared.Notes = r.Notes;
    r = cleared;
    clearPrices(Rec::Unit::Cooling, system, project);
}

void ClearHeatingModel(int system, ProjectDocument& project)
{
    HTGModelRec& r = project.HTGModelData[static_cast<std::size_t>(system)];
    HTGModelRec cleared;
    cleared.DB = r.DB;
    cleared.SoundLevel = r.SoundLevel;
    cleared.ElecBackup = r.ElecBackup;
    cleared.WarrantyOnHeatExchanger = r.WarrantyOnHeatExchanger;
    cleared.Notes = r.Notes;
    r = cleared;
    clearPrices(Rec::Unit::Heating, system, project);
}

void ClearWaterHeaterModel(int system, ProjectDocument& project)
{
    WHModelRec& r = project.WHModelData[static_cast<std::size_t>(system)];
    WHModelRec cleared;
    cleared.DB = r.DB;
    cleared.WHIsHydroAirComponent = r.WHIsHydroAirComponent;
    r = cleared;
    clearPrices(Rec::Unit::WaterHeater, system, project);
}
