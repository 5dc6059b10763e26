/*
 * Checks how material price lists are created, loaded, refused, merged with project lines and
 * cleared, using real SQLite files. Most loading tests point gvMaterialDatabasePath at a file and
 * call LoadMaterialsDatabase, which fills MaterialDatabaseRecords, gvNumOfMaterials and
 * gvMaterialsLoaded; others call ReadMaterialsDatabase, which fills a vector of the caller's.
 * SetUp resets the shared records, count, flag and last good path before each test. The vector
 * holds one spare entry past the counted ones, which the size checks allow for.
 */
#include "materials/MaterialDatabase.h"
#include "materials/MaterialSchema.h"

#include "settings/Globals.h"
#include "db/Database.h"

#include "LongValues.h"
#include "TestEnvironment.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSettings>
#include <QSqlQuery>

#include <gtest/gtest.h>

#include <random>

class MaterialDatabaseTest : public TallixTest
{
protected:
    void SetUp() override
    {
        // No materials still means one entry, the spare. gvMaterialDatabasePath is not reset here,
        // so a test has to set it before it loads.
        MaterialDatabaseRecords.assign(1, MaterialRec());
        gvNumOfMaterials = 0;
        gvMaterialsLoaded = false;
        gvLastGoodMaterialDatabasePath.clear();
    }

    // A material database with the given rows (Description, Category, Part
    // Number, UnitCst, ListCst; a null QVariant stands for Null).
    QString makeDatabase(const QString& name, const QList<QVariantList>& rows)
    {
        const QString path = dataRoot.file(name);
        QString error;
        // Google Test's ASSERT macros need a function returning void, so failures here are
        // recorded with EXPECT and the path is returned even then.
        EXPECT_TRUE(CreateMaterialDatabase(path, &error)) << error.toStdString();
        auto db = Database::open(path, Database::Mode::ReadWrite);
        // One transaction spares SQLite a commit for every row, which counts for the set of 400.
        // It is declared after db so that it is destroyed before the connection it uses.
        Transaction transaction(*db);
        for (const QVariantList& row : rows) {
            // Values are bound by position, so a row needs exactly five, in the order of the
            // column list. Each is bound with the type it has, which lets tests offer a text as a
            // cost or bytes as a category.
            EXPECT_TRUE(db->exec(
                QStringLiteral("INSERT INTO Materials ([Description], [Category], [Part Number], "
                               "[UnitCst], [ListCst]) VALUES (?, ?, ?, ?, ?)"),
                row, &error))
                << error.toStdString();
        }
        EXPECT_TRUE(transaction.commit(&error)) << error.toStdString();
        return path;
    }

    // A database of one material loaded, as the last one that loaded; its
    // records.
    std::vector<MaterialRec> loadGoodDatabase()
    {
        gvMaterialDatabasePath =
            makeDatabase(QStringLiteral("good.mdb"),
                         {{QStringLiteral("Pipe"), QStringLiteral("P"), QVariant(), 1, 2}});
        EXPECT_TRUE(LoadMaterialsDatabase());
        // A failed load goes back to this path, so the tests of failures need it set.
        gvLastGoodMaterialDatabasePath = gvMaterialDatabasePath;
        // Returned by value, so the caller holds a snapshot that later loads can't change.
        return MaterialDatabaseRecords;
    }

    // Builds a project line whose fixed values are non-zero and differ from the price lists used
    // here, so a merge shows where each field came from: a ListCst of 99 is the project's, 6 the
    // database's. Category is left blank.
    static MaterialRec line(const QString& description, float unitCost, qint16 quantity)
    {
        MaterialRec rec;
        rec.Description = description;
        rec.UnitCst = unitCost;
        rec.ItemQty = quantity;
        rec.Accessory = 1;
        rec.Tax = 1;
        rec.GrossMargin = 20.0F;
        rec.PriceMarkup = 25.0F;
        rec.ListDiscount = 5.0F;
        rec.SalePrice = 12.5F;
        rec.PartNumber = QStringLiteral("P-") + description;
        rec.ListCst = 99.0F;
        return rec;
    }
};

