/*
 * Builds the proposal from a project in memory, reads the .docx back and checks the equipment
 * table below the "Sales Report" heading. One priced system gives a table with a column for each
 * kind of unit; two or more give a column for each system, with a cooling, a heating and a
 * water-heater group of rows one below the other. The tests fill the project and the settings
 * through the fixture before they call Proposal(), because the document shows what those hold at
 * that moment. GroupStarts() splits the larger table into its groups, so that a label which occurs
 * in several groups is looked up in the right one.
 */
#include "ProposalFixture.h"

#include "reportdata/ReportOptionsSettings.h"
#include "wordproposal/WordEquipmentTable.h"

namespace {

// In a table of several systems this label opens the heating and water-heater groups as well as
// the cooling group, so it marks where a group starts and not which kind it is.
const QString kCooling = QStringLiteral("Equipment Manufacturer:");

// The row indexes where each group of a multi-system table starts.
std::vector<std::size_t> GroupStarts(const DocxTableCells& table)
{
    // Labels() returns the texts untrimmed, so a label counts as a group start only when it
    // matches to the last character. The header row's empty first cell takes index 0, which makes
    // the indexes fit the rows of the table.
    std::vector<std::size_t> starts;
    const QStringList labels = ProposalTest::Labels(table);
    for (qsizetype r = 0; r < labels.size(); ++r)
        if (labels[r] == kCooling)
            starts.push_back(static_cast<std::size_t>(r));
    return starts;
}

// Only collects the key names; the caller has to store "0" under each of them to switch the rows
// off.
QStringList AllKeysOff()
{
    QStringList keys;
    // Casting each number to EquipmentKey needs the keys to be numbered from 0 without gaps.
    for (int k = 0; k < kEquipmentKeyCount; ++k)
        keys << EquipmentKeyName(static_cast<EquipmentKey>(k));
    return keys;
}

} // namespace

TEST_F(ProposalTest, OneSystemTableShowsThePricedSystem)
{
    // System 3 is the one priced; system 2 has dealer costs but no sale
    // price and is never shown.
    PriceSystem(2, true);
    project.ModelInfo[1].CLGModelDealerCost = 900.0F;
    project.CLGModelData[1].ModelNum = QStringLiteral("AC-2");
    project.WHModelData[2].WHIsHydroAirComponent = 1;
    // The selections are zero-based indexes into SystemInfo. System 3 points its cooling at entry
    // 2, its heating at entry 0 and its water heater at entry 4, so the three costs expected
    // below, $410, $820 and $99, come from three different entries.
    project.SystemInfo[2].CLGSystemSelected = 2;
    project.SystemInfo[2].HTGSystemSelected = 0;
    project.SystemInfo[2].WHSystemSelected = 4;
    project.SystemInfo[2].CLGOpCostforSystem = 410.0F;
    project.SystemInfo[0].HTGOpCostforSystem = 820.0F;
    project.SystemInfo[4].WHOpCostforSystem = 99.0F;
    const DocxPackage package = Proposal();
    const std::optional<DocxTableCells> table = ProposalTest::EquipmentTable(package);
    ASSERT_TRUE(table.has_value());

    const auto cells = table->trimmedCells();
    // Stops here when rows are missing, because the checks below index the rows directly.
    ASSERT_GE(cells.size(), 5u);
    EXPECT_EQ(cells[0],
              (std::vector<QString>{QString(), QStringLiteral("COOLING"), QStringLiteral("HEATING"),
                                    QStringLiteral("HOT WATER")}));
    EXPECT_EQ(cells[1], std::vector<QString>(4));
    EXPECT_EQ(cells[2], (std::vector<QString>{kCooling, QStringLiteral("CoolMaker 3"),
                                              QStringLiteral("HeatMaker 3"),
                                              QStringLiteral("WaterMaker 3")}));
    // Texts keep the blanks of their fields.
    EXPECT_EQ(table->cells[2][1].size(), 50);
    // Four equal columns share the text width: 4 x 2700 = 10800 twips, which is 7.5 inches.
    EXPECT_EQ(table->gridTwips, std::vector<int>(4, 2700));
    // Each unit's operating cost follows its own comparison.
    EXPECT_EQ(ProposalTest::RowCells(*table, QStringLiteral("Operating Cost for System #3:")),
              (std::vector<QString>{QStringLiteral("Operating Cost for System #3:"),
                                    QStringLiteral("$410.00"), QStringLiteral("$820.00"),
                                    QStringLiteral("$99.00")}));
    // PriceSystem() adds the index to the cooling price to tell the systems apart: 1234.5 + 2
    // gives $1,236.50 for system 3.
    EXPECT_EQ(ProposalTest::RowCells(*table, QStringLiteral("Total Price:")),
              (std::vector<QString>{QStringLiteral("Total Price:"), QStringLiteral("$1,236.50"),
                                    QStringLiteral("$2,000.00"), QStringLiteral("$600.00")}));
    // The customer's document shows list prices, never dealer costs.
    EXPECT_EQ(ProposalTest::RowCells(*table, QStringLiteral("List Price:")),
              (std::vector<QString>{QStringLiteral("List Price:"), QStringLiteral("$1,500.00"),
                                    QStringLiteral("$2,500.00"), QStringLiteral("$700.00")}));
    const QStringList labels = ProposalTest::Labels(*table);
    // Sound Level has to come directly after Weight. If both rows were missing, the check would
    // compare -1 with 0 and still fail.
    EXPECT_EQ(labels.indexOf(QStringLiteral("Sound Level:")),
              labels.indexOf(QStringLiteral("Weight:")) + 1);
    EXPECT_TRUE(labels.contains(QStringLiteral("CFM Rate:")));

    // The rows of the header's lines, and the note below the table.
    const std::vector<const XmlElement*> rows =
        table->element->childrenNamed(QStringLiteral("w:tr"));
    // The four header cells each carry a borders element of their own; the empty row below them
    // has none.
    EXPECT_EQ(rows[0]->descendants(QStringLiteral("w:tcBorders")).size(), 4u);
    EXPECT_TRUE(rows[1]->descendants(QStringLiteral("w:tcBorders")).empty());
    EXPECT_TRUE(ProposalTest::BodyParagraphs(package).contains(
        QStringLiteral("Water Heater is used for both Hot Water and Space Heat")));
}

