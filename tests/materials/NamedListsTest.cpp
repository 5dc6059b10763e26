/*
 * Checks how named material and labor lists are read, applied, saved and deleted, and how material
 * lines are totalled. A list is no object of its own but the set of table rows that share a
 * trimmed name. The fixture gives each test a new database and can insert rows by plain SQL, so a
 * test can set up rows that the save functions would alter or drop. Failures come back as a
 * ListResult, whose number and text are checked together with what the failed call left in the
 * caller's records or in the table.
 */
#include "materials/MaterialDatabase.h"
#include "materials/MaterialSchema.h"
#include "materials/MaterialTotals.h"
#include "materials/NamedLists.h"
#include "values/MessageText.h"

#include "db/Database.h"

#include "LongValues.h"
#include "TestEnvironment.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

namespace {

class NamedListsTest : public TallixTest
{
protected:
    void SetUp() override
    {
        path = dataRoot.file(QStringLiteral("lists.mdb"));
        ASSERT_TRUE(CreateMaterialDatabase(path));
    }

    // Inserts one line as given, with its name untrimmed and a zero quantity allowed. The fixed
    // values (unit cost 2.5, list cost 4, category C) differ from those of record(), so a test can
    // tell whether a value came from the list or from the record it was applied to.
    void addMaterialRow(const QString& list, const QString& description, int quantity,
                        double sale = 10.0)
    {
        auto db = Database::open(path, Database::Mode::ReadWrite);
        QString error;
        ASSERT_TRUE(db->exec(QStringLiteral("INSERT INTO [Material Lists] ([List Name], "
                                            "[Description], [Accessory], [Tax], [UnitCst], "
                                            "[ListCst], [ItemQty], [SalePrice], [Part Number], "
                                            "[Category]) VALUES (?, ?, 0, 1, 2.5, 4, ?, ?, 'P', "
                                            "'C')"),
                             {list, description, quantity, sale}, &error))
            << error.toStdString();
    }

    // Row i gets 1 + i hours and a price of 50 for each hour, so the third row is "Task 2" with 3
    // hours and a price of 150. The INSERT names no columns and therefore depends on the column
    // order of the table: adding or moving a column there breaks it.
    void addLaborRows(const QString& list, int count)
    {
        auto db = Database::open(path, Database::Mode::ReadWrite);
        for (int i = 0; i < count; ++i)
            ASSERT_TRUE(
                db->exec(QStringLiteral("INSERT INTO [Labor Lists] VALUES (?, ?, ?, 40, "
                                        "20, 25, ?)"),
                         {list, 1.0 + i, QStringLiteral("Task %1").arg(i), 50.0 * (1 + i)}));
    }

    // Gives -1 when the query fails, so that a missing table is not mistaken for an empty one. The
    // brackets are needed because the table names contain a space.
    int countRows(const QString& table)
    {
        auto db = Database::open(path, Database::Mode::ReadOnly);
        QSqlQuery q = db->query(QStringLiteral("SELECT count(*) FROM [%1]").arg(table));
        return q.next() ? q.value(0).toInt() : -1;
    }

    // Makes a record as the program would hold it in memory. The sale price follows the quantity
    // at 2.00 each, so a quantity of 7 gives 14.00, and the default quantity of 0 stands for an
    // item not chosen.
    static MaterialRec record(const QString& description, qint16 quantity = 0)
    {
        MaterialRec rec;
        rec.Description = description;
        rec.Category = QStringLiteral("Cat");
        rec.UnitCst = 1.0F;
        rec.ListCst = 2.0F;
        rec.ItemQty = quantity;
        rec.SalePrice = 2.0F * quantity;
        return rec;
    }

    QString path;
};

} // namespace