TEST_F(MaterialDatabaseTest, NewDatabaseHasTheSixTablesOfTheFormat)
{
    const QString path = dataRoot.file(QStringLiteral("new.mdb"));
    ASSERT_TRUE(CreateMaterialDatabase(path));
    auto db = Database::open(path, Database::Mode::ReadOnly);
    EXPECT_EQ(db->tables(),
              (QStringList{QStringLiteral("Materials"), QStringLiteral("Categories"),
                           QStringLiteral("CheckLists"), QStringLiteral("FootNotes"),
                           QStringLiteral("Material Lists"), QStringLiteral("Labor Lists")}));
    EXPECT_EQ(db->columns(QStringLiteral("Material Lists")),
              (QStringList{QStringLiteral("List Name"), QStringLiteral("Description"),
                           QStringLiteral("Accessory"), QStringLiteral("Tax"),
                           QStringLiteral("UnitCst"), QStringLiteral("ListCst"),
                           QStringLiteral("ItemQty"), QStringLiteral("SalePrice"),
                           QStringLiteral("Part Number"), QStringLiteral("Category")}));
    EXPECT_TRUE(db->hasTable(QStringLiteral("Footnotes")));
    // CheckLists refuses empty texts; the other tables take them.
    EXPECT_FALSE(db->exec(QStringLiteral("INSERT INTO CheckLists VALUES ('', 'x', 1)")));
    db.reset();
    // The read-only connection would refuse the insert whatever its text. Repeating it on a
    // writable one shows that CheckLists itself refuses the empty text, while Categories takes one
    // through the same connection.
    auto writable = Database::open(path, Database::Mode::ReadWrite);
    EXPECT_FALSE(writable->exec(QStringLiteral("INSERT INTO CheckLists VALUES ('', 'x', 1)")));
    EXPECT_TRUE(writable->exec(QStringLiteral("INSERT INTO Categories VALUES ('')")));
    EXPECT_FALSE(CreateMaterialDatabase(path)); // never over an existing file
    writable.reset();

    // An empty price list loads: no records, only the spare entry.
    gvMaterialDatabasePath = path;
    ASSERT_TRUE(LoadMaterialsDatabase());
    EXPECT_TRUE(gvMaterialsLoaded);
    EXPECT_EQ(gvNumOfMaterials, 0);
    EXPECT_EQ(MaterialDatabaseRecords.size(), 1U);
}

