/*
 * Checks what BuildEquipmentTable makes of a project: which systems get columns, which rows each
 * group holds, and what text each cell shows. The first half uses a fixture that sets a few fields
 * of a system, builds the table with the printed or the word profile and looks up single rows by
 * id. The second half gives the records distinct values and compares whole groups with
 * hand-written row lists, so a cell that reads the wrong field, unit or system shows a wrong text.
 * There, each row key is also switched off in turn, to prove that it removes its own rows and no
 * others. Both halves count systems from 0 in the data, while headers and labels count from 1.
 */
#include "reportdata/EquipmentTable.h"

#include "QStringPrinter.h"

#include "reportdata/PricedSystems.h"
#include "reportdata/ReportFormats.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

namespace {

// A project whose systems get units and prices by a few calls.
class EquipmentTableTest : public ::testing::Test
{
protected:
    // Gives system s a cooling unit. The price defaults to 0, which leaves a model that earns its
    // system no column. The quantity is 1, so the total price cell equals the sale price. A second
    // call for the same s overwrites only the fields set here and keeps the others.
    void cooling(int s, const QString& model,
                 const QString& type = QStringLiteral("Air Conditioner"), Money price = 0.0)
    {
        CLGModelRec& c = project.CLGModelData[s];
        c.Manuf = QStringLiteral("Coolco");
        c.ModelNum = model;
        c.ModelType = type;
        c.ModelDesc = QStringLiteral("Split system");
        c.Cap = 36000.0F;
        c.Coil = QStringLiteral("5 years");
        c.ModelQty = 1;
        project.ModelInfo[s].CLGSalePrice = price;
    }
    // Works like cooling() for the heating record. The type matters to the tests, because the
    // printed tables show or hide some rows by the model type; the air flow of 1187.5 has a
    // fraction so that its number format can be checked.
    void heating(int s, const QString& model, const QString& type = QStringLiteral("Furnace"),
                 Money price = 0.0)
    {
        HTGModelRec& h = project.HTGModelData[s];
        h.Manuf = QStringLiteral("Heatco");
        h.ModelNum = model;
        h.ModelType = type;
        h.Cap = 80000.0F;
        h.CFMRate = 1187.5F;
        h.ModelQty = 1;
        project.ModelInfo[s].HTGSalePrice = price;
    }
    // The price has no default here, as a water heater's price can by itself earn its system a
    // column. The hydro-air flag is stored whatever the model is, so a test can pass an empty
    // model and set the flag alone.
    void waterHeater(int s, const QString& model, Money price, qint16 hydroAir = 0)
    {
        WHModelRec& w = project.WHModelData[s];
        w.Manuf = QStringLiteral("Aquaco");
        w.ModelNum = model;
        w.StorVol = 40.0F;
        w.WHIsHydroAirComponent = hydroAir;
        w.ModelQty = 1;
        project.ModelInfo[s].WHSalePrice = price;
    }
    // Gives each row key the same value, which replaces the defaults that a fresh ReportOptions
    // brings. Values other than 0 and 1 are allowed, and the tests use 2 to tell "is 1" from "is
    // not 0".
    void allKeys(qint16 value) { options.EquipmentRows.fill(value); }

    // Builds from the project and options as they stand at the call, so a test can change a field
    // and build again. A table built earlier does not follow such changes.
    EquipmentTable build(const EquipmentTableProfile& profile = PrintedProposalProfile()) const
    {
        return BuildEquipmentTable(project, options, profile);
    }

    // Returns null when the group has no such row, which is how the tests check that a row is
    // hidden. The pointer points into the group's own rows, so it is valid only as long as that
    // table lives and is not assigned anew.
    static const EquipmentTableRow* row(const EquipmentTableGroup& group, EquipmentRowId id)
    {
        const auto found = std::find_if(group.rows.begin(), group.rows.end(),
                                        [id](const EquipmentTableRow& r) { return r.id == id; });
        return found == group.rows.end() ? nullptr : &*found;
    }
    static QStringList labels(const EquipmentTableGroup& group)
    {
        QStringList result;
        for (const EquipmentTableRow& r : group.rows)
            result << r.label;
        return result;
    }

    ProjectDocument project;
    ReportOptions options;
};

} // namespace

// Systems 0 and 2 have a priced unit and become the two columns. System 1 has a model with price 0
// and is left out, so the headers jump from #1 to #3.
TEST_F(EquipmentTableTest, PricedSystemsChooseTheColumns)
{
    cooling(0, QStringLiteral("AC-1"), QStringLiteral("Air Conditioner"), 1000.0F);
    cooling(1, QStringLiteral("AC-2")); // a model but no price: not shown
    heating(2, QStringLiteral("F-3"), QStringLiteral("Furnace"), 2000.0F);
    waterHeater(2, QStringLiteral("WH-3"), 500.0F, 1);
    waterHeater(0, QString(), 0.0F, 1); // no water heater, flag set: still its note

    // The extra parentheses around the braced list are needed: without them the macro would take
    // the comma inside the braces as a separator between its arguments.
    EXPECT_EQ(PricedSystems(project), (std::vector<int>{0, 2}));
    EXPECT_EQ(PricedSystemCount(project), 2);
    const EquipmentTable table = build();
    EXPECT_FALSE(table.singleSystem);
    EXPECT_EQ(table.headers,
              (QStringList{QStringLiteral("SYSTEM #1"), QStringLiteral("SYSTEM #3")}));
    // Must be an ASSERT, since the lines below index into the groups; on a wrong count the test
    // stops here instead of reading past the end.
    ASSERT_EQ(table.groups.size(), 3u);
    // Each group keeps a cell for each column, so the cells line up with the headers. System 3 has
    // no cooling unit and gets an empty text in the cooling group, as system 1 does in the heating
    // group.
    EXPECT_EQ(row(table.groups[0], EquipmentRowId::ModelNumber)->cells,
              (QStringList{QStringLiteral("AC-1"), QString()}));
    EXPECT_EQ(row(table.groups[1], EquipmentRowId::ModelNumber)->cells,
              (QStringList{QString(), QStringLiteral("F-3")}));
    // A column without the unit shows empty number and money cells.
    EXPECT_EQ(row(table.groups[0], EquipmentRowId::Capacity)->cells,
              (QStringList{QStringLiteral("36,000.00"), QString()}));
    // System 0 is listed though it has no water heater: with several systems the printed table
    // goes by the flag alone. The numbers are record indexes, and the note adds 1, so index 2
    // reads "System #3".
    EXPECT_EQ(table.hydroAirSystems, (std::vector<int>{0, 2}));
    EXPECT_EQ(
        HydroAirNote(table, 2),
        QStringLiteral("Water Heater is used for both Hot Water and Space Heat in System #3"));
}

