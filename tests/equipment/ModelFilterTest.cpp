/*
 * Checks the path from the user's limits to the listed models: ModelFilter builds a query for a
 * tab and kind, ModelRowSet runs it on a database, and ModelSearch finds a text in the resulting
 * model names. The first tests look at the query alone and need no database. The ModelRowSetTest
 * cases load a small fixture file, where rows with empty figures and capacities near the limits
 * show what a query lets through.
 */
#include "ModelFixture.h"

#include "equipment/ModelQueries.h"
#include "equipment/ModelRowSet.h"
#include "TestEnvironment.h"

// A float such as 21.6F is not exactly 21.6, and the text must not show the stray digits. Large
// values such as 1234567 must not turn into exponent form.
TEST(ModelFilter, NumberConversionIsShortestGeneralForm)
{
    const std::vector<std::pair<float, const char*>> cases = {
        {0.0F, "0"},           {24.0F, "24"},
        {21.6F, "21.6"},       {0.45F, "0.45"},
        {1099.89F, "1099.89"}, {999.9F, "999.9"},
        {-9.0F, "-9"},         {1234567.0F, "1234567"},
        {93.5F, "93.5"}};
    for (const auto& [value, text] : cases)
        EXPECT_EQ(QString(text), ModelFilter::conv(value)) << value;
}