TEST_F(ProposalTest, OneSystemTableForms)
{
    // Without a priced water heater: three columns, and the note all the
    // same for a water heater that also heats.
    PriceSystem(0);
    project.WHModelData[0].WHIsHydroAirComponent = 1;
    // With both units of this type, List Price is expected directly after Weight. The test above
    // uses other types and finds Sound Level in that place.
    project.CLGModelData[0].ModelType = QStringLiteral("Ground Source Heat Pump");
    project.HTGModelData[0].ModelType = QStringLiteral("Ground Source Heat Pump");
    DocxPackage package = Proposal();
    std::optional<DocxTableCells> table = ProposalTest::EquipmentTable(package);
    ASSERT_TRUE(table.has_value());
    EXPECT_EQ(table->trimmedCells()[0], (std::vector<QString>{QString(), QStringLiteral("COOLING"),
                                                              QStringLiteral("HEATING")}));
    QStringList labels = ProposalTest::Labels(*table);
    EXPECT_EQ(labels.indexOf(QStringLiteral("List Price:")),
              labels.indexOf(QStringLiteral("Weight:")) + 1);
    EXPECT_TRUE(ProposalTest::BodyParagraphs(package).contains(
        QStringLiteral("Water Heater is used for both Hot Water and Space Heat")));

    // Every key 0: the header, the spacer and the three fixed rows.
    for (const QString& key : AllKeysOff())
        Set(QStringLiteral("ReportOptions"), key, QStringLiteral("0"));
    // Only the settings have changed since the first build, so the missing rows are the effect of
    // the keys alone.
    table = ProposalTest::EquipmentTable(Proposal());
    ASSERT_TRUE(table.has_value());
    EXPECT_EQ(ProposalTest::Labels(*table),
              (QStringList{QString(), QString(), kCooling, QStringLiteral("Unit Model Number:"),
                           QStringLiteral("Unit Description:")}));
}

