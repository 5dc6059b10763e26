/*
 * Checks that ApplySelectedModel copies a chosen database row into the cooling, heating or water
 * heater record of one system, together with its prices and the project totals. SetUp resets the
 * global project and writes a fresh database, chosen() reads a row back through ModelRowSet and
 * wraps it as input, and the tests then look at global arrays such as CLGModelData and ModelInfo.
 * The tests treat those arrays as part of gvProject, so assigning a new ProjectDocument clears
 * them. Loops over several cases do that first and set starting values afterwards.
 */
#include "ModelFixture.h"

#include "TestEnvironment.h"
#include "settings/Globals.h"
#include "equipment/ModelApply.h"
#include "equipment/ModelRowSet.h"
#include "pricing/EquipmentTotals.h"
#include "project/Project.h"

namespace {

// One row layout serves the air conditioner and both heat pump tables. The capacity columns all
// differ (36, 35, 34, 33.5 and 28), as do the efficiency columns (14.5, 16.2 and 8.5), so a wrong
// value in a record shows which column was read by mistake. Keep them distinct when changing the
// numbers.
QVariantMap coolingRow(const QString& model, double cost, double list)
{
    return {{"EPA", -1},
            {"Model", model},
            {"DealerCost", cost},
            {"ListPrice", list},
            {"Description", "Split air conditioner"},
            {"Capacity", 36.0},
            {"CoolCapacity", 35.0},
            {"CoolingCapacity", 34.0},
            {"Seer", 14.5},
            {"CoolingEER", 16.2},
            {"HPCap5", 33.5},
            {"HeatingCapacity", 28.0},
            {"HSPF", 8.5},
            {"AirHandler", "FAH-036M"},
            {"Sound", 71.5},
            {"CompStartKit", "Factory installed"},
            {"CompressorStartKit", "Grid only"},
            {"CrankcaseHeater", "Standard"},
            {"CondensateRemoval", "Gravity drain"},
            {"HILOPressure", "High and low"},
            {"SupportForCondenser", "Composite pad"},
            {"Electrical", "208/230V 1Ph"},
            {"RefrigTubingMaxLen", 75.0},
            {"Height", 32.5},
            {"Length", 30.0},
            {"Width", 29.0},
            {"Weight", 180.0},
            {"MicroprocWarranty", "5 Years"},
            {"CompressorWarranty", "10 Years"},
            {"CoilWarranty", "7 Years"},
            {"PartsWarranty", "10 Years"},
            {"LaborWarranty", "1 Year"}};
}

// Each test starts from an empty project and its own Maker.mdb, which holds rows for every kind of
// equipment.
class ModelApplyTest : public TallixTest
{
protected:
    void SetUp() override
    {
        // The project is a global and outlives a single test, so values left by an earlier test
        // would otherwise leak into the records and totals.
        gvProject = ProjectDocument{};
        // Starts false so that a test can tell whether applying a model marked the project as
        // changed.
        gvProjectChanged = false;
        path = dataRoot.file("Maker.mdb");
        ModelFixture::Builder b(path);
        b.insert("AC File", coolingRow("AC-036", 1500.0, 2200.0));
        b.insert("HP File", coolingRow("HP-036", 1200.0, 1800.0));
        b.insert("GS HP File", coolingRow("GS-036", 4000.0, 5600.0));
        // Codes 0 to 9 cover both tabs that share this table: 0 to 4 are listed as furnaces and 5
        // to 9 as boilers. The outer codes 0 and 9 have no fuel text.
        for (int fuel : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9})
            b.insert("GAMA File", {{"EPA", 0},
                                   {"Model", QString("G-%1").arg(fuel)},
                                   {"FuelType", fuel},
                                   {"DealerCost", 900.0},
                                   {"ListPrice", 1300.0},
                                   {"Description", "Furnace or boiler"},
                                   {"Capacity", 80.0},
                                   {"AFUE", 95.0},
                                   {"CFMRate", 1600.0},
                                   {"Config", "Upflow"},
                                   {"HeatExchangerType", "Stainless"},
                                   {"HeatExchangeWarranty", "Lifetime"},
                                   {"CondensateRemoval", "Trap"},
                                   {"IgnitionSystemType", "Hot surface"},
                                   {"ExhaustVentType", "PVC"},
                                   {"Height", 40.0},
                                   {"Length", 29.5},
                                   {"Width", 17.5},
                                   {"Weight", 140.0},
                                   {"PartsWarranty", "10 Years"},
                                   {"LaborWarranty", "1 Year"}});
        // Codes 1, 3 and 5 have a fuel text for water heaters, 0 and 6 have none. The meaning
        // differs from the furnace table: 1 is natural gas here but oil there.
        for (int fuel : {0, 1, 3, 5, 6})
            b.insert("WH File", {{"EPA", 0},
                                 {"Model", QString("W-%1").arg(fuel)},
                                 {"FuelType", fuel},
                                 {"DealerCost", 400.0},
                                 {"ListPrice", 650.0},
                                 {"Description", "Water heater"},
                                 {"StorVol", 50.0},
                                 {"EFF", 92.0}});
        // A further Header row with another maker name. The air conditioner test expects "Fixture
        // Air", so picking up this row instead of the first would fail there.
        b.insert("Header", {{"ManufName", "Second row maker"}});
    }

