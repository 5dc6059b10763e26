/*
 * Copies the model row chosen in the selection window into one unit of a job and brings the job's
 * totals and prices into line. copySelectedModel does the work: it finds the chosen tab and its
 * record, clears the old model, copies the fields through RowReader and adds the maker's name.
 * ApplySelectedModel runs it on the open job, while RefusedModelChoice tries it on copies to learn
 * whether the prices would be refused. A successful copy uses up the chosen flag, so the trial has
 * to come first.
 */
#include "equipment/ModelApply.h"

#include "settings/Globals.h"
#include "db/Database.h"
#include "equipment/ModelDatabaseFormat.h"
#include "equipment/ModelSelectionSetup.h"
#include "pricing/EquipmentTotals.h"
#include "pricing/JobPrices.h"
#include "pricing/ModelClearing.h"
#include "pricing/PriceLimits.h"
#include "project/Project.h"

namespace {

// Copies one field of the row into a target; a field that cannot be read
// leaves the target as the clearing left it.
class RowReader
{
public:
    explicit RowReader(const ModelRecord& row) : m_row(row) {}

    void number(const char* field, float& target) const
    {
        // Read into a local, so that the target is written only after a successful conversion.
        float value = 0.0;
        if (ModelField::toSingle(m_row.value(QLatin1String(field)), value))
            target = value;
    }
    // A price, taken to the cent.
    void money(const char* field, Money& target) const
    {
        // Tests whether there is a value, not how large it is: a price of 0.00 is copied too.
        if (const std::optional<Money> value =
                ModelField::toMoney(m_row.value(QLatin1String(field))))
            target = *value;
    }
    template <std::size_t N> void text(const char* field, FixedText<N>& target) const
    {
        QString value;
        if (ModelField::toText(m_row.value(QLatin1String(field)), value))
            target = value;
    }
    // No value stands for a field that could not be read, which keeps it apart from a code of 0.
    std::optional<qint64> code(const char* field) const
    {
        qint64 value = 0;
        if (ModelField::toWhole(m_row.value(QLatin1String(field)), value))
            return value;
        return std::nullopt;
    }

private:
    // A reference, so the record must outlive the reader; in copySelectedModel it lies in `input`,
    // which does.
    const ModelRecord& m_row;
};

// Maps the four codes from `first` on to `texts`: with first 5, code 6 gives index 1, "Gas". A
// code outside first to first + 3 gives an empty text.
QString fuelText(qint64 code, const std::array<QString, 4>& texts, qint64 first)
{
    // Compared before subtracting, so no code can overflow the difference.
    if (code < first || code > first + 3)
        return {};
    return texts[static_cast<std::size_t>(code - first)];
}

const std::array<QString, 4>& gamaFuels()
{
    static const std::array<QString, 4> texts = {QStringLiteral("Oil"), QStringLiteral("Gas"),
                                                 QStringLiteral("Gas/Propane"),
                                                 QStringLiteral("Propane")};
    return texts;
}

// Resets the record by assigning a fresh one, so a field added to WHModelRec later is reset as
// well. Notes and the hydro-air flag are carried across; copyWaterHeater then sets that flag anew.
void clearWaterHeater(int system, ProjectDocument& project)
{
    WHModelRec& r = project.WHModelData[static_cast<std::size_t>(system)];
    WHModelRec cleared;
    cleared.Notes = r.Notes;
    cleared.WHIsHydroAirComponent = r.WHIsHydroAirComponent;
    r = cleared;
    ModelInfoRec& p = project.ModelInfo[static_cast<std::size_t>(system)];
    p.WHModelDealerCost = p.WHModelDealerOverride = p.WHModelGrossMargin = 0.0;
    p.WHModelPriceMarkup = p.WHModelListDiscount = p.WHSalePrice = p.WHLDPrice = 0.0;
}

// The dealer cost stands for the override too; the list price is the sale
// price until the user prices the unit.
void takePrices(const RowReader& row, Money& dealerCost, Money& dealerOverride, Money& salePrice,
                Money& ldPrice)
{
    // Each column fills two targets. A dealer cost of 1200 and a list price of 2000 give cost and
    // override 1200, sale and LD price 2000.
    row.money("DealerCost", dealerCost);
    row.money("DealerCost", dealerOverride);
    row.money("ListPrice", salePrice);
    row.money("ListPrice", ldPrice);
}

// Expects a cleared unit and a tab of AC, HP or GSHP; the choices below treat any other tab as
// GSHP.
void copyCooling(const RowReader& row, int tab, const QString& database, int system,
                 ProjectDocument& project)
{
    CLGModelRec& r = project.CLGModelData[static_cast<std::size_t>(system)];
    ModelInfoRec& p = project.ModelInfo[static_cast<std::size_t>(system)];
    takePrices(row, p.CLGModelDealerCost, p.CLGModelDealerOverride, p.CLGSalePrice, p.CLGLDPrice);
    r.DB = database;
    row.text("Model", r.ModelNum);
    r.ModelType = tab == ModelTabs::AC   ? ModelTypeText::AirConditioner
                  : tab == ModelTabs::HP ? ModelTypeText::HeatPump
                                         : ModelTypeText::GroundSource;
    r.ModelQty = 1;
    row.text("Description", r.ModelDesc);
    // Each tab has its own column name for the cooling capacity. The efficiency differs in kind
    // too: EFF holds CoolingEER for ground source and Seer for the other two.
    row.number(tab == ModelTabs::AC   ? "Capacity"
               : tab == ModelTabs::HP ? "CoolCapacity"
                                      : "CoolingCapacity",
               r.Cap);
    row.number(tab == ModelTabs::GSHP ? "CoolingEER" : "Seer", r.EFF);
    row.text("AirHandler", r.AirHandler);
    row.number("Sound", r.SoundLevel);
    row.text("CompStartKit", r.CompressorStartKit);
    row.text("CrankcaseHeater", r.CrankcaseHeater);
    row.text("CondensateRemoval", r.CondensateRemoval);
    row.text("HILOPressure", r.HILOPressure);
    row.text("SupportForCondenser", r.SupportForCondenser);
    row.text("Electrical", r.Electrical);
    row.number("RefrigTubingMaxLen", r.RefrigTubingMaxLen);
    row.number("Height", r.Height);
    row.number("Length", r.Length);
    row.number("Width", r.Width);
    row.number("Weight", r.Weight);
    if (tab != ModelTabs::AC)
        row.text("MicroprocWarranty", r.WarrantyOnMicropoc);
    row.text("CompressorWarranty", r.CompressorWarranty);
    row.text("PartsWarranty", r.Parts);
    row.text("CoilWarranty", r.Coil);
    row.text("LaborWarranty", r.Labor);
}

// Heat pumps and fuel-burning units bring different columns, hence the two branches. EFF holds
// HSPF in the first and AFUE in the second, so it can be read only together with ModelType.
void copyHeating(const RowReader& row, int tab, const QString& database, int system,
                 ProjectDocument& project)
{
    HTGModelRec& r = project.HTGModelData[static_cast<std::size_t>(system)];
    ModelInfoRec& p = project.ModelInfo[static_cast<std::size_t>(system)];
    takePrices(row, p.HTGModelDealerCost, p.HTGModelDealerOverride, p.HTGSalePrice, p.HTGLDPrice);
    r.DB = database;
    row.text("Model", r.ModelNum);
    r.ModelType = tab == ModelTabs::HP         ? ModelTypeText::HeatPump
                  : tab == ModelTabs::GSHP     ? ModelTypeText::GroundSource
                  : tab == ModelTabs::Furnaces ? ModelTypeText::Furnace
                                               : ModelTypeText::Boiler;
    r.ModelQty = 1;
    row.text("Description", r.ModelDesc);
    if (tab == ModelTabs::HP || tab == ModelTabs::GSHP) {
        row.number(tab == ModelTabs::HP ? "HPCap5" : "HeatingCapacity", r.Cap);
        row.number("HSPF", r.EFF);
        row.number("Sound", r.SoundLevel);
        row.text("CondensateRemoval", r.CondensateRemoval);
    } else {
        row.number("Capacity", r.Cap);
        row.number("AFUE", r.EFF);
        row.text("Config", r.Configuration);
        if (const auto code = row.code("FuelType")) {
            // The tab picks the code range: 2 on the furnace tab and 6 on the boiler tab both give
            // "Gas". A 6 on the furnace tab gives an empty text, and FuelType stays as cleared.
            const QString fuel =
                tab == ModelTabs::Furnaces ? FurnaceFuelText(*code) : BoilerFuelText(*code);
            if (!fuel.isEmpty())
                r.FuelType = fuel;
        }
        row.text("HeatExchangerType", r.HeatExchangerType);
        row.text("HeatExchangeWarranty", r.WarrantyOnHeatExchanger);
        row.text("CondensateRemoval", r.CondensateRemoval);
        row.text("IgnitionSystemType", r.IgnitionSystemType);
        row.text("ExhaustVentType", r.ExhaustVentType);
        row.number("CFMRate", r.CFMRate);
    }
    row.number("Height", r.Height);
    row.number("Length", r.Length);
    row.number("Width", r.Width);
    row.number("Weight", r.Weight);
    row.text("PartsWarranty", r.Parts);
    row.text("LaborWarranty", r.Labor);
}

void copyWaterHeater(const RowReader& row, const QString& database, bool providesHeat, int system,
                     ProjectDocument& project)
{
    WHModelRec& r = project.WHModelData[static_cast<std::size_t>(system)];
    ModelInfoRec& p = project.ModelInfo[static_cast<std::size_t>(system)];
    takePrices(row, p.WHModelDealerCost, p.WHModelDealerOverride, p.WHSalePrice, p.WHLDPrice);
    r.DB = database;
    r.ModelType = ModelTypeText::WaterHeater;
    r.ModelQty = 1;
    row.text("Model", r.ModelNum);
    row.text("Description", r.ModelDesc);
    row.number("EFF", r.EFF);
    row.number("StorVol", r.StorVol);
    if (const auto code = row.code("FuelType")) {
        const QString fuel = WaterHeaterFuelText(*code);
        if (!fuel.isEmpty())
            r.FuelType = fuel;
    }
    // Taken from the user's tick, not from the row, and replaces the value clearWaterHeater
    // carried over.
    r.WHIsHydroAirComponent = providesHeat ? 1 : 0;
}

} // namespace