TEST_F(ProposalTest, MultiSystemTablesForTwoToFiveSystems)
{
    struct Case
    {
        // Zero-based indexes of the priced systems, in rising order. The list must not be empty,
        // because its last entry decides which system the water-heater note names.
        std::vector<int> priced;
        QStringList headers;
        // True when two empty paragraphs are expected after the note instead of one.
        bool paragraphAfterNotes;
    };
    const Case cases[] = {
        {{0, 3}, {QStringLiteral("SYSTEM #1"), QStringLiteral("SYSTEM #4")}, false},
        {{0, 2, 4},
         {QStringLiteral("SYSTEM #1"), QStringLiteral("SYSTEM #3"), QStringLiteral("SYSTEM #5")},
         true},
        {{1, 2, 3, 4},
         {QStringLiteral("SYSTEM #2"), QStringLiteral("SYSTEM #3"), QStringLiteral("SYSTEM #4"),
          QStringLiteral("SYSTEM #5")},
         true},
        {{0, 1, 2, 3, 4},
         {QStringLiteral("SYSTEM #1"), QStringLiteral("SYSTEM #2"), QStringLiteral("SYSTEM #3"),
          QStringLiteral("SYSTEM #4"), QStringLiteral("SYSTEM #5")},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.headers.join(QLatin1Char(',')).toStdString());
        // Clears the systems of the case before. Without this, system 1 of the case {0, 2, 4}
        // would still be priced and take a column in the case {1, 2, 3, 4}.
        InitializeProjectDocument(project);
        for (const int s : c.priced)
            PriceSystem(s, true);
        // An unpriced system with model numbers never takes a column.
        for (int s = 0; s < NumberOfSystems; ++s) {
            if (std::find(c.priced.begin(), c.priced.end(), s) == c.priced.end()) {
                project.CLGModelData[static_cast<std::size_t>(s)].ModelNum =
                    QStringLiteral("UNPRICED");
                // One such system is enough: index 1 for {0, 3}, index 0 for {1, 2, 3, 4}, and
                // none when all five are priced.
                break;
            }
        }
        // The last shown system's water heater also heats.
        project.WHModelData[static_cast<std::size_t>(c.priced.back())].WHIsHydroAirComponent = 1;
        const DocxPackage package = Proposal();
        const std::optional<DocxTableCells> table = ProposalTest::EquipmentTable(package);
        ASSERT_TRUE(table.has_value());
        const auto cells = table->trimmedCells();
        const std::size_t columns = c.priced.size() + 1;
        // The label column is as wide as the others. Two to five systems make 3 to 6 columns of
        // 3600, 2700, 2160 or 1800 twips, and 10800 divides by each count without a remainder.
        EXPECT_EQ(table->gridTwips, std::vector<int>(columns, 10800 / static_cast<int>(columns)));
        std::vector<QString> header{QString()};
        for (const QString& h : c.headers)
            header.push_back(h);
        EXPECT_EQ(cells[0], header);
        EXPECT_EQ(cells[1], std::vector<QString>(columns));

        // Three groups, each after one empty row.
        const std::vector<std::size_t> starts = GroupStarts(*table);
        ASSERT_EQ(starts.size(), 3u);
        // The first group follows the header row and the empty row, which are rows 0 and 1.
        EXPECT_EQ(starts[0], 2u);
        for (std::size_t g = 1; g < 3; ++g)
            EXPECT_EQ(cells[starts[g] - 1], std::vector<QString>(columns));
        std::vector<QString> makers{kCooling};
        for (const int s : c.priced)
            makers.push_back(QStringLiteral("CoolMaker %1").arg(s + 1));
        EXPECT_EQ(cells[2], makers);
        // Every row has a cell per column; all 28 cooling, 24 heating and 16
        // water-heater rows with every key missing.
        for (const auto& row : cells)
            EXPECT_EQ(row.size(), columns);
        // The header and the empty row, then the three groups with one empty row between each two:
        // 72 rows in all. Adding a row to a group or taking one away changes this sum.
        EXPECT_EQ(cells.size(), 2u + 28 + 1 + 24 + 1 + 16);
        // The labour warranty is spelt right in every group, also with four
        // and five systems.
        EXPECT_EQ(ProposalTest::Labels(*table).count(QStringLiteral("Warranty on Labor:")), 3);
        std::vector<QString> totals{QStringLiteral("Total Price:")};
        for (const int s : c.priced)
            totals.push_back(QStringLiteral("$600.00"));
        // Each group may have its own "Total Price:" row and RowCells() returns the first match,
        // so the search starts at the water-heater group, where PriceSystem() set 600.
        EXPECT_EQ(ProposalTest::RowCells(*table, QStringLiteral("Total Price:"), starts[2]),
                  totals);

        // Below the table: a paragraph, the note naming its system, and for
        // three systems or more one more paragraph.
        const QStringList paragraphs = ProposalTest::BodyParagraphs(package);
        // The note counts systems from 1: for {0, 3} the last index is 3 and the text says "System
        // #4".
        const QString note =
            QStringLiteral("Water Heater is used for both Hot Water and Space Heat in System #%1")
                .arg(c.priced.back() + 1);
        const qsizetype at = paragraphs.indexOf(note);
        // Covers a note that is not found (-1) and a note in the first place, which would leave no
        // paragraph before it to look at.
        ASSERT_GE(at, 1);
        EXPECT_EQ(paragraphs[at - 1], QString());
        // The document ends in the paragraph after the notes.
        EXPECT_EQ(paragraphs.mid(at + 1), QStringList(c.paragraphAfterNotes ? 2 : 1, QString()));
    }
}