    // The input as the window hands it over after a click on the row of the
    // given model on a tab.
    ModelSelectionInput chosen(SelectionKind kind, int tab, const QString& model)
    {
        ModelSelectionInput input;
        input.kind = kind;
        // Every tab gets the same path with two spaces on each side, so surrounding blanks in the
        // text must not keep the database from being used.
        for (int t = 0; t < ModelTabs::Count; ++t)
            input.databaseText[static_cast<std::size_t>(t)] = "  " + path + "  ";
        ModelRowSet rows;
        // EXPECT is needed here because the ASSERT macros return without a value and do not
        // compile in a function with a result. A failed load is recorded and the function runs on.
        EXPECT_TRUE(rows.load(path, ModelFilter::baseQuery(tab)));
        const int index = static_cast<int>(rows.models().indexOf(model));
        EXPECT_GE(index, 0) << model.toStdString();
        // Only the tab in question gets a row; the slots of the other tabs stay empty.
        input.currentRow[static_cast<std::size_t>(tab)] = rows.record(index);
        // The choice holds a flag and a tab for each kind, in the order cooling, heating, water
        // heater. Exactly one flag is set, so the kind and the recorded click agree unless a test
        // changes one of them later.
        if (kind == SelectionKind::Cooling)
            input.choice = {true, tab, false, 0, false, 0};
        else if (kind == SelectionKind::Heating)
            input.choice = {false, 0, true, tab, false, 0};
        else
            input.choice = {false, 0, false, 0, true, tab};
        return input;
    }

    // Computes the totals afresh from the records and compares them with the stored ones. This
    // catches totals that were adjusted step by step and no longer match the quantities and prices
    // they stand for.
    static void expectDerivedTotals()
    {
        const EquipmentTotals derived = ComputeEquipmentTotals();
        EXPECT_FLOAT_EQ(derived.dealerCost, SystemQuotes.ModelDealerCost);
        EXPECT_FLOAT_EQ(derived.dealerOverride, SystemQuotes.ModelDealerOverride);
        EXPECT_FLOAT_EQ(derived.salePrice, SystemQuotes.ModelSalePrice);
        EXPECT_FLOAT_EQ(derived.ldPrice, SystemQuotes.ModelLDPrice);
    }

    // The database that chosen() reads from and passes on. A test that uses another file must set
    // this before it calls chosen().
    QString path;
};

} // namespace

