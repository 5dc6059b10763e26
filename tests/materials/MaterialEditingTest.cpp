/*
 * Checks the editing functions for material databases against a small database built afresh before
 * each test. A test hands the file's path to a function, then compares the returned status, the
 * rows read back, or the stored values fetched again through SQL. The sample data mixes letter
 * case, a doubled name, a NULL category and names holding an asterisk, so that loose matching
 * shows up in the expected lists.
 */
#include "materials/MaterialEditing.h"

#include "db/Database.h"
#include "materials/MaterialSchema.h"
#include "settings/Globals.h"

#include "TestEnvironment.h"

#include <QFile>
#include <QSqlQuery>

#include <gtest/gtest.h>

namespace {

class MaterialEditingTest : public TallixTest
{
protected:
    QString path;

    void SetUp() override
    {
        path = dataRoot.file("Edit.mdb");
        ASSERT_TRUE(CreateMaterialDatabase(path));
        auto db = Database::open(path, Database::Mode::ReadWrite);
        for (const char* category : {"Apple", "A*", "Tools", "A*"})
            ASSERT_TRUE(db->exec("INSERT INTO Categories (Category) VALUES (?)", {category}));
        // Insertion order decides what ORDER BY rowid returns later, so moving a line here changes
        // the expected lists. The null QVariant stores NULL in Category, which is not the same as
        // an empty string.
        const QVariantList materials[] = {
            {"Star fitting", "A*", "S-1", 1.0, 2.0},    {"Lower star", "a*", "S-2", 3.0, 4.0},
            {"apple core", "Apple", "A-1", 5.0, 6.0},   {"Hammer", "Tools", "T-*", 7.0, 8.0},
            {"Imported", QVariant(), "I-1", 9.0, 10.0},
        };
        for (const QVariantList& m : materials)
            ASSERT_TRUE(db->exec("INSERT INTO Materials (Description, Category, [Part Number], "
                                 "UnitCst, ListCst) VALUES (?, ?, ?, ?, ?)",
                                 m));
    }