// A water heater's price alone is enough for a column: system 3 has no cooling or heating unit and
// still stands beside system 1.
TEST_F(EquipmentTableTest, WaterHeaterOnlySystemBesidePricedOne)
{
    cooling(1, QStringLiteral("AC-2"), QStringLiteral("Heat Pump"), 1000.0F);
    waterHeater(3, QStringLiteral("WH-4"), 700.0F);
    const EquipmentTable table = build();
    EXPECT_EQ(table.systems, (std::vector<int>{1, 3}));
    // The heating group is there although neither system has a heating unit, which keeps the water
    // heater group at index 2.
    ASSERT_EQ(table.groups.size(), 3u);
    EXPECT_EQ(row(table.groups[2], EquipmentRowId::TotalPrice)->cells,
              (QStringList{QString(), QStringLiteral("$700.00")}));
    EXPECT_EQ(row(table.groups[0], EquipmentRowId::TotalPrice)->cells,
              (QStringList{QStringLiteral("$1,000.00"), QString()}));
}

// A model without a price leaves no system to show, and the builder then returns empty lists
// rather than a table with headers and no columns.
TEST_F(EquipmentTableTest, NoPricedSystemGivesNoTable)
{
    cooling(0, QStringLiteral("AC-1"));
    const EquipmentTable table = build();
    EXPECT_TRUE(table.systems.empty());
    EXPECT_TRUE(table.groups.empty());
}

// Counts the rows per group for a uniform key value. The units are chosen so that the printed
// tables show their full set: 28 cooling, 25 heating and 16 water heater rows. Three rows in each
// group have no key, so 3 is the least a group can hold.
TEST_F(EquipmentTableTest, EveryKeyOneAndEveryKeyZero)
{
    cooling(0, QStringLiteral("AC-1"), QStringLiteral("Air Conditioner"), 1.0F);
    heating(1, QStringLiteral("HP-2"), QStringLiteral("Heat Pump"), 1.0F);
    heating(2, QStringLiteral("B-3"), QStringLiteral("Boiler"), 1.0F);
    waterHeater(2, QStringLiteral("WH-3"), 1.0F);

    struct Case
    {
        const char* name;
        EquipmentTableProfile profile;
        qint16 keys;
        std::array<int, 3> rows; // cooling, heating, water heater
    };
    // The word heating table has 24 rows against 25 in print because it has no sound level row.
    // With keys of 2 the word cooling table keeps 26 rows: the 3 without a key and 23 of the 25
    // keyed ones, so its other 2 need exactly 1.
    const Case cases[] = {
        {"printed, all 1", PrintedProposalProfile(), 1, {28, 25, 16}},
        {"printed, all 0", PrintedProposalProfile(), 0, {3, 3, 3}},
        {"word, all 1", WordProposalProfile(), 1, {28, 24, 16}},
        {"word, all 0", WordProposalProfile(), 0, {3, 3, 3}},
        // 2 passes the word tables' "not 0" cooling rows only.
        {"printed, all 2", PrintedProposalProfile(), 2, {3, 3, 3}},
        {"word, all 2", WordProposalProfile(), 2, {26, 3, 3}},
    };
    for (const Case& c : cases) {
        // The project stays the same for all cases; only the keys change, and they must be set
        // before the build that reads them.
        allKeys(c.keys);
        const EquipmentTable table = build(c.profile);
        ASSERT_EQ(table.groups.size(), 3u) << c.name;
        for (int g = 0; g < 3; ++g)
            EXPECT_EQ(table.groups[g].rows.size(), std::size_t(c.rows[g]))
                << c.name << " group " << g;
    }
}

// The printed tables show some rows only for certain model types. The test first uses types that
// open none of the checked blocks, then changes the heating types and expects the rows to appear.
TEST_F(EquipmentTableTest, ModelTypeBlocksOfThePrintedTables)
{
    cooling(0, QStringLiteral("GS-1"), QStringLiteral("Ground Source Heat Pump"), 1.0F);
    // The lower-case "heat pump" is not taken as a heat pump, so the sound level and air flow rows
    // stay away: the type is compared with regard to case.
    heating(1, QStringLiteral("X-2"), QStringLiteral("heat pump"), 1.0F);
    EquipmentTable table = build();
    EXPECT_EQ(row(table.groups[0], EquipmentRowId::AirHandler), nullptr);
    EXPECT_EQ(row(table.groups[1], EquipmentRowId::SoundLevel), nullptr);
    EXPECT_EQ(row(table.groups[1], EquipmentRowId::CFMRate), nullptr);
    EXPECT_EQ(table.groups.size(), 2u); // no water heater: no group

    // Blanks around the type do no harm: " Heat Pump " counts where "heat pump" did not.
    heating(1, QStringLiteral("X-2"), QStringLiteral(" Heat Pump "), 1.0F);
    heating(0, QStringLiteral("F-1"), QStringLiteral("Furnace"), 1.0F);
    table = build();
    // The cooling records have not changed since the first build, yet the air handler row now
    // appears in the cooling group. Its block therefore also depends on the heating model types,
    // not just on the cooling ones.
    EXPECT_NE(row(table.groups[0], EquipmentRowId::AirHandler), nullptr);
    EXPECT_NE(row(table.groups[1], EquipmentRowId::SoundLevel), nullptr);
    // The air flow reads as in the .docx: a number of the heating unit.
    EXPECT_EQ(row(table.groups[1], EquipmentRowId::CFMRate)->cells,
              (QStringList{QStringLiteral("1,187.50"), QStringLiteral("1,187.50")}));

    // The word tables have no blocks: the rows stand by their keys alone;
    // like the printed ones, they have no water-heater group without one.
    const EquipmentTable word = build(WordProposalProfile());
    EXPECT_EQ(row(word.groups[1], EquipmentRowId::SoundLevel), nullptr);
    ASSERT_EQ(word.groups.size(), 2u);
}