TEST_F(ModelApplyTest, AirConditionerFillsCoolingRecordAndPrices)
{
    // The AC-036 row does hold a heating capacity of 28 and a "5 Years" MicroprocWarranty. These
    // old values therefore survive only if the apply step leaves both columns alone for an air
    // conditioner.
    CLGModelData[2].HeatingCapacity = 12.0F;
    CLGModelData[2].WarrantyOnMicropoc = "from the heat pump";
    CLGModelData[2].Notes = "keep me";
    // A margin left from the previous model must go back to 0, since the new sale price comes
    // straight from the list price.
    ModelInfo[2].CLGModelGrossMargin = 25.0F;
    auto input = chosen(SelectionKind::Cooling, ModelTabs::AC, "AC-036");
    ASSERT_TRUE(ApplySelectedModel(input, 2));

    const CLGModelRec& r = CLGModelData[2];
    EXPECT_EQ(path, r.DB.trimmed());
    EXPECT_EQ("Fixture Air", r.Manuf.trimmed()); // the first Header row only
    EXPECT_EQ("AC-036", r.ModelNum.trimmed());
    EXPECT_EQ("Air Conditioner", r.ModelType.trimmed());
    EXPECT_EQ(1, r.ModelQty);
    EXPECT_EQ("Split air conditioner", r.ModelDesc.trimmed());
    // Taken from Capacity (36), not from CoolCapacity (35) as for a heat pump.
    EXPECT_FLOAT_EQ(36.0F, r.Cap);
    EXPECT_FLOAT_EQ(14.5F, r.EFF);
    EXPECT_EQ("FAH-036M", r.AirHandler.trimmed());
    EXPECT_FLOAT_EQ(71.5F, r.SoundLevel);
    // The row holds both CompStartKit and CompressorStartKit. The text expected here is that of
    // CompStartKit; the other column reads "Grid only".
    EXPECT_EQ("Factory installed", r.CompressorStartKit.trimmed());
    EXPECT_EQ("High and low", r.HILOPressure.trimmed());
    EXPECT_FLOAT_EQ(75.0F, r.RefrigTubingMaxLen);
    EXPECT_FLOAT_EQ(180.0F, r.Weight);
    EXPECT_EQ("7 Years", r.Coil.trimmed());
    EXPECT_EQ("10 Years", r.Parts.trimmed());
    EXPECT_EQ("1 Year", r.Labor.trimmed());
    // What an air conditioner does not carry stays.
    EXPECT_FLOAT_EQ(12.0F, r.HeatingCapacity);
    EXPECT_EQ("from the heat pump", r.WarrantyOnMicropoc.trimmed());
    EXPECT_EQ("keep me", r.Notes.trimmed());

    const ModelInfoRec& p = ModelInfo[2];
    EXPECT_FLOAT_EQ(1500.0F, p.CLGModelDealerCost);
    // No override or discount exists for a new model, so the override starts at the dealer cost
    // and both selling prices start at the list price.
    EXPECT_FLOAT_EQ(1500.0F, p.CLGModelDealerOverride);
    EXPECT_FLOAT_EQ(2200.0F, p.CLGSalePrice);
    EXPECT_FLOAT_EQ(2200.0F, p.CLGLDPrice);
    EXPECT_FLOAT_EQ(0.0F, p.CLGModelGrossMargin);
    // This is the only unit in the project and its quantity is 1, so the totals equal its own
    // prices.
    EXPECT_FLOAT_EQ(1500.0F, SystemQuotes.ModelDealerCost);
    EXPECT_FLOAT_EQ(2200.0F, SystemQuotes.ModelSalePrice);
    // The input is passed by reference and the click is used up: a second apply with the same
    // input would find no chosen row.
    EXPECT_FALSE(input.choice.CLGRowChosen);
    EXPECT_TRUE(gvProjectChanged);
}