TEST_F(NamedListsTest, NamesAreDistinctAfterTrimmingAndCaseSensitive)
{
    addMaterialRow(QStringLiteral("Attic"), QStringLiteral("Elbow"), 1);
    addMaterialRow(QStringLiteral("  Attic "), QStringLiteral("Tee"), 1);
    addMaterialRow(QStringLiteral("attic"), QStringLiteral("Tee"), 1);
    addMaterialRow(QStringLiteral("Basement"), QStringLiteral("Tee"), 1);
    addMaterialRow(QStringLiteral("Attic"), QStringLiteral("Cap"), 1);
    QStringList names;
    ASSERT_TRUE(ReadListNames(path, ListTable::Material, names));
    // Five rows give three names. The order ignores case although the names themselves do not: by
    // character code "Basement" would come before "attic".
    EXPECT_EQ(names, (QStringList{"Attic", "attic", "Basement"}));

    // A name given with blanks finds the rows of the trimmed name; another
    // case finds only its own rows.
    std::vector<MaterialRec> lines;
    ASSERT_TRUE(ReadMaterialList(path, QStringLiteral(" Attic  "), lines));
    // Elbow, Tee and Cap in the order they were inserted. The Tee was stored under "  Attic ", so
    // the stored name is trimmed for the comparison as well as the one asked for.
    ASSERT_EQ(lines.size(), 3U);
    EXPECT_EQ(lines[1].Description.trimmed(), "Tee");
    EXPECT_EQ(lines[1].PartNumber.trimmed(), "P");
    EXPECT_EQ(lines[1].Tax, 1);
    EXPECT_EQ(lines[1].ListCst, 4.0F);
    ASSERT_TRUE(ReadMaterialList(path, QStringLiteral("ATTIC"), lines));
    EXPECT_TRUE(lines.empty());

    ASSERT_TRUE(DeleteList(path, ListTable::Material, QStringLiteral("Attic ")));
    ASSERT_TRUE(ReadListNames(path, ListTable::Material, names));
    EXPECT_EQ(names, (QStringList{"attic", "Basement"}));
    ASSERT_TRUE(DeleteList(path, ListTable::Material, NoListText())); // no rows: nothing
    // Deleting "Attic " removed all three of its rows, the one stored with blanks too, which
    // leaves one row each for "attic" and "Basement".
    EXPECT_EQ(countRows(QStringLiteral("Material Lists")), 2);
}

TEST_F(NamedListsTest, ApplyingSetsMatchesOnceAndAppendsTheRest)
{
    addMaterialRow(QStringLiteral("Job"), QStringLiteral("Tee"), 3, 30.0);
    addMaterialRow(QStringLiteral("Job"), QStringLiteral("Missing part"), 2, 9.0);
    addMaterialRow(QStringLiteral("Job"), QStringLiteral("Elbow"), 4, 16.0); // after the unmatched
    addMaterialRow(QStringLiteral("Job"), QStringLiteral("Tee"), 5, 50.0);   // the second Tee
    addMaterialRow(QStringLiteral("Job"), QStringLiteral("Not stocked"), 0); // quantity 0: dropped

    // Three records are in use and the fourth is a spare, which count leaves out. Applying must
    // keep one spare after the last used record, so appending a single line turns count 3 and size
    // 4 into 4 and 5.
    std::vector<MaterialRec> records = {record("Elbow"), record("Tee"), record("Tee"),
                                        MaterialRec()};
    qint16 count = 3;
    ASSERT_TRUE(ApplyMaterialList(path, QStringLiteral("Job"), records, count));
    ASSERT_EQ(count, 4);
    ASSERT_EQ(records.size(), 5U);
    // The Elbow line comes after one that matches nothing, so an unmatched line must not end the
    // matching.
    EXPECT_EQ(records[0].ItemQty, 4);
    EXPECT_EQ(records[1].ItemQty, 3);
    EXPECT_EQ(records[1].SalePrice, 30.0F);
    // A record is matched once: the first Tee line (3) goes to the first Tee record, and the
    // second (5) has to move on to the next instead of overwriting it.
    EXPECT_EQ(records[2].ItemQty, 5); // two lines of one description stay two lines
    // The unit cost of the list, 2.5, replaces the 1.0 of the record. The category does not come
    // across, so the appended record further down stays blank although its list row holds "C".
    EXPECT_EQ(records[1].UnitCst, 2.5F);
    EXPECT_EQ(records[1].Category.trimmed(), "Cat"); // not read from the list
    EXPECT_EQ(records[3].Description.trimmed(), "Missing part");
    EXPECT_EQ(records[3].ItemQty, 2);
    EXPECT_TRUE(records[3].Category.isBlank());
    EXPECT_EQ(records[4], MaterialRec()); // the spare entry

    // A database without the list table: the records stay exactly as they were.
    const std::vector<MaterialRec> before = records;
    const QString broken = dataRoot.file(QStringLiteral("broken.mdb"));
    {
        auto db = Database::create(broken);
        ASSERT_TRUE(db->exec(QStringLiteral("CREATE TABLE Materials (Description TEXT)")));
    }
    // The records were already filled by the successful call, so a failure that cleared or partly
    // changed them would show in the comparison with before.
    const ListResult result = ApplyMaterialList(broken, QStringLiteral("Job"), records, count);
    EXPECT_FALSE(result);
    EXPECT_EQ(result.errorNumber, ListError::TableMissing);
    EXPECT_EQ(MaterialListsErrorText(result),
              "The material lists of the material database " +
                  QuotedName(broken) + " cannot be read: it has no table Material Lists.\n\n" +
                  MaterialDatabaseMending(broken));
    EXPECT_EQ(records, before);
    EXPECT_EQ(count, 4);
}