TEST(ModelFilter, BoundsWidenByTenPercent)
{
    struct Case
    {
        float minCap, maxCap, minEff;
        double low, high, eff;
    };
    // The minimum is multiplied by 0.9 and the maximum by 1.1, so 24 to 60 becomes 21.6 to 66. A
    // minimum above the maximum is not swapped: 100 and 85 give 90 and 93.5. A negative minimum
    // moves up, from -10 to -9.
    const std::vector<Case> cases = {
        {0.0F, 999.9F, 0.0F, 0.0, 1099.89, 0.0},
        {24.0F, 60.0F, 13.0F, 21.6, 66.0, 11.7},
        {100.0F, 85.0F, 0.0F, 90.0, 93.5, 0.0},
        {-10.0F, 0.0F, 0.0F, -9.0, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        const auto q = ModelFilter::filterQuery(ModelTabs::AC, SelectionKind::Cooling, c.minCap,
                                                c.maxCap, c.minEff, true);
        ASSERT_TRUE(q);
        EXPECT_DOUBLE_EQ(c.low, q->minCapacity);
        // This comparison allows only a few units in the last place. Widening 999.9F directly as a
        // double gives about 1099.89003 and would fail, so the bound has to be brought to its
        // short decimal value.
        EXPECT_DOUBLE_EQ(c.high, q->maxCapacity);
        EXPECT_DOUBLE_EQ(c.eff, q->minEfficiency);
    }
    // The tab change uses the stored values as they are.
    const auto plain =
        ModelFilter::filterQuery(ModelTabs::WH, SelectionKind::WaterHeater, 24, 60, 13, false);
    EXPECT_DOUBLE_EQ(24.0, plain->minCapacity);
    EXPECT_DOUBLE_EQ(60.0, plain->maxCapacity);
    EXPECT_DOUBLE_EQ(13.0, plain->minEfficiency);
}

TEST(ModelFilter, FieldsByTabAndKind)
{
    struct Case
    {
        int tab;
        SelectionKind kind;
        const char* capacity;
        const char* efficiency;
    };
    // The kind matters only for the capacity of the two heat pump tabs; an air conditioner uses
    // Capacity even for heating. The efficiency field follows the tab alone, so heat pumps are
    // filtered by Seer or CoolingEER in heating too, although applying such a model stores its
    // HSPF.
    const std::vector<Case> cases = {
        {ModelTabs::AC, SelectionKind::Heating, "Capacity", "Seer"},
        {ModelTabs::HP, SelectionKind::Cooling, "CoolCapacity", "Seer"},
        {ModelTabs::HP, SelectionKind::Heating, "HPCap5", "Seer"},
        {ModelTabs::GSHP, SelectionKind::Cooling, "CoolingCapacity", "CoolingEER"},
        {ModelTabs::GSHP, SelectionKind::Heating, "HeatingCapacity", "CoolingEER"},
        {ModelTabs::Furnaces, SelectionKind::None, "Capacity", "AFUE"},
        {ModelTabs::Boilers, SelectionKind::None, "Capacity", "AFUE"},
        {ModelTabs::WH, SelectionKind::None, "StorVol", "EFF"},
    };
    for (const Case& c : cases) {
        const auto q = ModelFilter::filterQuery(c.tab, c.kind, 0, 999.9F, 0, true);
        ASSERT_TRUE(q) << c.tab;
        EXPECT_EQ(QString(c.capacity), q->capacityField) << c.tab;
        EXPECT_EQ(QString(c.efficiency), q->efficiencyField) << c.tab;
    }
    // A heat pump tab cannot pick a capacity column without cooling or heating, so no query is
    // returned. An unknown tab number gives none either.
    EXPECT_FALSE(
        ModelFilter::filterQuery(ModelTabs::HP, SelectionKind::WaterHeater, 0, 1, 0, true));
    EXPECT_FALSE(ModelFilter::filterQuery(ModelTabs::GSHP, SelectionKind::None, 0, 1, 0, true));
    EXPECT_FALSE(ModelFilter::filterQuery(6, SelectionKind::Cooling, 0, 1, 0, true));
}

// Writes a fresh database for each test, with seven air conditioners and seven rows in the table
// that furnaces and boilers share.
class ModelRowSetTest : public TallixTest
{
protected:
    void SetUp() override
    {
        path = dataRoot.file("Fixture.mdb");
        ModelFixture::Builder b(path);
        // AC-NULL lacks a capacity and AC-NOEFF an efficiency, while AC-1200 lies above the
        // widened default maximum. Each of them drops out of a filter for a reason of its own.
        const std::vector<std::tuple<const char*, QVariant, QVariant>> ac = {
            {"AC-018", 18.0, 13.0},        {"AC-024", 24.0, 14.0},        {"AC-036", 36.0, 16.0},
            {"AC-060", 60.0, 11.0},        {"AC-NULL", QVariant(), 15.0}, {"AC-1200", 1200.0, 13.0},
            {"AC-NOEFF", 30.0, QVariant()}};
        for (const auto& [model, cap, seer] : ac)
            b.insert("AC File", {{"EPA", 0}, {"Model", model}, {"Capacity", cap}, {"Seer", seer}});
        for (int fuel : {0, 1, 4, 5, 8, 9})
            b.insert("GAMA File", {{"EPA", 0},
                                   {"Model", QString("G-%1").arg(fuel)},
                                   {"FuelType", fuel},
                                   {"Capacity", 80.0},
                                   {"AFUE", 90.0}});
        // Has no fuel code at all. The base queries list it neither as a furnace nor as a boiler.
        b.insert("GAMA File", {{"EPA", 0}, {"Model", "G-NULL"}, {"Capacity", 80.0}});
    }

    // Loads a query into a new row set, so no rows of an earlier query can remain, and reports the
    // load error if it fails.
    QStringList models(const ModelQuery& query)
    {
        ModelRowSet rows;
        QString error;
        EXPECT_TRUE(rows.load(path, query, &error)) << error.toStdString();
        return rows.models();
    }

    QString path;
};

TEST_F(ModelRowSetTest, BaseQueriesListWholeTableAndSplitFuels)
{
    // The base query sets no limits, so the rows with empty figures count too.
    EXPECT_EQ(7, models(ModelFilter::baseQuery(ModelTabs::AC)).size());
    EXPECT_EQ(QStringList({"G-0", "G-1", "G-4"}),
              models(ModelFilter::baseQuery(ModelTabs::Furnaces)));
    EXPECT_EQ(QStringList({"G-5", "G-8", "G-9"}),
              models(ModelFilter::baseQuery(ModelTabs::Boilers)));
}

TEST_F(ModelRowSetTest, FilterWidensAndHidesEmptyFigures)
{
    // Start values: 0 to 1099.89, so the 1200 MBH unit and the rows with an
    // empty capacity or efficiency are not listed.
    auto start =
        ModelFilter::filterQuery(ModelTabs::AC, SelectionKind::Cooling, 0, 999.9F, 0, true);
    EXPECT_EQ(QStringList({"AC-018", "AC-024", "AC-036", "AC-060"}), models(*start));

    // A minimum of 20 gives 18: the 18 MBH unit is within 10 %.
    auto min20 =
        ModelFilter::filterQuery(ModelTabs::AC, SelectionKind::Cooling, 20, 999.9F, 0, true);
    EXPECT_EQ(QStringList({"AC-018", "AC-024", "AC-036", "AC-060"}), models(*min20));
    // The bounds become 18.9 to 36.3 with an efficiency of at least 13.05. That drops the 18 MBH
    // unit and keeps the 36 MBH one, while AC-NOEFF fits by capacity but has no efficiency to
    // compare.
    auto min21 =
        ModelFilter::filterQuery(ModelTabs::AC, SelectionKind::Cooling, 21, 33, 14.5F, true);
    EXPECT_EQ(QStringList({"AC-024", "AC-036"}), models(*min21));

    // Bounds 0 and 0 still hide the rows with empty figures.
    auto zero = ModelFilter::filterQuery(ModelTabs::AC, SelectionKind::Cooling, 0, 0, 0, true);
    EXPECT_TRUE(models(*zero).isEmpty());
}

TEST_F(ModelRowSetTest, RecordsReadOnDemandByName)
{
    ModelRowSet rows;
    ASSERT_TRUE(rows.load(path, ModelFilter::baseQuery(ModelTabs::AC)));
    const ModelRecord third = rows.record(2);
    // Field names match in any letter case. A column that was never filled reads as null, an
    // unknown name gives an invalid value, and a row number past the end gives a record without
    // fields.
    EXPECT_EQ("AC-036", third.value("model").toString());
    EXPECT_FLOAT_EQ(36.0F, third.value("CAPACITY").toFloat());
    EXPECT_TRUE(third.value("Sound").isNull());
    EXPECT_FALSE(third.value("NoSuchField").isValid());
    EXPECT_TRUE(rows.record(99).names().isEmpty());
}

// A load must replace the list only once it has succeeded. Both ways to fail are tried, a file
// that is not there and a query naming an unknown column, and the seven rows stay each time.
TEST_F(ModelRowSetTest, FailedLoadKeepsWhatWasListed)
{
    ModelRowSet rows;
    ASSERT_TRUE(rows.load(path, ModelFilter::baseQuery(ModelTabs::AC)));
    QString error;
    EXPECT_FALSE(
        rows.load(dataRoot.file("missing.mdb"), ModelFilter::baseQuery(ModelTabs::AC), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(7, rows.count());
    ModelQuery broken =
        *ModelFilter::filterQuery(ModelTabs::AC, SelectionKind::Cooling, 0, 1, 0, true);
    broken.capacityField = "NoSuchField";
    EXPECT_FALSE(rows.load(path, broken, &error));
    EXPECT_EQ(7, rows.count());
}

TEST(ModelSearch, LiteralCaseInsensitiveSubstring)
{
    const QStringList models = {"FAC-024A", "fac-036*", "X'Y 24", "A?B", "[QT]#1", "fac-024b"};
    struct Case
    {
        const char* text;
        int from;
        int expected;
    };
    // The search starts at the given index, that row included, and does not wrap: "024" from 1
    // finds row 5, and from 6 nothing. A negative start counts as 0, and an empty text finds
    // nothing. Wildcard characters stand for themselves, so "A*B" does not match "A?B".
    const std::vector<Case> cases = {
        {"024", 0, 0}, {"024", 1, 5}, {"024", 6, -1}, {"FAC", 1, 1},  {"*", 0, 1},    {"'", 0, 2},
        {"x'y", 0, 2}, {"?", 0, 3},   {"a?b", 0, 3},  {"A*B", 0, -1}, {"[QT]", 0, 4}, {"#", 0, 4},
        {"[", 0, 4},   {"Q", 0, 4},   {"", 0, -1},    {"24", -3, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, ModelSearch::find(models, c.from, c.text)) << c.text << " " << c.from;
}