TEST_F(ModelApplyTest, HeatPumpsTakeTheFiguresOfTheKind)
{
    struct Case
    {
        SelectionKind kind;
        int tab;
        const char* model;
        float cap;
        float eff;
        const char* type;
    };
    // The same database row gives different figures by kind. HP-036 has a capacity of 35 from
    // CoolCapacity when cooling and 33.5 from HPCap5 when heating; the efficiency changes from
    // Seer (14.5) to HSPF (8.5). The ground source unit uses CoolingCapacity with CoolingEER, or
    // HeatingCapacity with HSPF.
    const std::vector<Case> cases = {
        {SelectionKind::Cooling, ModelTabs::HP, "HP-036", 35.0F, 14.5F, "Heat Pump"},
        {SelectionKind::Heating, ModelTabs::HP, "HP-036", 33.5F, 8.5F, "Heat Pump"},
        {SelectionKind::Cooling, ModelTabs::GSHP, "GS-036", 34.0F, 16.2F,
         "Ground Source Heat Pump"},
        {SelectionKind::Heating, ModelTabs::GSHP, "GS-036", 28.0F, 8.5F, "Ground Source Heat Pump"},
    };
    for (const Case& c : cases) {
        // Cooling and heating units of a system add up in the totals. Without this reset the
        // second case would find 1200 for cooling plus 1200 for heating, and the override total
        // checked below would be 2400 instead of 1200.
        gvProject = ProjectDocument{};
        auto input = chosen(c.kind, c.tab, c.model);
        ASSERT_TRUE(ApplySelectedModel(input, 1));
        const bool cooling = c.kind == SelectionKind::Cooling;
        EXPECT_FLOAT_EQ(c.cap, cooling ? CLGModelData[1].Cap : HTGModelData[1].Cap) << c.model;
        EXPECT_FLOAT_EQ(c.eff, cooling ? CLGModelData[1].EFF : HTGModelData[1].EFF) << c.model;
        EXPECT_EQ(c.type,
                  (cooling ? CLGModelData[1].ModelType : HTGModelData[1].ModelType).trimmed());
        if (cooling) {
            // Unlike an air conditioner, a heat pump does write this warranty.
            EXPECT_EQ("5 Years", CLGModelData[1].WarrantyOnMicropoc.trimmed());
            EXPECT_EQ("Factory installed", CLGModelData[1].CompressorStartKit.trimmed());
        } else {
            EXPECT_FLOAT_EQ(71.5F, HTGModelData[1].SoundLevel);
            EXPECT_EQ("Gravity drain", HTGModelData[1].CondensateRemoval.trimmed());
            // Furnace fields for which a heat pump row has no value; they must end up blank and
            // zero.
            EXPECT_TRUE(HTGModelData[1].Configuration.isBlank());
            EXPECT_FLOAT_EQ(0.0F, HTGModelData[1].CFMRate);
            const float cost = c.tab == ModelTabs::HP ? 1200.0F : 4000.0F;
            EXPECT_FLOAT_EQ(cost, ModelInfo[1].HTGModelDealerCost);
            EXPECT_FLOAT_EQ(cost, SystemQuotes.ModelDealerOverride);
        }
    }
}

TEST_F(ModelApplyTest, FurnacesAndBoilersStoreFuelTexts)
{
    struct Case
    {
        int tab;
        const char* model;
        const char* fuel;
        const char* type;
    };
    // The fuel texts run in the same order on both tabs, with boiler codes four higher: 2 is gas
    // for a furnace and 6 is gas for a boiler. Codes 0 and 9 still apply the row, but with an
    // empty fuel text.
    const std::vector<Case> cases = {
        {ModelTabs::Furnaces, "G-1", "Oil", "Furnace"},
        {ModelTabs::Furnaces, "G-2", "Gas", "Furnace"},
        {ModelTabs::Furnaces, "G-3", "Gas/Propane", "Furnace"},
        {ModelTabs::Furnaces, "G-4", "Propane", "Furnace"},
        {ModelTabs::Furnaces, "G-0", "", "Furnace"},
        {ModelTabs::Boilers, "G-5", "Oil", "Boiler"},
        {ModelTabs::Boilers, "G-6", "Gas", "Boiler"},
        {ModelTabs::Boilers, "G-7", "Gas/Propane", "Boiler"},
        {ModelTabs::Boilers, "G-8", "Propane", "Boiler"},
        {ModelTabs::Boilers, "G-9", "", "Boiler"},
    };
    for (const Case& c : cases) {
        gvProject = ProjectDocument{};
        // Must come after the reset, which would wipe it.
        HTGModelData[0].SoundLevel = 55.0F;
        auto input = chosen(SelectionKind::Heating, c.tab, c.model);
        ASSERT_TRUE(ApplySelectedModel(input, 0));
        const HTGModelRec& r = HTGModelData[0];
        EXPECT_EQ(c.fuel, r.FuelType.trimmed()) << c.model;
        EXPECT_EQ(c.type, r.ModelType.trimmed()) << c.model;
        EXPECT_FLOAT_EQ(80.0F, r.Cap);
        EXPECT_FLOAT_EQ(95.0F, r.EFF);
        EXPECT_FLOAT_EQ(1600.0F, r.CFMRate);
        EXPECT_EQ("Upflow", r.Configuration.trimmed());
        EXPECT_EQ("Lifetime", r.WarrantyOnHeatExchanger.trimmed());
        EXPECT_EQ("Hot surface", r.IgnitionSystemType.trimmed());
        EXPECT_FLOAT_EQ(55.0F, r.SoundLevel); // not written by furnaces and boilers
        EXPECT_FLOAT_EQ(1300.0F, ModelInfo[0].HTGLDPrice);
    }
}