// Each unit stores the index of the system it is compared with, and the row shows that system's
// operating cost instead of the unit's own. The costs rise by system, 100 to 500 for cooling and
// 10 to 50 for heating, so an amount tells which record was read.
TEST_F(EquipmentTableTest, OperatingCostsFollowEachUnitsOwnComparison)
{
    cooling(0, QStringLiteral("AC-1"), QStringLiteral("Air Conditioner"), 1.0F);
    heating(0, QStringLiteral("F-1"), QStringLiteral("Furnace"));
    cooling(1, QStringLiteral("AC-2"), QStringLiteral("Air Conditioner"), 1.0F);
    for (int s = 0; s < NumberOfSystems; ++s) {
        project.SystemInfo[s].CLGOpCostforSystem = 100.0F * (s + 1);
        project.SystemInfo[s].HTGOpCostforSystem = 10.0F * (s + 1);
    }
    // Index 2 is the third system, whose cooling cost is 300. System 1 points back to index 0,
    // whose cost is 100, so the two columns of one row come from different records.
    project.SystemInfo[0].CLGSystemSelected = 2;
    project.SystemInfo[1].CLGSystemSelected = 0;
    project.SystemInfo[0].HTGSystemSelected = 4;

    EquipmentTable table = build();
    const EquipmentTableRow* op = row(table.groups[0], EquipmentRowId::SelectedOpCost);
    // The row has one label for all its columns, and it names the choice of the first column: #3
    // for index 2, although the second cell belongs to system #1.
    EXPECT_EQ(op->label, QStringLiteral("Operating Cost for System #3:"));
    EXPECT_EQ(op->cells, (QStringList{QStringLiteral("$300.00"), QStringLiteral("$100.00")}));

    // One system: each unit compares with its own choice.
    project.ModelInfo[1].CLGSalePrice = 0.0F;
    table = build();
    ASSERT_TRUE(table.singleSystem);
    // The row is looked up again after each build, because assigning the new table replaces the
    // rows that the old pointer referred to.
    op = row(table.groups[0], EquipmentRowId::SelectedOpCost);
    // The label follows the cooling choice, system #3, while the heating cell shows $50.00 from
    // its own choice, index 4 (10 × 5). The heating cell is filled even though that unit has no
    // price.
    EXPECT_EQ(op->label, QStringLiteral("Operating Cost for System #3:"));
    EXPECT_EQ(op->cells, (QStringList{QStringLiteral("$300.00"), QStringLiteral("$50.00")}));

    // A comparison that names no system reads no record.
    project.SystemInfo[0].CLGSystemSelected = 7;
    table = build();
    op = row(table.groups[0], EquipmentRowId::SelectedOpCost);
    // The index 7 lies past the last system, so the label loses its number and the cell is left
    // empty rather than showing an amount.
    EXPECT_EQ(op->label, QStringLiteral("Operating Cost for System #:"));
    EXPECT_EQ(op->cells.at(0), QString());
}

// With a single priced system the layout turns round: there is one group, and its columns are the
// units, cooling and heating, with hot water as a third when the system has a water heater.
TEST_F(EquipmentTableTest, OneSystemTableShowsThePricedSystem)
{
    project.ModelInfo[0].CLGModelDealerCost = 900.0F; // a cost but no price: not shown
    // The float nearest to 123456.78 is 123456.78125, which still rounds to the expected cents.
    cooling(2, QStringLiteral("AC-3"), QStringLiteral("Heat Pump"), 123456.78F);
    heating(2, QStringLiteral("F-3"), QStringLiteral("Furnace"), 123456.78F);
    project.ModelInfo[2].CLGLDPrice = 150000.25F;
    project.ModelInfo[2].CLGModelDealerOverride = 99.0F;
    project.WHModelData[2].WHIsHydroAirComponent = 1;

    EquipmentTable table = build();
    ASSERT_TRUE(table.singleSystem);
    EXPECT_EQ(table.systems, (std::vector<int>{2}));
    EXPECT_EQ(table.headers, (QStringList{QStringLiteral("COOLING"), QStringLiteral("HEATING")}));
    const EquipmentTableRow* total = row(table.groups[0], EquipmentRowId::TotalPrice);
    // The dealer override of 99 set above shows up neither here nor in the list price: the total
    // comes from the sale price and the list price from the LD price.
    EXPECT_EQ(total->cells,
              (QStringList{QStringLiteral("$123,456.78"), QStringLiteral("$123,456.78")}));
    EXPECT_EQ(row(table.groups[0], EquipmentRowId::ListPrice)->cells.at(0),
              QStringLiteral("$150,000.25"));
    EXPECT_NE(row(table.groups[0], EquipmentRowId::AirHandler), nullptr);
    EXPECT_NE(row(table.groups[0], EquipmentRowId::CFMRate), nullptr);
    // The flag is set but the system has no water heater. The printed one-system table then gives
    // no note, unlike the printed table of several systems, while the word profile lists the
    // system all the same.
    EXPECT_TRUE(table.hydroAirSystems.empty()); // printed: only with the hot-water column
    EXPECT_EQ(build(WordProposalProfile()).hydroAirSystems, (std::vector<int>{2}));

    // Adding the water heater to the same system brings the third column, and with it the printed
    // note.
    waterHeater(2, QStringLiteral("WH-3"), 800.0F, 1);
    project.ModelInfo[2].WHLDPrice = 950.0F;
    table = build();
    EXPECT_EQ(table.headers.size(), 3);
    EXPECT_EQ(row(table.groups[0], EquipmentRowId::ListPrice)->cells.at(2),
              QStringLiteral("$950.00"));
    // For the water heater the capacity row shows the storage volume, here 40.
    EXPECT_EQ(row(table.groups[0], EquipmentRowId::Capacity)->cells,
              (QStringList{QStringLiteral("36,000.00"), QStringLiteral("80,000.00"),
                           QStringLiteral("40.00")}));
    EXPECT_EQ(table.hydroAirSystems, (std::vector<int>{2}));
    // With one system the note leaves out the "in System #3" ending, since there is no other
    // column to confuse it with.
    EXPECT_EQ(HydroAirNote(table, 2),
              QStringLiteral("Water Heater is used for both Hot Water and Space Heat"));
}