    // Reads the first column of each row through a read-only connection of its own, so a test sees
    // what reached the file. NULL becomes the word "NULL", because toString() would turn it into
    // an empty string and hide the difference from a cleared category. A query that fails gives an
    // empty list.
    QStringList column(const QString& sql) const
    {
        QStringList values;
        auto db = Database::open(path, Database::Mode::ReadOnly);
        QSqlQuery q = db->query(sql);
        while (q.next())
            values << (q.value(0).isNull() ? QStringLiteral("NULL") : q.value(0).toString());
        return values;
    }
    QStringList categories() const
    {
        return column("SELECT Category FROM Categories ORDER BY rowid");
    }
    QStringList materialCategories() const
    {
        return column("SELECT Category FROM Materials ORDER BY rowid");
    }
};

TEST_F(MaterialEditingTest, CategoryCommandsMatchTheNameLiterally)
{
    // "A*" is a name, not a pattern: "Apple" is left alone; the first of the
    // two "A*" rows is renamed, with every material of that name in any case.
    ASSERT_TRUE(RenameCategory(path, " A* ", "Fittings"));
    EXPECT_EQ(categories(), QStringList({"Apple", "Fittings", "Tools", "A*"}));
    EXPECT_EQ(materialCategories(),
              QStringList({"Fittings", "Fittings", "Apple", "Tools", "NULL"}));

    // Renaming onto an existing name merges the materials under it.
    ASSERT_TRUE(RenameCategory(path, "fittings", "Tools"));
    EXPECT_EQ(categories(), QStringList({"Apple", "Tools", "Tools", "A*"}));
    EXPECT_EQ(materialCategories(), QStringList({"Tools", "Tools", "Apple", "Tools", "NULL"}));

    // Deleting keeps the materials, with an empty category; only the first
    // row of a name kept twice goes.
    ASSERT_TRUE(DeleteCategory(path, "TOOLS"));
    EXPECT_EQ(categories(), QStringList({"Apple", "Tools", "A*"}));
    EXPECT_EQ(materialCategories(), QStringList({"", "", "Apple", "", "NULL"}));

    // The name is trimmed, and one already in the table is still added as a further row at the
    // end.
    ASSERT_TRUE(AddCategory(path, "  Apple  "));
    EXPECT_EQ(categories(), QStringList({"Apple", "Tools", "A*", "Apple"}));
    // A name with an apostrophe is only a name.
    ASSERT_TRUE(AddCategory(path, "O'Brien's"));
    ASSERT_TRUE(RenameCategory(path, "O'Brien's", "Obrien"));
    EXPECT_EQ(categories().last(), "Obrien");
}

TEST_F(MaterialEditingTest, RowsInEachOrderAndFieldsWrittenAtOnce)
{
    struct Case
    {
        MaterialColumn order;
        QStringList descriptions;
    };
    // Text sorts without regard to case. In the category order NULL comes first and "a*" ties with
    // "A*", where Lower star precedes Star fitting though it was inserted later. Costs sort as
    // numbers: as text, 10 would come before 2.
    const Case cases[] = {
        {MaterialColumn::Category,
         {"Imported", "Lower star", "Star fitting", "apple core", "Hammer"}},
        {MaterialColumn::Description,
         {"apple core", "Hammer", "Imported", "Lower star", "Star fitting"}},
        {MaterialColumn::PartNumber,
         {"apple core", "Imported", "Star fitting", "Lower star", "Hammer"}},
        {MaterialColumn::ListCost,
         {"Star fitting", "Lower star", "apple core", "Hammer", "Imported"}},
    };
    for (const Case& c : cases) {
        std::vector<MaterialRow> rows;
        ASSERT_TRUE(ReadMaterialRows(path, c.order, rows));
        QStringList descriptions;
        for (const MaterialRow& row : rows)
            descriptions << row.description;
        EXPECT_EQ(descriptions, c.descriptions) << int(c.order);
    }

    std::vector<MaterialRow> rows;
    ASSERT_TRUE(ReadMaterialRows(path, MaterialColumn::Description, rows));
    // A reference, not a copy: a successful write must update this row as well as the table. Index
    // 1 is Hammer because the rows are sorted by description.
    MaterialRow& hammer = rows[1];
    QString error;
    // "$1,234.50" is read as 1234.5 and empty text as zero, whereas "a lot" is refused and leaves
    // 1234.5 in place. A description of 300 characters is cut to 255.
    ASSERT_TRUE(WriteMaterialField(path, hammer, MaterialColumn::UnitCost, "$1,234.50", &error));
    ASSERT_TRUE(WriteMaterialField(path, hammer, MaterialColumn::ListCost, "", &error));
    EXPECT_FALSE(WriteMaterialField(path, hammer, MaterialColumn::UnitCost, "a lot", &error));
    ASSERT_TRUE(WriteMaterialField(path, hammer, MaterialColumn::Description, QString(300, 'D')));
    EXPECT_FLOAT_EQ(hammer.unitCost, 1234.5F);
    EXPECT_FLOAT_EQ(hammer.listCost, 0.0F);
    EXPECT_EQ(column("SELECT UnitCst || '|' || ListCst || '|' || length(Description) FROM "
                     "Materials WHERE [Part Number] = 'T-*'"),
              QStringList({"1234.5|0.0|255"}));

    MaterialRow added;
    ASSERT_TRUE(AddMaterialRow(path, added));
    // Joining NULL to anything gives NULL in SQL, so "||0.0" also proves that a new row holds
    // empty texts, not NULLs.
    EXPECT_EQ(column("SELECT Category || '|' || Description || '|' || UnitCst FROM Materials "
                     "WHERE rowid = " +
                     QString::number(added.rowid)),
              QStringList({"||0.0"}));
    ASSERT_TRUE(DeleteMaterialRows(path, {added.rowid, rows[0].rowid}));
    EXPECT_EQ(column("SELECT count(*) FROM Materials"), QStringList({"4"}));
}

TEST_F(MaterialEditingTest, SearchMatchesTextLiterallyIgnoringCase)
{
    std::vector<MaterialRow> rows;
    // The index passed to FindMaterial is the row to start after, so -1 begins at the top. From 3
    // the search passes over Lower star and finds 4; from 4 it gives -1, as it does not wrap
    // round.
    ASSERT_TRUE(ReadMaterialRows(path, MaterialColumn::Description, rows));
    // apple core, Hammer, Imported, Lower star, Star fitting
    EXPECT_EQ(FindMaterial(rows, -1, "STAR", false), 3);
    EXPECT_EQ(FindMaterial(rows, 3, "star", false), 4);
    EXPECT_EQ(FindMaterial(rows, 4, "star", false), -1);
    EXPECT_EQ(FindMaterial(rows, -1, "*", false), -1); // no wildcard
    EXPECT_EQ(FindMaterial(rows, -1, "*", true), 1);   // part number "T-*"
    EXPECT_EQ(FindMaterial(rows, 0, "", false), 1);    // every description matches
}

TEST_F(MaterialEditingTest, SwitchingNeedsTheMaterialsAndCategoriesTables)
{
    EXPECT_EQ(CheckEditableMaterialDatabase(path), SwitchStep::None);
    QFile notDatabase(dataRoot.file("notes.mdb"));
    ASSERT_TRUE(notDatabase.open(QIODevice::WriteOnly));
    notDatabase.write("not a database at all, just some text that is long enough");
    notDatabase.close();
    const QString noCategories = dataRoot.file("nocat.mdb");
    {
        auto db = Database::create(noCategories);
        ASSERT_TRUE(db->exec("CREATE TABLE Materials (Description TEXT)"));
    }
    for (const QString& bad :
         {dataRoot.file("missing.mdb"), notDatabase.fileName(), noCategories}) {
        // Declared inside the loop, so that a message left by one file cannot satisfy the check
        // for the next.
        QString error;
        EXPECT_EQ(CheckEditableMaterialDatabase(bad, &error), SwitchStep::Open)
            << bad.toStdString();
        EXPECT_FALSE(error.isEmpty());
    }
}

TEST_F(MaterialEditingTest, CreateNewCopiesBlankAndRefusesTheDatabasesInUse)
{
    // QFile::copy does not overwrite, so the program directory must not hold a blank.mdb yet.
    ASSERT_TRUE(
        QFile::copy(TestShippedDirectory() + "blank.mdb", gvProgramDirectory + "blank.mdb"));
    gvMaterialDatabasePath = path;
    EXPECT_EQ(CreateNewMaterialDatabase(path), CreateDatabaseResult::InUse);
    EXPECT_EQ(CreateNewMaterialDatabase(gvProgramDirectory + "TALLIX.MDB"),
              CreateDatabaseResult::PriceDatabase);

    // A file of that name is replaced by an empty database.
    const QString target = dataRoot.file("Vendor.mdb");
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("an old file");
    old.close();
    QString error;
    ASSERT_EQ(CreateNewMaterialDatabase(target, &error), CreateDatabaseResult::Created)
        << error.toStdString();
    EXPECT_EQ(CheckEditableMaterialDatabase(target), SwitchStep::None);
    std::vector<MaterialRow> rows;
    ASSERT_TRUE(ReadMaterialRows(target, MaterialColumn::Description, rows));
    EXPECT_TRUE(rows.empty());

    // Without the template in the program directory nothing can be created, and this has a result
    // of its own.
    QFile::remove(gvProgramDirectory + "blank.mdb");
    EXPECT_EQ(CreateNewMaterialDatabase(dataRoot.file("Other.mdb")),
              CreateDatabaseResult::NoTemplate);
}

} // namespace