TEST_F(ModelApplyTest, WaterHeatersStoreFuelTextsAndSpaceHeatChoice)
{
    struct Case
    {
        const char* model;
        const char* fuel;
        bool providesHeat;
    };
    // Both values of providesHeat appear with and without a fuel text or vary between rows, since
    // the setting comes from the input and not from the database.
    const std::vector<Case> cases = {{"W-1", "Natural Gas", true},
                                     {"W-3", "Natural Gas or Propane", false},
                                     {"W-5", "Electric", true},
                                     {"W-0", "", false},
                                     {"W-6", "", false}};
    for (const Case& c : cases) {
        gvProject = ProjectDocument{};
        // Starts at 1 so that the cases with false prove that 0 is written, not merely left over
        // from the reset.
        WHModelData[4].WHIsHydroAirComponent = 1;
        WHModelData[4].Height = 60.0F;
        auto input = chosen(SelectionKind::WaterHeater, ModelTabs::WH, c.model);
        input.whProvidesHeat = c.providesHeat;
        ASSERT_TRUE(ApplySelectedModel(input, 4));
        const WHModelRec& r = WHModelData[4];
        EXPECT_EQ(c.fuel, r.FuelType.trimmed()) << c.model;
        EXPECT_EQ(c.providesHeat ? 1 : 0, r.WHIsHydroAirComponent) << c.model;
        EXPECT_EQ("Water Heater", r.ModelType.trimmed());
        EXPECT_FLOAT_EQ(50.0F, r.StorVol);
        EXPECT_FLOAT_EQ(92.0F, r.EFF);
        EXPECT_FLOAT_EQ(0.0F, r.Height); // cleared, not read from the row
        EXPECT_FLOAT_EQ(400.0F, ModelInfo[4].WHModelDealerCost);
        EXPECT_FLOAT_EQ(650.0F, SystemQuotes.ModelLDPrice);
    }
}

TEST_F(ModelApplyTest, ReplacingAModelOfQuantityThreeLeavesDerivedTotals)
{
    // System 1 holds a cooling unit of quantity 3, system 3 a furnace of 2.
    CLGModelData[0].ModelNum = "OLD";
    // The old quantity matters: the stored cost total starts at 3 x 1000 + 2 x 800 = 4600. Taking
    // off the old unit just once and adding the new one would give 5100, while the right result is
    // 1500 + 1600 = 3100.
    CLGModelData[0].ModelQty = 3;
    ModelInfo[0].CLGModelDealerCost = 1000.0F;
    ModelInfo[0].CLGModelDealerOverride = 950.0F;
    ModelInfo[0].CLGSalePrice = 1600.0F;
    ModelInfo[0].CLGLDPrice = 1700.0F;
    HTGModelData[2].ModelQty = 2;
    ModelInfo[2].HTGModelDealerCost = 800.0F;
    ModelInfo[2].HTGSalePrice = 1200.0F;
    ModelInfo[2].HTGLDPrice = 1200.0F;
    // Stores totals that match the old records, so the apply step starts from a consistent state.
    RecomputeEquipmentTotals();

    auto input = chosen(SelectionKind::Cooling, ModelTabs::AC, "AC-036");
    ASSERT_TRUE(ApplySelectedModel(input, 0));
    // The new model does not inherit the quantity of the one it replaces.
    EXPECT_EQ(1, CLGModelData[0].ModelQty);
    expectDerivedTotals();
    EXPECT_FLOAT_EQ(1500.0F + 2 * 800.0F, SystemQuotes.ModelDealerCost);
    // The furnace was given no override, yet it counts here with 2 x 800. A unit without an
    // override enters this total at its dealer cost.
    EXPECT_FLOAT_EQ(1500.0F + 2 * 800.0F, SystemQuotes.ModelDealerOverride);
    EXPECT_FLOAT_EQ(2200.0F + 2 * 1200.0F, SystemQuotes.ModelSalePrice);
    EXPECT_FLOAT_EQ(2200.0F + 2 * 1200.0F, SystemQuotes.ModelLDPrice);
}

