#include "reportdata/EquipmentTable.h"

#include "reportdata/PricedSystems.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// A project whose systems get units and prices by a few calls.
class EquipmentTableTest : public ::testing::Test
{
protected:
    void cooling(int s, const QString& model,
                 const QString& type = QStringLiteral("Air Conditioner"), float price = 0.0F)
    {
        CLGModelRec& c = project.CLGModelData[s];
        c.Manuf = QStringLiteral("Coolco");
        c.ModelNum = model;
        c.ModelType = type;
        c.ModelDesc = QStringLiteral("Split system");
        c.Cap = 36000.0F;
        c.Coil = QStringLiteral("5 years");
        project.ModelInfo[s].CLGSalePrice = price;
    }
    void heating(int s, const QString& model, const QString& type = QStringLiteral("Furnace"),
                 float price = 0.0F)
    {
        HTGModelRec& h = project.HTGModelData[s];
        h.Manuf = QStringLiteral("Heatco");
        h.ModelNum = model;
        h.ModelType = type;
        h.Cap = 80000.0F;
        h.CFMRate = 1187.5F;
        project.ModelInfo[s].HTGSalePrice = price;
    }
    void waterHeater(int s, const QString& model, float price, qint16 hydroAir = 0)
    {
        WHModelRec& w = project.WHModelData[s];
        w.Manuf = QStringLiteral("Aquaco");
        w.ModelNum = model;
        w.StorVol = 40.0F;
        w.WHIsHydroAirComponent = hydroAir;
        project.ModelInfo[s].WHSalePrice = price;
    }
    void allKeys(qint16 value) { options.EquipmentRows.fill(value); }

    EquipmentTable build(const EquipmentTableProfile& profile = PrintedProposalProfile()) const
    {
        return BuildEquipmentTable(project, options, profile);
    }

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

TEST_F(EquipmentTableTest, PricedSystemsChooseTheColumns)
{
    cooling(0, QStringLiteral("AC-1"), QStringLiteral("Air Conditioner"), 1000.0F);
    cooling(1, QStringLiteral("AC-2")); // a model but no price: not shown
    heating(2, QStringLiteral("F-3"), QStringLiteral("Furnace"), 2000.0F);
    waterHeater(2, QStringLiteral("WH-3"), 500.0F, 1);
    waterHeater(0, QString(), 0.0F, 1); // no water heater, flag set: still its note

    EXPECT_EQ(PricedSystems(project), (std::vector<int>{0, 2}));
    EXPECT_EQ(PricedSystemCount(project), 2);
    const EquipmentTable table = build();
    EXPECT_FALSE(table.singleSystem);
    EXPECT_EQ(table.headers,
              (QStringList{QStringLiteral("SYSTEM #1"), QStringLiteral("SYSTEM #3")}));
    ASSERT_EQ(table.groups.size(), 3u);
    EXPECT_EQ(row(table.groups[0], EquipmentRowId::ModelNumber)->cells,
              (QStringList{QStringLiteral("AC-1"), QString()}));
    EXPECT_EQ(row(table.groups[1], EquipmentRowId::ModelNumber)->cells,
              (QStringList{QString(), QStringLiteral("F-3")}));
    // A column without the unit shows empty number and money cells.
    EXPECT_EQ(row(table.groups[0], EquipmentRowId::Capacity)->cells,
              (QStringList{QStringLiteral("36,000.00"), QString()}));
    EXPECT_EQ(table.hydroAirSystems, (std::vector<int>{0, 2}));
    EXPECT_EQ(
        HydroAirNote(table, 2),
        QStringLiteral("Water Heater is used for both Hot Water and Space Heat in System #3"));
}

TEST_F(EquipmentTableTest, WaterHeaterOnlySystemBesidePricedOne)
{
    cooling(1, QStringLiteral("AC-2"), QStringLiteral("Heat Pump"), 1000.0F);
    waterHeater(3, QStringLiteral("WH-4"), 700.0F);
    const EquipmentTable table = build();
    EXPECT_EQ(table.systems, (std::vector<int>{1, 3}));
    ASSERT_EQ(table.groups.size(), 3u);
    EXPECT_EQ(row(table.groups[2], EquipmentRowId::TotalPrice)->cells,
              (QStringList{QString(), QStringLiteral("$700.00")}));
    EXPECT_EQ(row(table.groups[0], EquipmentRowId::TotalPrice)->cells,
              (QStringList{QStringLiteral("$1,000.00"), QString()}));
}

TEST_F(EquipmentTableTest, NoPricedSystemGivesNoTable)
{
    cooling(0, QStringLiteral("AC-1"));
    const EquipmentTable table = build();
    EXPECT_TRUE(table.systems.empty());
    EXPECT_TRUE(table.groups.empty());
}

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
        allKeys(c.keys);
        const EquipmentTable table = build(c.profile);
        ASSERT_EQ(table.groups.size(), 3u) << c.name;
        for (int g = 0; g < 3; ++g)
            EXPECT_EQ(table.groups[g].rows.size(), std::size_t(c.rows[g]))
                << c.name << " group " << g;
    }
}