TEST_F(MaterialDatabaseTest, LoadReadsEveryRowInCategoryAndDescriptionOrder)
{
    // The rows are stored out of order. The Null category comes first, then Ducts; "hangers" and
    // "Hangers" count as equal, so the description decides there and Angle comes before Zinc
    // strap.
    gvMaterialDatabasePath = makeDatabase(
        QStringLiteral("tallix.mdb"),
        {{QStringLiteral("Zinc strap"), QStringLiteral("Hangers"), QStringLiteral("ZS-1"), 1.5,
          2.25},
         {QStringLiteral("Angle"), QStringLiteral("hangers"), QVariant(), 3.0, QVariant()},
         {QVariant(), QStringLiteral("Ducts"), QStringLiteral("D-0"), QVariant(), 7.0},
         {QStringLiteral("A description of more than 22 characters"), QVariant(),
          QStringLiteral("L-1"), 4.0, 5.0}});
    const MaterialLoadResult result = LoadMaterialsDatabase();
    ASSERT_TRUE(result) << result.detail.toStdString();
    EXPECT_TRUE(gvMaterialsLoaded);
    ASSERT_EQ(gvNumOfMaterials, 4);
    ASSERT_EQ(MaterialDatabaseRecords.size(), 5U); // one spare entry
    // The 22nd character kept is the space after "more", so the text is compared untrimmed.
    EXPECT_EQ(MaterialDatabaseRecords[0].Description.text(),
              QStringLiteral("A description of more "));
    EXPECT_TRUE(MaterialDatabaseRecords[0].Category.isBlank());
    EXPECT_TRUE(MaterialDatabaseRecords[1].Description.isBlank());
    // A Null cost reads as 0, and a Null text as blank.
    EXPECT_EQ(MaterialDatabaseRecords[1].UnitCst, 0.0F);
    // The sale price starts out as the list cost: 7.00 here, 2.25 for the strap, and 0 for the
    // angle, whose list cost is Null.
    EXPECT_EQ(MaterialDatabaseRecords[1].SalePrice, 7.0F);
    EXPECT_EQ(MaterialDatabaseRecords[2].Description.trimmed(), QStringLiteral("Angle"));
    EXPECT_EQ(MaterialDatabaseRecords[2].ListCst, 0.0F);
    EXPECT_EQ(MaterialDatabaseRecords[2].SalePrice, 0.0F);
    EXPECT_EQ(MaterialDatabaseRecords[3].Description.trimmed(), QStringLiteral("Zinc strap"));
    EXPECT_EQ(MaterialDatabaseRecords[3].PartNumber.trimmed(), QStringLiteral("ZS-1"));
    EXPECT_EQ(MaterialDatabaseRecords[3].ListCst, 2.25F);
    EXPECT_EQ(MaterialDatabaseRecords[3].SalePrice, 2.25F);
    EXPECT_EQ(MaterialDatabaseRecords[3].ItemQty, 0);
    // The settings must name the file just loaded.
    EXPECT_EQ(QSettings().value(QStringLiteral("Settings/MaterialDatabase")).toString(),
              gvMaterialDatabasePath);
}