QString FurnaceFuelText(qint64 code)
{
    return fuelText(code, gamaFuels(), 1);
}

QString BoilerFuelText(qint64 code)
{
    return fuelText(code, gamaFuels(), 5);
}

QString WaterHeaterFuelText(qint64 code)
{
    // These codes have their own order and wording, so gamaFuels cannot serve here: 1 is "Natural
    // Gas", where a furnace's 1 is "Oil".
    switch (code) {
    case 1:
        return QStringLiteral("Natural Gas");
    case 2:
        return QStringLiteral("Propane");
    case 3:
        return QStringLiteral("Natural Gas or Propane");
    case 4:
        return QStringLiteral("Fuel Oil");
    case 5:
        return QStringLiteral("Electric");
    default:
        return {};
    }
}

// Opens the database read-only for this one lookup. Table and column are checked before the query,
// so a database without them gives an empty name instead of a failed statement.
QString ReadManufacturerName(const QString& path)
{
    const QString file = ResolveModelDatabasePath(path);
    if (file.isEmpty())
        return {};
    std::unique_ptr<Database> db = Database::open(file, Database::Mode::ReadOnly);
    if (!db || !db->hasTable(ModelDb::HeaderTable))
        return {};
    if (!db->columns(ModelDb::HeaderTable)
             .contains(QStringLiteral("ManufName"), Qt::CaseInsensitive))
        return {};
    // Ordering by rowid makes "first" definite when the table has several rows.
    QSqlQuery q =
        db->query(QStringLiteral("SELECT [ManufName] FROM [Header] ORDER BY rowid LIMIT 1"));
    QString name;
    if (q.next())
        ModelField::toText(q.value(0), name);
    return name;
}