TEST_F(EquipmentTableTest, ModelTypeBlocksOfThePrintedTables)
{
    cooling(0, QStringLiteral("GS-1"), QStringLiteral("Ground Source Heat Pump"), 1.0F);
    heating(1, QStringLiteral("X-2"), QStringLiteral("heat pump"), 1.0F);
    EquipmentTable table = build();
    EXPECT_EQ(row(table.groups[0], EquipmentRowId::AirHandler), nullptr);
    EXPECT_EQ(row(table.groups[1], EquipmentRowId::SoundLevel), nullptr);
    EXPECT_EQ(row(table.groups[1], EquipmentRowId::CFMRate), nullptr);
    EXPECT_EQ(table.groups.size(), 2u); // no water heater: no group

    heating(1, QStringLiteral("X-2"), QStringLiteral(" Heat Pump "), 1.0F);
    heating(0, QStringLiteral("F-1"), QStringLiteral("Furnace"), 1.0F);
    table = build();
    EXPECT_NE(row(table.groups[0], EquipmentRowId::AirHandler), nullptr);
    EXPECT_NE(row(table.groups[1], EquipmentRowId::SoundLevel), nullptr);
    // The air flow is plain text in every column, a unit or not.
    EXPECT_EQ(row(table.groups[1], EquipmentRowId::CFMRate)->cells,
              (QStringList{QStringLiteral("1187.5"), QStringLiteral("1187.5")}));

    // The word tables have no blocks: the rows stand by their keys alone.
    const EquipmentTable word = build(WordProposalProfile());
    EXPECT_EQ(row(word.groups[1], EquipmentRowId::SoundLevel), nullptr);
    ASSERT_EQ(word.groups.size(), 3u);
}

TEST_F(EquipmentTableTest, OperatingCostsFollowEachUnitsOwnComparison)
{
    cooling(0, QStringLiteral("AC-1"), QStringLiteral("Air Conditioner"), 1.0F);
    heating(0, QStringLiteral("F-1"), QStringLiteral("Furnace"));
    cooling(1, QStringLiteral("AC-2"), QStringLiteral("Air Conditioner"), 1.0F);
    for (int s = 0; s < NumberOfSystems; ++s) {
        project.SystemInfo[s].CLGOpCostforSystem = 100.0F * (s + 1);
        project.SystemInfo[s].HTGOpCostforSystem = 10.0F * (s + 1);
    }
    project.SystemInfo[0].CLGSystemSelected = 2;
    project.SystemInfo[1].CLGSystemSelected = 0;
    project.SystemInfo[0].HTGSystemSelected = 4;

    EquipmentTable table = build();
    const EquipmentTableRow* op = row(table.groups[0], EquipmentRowId::SelectedOpCost);
    EXPECT_EQ(op->label, QStringLiteral("Operating Cost for System #3:"));
    EXPECT_EQ(op->cells, (QStringList{QStringLiteral("$300.00"), QStringLiteral("$100.00")}));

    // One system: each unit compares with its own choice.
    project.ModelInfo[1].CLGSalePrice = 0.0F;
    table = build();
    ASSERT_TRUE(table.singleSystem);
    op = row(table.groups[0], EquipmentRowId::SelectedOpCost);
    EXPECT_EQ(op->label, QStringLiteral("Operating Cost for System #3:"));
    EXPECT_EQ(op->cells, (QStringList{QStringLiteral("$300.00"), QStringLiteral("$50.00")}));

    // A comparison that names no system reads no record.
    project.SystemInfo[0].CLGSystemSelected = 7;
    op = row(build().groups[0], EquipmentRowId::SelectedOpCost);
    EXPECT_EQ(op->label, QStringLiteral("Operating Cost for System #:"));
    EXPECT_EQ(op->cells.at(0), QString());
}

TEST_F(EquipmentTableTest, OneSystemTableShowsThePricedSystem)
{
    project.ModelInfo[0].CLGModelDealerCost = 900.0F; // a cost but no price: not shown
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
    EXPECT_EQ(total->cells,
              (QStringList{QStringLiteral("$123,456.78"), QStringLiteral("$123,456.78")}));
    EXPECT_EQ(row(table.groups[0], EquipmentRowId::ListPrice)->cells.at(0),
              QStringLiteral("$150,000.25"));
    EXPECT_NE(row(table.groups[0], EquipmentRowId::AirHandler), nullptr);
    EXPECT_NE(row(table.groups[0], EquipmentRowId::CFMRate), nullptr);
    EXPECT_TRUE(table.hydroAirSystems.empty()); // printed: only with the hot-water column
    EXPECT_EQ(build(WordProposalProfile()).hydroAirSystems, (std::vector<int>{2}));

    waterHeater(2, QStringLiteral("WH-3"), 800.0F, 1);
    project.ModelInfo[2].WHLDPrice = 950.0F;
    table = build();
    EXPECT_EQ(table.headers.size(), 3);
    EXPECT_EQ(row(table.groups[0], EquipmentRowId::ListPrice)->cells.at(2),
              QStringLiteral("$950.00"));
    EXPECT_EQ(row(table.groups[0], EquipmentRowId::Capacity)->cells,
              (QStringList{QStringLiteral("36,000.00"), QStringLiteral("80,000.00"),
                           QStringLiteral("40.00")}));
    EXPECT_EQ(table.hydroAirSystems, (std::vector<int>{2}));
    EXPECT_EQ(HydroAirNote(table, 2),
              QStringLiteral("Water Heater is used for both Hot Water and Space Heat"));
}

TEST_F(EquipmentTableTest, TextsTrimmedForPrintAndAsStoredForTheDocument)
{
    cooling(0, QStringLiteral("AC-1"), QStringLiteral("Air Conditioner"), 1.0F);
    project.CLGModelData[0].Manuf = QStringLiteral(" Cool|co; Ltd ");
    EXPECT_EQ(row(build().groups[0], EquipmentRowId::Manufacturer)->cells.at(0),
              QStringLiteral("Cool|co; Ltd"));
    const QString stored =
        row(build(WordProposalProfile()).groups[0], EquipmentRowId::Manufacturer)->cells.at(0);
    EXPECT_EQ(stored.size(), 50);
    EXPECT_TRUE(stored.startsWith(QStringLiteral(" Cool|co; Ltd ")));
    // The project is only read.
    ProjectDocument before = project;
    (void)build();
    EXPECT_EQ(project, before);
}