// The expected order is not written out. SQLite sorts the same file by category, description and
// rowid, and the records are compared with its result row by row. NOCASE folds only the 26 ASCII
// letters, so a sort that folds accented letters too would differ.
TEST_F(MaterialDatabaseTest, LoadKeepsTheOrderSqliteGivesWithoutCase)
{
    // Rows in the order they are stored; the part number names each row.
    const auto text = [](const char* utf8) { return QVariant(QString::fromUtf8(utf8)); };
    // Within the pipe category the order is _under, Angle, Elbow, elbow. NOCASE compares in lower
    // case, and "_" (95) lies below "a" (97) but above "Z" (90), so comparing in upper case would
    // put _under last.
    const QList<QVariantList> mixed = {
        {text("Elbow"), text("pipe"), {}, 1, 1},
        {text("elbow"), text("Pipe"), {}, 1, 1},  // equal keys: stored order
        {text("Angle"), text("PIPE"), {}, 1, 1},  // one category in three cases
        {text("_under"), text("Pipe"), {}, 1, 1}, // "_" sorts before the letters
        {text("Z"), text("Pipes"), {}, 1, 1},     // a longer category after its prefix
        {text("a"), text("Pip"), {}, 1, 1},
        {text("\xc3\xa9t\xc3\xa9"), text("Duct"), {}, 1, 1}, // é and É are not folded
        {text("\xc3\x89t\xc3\xa9"), text("Duct"), {}, 1, 1},
        {text("ete"), text("Duct"), {}, 1, 1},
        {text("Etf"), text("Duct"), {}, 1, 1},
        {text("b"), text("\xc3\x89vent"), {}, 1, 1},
        {text("b"), text("\xc3\xa9vent"), {}, 1, 1},
        {text("b"), text("Event"), {}, 1, 1},
        {text("z"), QVariant(), {}, 1, 1}, // Null before the empty text
        {text("y"), text(""), {}, 1, 1},
        {QVariant(), text("duct"), {}, 1, 1},
        {text(""), text("duct"), {}, 1, 1},
        {QVariant(QString::fromUtf8("ab\0z", 4)), text("Vent"), {}, 1, 1}, // a zero byte ends
        {QVariant(QString::fromUtf8("ab\0a", 4)), text("Vent"), {}, 1, 1}, // the comparison
        {text("ab"), text("Vent"), {}, 1, 1},
    };
    // Many short texts of letters that fold, letters that don't and signs.
    QList<QVariantList> random;
    // The fixed seed gives the same texts on every run, so a failure can be repeated.
    std::mt19937 generator(43);
    const char* pieces[] = {"a", "A", "b", "B", "\xc3\xa9", "\xc3\x89", "_", " ", "z"};
    const auto randomText = [&]() -> QVariant {
        // The remainder is 0 to 4, so the length is -1 to 3: -1 stands for Null, the others for
        // that many pieces.
        const int length = int(generator() % 5) - 1;
        if (length < 0)
            return {};
        // Some pieces take two bytes in UTF-8, so the bytes are joined first and decoded once;
        // length counts pieces, not bytes.
        QByteArray bytes;
        for (int i = 0; i < length; ++i)
            bytes += pieces[generator() % std::size(pieces)];
        return QString::fromUtf8(bytes);
    };
    // About two texts in five are Null or have no pieces, so many rows share both keys and only
    // their stored order can settle them.
    for (int i = 0; i < 400; ++i)
        random.append({randomText(), randomText(), {}, 1, 1});
    // A category stored as bytes sorts after every text.
    QList<QVariantList> withBytes = mixed;
    // Stored as the second row, so keeping the stored order would not by itself put it last.
    withBytes.insert(1, {text("x"), QVariant(QByteArray("Alpha")), {}, 1, 1});

    const QList<QVariantList> cases[] = {mixed, random, withBytes};
    int number = 0;
    // Each set is copied, since the loop writes part numbers into its rows. They make rows with
    // equal keys distinguishable.
    for (QList<QVariantList> rows : cases) {
        for (int i = 0; i < rows.size(); ++i)
            rows[i][2] = QStringLiteral("R%1").arg(i);
        const QString path = makeDatabase(QStringLiteral("order%1.mdb").arg(++number), rows);
        std::vector<MaterialRec> records;
        const MaterialLoadResult result = ReadMaterialsDatabase(path, records);
        ASSERT_TRUE(result) << result.detail.toStdString();
        ASSERT_EQ(records.size(), std::size_t(rows.size()) + 1);

        auto db = Database::open(path, Database::Mode::ReadOnly);
        // The rowid comes last to keep equal keys in stored order: "Elbow" in "pipe" is R0 and
        // stays before "elbow" in "Pipe", R1.
        QSqlQuery query = db->query(
            QStringLiteral("SELECT [Part Number], [Category], [Description] FROM [Materials] "
                           "ORDER BY [Category] COLLATE NOCASE, [Description] COLLATE NOCASE, "
                           "rowid"));
        for (std::size_t i = 0; query.next(); ++i) {
            // Stops before the spare entry or the end of the vector is read, should the query give
            // more rows than were loaded.
            ASSERT_LT(i, records.size() - 1);
            EXPECT_EQ(records[i].PartNumber.trimmed(), query.value(0).toString())
                << "case " << number << ", line " << i;
            // The queried values pass through FixedText too, so cutting to the field's width
            // affects both sides alike.
            EXPECT_EQ(records[i].Category, FixedText<255>(query.value(1).toString()));
            EXPECT_EQ(records[i].Description, FixedText<22>(query.value(2).toString()));
        }
    }
}