TEST_F(ProposalTest, AWaterHeaterOnlySystemBesideAPricedOne)
{
    PriceSystem(0);
    // A sale price for the water heater alone is enough to give system 4 a column, though it has
    // no cooling or heating unit.
    project.WHModelData[3].ModelNum = QStringLiteral("WH-4");
    project.WHModelData[3].Manuf = QStringLiteral("WaterMaker 4");
    project.WHModelData[3].ModelQty = 1;
    project.ModelInfo[3].WHSalePrice = 450.0F;
    // The index lies past the last system, 4; the table must still be built with both columns.
    project.SystemInfo[3].CLGSystemSelected = 7; // no such system
    const std::optional<DocxTableCells> table = ProposalTest::EquipmentTable(Proposal());
    ASSERT_TRUE(table.has_value());
    const auto cells = table->trimmedCells();
    EXPECT_EQ(cells[0], (std::vector<QString>{QString(), QStringLiteral("SYSTEM #1"),
                                              QStringLiteral("SYSTEM #4")}));
    const std::vector<std::size_t> starts = GroupStarts(*table);
    ASSERT_EQ(starts.size(), 3u);
    // A unit that a system lacks leaves its cell empty; it does not show "0.00". The last group
    // below shows the same the other way round, with system 1 empty.
    EXPECT_EQ(ProposalTest::RowCells(*table, QStringLiteral("Capacity:"), starts[0]),
              (std::vector<QString>{QStringLiteral("Capacity:"), QStringLiteral("36,000.00"),
                                    QString()}));
    EXPECT_EQ(ProposalTest::RowCells(*table, QStringLiteral("Total Price:"), starts[2]),
              (std::vector<QString>{QStringLiteral("Total Price:"), QString(),
                                    QStringLiteral("$450.00")}));
    EXPECT_EQ(ProposalTest::RowCells(*table, QStringLiteral("Equipment Manufacturer:"), starts[2]),
              (std::vector<QString>{kCooling, QString(), QStringLiteral("WaterMaker 4")}));
}

TEST_F(ProposalTest, NoPricedSystemGivesTheHeadingOnly)
{
    // A model number and a dealer cost do not make a system count as priced; that takes a sale
    // price.
    project.CLGModelData[0].ModelNum = QStringLiteral("AC-1");
    project.ModelInfo[0].CLGModelDealerCost = 1000.0F;
    const DocxPackage package = Proposal();
    EXPECT_TRUE(ProposalTest::HasHeading(package, QStringLiteral("Sales Report")));
    EXPECT_FALSE(ProposalTest::EquipmentTable(package).has_value());
}

TEST_F(ProposalTest, SettingsKeysOnBothKindsOfTest)
{
    // "Capacity:" is tested for not 0 in the cooling group and for exactly 1
    // in the heating group; the one-system table tests it for not 0.
    struct Case
    {
        // No value means that the key is not in the file at all, which differs from a key stored
        // with empty text.
        std::optional<QString> stored;
        bool notZero;
        bool exactlyOne;
    };
    // A missing key counts as 1 and shows the row in each group. Empty text and "True" count as 0.
    // "12 ;x" and "2.5" count as neither 0 nor 1, so the row stays in the cooling group and is
    // absent from the other two.
    const Case cases[] = {
        {std::nullopt, true, true},
        {QStringLiteral("2"), true, false},
        {QStringLiteral("-1"), true, false},
        {QStringLiteral(""), false, false},
        {QStringLiteral("True"), false, false},
        {QStringLiteral("12 ;x"), true, false},
        {QStringLiteral("2.5"), true, false},
        {QStringLiteral("1"), true, true},
        {QStringLiteral("0"), false, false},
        {QStringLiteral("99999"), true, false},
    };
    PriceSystem(0);
    PriceSystem(1, true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.value_or(QStringLiteral("(missing)")).toStdString());
        // Removes what the case before has stored; otherwise its value would still be in force.
        QFile::remove(settings.appProfileFileName());
        if (c.stored)
            Set(QStringLiteral("ReportOptions"), QStringLiteral("chkCapacity"), *c.stored);
        const std::optional<DocxTableCells> table = ProposalTest::EquipmentTable(Proposal());
        ASSERT_TRUE(table.has_value());
        const std::vector<std::size_t> starts = GroupStarts(*table);
        ASSERT_EQ(starts.size(), 3u);
        const QStringList labels = ProposalTest::Labels(*table);
        // Looks at the rows from `from` up to but not including `to`. mid() takes a start and a
        // length, hence the subtraction.
        const auto has = [&](std::size_t from, std::size_t to) {
            return labels.mid(static_cast<qsizetype>(from), static_cast<qsizetype>(to - from))
                .contains(QStringLiteral("Capacity:"));
        };
        EXPECT_EQ(has(starts[0], starts[1]), c.notZero);
        EXPECT_EQ(has(starts[1], starts[2]), c.exactlyOne);
        // The water-heater group tests the key for exactly 1, like the heating group.
        EXPECT_EQ(has(starts[2], static_cast<std::size_t>(labels.size())), c.exactlyOne);
    }
}