// A money cell shows every cent of its amount, however large: the list and
// total prices, the operating costs and their savings.
TEST_F(EquipmentTableTest, MoneyCellsKeepEveryCentAtAnySize)
{
    // The amounts are double literals on purpose. A float would turn 1234567.89 into 1234567.875,
    // which prints as .88, and 16777217.01 into 16777218, as floats of that size step by 2.
    cooling(0, QStringLiteral("AC-1"), QStringLiteral("Air Conditioner"), 241850.41);
    heating(0, QStringLiteral("F-1"), QStringLiteral("Furnace"), 1234567.89);
    project.ModelInfo[0].CLGLDPrice = 412345.67;
    project.ModelInfo[0].HTGLDPrice = 16777217.01;
    project.SystemInfo[0].CLGProposedOpCost = 199999.99;
    project.SystemInfo[0].CLGOpCostSavings = 131072.03;
    allKeys(1);

    const EquipmentTable table = build();
    ASSERT_TRUE(table.singleSystem);
    // Heating gets no proposed cost or savings, and its cells read $0.00. A unit that is present
    // shows a zero amount, while a column without the unit would show an empty cell.
    const std::pair<EquipmentRowId, QStringList> rows[] = {
        {EquipmentRowId::TotalPrice,
         {QStringLiteral("$241,850.41"), QStringLiteral("$1,234,567.89")}},
        {EquipmentRowId::ListPrice,
         {QStringLiteral("$412,345.67"), QStringLiteral("$16,777,217.01")}},
        {EquipmentRowId::ProposedOpCost, {QStringLiteral("$199,999.99"), QStringLiteral("$0.00")}},
        {EquipmentRowId::OpCostSavings, {QStringLiteral("$131,072.03"), QStringLiteral("$0.00")}},
    };
    for (const auto& [id, cells] : rows) {
        const EquipmentTableRow* shown = row(table.groups[0], id);
        // Stops the test before the null pointer is used, and prints the row id, as the loop alone
        // would not tell which row is missing.
        ASSERT_NE(shown, nullptr) << static_cast<int>(id);
        EXPECT_EQ(shown->cells, cells) << static_cast<int>(id);
    }
}

// The same field reads differently by profile: print takes off the outer blanks, while the word
// tables pass the text on as the record holds it. The "|" and ";" inside the name must come
// through both unchanged.
TEST_F(EquipmentTableTest, TextsTrimmedForPrintAndAsStoredForTheDocument)
{
    cooling(0, QStringLiteral("AC-1"), QStringLiteral("Air Conditioner"), 1.0F);
    project.CLGModelData[0].Manuf = QStringLiteral(" Cool|co; Ltd ");
    // The table is a temporary that lives to the end of the full statement, long enough for the
    // row pointer and the comparison. The pointer must not be kept beyond it.
    EXPECT_EQ(row(build().groups[0], EquipmentRowId::Manufacturer)->cells.at(0),
              QStringLiteral("Cool|co; Ltd"));
    const QString stored =
        row(build(WordProposalProfile()).groups[0], EquipmentRowId::Manufacturer)->cells.at(0);
    // The record field has a fixed width: the 14 characters assigned above come back padded to 50.
    EXPECT_EQ(stored.size(), 50);
    EXPECT_TRUE(stored.startsWith(QStringLiteral(" Cool|co; Ltd ")));
    // The project is only read.
    ProjectDocument before = project;
    (void)build();
    EXPECT_EQ(project, before);
}

// ---- Every row's cells against the row lists, with every field distinct