TEST_F(MaterialDatabaseTest, FailedLoadKeepsTheRecordsAndFallsBack)
{
    const std::vector<MaterialRec> before = loadGoodDatabase();

    const QString noTable = dataRoot.file(QStringLiteral("notable.mdb"));
    {
        // A sound SQLite file, but without a Materials table. The block closes it before it is
        // loaded.
        auto db = Database::create(noTable);
        ASSERT_TRUE(db->exec(QStringLiteral("CREATE TABLE Other (x TEXT)")));
    }
    const QString noField = dataRoot.file(QStringLiteral("nofield.mdb"));
    {
        // Here the table exists but lacks Category, Part Number and ListCst.
        auto db = Database::create(noField);
        ASSERT_TRUE(
            db->exec(QStringLiteral("CREATE TABLE Materials (Description TEXT, UnitCst REAL)")));
    }
    const QString text = dataRoot.file(QStringLiteral("text.mdb"));
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // These 2,400 bytes are far more than SQLite's 100-byte file header, so the file is refused
    // for its content and not for being short.
    file.write(QByteArray("plain text, no database\n").repeated(100));
    file.close();

    struct Case
    {
        QString path;
        // The step at which the load has to fail: 1 when the file can't be opened as a database,
        // being missing or plain text, and 2 when it opens but the table or a field is absent.
        int location;
    };
    const Case cases[] = {
        {dataRoot.file(QStringLiteral("missing.mdb")), 1}, {text, 1}, {noTable, 2}, {noField, 2}};
    for (const Case& c : cases) {
        // Set again for each case, or the check below could pass on the false left by the previous
        // failure.
        gvMaterialsLoaded = true;
        gvMaterialDatabasePath = c.path;
        const MaterialLoadResult result = LoadMaterialsDatabase();
        EXPECT_FALSE(result) << c.path.toStdString();
        EXPECT_EQ(result.location, c.location) << c.path.toStdString();
        EXPECT_FALSE(gvMaterialsLoaded);
        // The failed load has put the global back to the good file, so the message checks below
        // are built from c.path.
        EXPECT_EQ(gvMaterialDatabasePath, gvLastGoodMaterialDatabasePath);
        EXPECT_TRUE(MaterialDatabaseRecords == before);
        EXPECT_EQ(gvNumOfMaterials, 1);
        EXPECT_TRUE(MaterialDatabaseErrorMessage(result).endsWith(MaterialDatabaseMending(c.path)));
        // A missing file is told missing: its format is not at fault.
        if (!QFileInfo::exists(c.path)) {
            EXPECT_TRUE(MaterialDatabaseErrorMessage(result).startsWith(
                QStringLiteral("The material database \"%1\" cannot be loaded: the file does not "
                               "exist.")
                    .arg(c.path)));
            // The checks after this are for files that exist; the message for a missing one opens
            // with other words.
            continue;
        }
        EXPECT_TRUE(MaterialDatabaseErrorMessage(result).startsWith(
            QStringLiteral("This material database is of the wrong format or is corrupted.  If you "
                           "have the DOS")));
        // Then the file, what is wrong with it and the commands that mend it.
        EXPECT_TRUE(MaterialDatabaseErrorMessage(result).contains(
            QStringLiteral(" Error: %1\nLocation = %2\n\nThe material database \"%3\" cannot be "
                           "loaded: ")
                .arg(result.errorNumber)
                .arg(c.location)
                .arg(c.path)));
    }

    // With no database chosen before, the path is kept, so the setting saved
    // at the exit still names the user's database.
    gvLastGoodMaterialDatabasePath.clear();
    gvMaterialDatabasePath = noTable;
    EXPECT_FALSE(LoadMaterialsDatabase());
    EXPECT_EQ(gvMaterialDatabasePath, noTable);
}