// A list line holding a value longer than any field the program keeps is
// never read: the list is refused, its message naming the table and column.
TEST_F(NamedListsTest, AListHoldingALongValueIsRefusedNamingItsColumn)
{
    addMaterialRow(QStringLiteral("Rooftop"), QStringLiteral("Curb"), 1);
    addMaterialRow(QStringLiteral("Rooftop"), QStringLiteral("Flashing"), 2);
    // One more than the largest value allowed, so the limit itself is tested and not just some
    // very large size.
    StoreLongValue(path, QStringLiteral("Material Lists"), QStringLiteral("Description"),
                   LargestMaterialDatabaseValue + 1, false, 2);
    // Starts after the long value is stored, so that the peak belongs to the read. A peak below
    // the limit shows that the value was refused without being loaded whole.
    const SqliteMemoryPeak peak;
    QStringList names;
    // Only the names are asked for, yet the long Description is enough to refuse the read and
    // leave names empty.
    const ListResult read = ReadListNames(path, ListTable::Material, names);
    EXPECT_LT(peak.bytes(), LargestMaterialDatabaseValue);
    EXPECT_FALSE(read);
    EXPECT_TRUE(names.isEmpty());
    EXPECT_EQ(MaterialListsErrorText(read),
              "The material lists of the material database " +
                  QuotedName(path) +
                  " cannot be read: the column Description of the table Material Lists holds "
                  "more than 16 MB, more than TALLIX keeps of any field.\n\n" +
                  MaterialDatabaseMending(path));
}

TEST_F(NamedListsTest, SavingReplacesTheListInOneTransaction)
{
    std::vector<MaterialRec> entries = {record("Elbow", 2), record("Tee"), record("Cap", 1)};
    entries[0].PartNumber = QStringLiteral("E-1");
    ASSERT_TRUE(SaveMaterialList(path, QStringLiteral("  Job "), entries));
    // Tee has no quantity and is not saved, so each save writes two rows. Had the blanks around
    // the first name been kept, or the old rows not removed, there would now be four.
    ASSERT_TRUE(SaveMaterialList(path, QStringLiteral("Job"), entries)); // replaces
    EXPECT_EQ(countRows(QStringLiteral("Material Lists")), 2);
    {
        auto db = Database::open(path, Database::Mode::ReadOnly);
        QSqlQuery q = db->query(QStringLiteral(
            "SELECT [List Name], [Description], [Part Number], [Category] FROM [Material Lists] "
            "ORDER BY rowid"));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString(), "Job");
        EXPECT_EQ(q.value(1).toString(), "Elbow");
        // "E-1" is stored padded to the full width of its field, unlike the name, description and
        // category, which are stored trimmed.
        EXPECT_EQ(q.value(2).toString().size(), 35); // the whole part-number field
        EXPECT_EQ(q.value(3).toString(), "Cat");
    }

    // A table the new rows cannot go into: the old list stays whole.
    {
        auto db = Database::open(path, Database::Mode::ReadWrite);
        // The trigger lets deletions through but aborts each insert. If the old rows were removed
        // and that removal were not rolled back with the failed insert, the count below would be 0
        // instead of 2.
        ASSERT_TRUE(db->exec(QStringLiteral(
            "CREATE TRIGGER refuse BEFORE INSERT ON [Material Lists] BEGIN SELECT RAISE(ABORT, "
            "'disk full'); END")));
    }
    const ListResult failed =
        SaveMaterialList(path, QStringLiteral("Job"), std::vector{record("Tee", 7)});
    EXPECT_FALSE(failed);
    EXPECT_EQ(failed.errorNumber, ListError::WriteFailed);
    EXPECT_EQ(countRows(QStringLiteral("Material Lists")), 2);

    // An empty list saves as no rows at all.
    {
        auto db = Database::open(path, Database::Mode::ReadWrite);
        ASSERT_TRUE(db->exec(QStringLiteral("DROP TRIGGER refuse")));
    }
    // The only entry has no quantity, so nothing is inserted, but the two rows of the old list
    // must still go.
    ASSERT_TRUE(SaveMaterialList(path, QStringLiteral("Job"), std::vector{record("Tee")}));
    EXPECT_EQ(countRows(QStringLiteral("Material Lists")), 0);
}

