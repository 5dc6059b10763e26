#include "pricing/ModelClearing.h"

#include "pricing/PricingRecords.h"

void ClearCoolingModel(int system)
{
    CLGModelRec& r = Rec::clg(system);
    CLGModelRec cleared;
    cleared.DB = r.DB;
    cleared.HeatingCapacity = r.HeatingCapacity;
    cleared.WarrantyOnMicropoc = r.WarrantyOnMicropoc;
    cleared.Notes = r.Notes;
    r = cleared;
    ModelInfoRec& p = Rec::modelInfo(system);
    p.CLGModelDealerCost = p.CLGModelDealerOverride = p.CLGModelGrossMargin = 0.0F;
    p.CLGModelPriceMarkup = p.CLGModelListDiscount = p.CLGSalePrice = p.CLGLDPrice = 0.0F;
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
    ModelInfoRec& p = Rec::modelInfo(system);
    p.HTGModelDealerCost = p.HTGModelDealerOverride = p.HTGModelGrossMargin = 0.0F;
    p.HTGModelPriceMarkup = p.HTGModelListDiscount = p.HTGSalePrice = p.HTGLDPrice = 0.0F;
}

void ClearWaterHeaterModel(int system)
{
    WHModelRec& r = Rec::wh(system);
    WHModelRec cleared;
    cleared.DB = r.DB;
    cleared.WHIsHydroAirComponent = r.WHIsHydroAirComponent;
    r = cleared;
    ModelInfoRec& p = Rec::modelInfo(system);
    p.WHModelDealerCost = p.WHModelDealerOverride = p.WHModelGrossMargin = 0.0F;
    p.WHModelPriceMarkup = p.WHModelListDiscount = p.WHSalePrice = p.WHLDPrice = 0.0F;
}