// A file holding what the program does not take (a cost beyond the largest
// amount or no amount at all, a value longer than any field it keeps) is
// refused saying what it holds, where, and the limit; the records loaded
// before stay. None of a long value is read: its text, converted whole to a
// cost, once ended the program.
TEST_F(MaterialDatabaseTest, ARefusedLoadSaysWhatTheFileHoldsThatTheProgramDoesNotTake)
{
    const std::vector<MaterialRec> before = loadGoodDatabase();

    const QVariantList pipe = {QStringLiteral("Pipe"), QStringLiteral("P"), QVariant(), 1, 2};
    // A category kept as a number leaves the order to SQLite's sort.
    const QVariantList valve = {QStringLiteral("Valve"), 7, QVariant(), 1, 2};
    const QString limit = QStringLiteral("  An amount can be at most $99,999,999.99.");
    // Expected with pipe first and with valve first, so a long value is refused whether or not the
    // order is left to SQLite's sort.
    const QString longCost = QStringLiteral("the column UnitCst of the table Materials holds "
                                            "more than 16 MB, more than TALLIX keeps of any "
                                            "field.");
    struct Case
    {
        QList<QVariantList> rows;
        QString longColumn; // holds a long value from the second row on
        // The middle of the message, between the file's name and the advice on mending it.
        QString says;
    };
    const Case cases[] = {
        {{pipe,
          {QStringLiteral("Condensate Pump"), QStringLiteral("C"), QVariant(), 999999999.99, 1}},
         {},
         "the UnitCst of line 2 of the table Materials (\"Condensate Pump\") is "
         "$999,999,999.99." +
             limit},
        {{valve, {QVariant(), QStringLiteral("C"), QVariant(), 1, 100000000}},
         {},
         "the ListCst of line 2 of the table Materials is $100,000,000.00." + limit},
        {{pipe, {QStringLiteral("Gold"), QStringLiteral("A"), QVariant(), 1, 1e300}},
         {},
         "the ListCst of line 2 of the table Materials (\"Gold\") is more than any amount." +
             limit},
        {{{QStringLiteral("Pipe"), QStringLiteral("P"), QVariant(), QStringLiteral("lots"), 2}},
         {},
         "the UnitCst of line 1 of the table Materials (\"Pipe\") is no amount."},
        {{pipe, pipe}, QStringLiteral("UnitCst"), longCost},
        {{valve, pipe}, QStringLiteral("UnitCst"), longCost},
        {{valve, pipe},
         QStringLiteral("Description"),
         "the column Description of the table Materials holds more than 16 MB, more than "
         "TALLIX keeps of any field."},
    };
    int number = 0;
    for (const Case& c : cases) {
        const QString path = makeDatabase(QStringLiteral("refused%1.mdb").arg(++number), c.rows);
        SCOPED_TRACE(path.toStdString());
        // The stored size is one more than the largest value taken, the smallest that has to be
        // refused.
        if (!c.longColumn.isEmpty())
            StoreLongValue(path, QStringLiteral("Materials"), c.longColumn,
                           LargestMaterialDatabaseValue + 1, false, 2);
        gvMaterialDatabasePath = path;
        // Created after the file is written and just before the load, the step it is there to
        // measure.
        const SqliteMemoryPeak peak;
        const MaterialLoadResult result = LoadMaterialsDatabase();
        // A peak below the size of the long value shows that it was never held in memory whole.
        EXPECT_LT(peak.bytes(), LargestMaterialDatabaseValue);
        EXPECT_FALSE(result);
        // A file refused for the values it holds has a location of its own, apart from the 1 and 2
        // of files that can't be opened or lack a table or field.
        EXPECT_EQ(result.location, 5);
        // The whole message is compared, so the words about a wrong format and the error number
        // must not appear for such a file.
        EXPECT_EQ(MaterialDatabaseErrorMessage(result),
                  QStringLiteral("The material database \"%1\" cannot be loaded: ").arg(path) +
                      c.says + "\n\n" + MaterialDatabaseMending(path));
        EXPECT_FALSE(gvMaterialsLoaded);
        EXPECT_EQ(gvMaterialDatabasePath, gvLastGoodMaterialDatabasePath);
        EXPECT_TRUE(MaterialDatabaseRecords == before);
    }
}