namespace {

// Copies the chosen row into the unit of `project` (see ApplySelectedModel)
// and derives its equipment totals; false when nothing is chosen.
bool copySelectedModel(ModelSelectionInput& input, int system, ProjectDocument& project)
{
    // Systems count from 0 here, as they index the project's arrays directly.
    if (system < 0 || system >= NumberOfSystems)
        return false;
    ModelRowChoice& choice = input.choice;
    // Points at the flag of the kind being selected, so that it can be cleared after the copy. It
    // stays null when the tab does not belong to that kind, such as a cooling choice on the boiler
    // tab.
    bool* chosen = nullptr;
    int tab = -1;
    switch (input.kind) {
    case SelectionKind::Cooling:
        if (choice.CLGRowTab >= ModelTabs::AC && choice.CLGRowTab <= ModelTabs::GSHP) {
            chosen = &choice.CLGRowChosen;
            tab = choice.CLGRowTab;
        }
        break;
    case SelectionKind::Heating:
        if (choice.HTGRowTab >= ModelTabs::HP && choice.HTGRowTab <= ModelTabs::Boilers) {
            chosen = &choice.HTGRowChosen;
            tab = choice.HTGRowTab;
        }
        break;
    case SelectionKind::WaterHeater:
        if (choice.WHRowTab == ModelTabs::WH) {
            chosen = &choice.WHRowChosen;
            tab = choice.WHRowTab;
        }
        break;
    case SelectionKind::None:
        break;
    }
    // This and the check for a record come before any clearing, so a refusal leaves the old model
    // and the flag as they were.
    if (!chosen || !*chosen)
        return false;
    const std::optional<ModelRecord>& current = input.currentRow[static_cast<std::size_t>(tab)];
    if (!current)
        return false;

    const RowReader row(*current);
    const QString database = input.databaseText[static_cast<std::size_t>(tab)].trimmed();
    const auto i = static_cast<std::size_t>(system);
    // Clearing must come before copying: RowReader skips fields it cannot read, and the old
    // model's values would otherwise remain in them. Manuf is set last, and is empty when the
    // database names no maker.
    switch (input.kind) {
    case SelectionKind::Cooling:
        ClearCoolingModel(system, project);
        copyCooling(row, tab, database, system, project);
        project.CLGModelData[i].Manuf = ReadManufacturerName(database);
        break;
    case SelectionKind::Heating:
        ClearHeatingModel(system, project);
        copyHeating(row, tab, database, system, project);
        project.HTGModelData[i].Manuf = ReadManufacturerName(database);
        break;
    case SelectionKind::WaterHeater:
        clearWaterHeater(system, project);
        copyWaterHeater(row, database, input.whProvidesHeat, system, project);
        project.WHModelData[i].Manuf = ReadManufacturerName(database);
        break;
    case SelectionKind::None:
        return false;
    }
    *chosen = false;
    // Has to follow the copy, as the totals are to include the new model.
    RecomputeEquipmentTotals(project);
    return true;
}

} // namespace

QString RefusedModelChoice(const ModelSelectionInput& input, int system)
{
    // Worked out on a copy of the job, with a copy of the choice, so that
    // nothing changes however it turns out.
    ModelSelectionInput trial = input;
    // The trial's flag is cleared, not the caller's, so ApplySelectedModel still finds the row
    // chosen afterwards. The result of the copy is dropped because without a chosen row the job is
    // not altered.
    return TryPriceChange(
               gvProject,
               [&](ProjectDocument& project) { copySelectedModel(trial, system, project); })
        .refusal;
}

bool ApplySelectedModel(ModelSelectionInput& input, int system, QString* profitNote)
{
    // On false, `profitNote` is not written and the job is not marked changed.
    if (!copySelectedModel(input, system, gvProject))
        return false;
    // The model's prices are a change like any other: every figure that
    // follows from them is worked out before the job is saved, the job
    // keeping its "Profit (%)".
    const QString note = WorkOutJobPrices(gvProject);
    // The note is optional; the prices have been worked out whether or not the caller asks for it.
    if (profitNote)
        *profitNote = note;
    gvProjectChanged = true;
    return true;
}