TEST_F(ModelApplyTest, SelectWithoutChosenRowChangesNothing)
{
    CLGModelData[0].ModelNum = "KEEP";
    CLGModelData[0].ModelQty = 2;
    ModelInfo[0].CLGSalePrice = 99.0F;
    // Deliberately differs from the derived 2 x 99 = 198, so even a mere recompute of the totals
    // would be noticed.
    SystemQuotes.ModelSalePrice = 123.0F; // a total the user typed stays
    // Copied after the starting values are set. Comparing the whole document at the end also
    // catches changes to fields that the test does not name.
    const ProjectDocument before = gvProject;

    auto noClick = chosen(SelectionKind::Cooling, ModelTabs::AC, "AC-036");
    noClick.choice = {};
    EXPECT_FALSE(ApplySelectedModel(noClick, 0));

    // A click recorded for another kind, or on a tab without a row.
    auto otherKind = chosen(SelectionKind::Heating, ModelTabs::HP, "HP-036");
    // The heating flag stays set while the kind becomes cooling, so there is a click, but none for
    // the kind being applied.
    otherKind.kind = SelectionKind::Cooling;
    EXPECT_FALSE(ApplySelectedModel(otherKind, 0));
    auto emptyTab = chosen(SelectionKind::Cooling, ModelTabs::AC, "AC-036");
    // The click on this tab stays recorded; only the row behind it is taken away.
    emptyTab.currentRow[0].reset();
    EXPECT_FALSE(ApplySelectedModel(emptyTab, 0));

    EXPECT_TRUE(gvProject == before);
    EXPECT_FALSE(gvProjectChanged);
}

TEST_F(ModelApplyTest, DatabaseIsTheOneOfTheTabTheRowWasChosenOn)
{
    auto input = chosen(SelectionKind::Cooling, ModelTabs::AC, "AC-036");
    // Only the text of another tab changes, so the stored path shows which tab's text was used.
    input.databaseText[ModelTabs::HP] = "/somewhere/else.mdb"; // the tab on top
    ASSERT_TRUE(ApplySelectedModel(input, 0));
    EXPECT_EQ(path, CLGModelData[0].DB.trimmed());
}

TEST_F(ModelApplyTest, UnreadableFieldsStayClearedAndTextsAreCut)
{
    // The lambda fills the options in place, as the Builder takes them when it is constructed.
    // Missing columns are named as table, dot, column.
    ModelFixture::Builder b(dataRoot.file("Odd.mdb"), [] {
        ModelFixture::Options o;
        o.missingColumns = {"AC File.HILOPressure"};
        o.missingTables = {"Header"};
        return o;
    }());
    QVariantMap odd = coolingRow(QString(40, 'M'), 0, 2000.0);
    // A null price, an overlong text and a word in a number column each hit a different
    // conversion. The apply step must still succeed and keep the readable fields.
    odd["DealerCost"] = QVariant();
    odd["Description"] = QString(60, 'D');
    odd["Sound"] = "loud";
    // The table is built without this column, so the row must not name it either.
    odd.remove("HILOPressure");
    b.insert("AC File", odd);
    // Ends writing before chosen() opens the same file for reading.
    b.close();

    // Old values in the fields that cannot be read show that these are cleared, not left with data
    // of the previous model.
    CLGModelData[0].HILOPressure = "old value";
    CLGModelData[0].Manuf = "Old maker";
    ModelInfo[0].CLGModelDealerCost = 700.0F;
    path = dataRoot.file("Odd.mdb");
    // The lookup needs all 40 characters, because the row set lists the model uncut. Cutting
    // happens only when the row is applied.
    auto input = chosen(SelectionKind::Cooling, ModelTabs::AC, QString(40, 'M'));
    ASSERT_TRUE(ApplySelectedModel(input, 0));
    const CLGModelRec& r = CLGModelData[0];
    // The record keeps 35 of the 40 characters of the model number and 50 of the 60 of the
    // description.
    EXPECT_EQ(QString(35, 'M'), r.ModelNum.text());
    EXPECT_EQ(QString(50, 'D'), r.ModelDesc.text());
    EXPECT_FLOAT_EQ(0.0F, r.SoundLevel);
    EXPECT_TRUE(r.HILOPressure.isBlank());
    // The Header table is missing, which leaves the maker blank but does not make the apply fail.
    EXPECT_TRUE(r.Manuf.isBlank());
    EXPECT_FLOAT_EQ(0.0F, ModelInfo[0].CLGModelDealerCost);
    EXPECT_FLOAT_EQ(2000.0F, ModelInfo[0].CLGSalePrice);
    EXPECT_FLOAT_EQ(36.0F, r.Cap);
    expectDerivedTotals();
}