// A stored cost with a fraction of a cent reads to the cent, as the windows
// and reports show it.
// A missing file is mended by what works on it: the import in place of the
// material database in use, a backup copied to the name of any other.
TEST_F(MaterialDatabaseTest, AMissingFileIsMendedByABackupPutInItsPlace)
{
    // Neither file is created. What sets them apart is that gvMaterialDatabasePath names the
    // first, and the advice has to follow from that.
    const QString inUse = dataRoot.file(QStringLiteral("gone.mdb"));
    const QString other = dataRoot.file(QStringLiteral("other.mdb"));
    gvMaterialDatabasePath = inUse;
    const QString import =
        QStringLiteral("To mend it, choose Import TALLIX Material/Footnote Database From Disk on "
                       "the Database menu and pick a backup you exported.");
    EXPECT_EQ(MaterialDatabaseMending(inUse), import);
    EXPECT_EQ(MaterialDatabaseImportMending(inUse), import);
    EXPECT_EQ(MaterialDatabaseMending(other),
              QStringLiteral("To mend it, copy a backup you exported to that name."));
}

TEST_F(MaterialDatabaseTest, CostsReadToTheCent)
{
    gvMaterialDatabasePath =
        makeDatabase(QStringLiteral("cents.mdb"),
                     {{QStringLiteral("Valve"), QStringLiteral("V"), QVariant(), 1.005, 2.675}});
    ASSERT_TRUE(LoadMaterialsDatabase());
    // As doubles, 1.005 and 2.675 lie just below the half cent, so rounding their exact binary
    // values would give 1.00 and 2.67. The load has to round them as the decimals read, to 1.01
    // and 2.68.
    EXPECT_EQ(MaterialDatabaseRecords[0].UnitCst, 1.01);
    EXPECT_EQ(MaterialDatabaseRecords[0].ListCst, 2.68);
}