TEST_F(NamedListsTest, LabourListsTakeSixteenRowsAndClearTheRowsFirst)
{
    addLaborRows(QStringLiteral("Sixteen"), 16);
    addLaborRows(QStringLiteral("Seventeen"), 17);
    addLaborRows(QStringLiteral("Three"), 3);

    std::array<LaborListItem, 16> rows{};
    // Old values in each row make it visible when a load fails to overwrite or clear one.
    for (LaborListItem& row : rows) {
        row.QtyHrs = 9.0F;
        row.LaborDescription = QStringLiteral("old");
        row.LaborCost = 99.0F;
    }
    ASSERT_TRUE(LoadLaborList(path, QStringLiteral("Sixteen"), rows, 40.0F));
    EXPECT_EQ(rows[15].QtyHrs, 16.0F);
    EXPECT_EQ(rows[15].LaborDescription.trimmed(), "Task 15");

    // The rate passed in, 35, is meant for the rows the list does not fill. A filled row keeps the
    // rate of its own line: 3 hours at 40 make the cost of 120, where 35 would have given 105.
    ASSERT_TRUE(LoadLaborList(path, QStringLiteral("Three "), rows, 35.0F));
    EXPECT_EQ(rows[2].QtyHrs, 3.0F);
    EXPECT_EQ(rows[2].LaborPrice, 150.0F);
    EXPECT_EQ(rows[2].LaborCost, 120.0F); // hours at the line's rate
    EXPECT_EQ(rows[2].GrossMargin, 20.0F);
    // These rows still held tasks 3 to 15 of the list loaded before, so leaving them alone would
    // mix two lists.
    for (std::size_t k = 3; k < 16; ++k) {
        EXPECT_EQ(rows[k].QtyHrs, 0.0F) << k;
        EXPECT_TRUE(rows[k].LaborDescription.isBlank()) << k;
        EXPECT_EQ(rows[k].LaborPerHour, 35.0F) << k;
        EXPECT_EQ(rows[k].LaborCost, 0.0F) << k;
    }

    const ListResult tooLong = LoadLaborList(path, QStringLiteral("Seventeen"), rows, 40.0F);
    EXPECT_FALSE(tooLong);
    EXPECT_EQ(LaborListsErrorText(tooLong),
              "The labor lists cannot be used.  The labor list \"Seventeen\" holds more than 16 "
              "rows.");
    // The load before had blanked this row, so "Task 15" shows that the first sixteen lines were
    // filled in before the seventeenth was refused. An unreadable database, by contrast, changes
    // nothing.
    EXPECT_EQ(rows[15].LaborDescription.trimmed(), "Task 15");

    // A database that cannot be read leaves the rows alone.
    const auto before = rows;
    EXPECT_FALSE(LoadLaborList(dataRoot.file("missing.mdb"), "Three", rows, 40.0F));
    EXPECT_EQ(rows, before);

    ClearLaborList(rows, 45.0F);
    EXPECT_EQ(rows[0].QtyHrs, 0.0F);
    EXPECT_EQ(rows[0].LaborPerHour, 45.0F);
    // Row 1 holds 2 hours at 40, and its cost of 80 outlives the clearing, whereas the clearing
    // done by a load sets the cost to zero.
    EXPECT_EQ(rows[1].LaborCost, before[1].LaborCost); // the cost is kept
    EXPECT_EQ(rows[15], before[15]);                   // row 15 is not touched
}