TEST_F(ModelApplyTest, FuelCodesOutsideEveryRangeReadAsUnknown)
{
    // Values a hostile or damaged database can hold: no fuel text, nothing
    // else of the row lost.
    const QVariant hostile[] = {1e30,
                                -1e30,
                                QVariant(qint64(std::numeric_limits<qint64>::min())),
                                QVariant(qint64(std::numeric_limits<qint64>::max())),
                                2147483653.0,
                                "1e30"};
    {
        // The inner block ends the Builder's life, so the file is finished before it is read
        // below.
        ModelFixture::Builder b(dataRoot.file("Hostile.mdb"));
        int n = 0;
        for (const QVariant& fuel : hostile) {
            ++n;
            b.insert("GAMA File", {{"EPA", 0},
                                   {"Model", QString("G-%1").arg(n)},
                                   {"FuelType", fuel},
                                   {"DealerCost", 900.0},
                                   {"Capacity", 80.0}});
            b.insert("WH File", {{"EPA", 0},
                                 {"Model", QString("W-%1").arg(n)},
                                 {"FuelType", fuel},
                                 {"DealerCost", 400.0},
                                 {"StorVol", 50.0}});
        }
    }
    path = dataRoot.file("Hostile.mdb");
    // Each furnace or boiler row is listed on one of the two tabs, by its code.
    int applied = 0;
    // Which tab lists a row depends on its code, so the test walks both and takes the models as
    // they come.
    for (int tab : {ModelTabs::Furnaces, ModelTabs::Boilers}) {
        ModelRowSet rows;
        ASSERT_TRUE(rows.load(path, ModelFilter::baseQuery(tab)));
        for (const QString& model : rows.models()) {
            SCOPED_TRACE(model.toStdString());
            gvProject = ProjectDocument{};
            auto input = chosen(SelectionKind::Heating, tab, model);
            ASSERT_TRUE(ApplySelectedModel(input, 0));
            EXPECT_TRUE(HTGModelData[0].FuelType.isBlank());
            EXPECT_FLOAT_EQ(80.0F, HTGModelData[0].Cap);
            EXPECT_FLOAT_EQ(900.0F, ModelInfo[0].HTGModelDealerCost);
            ++applied;
        }
    }
    // Six rows were inserted. A row listed on neither tab, or on both, would change this count.
    EXPECT_EQ(applied, int(std::size(hostile)));
    for (int n = 1; n <= int(std::size(hostile)); ++n) {
        SCOPED_TRACE(n);
        gvProject = ProjectDocument{};
        auto input = chosen(SelectionKind::WaterHeater, ModelTabs::WH, QString("W-%1").arg(n));
        ASSERT_TRUE(ApplySelectedModel(input, 0));
        EXPECT_TRUE(WHModelData[0].FuelType.isBlank());
        EXPECT_FLOAT_EQ(50.0F, WHModelData[0].StorVol);
    }
    // The lookups themselves take any code.
    for (qint64 code : {std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max()}) {
        EXPECT_EQ(FurnaceFuelText(code), "");
        EXPECT_EQ(BoilerFuelText(code), "");
        EXPECT_EQ(WaterHeaterFuelText(code), "");
    }
}