namespace {

// Gives system s (0 to 4) a value in every field of its records that no other
// field or system shares: texts name their unit, system and field ("C1
// Parts"); numbers are 100 × (s + 1) plus a number per field (cooling 11 to
// 19, heating 21 to 29, water heater 31 to 36, operating costs 41 to 49,
// prices 51 to 77).
void FillDistinct(ProjectDocument& project, int s)
{
    // The cooling and heating model types are not set here, because they decide which rows the
    // printed tables show; the caller must choose them. With every value below 100 added to the
    // system's hundreds, no two systems can overlap.
    const QString n = QString::number(s + 1);
    const float base = 100.0F * static_cast<float>(s + 1);
    const auto text = [&n](const char* unit, const char* field) {
        return QLatin1String(unit) + n + QLatin1Char(' ') + QLatin1String(field);
    };
    CLGModelRec& c = project.CLGModelData[s];
    c.DB = text("C", "DB");
    c.Manuf = text("C", "Manuf");
    c.ModelNum = text("C", "ModelNum");
    // Quantities are the exception to the distinct values. They stay 1 for each unit, so that the
    // total price equals the sale price, for example 156 for the cooling unit of system 1.
    c.ModelQty = 1;
    c.ModelDesc = text("C", "ModelDesc");
    c.AirHandler = text("C", "AirHandler");
    c.CompressorStartKit = text("C", "CompressorStartKit");
    c.CrankcaseHeater = text("C", "CrankcaseHeater");
    c.CondensateRemoval = text("C", "CondensateRemoval");
    c.HILOPressure = text("C", "HILOPressure");
    c.SupportForCondenser = text("C", "SupportForCondenser");
    c.Electrical = text("C", "Electrical");
    c.WarrantyOnMicropoc = text("C", "WarrantyOnMicropoc");
    c.CompressorWarranty = text("C", "CompressorWarranty");
    c.Parts = text("C", "Parts");
    c.Coil = text("C", "Coil");
    c.Labor = text("C", "Labor");
    c.Notes = text("C", "Notes");
    // For system 2 the base is 200, so its cooling capacity is 211 and the cell must read
    // "211.00". Whole numbers of this size are exact in a float.
    c.Cap = base + 11;
    c.EFF = base + 12;
    c.HeatingCapacity = base + 13;
    c.SoundLevel = base + 14;
    c.RefrigTubingMaxLen = base + 15;
    c.Height = base + 16;
    c.Length = base + 17;
    c.Width = base + 18;
    c.Weight = base + 19;

    HTGModelRec& h = project.HTGModelData[s];
    h.DB = text("H", "DB");
    h.Manuf = text("H", "Manuf");
    h.ModelNum = text("H", "ModelNum");
    h.ModelQty = 1;
    h.ModelDesc = text("H", "ModelDesc");
    h.Configuration = text("H", "Configuration");
    h.FuelType = text("H", "FuelType");
    h.HeatExchangerType = text("H", "HeatExchangerType");
    h.CondensateRemoval = text("H", "CondensateRemoval");
    h.IgnitionSystemType = text("H", "IgnitionSystemType");
    h.ExhaustVentType = text("H", "ExhaustVentType");
    h.WarrantyOnHeatExchanger = text("H", "WarrantyOnHeatExchanger");
    h.Parts = text("H", "Parts");
    h.Labor = text("H", "Labor");
    h.Notes = text("H", "Notes");
    h.Cap = base + 21;
    h.EFF = base + 22;
    h.SoundLevel = base + 23;
    h.ElecBackup = base + 24;
    h.CFMRate = base + 25;
    h.Height = base + 26;
    h.Length = base + 27;
    h.Width = base + 28;
    h.Weight = base + 29;

    WHModelRec& w = project.WHModelData[s];
    w.DB = text("W", "DB");
    w.Manuf = text("W", "Manuf");
    w.ModelType = text("W", "ModelType");
    w.ModelNum = text("W", "ModelNum");
    w.ModelQty = 1;
    w.ModelDesc = text("W", "ModelDesc");
    w.FuelType = text("W", "FuelType");
    w.Parts = text("W", "Parts");
    w.Labor = text("W", "Labor");
    w.Notes = text("W", "Notes");
    w.StorVol = base + 31;
    w.EFF = base + 32;
    w.Height = base + 33;
    w.Length = base + 34;
    w.Width = base + 35;
    w.Weight = base + 36;

    SystemInfoRec& i = project.SystemInfo[s];
    // These are read across systems: a unit's comparison row takes the cost of the system it
    // points to, so the hundreds digit shows whose record was used.
    i.CLGOpCostforSystem = base + 41;
    i.CLGProposedOpCost = base + 42;
    i.CLGOpCostSavings = base + 43;
    i.HTGOpCostforSystem = base + 44;
    i.HTGProposedOpCost = base + 45;
    i.HTGOpCostSavings = base + 46;
    i.WHOpCostforSystem = base + 47;
    i.WHProposedOpCost = base + 48;
    i.WHOpCostSavings = base + 49;

    ModelInfoRec& m = project.ModelInfo[s];
    // The costs, overrides, margins, markups and discounts appear in no expected row. They are
    // filled so that a price row that read one of them by mistake would show it, such as $152.00
    // instead of $156.00.
    m.CLGModelDealerCost = base + 51;
    m.CLGModelDealerOverride = base + 52;
    m.CLGModelGrossMargin = base + 53;
    m.CLGModelPriceMarkup = base + 54;
    m.CLGModelListDiscount = base + 55;
    m.CLGSalePrice = base + 56;
    m.CLGLDPrice = base + 57;
    m.HTGModelDealerCost = base + 61;
    m.HTGModelDealerOverride = base + 62;
    m.HTGModelGrossMargin = base + 63;
    m.HTGModelPriceMarkup = base + 64;
    m.HTGModelListDiscount = base + 65;
    m.HTGSalePrice = base + 66;
    m.HTGLDPrice = base + 67;
    m.WHModelDealerCost = base + 71;
    m.WHModelDealerOverride = base + 72;
    m.WHModelGrossMargin = base + 73;
    m.WHModelPriceMarkup = base + 74;
    m.WHModelListDiscount = base + 75;
    m.WHSalePrice = base + 76;
    m.WHLDPrice = base + 77;
}

// One expected row: the row key that switches it ("" for none), the label and
// the cells in column order.
struct ExpectedRow
{
    // Compared by text with the names that EquipmentKeyName gives, so a misspelt key here makes
    // the test fail: its row would be expected to stay when the real key is switched off.
    const char* key;
    QStringList row;
};

// Turns each row into one line such as "Capacity:|111.00|211.00", so that a group compares as a
// list of texts and a failure prints the rows in readable form. A missing or extra cell changes
// the number of bars.
QStringList Rows(const EquipmentTableGroup& group)
{
    QStringList rows;
    for (const EquipmentTableRow& r : group.rows)
        rows << (QStringList{r.label} + r.cells).join(QLatin1Char('|'));
    return rows;
}

// The rows of a group with the blanks around each cell taken off, as the
// word-processor tables' cells keep their fields' blanks.
QStringList TrimmedRows(const EquipmentTableGroup& group)
{
    QStringList rows;
    for (const EquipmentTableRow& r : group.rows) {
        QStringList cells{r.label};
        for (const QString& cell : r.cells)
            cells << TrimBlanks(cell);
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

// Writes the expected rows in the same form as the overload for a built group, which is what makes
// the two lists comparable. The key is left out, as a built row is matched by label and cells.
QStringList Rows(const std::vector<ExpectedRow>& expected)
{
    QStringList rows;
    for (const ExpectedRow& r : expected)
        rows << r.row.join(QLatin1Char('|'));
    return rows;
}

// Goes through the keys until one has this name and returns nothing if none has. The caller then
// changes no key and builds the full table.
std::optional<EquipmentKey> KeyNamed(const QString& name)
{
    for (int k = 0; k < kEquipmentKeyCount; ++k)
        if (EquipmentKeyName(static_cast<EquipmentKey>(k)) == name)
            return static_cast<EquipmentKey>(k);
    return std::nullopt;
}

// Systems 1 and 2 priced, system 1 with an air conditioner and a furnace,
// system 2 with an air conditioner and a heat pump, so every block of rows
// applies; system 1 compares its units with systems 2, 3 and 4, system 2 with
// systems 1, 5 and 3.
ProjectDocument DistinctTwoSystems()
{
    ProjectDocument project;
    // All systems are filled first, and then only the price records from the third on are cleared.
    // Those systems lose their columns but keep their operating costs, which the comparisons below
    // still read.
    for (int s = 0; s < NumberOfSystems; ++s)
        FillDistinct(project, s);
    for (int s = 2; s < NumberOfSystems; ++s)
        project.ModelInfo[s] = ModelInfoRec();
    project.CLGModelData[0].ModelType = QStringLiteral("Air Conditioner");
    project.HTGModelData[0].ModelType = QStringLiteral("Furnace");
    project.CLGModelData[1].ModelType = QStringLiteral("Air Conditioner");
    project.HTGModelData[1].ModelType = QStringLiteral("Heat Pump");
    // The choices are indexes, and none points to its own system. Cooling of system 1 points to
    // index 1 and shows 200 + 41 = 241; its water heater points to index 3 and shows 400 + 47 =
    // 447. Had the builder used the unit's own record, the cells would read 141 and 147.
    project.SystemInfo[0].CLGSystemSelected = 1;
    project.SystemInfo[0].HTGSystemSelected = 2;
    project.SystemInfo[0].WHSystemSelected = 3;
    project.SystemInfo[1].CLGSystemSelected = 0;
    project.SystemInfo[1].HTGSystemSelected = 4;
    project.SystemInfo[1].WHSystemSelected = 2;
    return project;
}

// The three groups of the two-system table.
const std::vector<ExpectedRow> kCoolingGroup = {
    {"", {"Equipment Manufacturer:", "C1 Manuf", "C2 Manuf"}},
    {"", {"Unit Model Number:", "C1 ModelNum", "C2 ModelNum"}},
    {"", {"Unit Description:", "C1 ModelDesc", "C2 ModelDesc"}},
    {"chkCapacity", {"Capacity:", "111.00", "211.00"}},
    {"chkEfficiency", {"Unit Efficiency:", "112.00", "212.00"}},
    {"chkCompressWarranty",
     {"Compress Warranty:", "C1 CompressorWarranty", "C2 CompressorWarranty"}},
    {"chkCoilWarranty", {"Coil Warranty:", "C1 Coil", "C2 Coil"}},
    {"chkMicroprocWarr", {"MicroProc Warranty:", "C1 WarrantyOnMicropoc", "C2 WarrantyOnMicropoc"}},
    {"chkPartsWarranty", {"Warranty on Parts:", "C1 Parts", "C2 Parts"}},
    {"chkLaborWarranty", {"Warranty on Labor:", "C1 Labor", "C2 Labor"}},
    {"chkCondRemoval", {"Condensate Removal:", "C1 CondensateRemoval", "C2 CondensateRemoval"}},
    {"chkSelectedOpCost", {"Operating Cost for System #2:", "$241.00", "$141.00"}},
    {"chkProposedOpCost", {"Proposed Operating Cost:", "$142.00", "$242.00"}},
    {"chkOpCostSavings", {"Operating Cost Savings:", "$143.00", "$243.00"}},
    {"chkHeight", {"Height:", "116.00", "216.00"}},
    {"chkLength", {"Length:", "117.00", "217.00"}},
    {"chkWidth", {"Width:", "118.00", "218.00"}},
    {"chkWeight", {"Weight:", "119.00", "219.00"}},
    {"chkSoundLevel", {"Sound Level:", "114.00", "214.00"}},
    {"chkCompStartKit", {"Comp Start Kit:", "C1 CompressorStartKit", "C2 CompressorStartKit"}},
    {"chkCrankcaseHeat", {"Crankcase Heat:", "C1 CrankcaseHeater", "C2 CrankcaseHeater"}},
    {"chkPressureSwitch", {"Pressure Switch:", "C1 HILOPressure", "C2 HILOPressure"}},
    {"chkCondSupport", {"Cond Support:", "C1 SupportForCondenser", "C2 SupportForCondenser"}},
    {"chkElectrical", {"Electrical:", "C1 Electrical", "C2 Electrical"}},
    {"chkRefrigTubing", {"Refrig Tubing:", "115.00", "215.00"}},
    {"chkAirHandler", {"Air Handler:", "C1 AirHandler", "C2 AirHandler"}},
    {"chkListPrice", {"List Price:", "$157.00", "$257.00"}},
    {"chkTotalPrice", {"Total Price:", "$156.00", "$256.00"}},
};

// The order of the rows is part of what is checked. "Available Cooling" is expected with empty
// cells in both columns, and its key must still remove it. The sound level row is printed only,
// and the word test takes it out of a copy of this list.
const std::vector<ExpectedRow> kHeatingGroup = {
    {"", {"Equipment Manufacturer:", "H1 Manuf", "H2 Manuf"}},
    {"", {"Unit Model Number:", "H1 ModelNum", "H2 ModelNum"}},
    {"", {"Unit Description:", "H1 ModelDesc", "H2 ModelDesc"}},
    {"chkCapacity", {"Capacity:", "121.00", "221.00"}},
    {"chkEfficiency", {"Unit Efficiency:", "122.00", "222.00"}},
    {"chkHeatExchWarr",
     {"Heat Exch Warranty:", "H1 WarrantyOnHeatExchanger", "H2 WarrantyOnHeatExchanger"}},
    {"chkPartsWarranty", {"Warranty on Parts:", "H1 Parts", "H2 Parts"}},
    {"chkLaborWarranty", {"Warranty on Labor:", "H1 Labor", "H2 Labor"}},
    {"chkCondRemoval", {"Condensate Removal:", "H1 CondensateRemoval", "H2 CondensateRemoval"}},
    {"chkSelectedOpCost", {"Operating Cost for System #3:", "$344.00", "$544.00"}},
    {"chkProposedOpCost", {"Proposed Operating Cost:", "$145.00", "$245.00"}},
    {"chkOpCostSavings", {"Operating Cost Savings:", "$146.00", "$246.00"}},
    {"chkHeight", {"Height:", "126.00", "226.00"}},
    {"chkLength", {"Length:", "127.00", "227.00"}},
    {"chkWidth", {"Width:", "128.00", "228.00"}},
    {"chkWeight", {"Weight:", "129.00", "229.00"}},
    {"chkSoundLevel", {"Sound Level:", "123.00", "223.00"}},
    {"chkAvailCooling", {"Available Cooling:", "", ""}},
    {"chkConfiguration", {"Configuration:", "H1 Configuration", "H2 Configuration"}},
    {"chkHeatExchType", {"Heat Exchanger Type:", "H1 HeatExchangerType", "H2 HeatExchangerType"}},
    {"chkIgnitionType", {"Ignition Type:", "H1 IgnitionSystemType", "H2 IgnitionSystemType"}},
    {"chkExhaustVent", {"Exhaust Type:", "H1 ExhaustVentType", "H2 ExhaustVentType"}},
    {"chkCFMRate", {"CFM Rate:", "125.00", "225.00"}},
    {"chkListPrice", {"List Price:", "$167.00", "$267.00"}},
    {"chkTotalPrice", {"Total Price:", "$166.00", "$266.00"}},
};

// The two warranty rows come after the weight here, not before the operating costs as in the other
// two groups. The capacity is the storage volume, 131 and 231.
const std::vector<ExpectedRow> kWaterHeaterGroup = {
    {"", {"Equipment Manufacturer:", "W1 Manuf", "W2 Manuf"}},
    {"", {"Unit Model Number:", "W1 ModelNum", "W2 ModelNum"}},
    {"", {"Unit Description:", "W1 ModelDesc", "W2 ModelDesc"}},
    {"chkCapacity", {"Capacity:", "131.00", "231.00"}},
    {"chkEfficiency", {"Unit Efficiency:", "132.00", "232.00"}},
    {"chkSelectedOpCost", {"Operating Cost for System #4:", "$447.00", "$347.00"}},
    {"chkProposedOpCost", {"Proposed Operating Cost:", "$148.00", "$248.00"}},
    {"chkOpCostSavings", {"Operating Cost Savings:", "$149.00", "$249.00"}},
    {"chkHeight", {"Height:", "133.00", "233.00"}},
    {"chkLength", {"Length:", "134.00", "234.00"}},
    {"chkWidth", {"Width:", "135.00", "235.00"}},
    {"chkWeight", {"Weight:", "136.00", "236.00"}},
    {"chkPartsWarranty", {"Warranty on Parts:", "W1 Parts", "W2 Parts"}},
    {"chkLaborWarranty", {"Warranty on Labor:", "W1 Labor", "W2 Labor"}},
    {"chkListPrice", {"List Price:", "$177.00", "$277.00"}},
    {"chkTotalPrice", {"Total Price:", "$176.00", "$276.00"}},
};

// The one-system table of system 1 (cooling type Heat Pump, heating type
// Furnace, water heater priced): cooling, heating and hot-water cells.
const std::vector<ExpectedRow> kOneSystemRows = {
    {"", {"Equipment Manufacturer:", "C1 Manuf", "H1 Manuf", "W1 Manuf"}},
    {"", {"Unit Model Number:", "C1 ModelNum", "H1 ModelNum", "W1 ModelNum"}},
    {"", {"Unit Description:", "C1 ModelDesc", "H1 ModelDesc", "W1 ModelDesc"}},
    {"chkCapacity", {"Capacity:", "111.00", "121.00", "131.00"}},
    {"chkEfficiency", {"Unit Efficiency:", "112.00", "122.00", "132.00"}},
    {"chkCompressWarranty", {"Compress Warranty:", "C1 CompressorWarranty", "", ""}},
    {"chkCoilWarranty", {"Coil Warranty:", "C1 Coil", "", ""}},
    {"chkHeatExchWarr", {"Heat Exch Warranty:", "", "H1 WarrantyOnHeatExchanger", ""}},
    {"chkMicroprocWarr", {"MicroProc Warranty:", "C1 WarrantyOnMicropoc", "", ""}},
    {"chkPartsWarranty", {"Warranty on Parts:", "C1 Parts", "H1 Parts", "W1 Parts"}},
    {"chkLaborWarranty", {"Warranty on Labor:", "C1 Labor", "H1 Labor", "W1 Labor"}},
    {"chkCondRemoval", {"Condensate Removal:", "C1 CondensateRemoval", "H1 CondensateRemoval", ""}},
    {"chkSelectedOpCost", {"Operating Cost for System #2:", "$241.00", "$344.00", "$447.00"}},
    {"chkProposedOpCost", {"Proposed Operating Cost:", "$142.00", "$145.00", "$148.00"}},
    {"chkOpCostSavings", {"Operating Cost Savings:", "$143.00", "$146.00", "$149.00"}},
    {"chkHeight", {"Height:", "116.00", "126.00", "133.00"}},
    {"chkLength", {"Length:", "117.00", "127.00", "134.00"}},
    {"chkWidth", {"Width:", "118.00", "128.00", "135.00"}},
    {"chkWeight", {"Weight:", "119.00", "129.00", "136.00"}},
    {"chkSoundLevel", {"Sound Level:", "114.00", "123.00", ""}},
    {"chkCompStartKit", {"Comp Start Kit:", "C1 CompressorStartKit", "", ""}},
    {"chkCrankcaseHeat", {"Crankcase Heat:", "C1 CrankcaseHeater", "", ""}},
    {"chkPressureSwitch", {"Pressure Switch:", "C1 HILOPressure", "", ""}},
    {"chkCondSupport", {"Cond Support:", "C1 SupportForCondenser", "", ""}},
    {"chkElectrical", {"Electrical:", "C1 Electrical", "", ""}},
    {"chkRefrigTubing", {"Refrig Tubing:", "115.00", "", ""}},
    {"chkAirHandler", {"Air Handler:", "C1 AirHandler", "", ""}},
    {"chkAvailCooling", {"Available Cooling:", "", "", ""}},
    {"chkConfiguration", {"Configuration:", "", "H1 Configuration", ""}},
    {"chkHeatExchType", {"Heat Exchanger Type:", "", "H1 HeatExchangerType", ""}},
    {"chkIgnitionType", {"Ignition Type:", "", "H1 IgnitionSystemType", ""}},
    {"chkExhaustVent", {"Exhaust Type:", "", "H1 ExhaustVentType", ""}},
    {"chkCFMRate", {"CFM Rate:", "", "125.00", ""}},
    {"chkListPrice", {"List Price:", "$157.00", "$167.00", "$177.00"}},
    {"chkTotalPrice", {"Total Price:", "$156.00", "$166.00", "$176.00"}},
};

// Builds the table with every row key 1 but one, which is 0.
EquipmentTable BuildWithKeyOff(const ProjectDocument& project, const QString& key,
                               const EquipmentTableProfile& profile)
{
    // Relies on a fresh ReportOptions having its row keys at 1, so that the one set to 0 is the
    // only difference from the full table.
    ReportOptions options;
    if (const std::optional<EquipmentKey> off = KeyNamed(key))
        options.setEquipmentRow(*off, 0);
    return BuildEquipmentTable(project, options, profile);
}

// Every row of the groups in order with every key 1; each key, switched off
// alone, takes out exactly its own rows.
void ExpectRowsAndKeys(const ProjectDocument& project,
                       const std::vector<std::vector<ExpectedRow>>& groups)
{
    const EquipmentTable table =
        BuildEquipmentTable(project, ReportOptions(), PrintedProposalProfile());
    // Leaves the helper at once if the number of groups is wrong, since the loop below indexes
    // both lists with the same g.
    ASSERT_EQ(table.groups.size(), groups.size());
    for (std::size_t g = 0; g < groups.size(); ++g)
        EXPECT_EQ(Rows(table.groups[g]), Rows(groups[g])) << "group " << g;

    for (int k = 0; k < kEquipmentKeyCount; ++k) {
        // One key can switch rows in several groups, so each group is checked for each key. With
        // chkCoilWarranty off the cooling list drops from 28 rows to 27, while the heating list
        // must keep its 25.
        const QString key = EquipmentKeyName(static_cast<EquipmentKey>(k));
        const EquipmentTable without = BuildWithKeyOff(project, key, PrintedProposalProfile());
        // Switching off a row must not make its whole group vanish; the number of groups stays the
        // same for each key.
        ASSERT_EQ(without.groups.size(), groups.size()) << key.toStdString();
        for (std::size_t g = 0; g < groups.size(); ++g) {
            // The expectation is the full list less the rows that carry this key, in unchanged
            // order. For a key that no row in the group carries it stays complete, which shows
            // that the key has no effect there.
            std::vector<ExpectedRow> kept;
            for (const ExpectedRow& r : groups[g])
                if (key != QLatin1String(r.key))
                    kept.push_back(r);
            EXPECT_EQ(Rows(without.groups[g]), Rows(kept)) << key.toStdString() << " group " << g;
        }
    }
}

} // namespace

TEST(EquipmentTableRows, TwoSystemTableShowsEachRowsOwnFieldUnderItsOwnKey)
{
    const ProjectDocument project = DistinctTwoSystems();
    ExpectRowsAndKeys(project, {kCoolingGroup, kHeatingGroup, kWaterHeaterGroup});
}

// Clearing the prices of system 2 leaves one column's worth of data and so the one-system layout.
// Its operating costs are kept, which is why the cooling cell still reads $241.00 from that
// system.
TEST(EquipmentTableRows, OneSystemTableShowsEachRowsOwnFieldUnderItsOwnKey)
{
    ProjectDocument project = DistinctTwoSystems();
    project.ModelInfo[1] = ModelInfoRec();
    // Cooling becomes a heat pump and heating stays a furnace; with these types the single group
    // shows all 35 rows of the expected list.
    project.CLGModelData[0].ModelType = QStringLiteral("Heat Pump");
    ExpectRowsAndKeys(project, {kOneSystemRows});
}

// Units bought two and three at a time: a unit's "Total Price" is its price
// times its quantity, in the printed and in the word-processor tables.
TEST(EquipmentTableRows, TotalPriceIsTheUnitPriceTimesItsQuantity)
{
    // The quantities of 2 and 3 are mixed between units and systems so that the six totals all
    // differ: a total that took the quantity of another unit or system with a different one would
    // not match.
    ProjectDocument project = DistinctTwoSystems();
    project.CLGModelData[0].ModelQty = 2;
    project.HTGModelData[0].ModelQty = 3;
    project.WHModelData[0].ModelQty = 3;
    project.CLGModelData[1].ModelQty = 3;
    project.HTGModelData[1].ModelQty = 2;
    project.WHModelData[1].ModelQty = 2;
    // Sale prices 156, 166, 176 on system 1 and 256, 266, 276 on system 2.
    const QStringList expected = {"Total Price:|$312.00|$768.00", "Total Price:|$498.00|$532.00",
                                  "Total Price:|$528.00|$552.00"};
    // One expected list serves both profiles. For cooling it is 2 × 156 = 312 and 3 × 256 = 768.
    for (const EquipmentTableProfile& profile : {PrintedProposalProfile(), WordProposalProfile()}) {
        const EquipmentTable table = BuildEquipmentTable(project, ReportOptions(), profile);
        QStringList totals;
        // Takes the total row out of each group, in the order cooling, heating, water heater. The
        // trimmed form is used so that padding in the word tables' cells cannot upset the
        // comparison.
        for (const EquipmentTableGroup& group : table.groups)
            totals << TrimmedRows(group).filter(QStringLiteral("Total Price:"));
        EXPECT_EQ(totals, expected);
    }
}

TEST(EquipmentTableRows, WordTablesShowTheSameFieldsWithoutTypeBlocks)
{
    // The document's tables read the same fields: texts as stored, the air
    // flow as a number cell, no heating sound level, and the component rows
    // whatever the model types.
    ProjectDocument project = DistinctTwoSystems();
    // Ground source heat pumps in both units are the types that hid the air handler row in the
    // printed tables. The word tables must show these rows regardless, so the full lists are
    // expected. Only the first two systems have columns and need the change.
    for (int s = 0; s < 2; ++s) {
        project.CLGModelData[s].ModelType = QStringLiteral("Ground Source Heat Pump");
        project.HTGModelData[s].ModelType = QStringLiteral("Ground Source Heat Pump");
    }
    const EquipmentTable word =
        BuildEquipmentTable(project, ReportOptions(), WordProposalProfile());
    ASSERT_EQ(word.groups.size(), 3u);
    std::vector<ExpectedRow> heating;
    // Copies the printed heating list without its sound level row, which leaves 24 rows in the
    // same order. The cooling sound level stays, as only the heating table lacks it.
    for (ExpectedRow r : kHeatingGroup) {
        if (r.row.front() == QLatin1String("Sound Level:"))
            continue;
        heating.push_back(r);
    }
    // Points to the local heating list, so that list must be complete before the comparison. The
    // order follows the table's groups: cooling, heating, water heater.
    const std::vector<ExpectedRow>* expected[] = {&kCoolingGroup, &heating, &kWaterHeaterGroup};
    for (std::size_t g = 0; g < 3; ++g)
        EXPECT_EQ(TrimmedRows(word.groups[g]), Rows(*expected[g])) << "group " << g;
    // Texts keep the blanks of their fields.
    EXPECT_EQ(word.groups[0].rows.front().cells.front(), project.CLGModelData[0].Manuf.text());
}