TEST_F(NamedListsTest, LabourListSaveKeepsHoursAboveZeroAndReplaces)
{
    std::vector<LaborListRow> lines(3);
    lines[0] = {2.0F, QStringLiteral(" Set unit "), 40.0F, 20.0F, 25.0F, 100.0F};
    lines[1] = {0.0F, QStringLiteral("no hours"), 40.0F, 0.0F, 0.0F, 50.0F};
    lines[2] = {1.5F, QString(60, QLatin1Char('x')), 50.0F, 0.0F, 0.0F, 75.0F};
    ASSERT_TRUE(SaveLaborList(path, QStringLiteral(" Changeout "), lines));
    ASSERT_TRUE(SaveLaborList(path, QStringLiteral("Changeout"), lines));
    // The line without hours is dropped in spite of its price of 50, and the second save replaces
    // the first, since both names trim to "Changeout".
    EXPECT_EQ(countRows(QStringLiteral("Labor Lists")), 2);
    std::vector<LaborListItem> read;
    ASSERT_TRUE(ReadLaborList(path, QStringLiteral("Changeout"), read));
    ASSERT_EQ(read.size(), 2U);
    EXPECT_EQ(read[0].LaborDescription.trimmed(), "Set unit");
    // The 60 characters are accepted by the save but come back cut to the 50 that the field holds.
    EXPECT_EQ(read[1].LaborDescription.text(), QString(50, QLatin1Char('x')));

    // At 256 characters a description is refused, not cut, and the list saved earlier keeps its
    // two rows.
    lines[0].description = QString(256, QLatin1Char('y'));
    const ListResult tooLong = SaveLaborList(path, QStringLiteral("Changeout"), lines);
    EXPECT_EQ(tooLong.errorNumber, ListError::FieldTooSmall);
    EXPECT_EQ(countRows(QStringLiteral("Labor Lists")), 2);

    // Blanks around a reserved name do not get it past the check, while "None" without the
    // parentheses is an ordinary name.
    EXPECT_TRUE(IsReservedListName(QStringLiteral(" (None) ")));
    EXPECT_TRUE(IsReservedListName(QStringLiteral("-------------------------")));
    EXPECT_FALSE(IsReservedListName(QStringLiteral("None")));
}

TEST_F(NamedListsTest, MaterialTotalsCountLinesWithAQuantity)
{
    // Description, accessory, quantity, tax, unit cost, sale price.
    struct Line
    {
        const char* description;
        qint16 accessory, quantity, tax;
        float unitCost, sale;
    };
    const Line table[] = {
        {"Pipe", 0, 3, 1, 2.5F, 12.0F},   // taxable: 7.50 cost
        {"Tape", 0, 0, 1, 1.0F, 25.0F},   // no quantity: not counted
        {"Wire", 0, 2, 0, 4.0F, 11.0F},   // non-taxable
        {"Strap", 0, 1, 2, 1.0F, 3.0F},   // tax other than 1: non-taxable
        {"Filter", 1, 5, 1, 9.0F, 60.0F}, // accessory: never
        {"", 0, 4, 1, 0.0F, 8.0F},        // blank line (no description, part or cost): never
    };
    std::vector<MaterialRec> lines;
    for (const Line& l : table) {
        MaterialRec rec;
        rec.Description = QString::fromLatin1(l.description);
        rec.Accessory = l.accessory;
        rec.ItemQty = l.quantity;
        rec.Tax = l.tax;
        rec.UnitCst = l.unitCost;
        rec.SalePrice = l.sale;
        lines.push_back(rec);
    }
    const MaterialGroupTotals totals = ComputeMaterialTotals(lines);
    // In order: taxable cost and sale, then non-taxable cost and sale. Pipe gives 3 x 2.50 = 7.50
    // and 12.00; Wire and Strap give 2 x 4.00 + 1 x 1.00 = 9.00 and 11.00 + 3.00 = 14.00. The sale
    // price already covers the whole line and is not multiplied by the quantity.
    EXPECT_EQ(totals, (MaterialGroupTotals{7.5F, 12.0F, 9.0F, 14.0F}));
    EXPECT_EQ(ComputeMaterialTotals({}), MaterialGroupTotals{});
}

// A list name is told as it is, "%1" and "%2" in it too: it is never read as
// a place for another value of the message.
TEST_F(NamedListsTest, ALabourListTooLongForTheProjectIsNamedAsItIs)
{
    const QString name = QStringLiteral("Crew %1 of %2");
    std::vector<LaborListRow> lines;
    for (int i = 0; i < 17; ++i)
        lines.push_back(
            {1.0F, QStringLiteral("Task ") + QString::number(i), 40.0F, 20.0F, 25.0F, 50.0F});
    // Saving sets no limit of sixteen rows, so the list is stored whole; the limit applies when it
    // is loaded into the fixed array.
    ASSERT_TRUE(SaveLaborList(path, name, lines));
    std::array<LaborListItem, 16> rows{};
    const ListResult loaded = LoadLaborList(path, name, rows, 40.0F);
    EXPECT_EQ(loaded.errorNumber, ListError::SubscriptOutOfRange);
    // If the name were put into the text before another arg() call, its "%1" would be replaced by
    // the next value.
    EXPECT_EQ(loaded.detail, "The labor list \"Crew %1 of %2\" holds more than 16 rows.");
}