TEST_F(MaterialDatabaseTest, MergeUpdatesMatchesAndAppendsTheRest)
{
    gvMaterialDatabasePath = makeDatabase(
        QStringLiteral("tallix.mdb"),
        {{QStringLiteral("Elbow"), QStringLiteral("Fittings"), QStringLiteral("E-1"), 2.0, 3.0},
         {QStringLiteral("Tee"), QStringLiteral("Fittings"), QStringLiteral("T-1"), 4.0, 6.0}});
    ASSERT_TRUE(LoadMaterialsDatabase());

    // A line matches a record when the trimmed description, with its case, and the unit cost are
    // both equal. So " Tee " at 4.00 matches, while "Elbow" at 2.50 does not match the stored
    // 2.00.
    std::vector<MaterialRec> project = {
        line(QStringLiteral(" Tee "), 4.0F, 3),
        line(QStringLiteral("Elbow"), 2.5F, 1), // unit cost changed: appended
        line(QStringLiteral("Gone"), 1.0F, 2),  // not in the database: appended
        line(QStringLiteral("tee"), 4.0F, 9),   // case counts: appended
        MaterialRec(),                          // a blank line is passed over
        line(QStringLiteral("Tee"), 4.0F, 5),   // a second Tee stays a line of its own
        line(QStringLiteral("After blank"), 1.0F, 1)};
    MergeProjectMaterials(project);

    // Of the seven project lines one is blank and one is merged into Tee, so five are appended to
    // the two loaded: 2 + 5 = 7, and 8 with the spare entry.
    ASSERT_EQ(gvNumOfMaterials, 7);
    EXPECT_EQ(MaterialDatabaseRecords.size(), 8U);
    // Both records are in Fittings, so Elbow is loaded at 0 and Tee at 1. The quantity, accessory
    // mark and sale price now come from the project line.
    const MaterialRec& tee = MaterialDatabaseRecords[1];
    EXPECT_EQ(tee.ItemQty, 3);
    EXPECT_EQ(tee.Accessory, 1);
    EXPECT_EQ(tee.SalePrice, 12.5F);
    EXPECT_EQ(tee.ListCst, 6.0F); // the database data stays
    EXPECT_EQ(tee.PartNumber.trimmed(), QStringLiteral("T-1"));
    EXPECT_EQ(tee.Category.trimmed(), QStringLiteral("Fittings"));
    // The database's Elbow stays unselected, since the project's has another unit cost and became
    // a record of its own.
    EXPECT_EQ(MaterialDatabaseRecords[0].ItemQty, 0);
    // Appended lines follow the loaded records in project order and are not sorted in among them.
    EXPECT_EQ(MaterialDatabaseRecords[2].Description.trimmed(), QStringLiteral("Elbow"));
    EXPECT_EQ(MaterialDatabaseRecords[2].UnitCst, 2.5F);
    EXPECT_TRUE(MaterialDatabaseRecords[2].Category.isBlank());
    EXPECT_EQ(MaterialDatabaseRecords[3].Description.trimmed(), QStringLiteral("Gone"));
    // With no database record to draw on, an appended line keeps the list cost it came with.
    EXPECT_EQ(MaterialDatabaseRecords[3].ListCst, 99.0F);
    EXPECT_EQ(MaterialDatabaseRecords[4].Description.trimmed(), QStringLiteral("tee"));
    EXPECT_EQ(MaterialDatabaseRecords[5].Description.trimmed(), QStringLiteral("Tee"));
    // A record already matched is not matched again; otherwise this line would replace the first
    // Tee's quantity of 3 with 5.
    EXPECT_EQ(MaterialDatabaseRecords[5].ItemQty, 5);
    EXPECT_EQ(MaterialDatabaseRecords[6].Description.trimmed(), QStringLiteral("After blank"));

    // Clearing resets the project's choices on loaded and appended records alike but removes none
    // of them. Descriptions and list costs have to survive, as the last two checks show for Tee.
    ClearMaterialSelections();
    for (int i = 0; i < gvNumOfMaterials; ++i) {
        const MaterialRec& rec = MaterialDatabaseRecords[i];
        EXPECT_EQ(rec.ItemQty, 0);
        EXPECT_EQ(rec.SalePrice, 0.0F);
        EXPECT_EQ(rec.Tax, 0);
        EXPECT_EQ(rec.Accessory, 0);
        EXPECT_EQ(rec.GrossMargin, 0.0F);
    }
    EXPECT_EQ(MaterialDatabaseRecords[1].ListCst, 6.0F);
    EXPECT_EQ(MaterialDatabaseRecords[1].Description.trimmed(), QStringLiteral("Tee"));
}

TEST_F(MaterialDatabaseTest, TheShippedPriceDatabaseTellsEveryMaterialApartIn22Characters)
{
    // A project line keeps 22 characters of a description: the reports, the
    // material windows and the matching of lines show and use only those.
    std::vector<MaterialRec> records;
    const MaterialLoadResult loaded =
        ReadMaterialsDatabase(TestShippedDirectory() + QStringLiteral("tallix.mdb"), records);
    ASSERT_TRUE(loaded) << loaded.detail.toStdString();
    // Without a lower bound, a database that loaded with few or no rows would pass the loop below
    // unnoticed.
    ASSERT_GT(records.size(), 300U);
    QHash<QString, QString> seen; // the kept text -> the material's part number
    for (const MaterialRec& record : records) {
        // Passes over entries with no material, such as the spare one at the end, which would fail
        // the check for an empty text.
        if (IsBlankMaterialLine(record))
            continue;
        const QString kept = record.Description.trimmed();
        EXPECT_FALSE(kept.isEmpty()) << record.PartNumber.text().toStdString();
        const auto other = seen.constFind(kept);
        // The streamed text is evaluated only when the check fails, that is when other points at a
        // real entry, so the end iterator is never dereferenced.
        EXPECT_TRUE(other == seen.constEnd())
            << "\"" << kept.toStdString() << "\": " << other->toStdString() << " and "
            << record.PartNumber.trimmed().toStdString();
        // On a repeated text this replaces the earlier part number, so a third material with that
        // text is reported against the second.
        seen.insert(kept, record.PartNumber.trimmed());
    }
}
