/*
 * Empties a unit's model record and prices, and readies a unit for the figures an import brings. A
 * record is emptied by building a default one, copying across the fields that stay and assigning
 * it back, so a field added to a record is cleared unless it is named here. For an import, the
 * Start functions have to run before the new model number is written, and PriceImportedUnit after
 * the new cost and sale price are in place.
 */
#include "pricing/ModelClearing.h"

#include "pricing/PricingFormulas.h"
#include "pricing/PricingRecords.h"

namespace {
// The unit's six price measures and its list price become 0.
void clearPrices(Rec::Unit unit, int system, ProjectDocument& project)
{
    // The members are pointers into the project's own figures, so writing through them changes the
    // job.
    const Rec::UnitPrices p = Rec::prices(unit, system, project);
    for (double* field : {p.dealerCost, p.dealerOverride, p.grossMargin, p.priceMarkup,
                         p.listDiscount, p.salePrice, p.ldPrice})
        *field = 0.0;
}

bool sameModel(const QString& stored, const QString& imported)
{
    return stored.trimmed().compare(imported.trimmed(), Qt::CaseInsensitive) == 0;
}

// A unit record blank but for its model database: the source of an import
// gives what it holds and nothing else of the model it replaces stays.
template <typename Unit> void startEmpty(Unit& r)
{
    Unit cleared;
    cleared.DB = r.DB;
    r = cleared;
}

// A unit that holds a model other than the imported one starts empty, its
// prices too; whether it did.
template <typename Unit>
bool startImported(Unit& r, Rec::Unit unit, int system, const QString& model,
                   ProjectDocument& project)
{
    // Has to be asked before startEmpty, which blanks the stored model number.
    if (r.ModelNum.isBlank() || sameModel(r.ModelNum.text(), model))
        return false;
    startEmpty(r);
    clearPrices(unit, system, project);
    return true;
}

void countUnit(const QString& model, qint16& quantity)
{
    if (!model.trimmed().isEmpty() && quantity < 1)
        quantity = 1;
}
} // namespace

void ClearCoolingModel(int system, ProjectDocument& project)
{
    // The index is used as it comes: system has to be a valid system number, since a negative one
    // turns into a huge index in the cast.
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

bool StartImportedCoolingModel(int system, const QString& model, ProjectDocument& project)
{
    return startImported(project.CLGModelData[static_cast<std::size_t>(system)], Rec::Unit::Cooling,
                         system, model, project);
}

bool StartImportedHeatingModel(int system, const QString& model, ProjectDocument& project)
{
    return startImported(project.HTGModelData[static_cast<std::size_t>(system)], Rec::Unit::Heating,
                         system, model, project);
}

void CountImportedUnits(int system, ProjectDocument& project)
{
    const auto i = static_cast<std::size_t>(system);
    countUnit(project.CLGModelData[i].ModelNum.text(), project.CLGModelData[i].ModelQty);
    countUnit(project.HTGModelData[i].ModelNum.text(), project.HTGModelData[i].ModelQty);
    countUnit(project.WHModelData[i].ModelNum.text(), project.WHModelData[i].ModelQty);
}

void PriceImportedUnit(Rec::Unit unit, int system, const ModelInfoRec& before,
                       ProjectDocument& project)
{
    // Rec::prices gives pointers into a record that can be written to, so the const one is copied
    // first; was points into this copy.
    ModelInfoRec previous = before;
    const Rec::UnitPrices was = Rec::prices(unit, previous);
    const Rec::UnitPrices p = Rec::prices(unit, system, project);
    // With an old cost and override of 700 and a new cost of 750 the override becomes 750, while
    // an override of 650 stays. One of 0 is left at 0.
    if (*p.dealerOverride != 0.0 && *p.dealerOverride == *was.dealerOverride &&
        *was.dealerOverride == *was.dealerCost)
        *p.dealerOverride = *p.dealerCost;
    // A cost of 750 and a sale price of 1000 give a margin of 25 and a mark-up of about 33.3; a
    // calculation that fails gives 0.
    const Money cost = EffectiveOverride(*p.dealerCost, *p.dealerOverride);
    *p.ldPrice = *p.salePrice;
    *p.listDiscount = 0.0;
    *p.grossMargin = CalcGrossMargin(cost, *p.salePrice).valueOrZero();
    *p.priceMarkup = CalcPriceMarkup(cost, *p.salePrice).valueOrZero();
}
