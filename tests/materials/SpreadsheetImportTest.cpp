// Workbooks written by LibreOffice Calc (fixtures/make-workbooks.sh), read
// through the workbook reading process as the program reads them.
#include "materials/SpreadsheetImport.h"

#include "db/Database.h"
#include "materials/MaterialSchema.h"

#include "TestEnvironment.h"

#include <QFile>
#include <QSqlQuery>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <ostream>

inline void PrintTo(const SpreadsheetMaterial& m, std::ostream* os)
{
    *os << '{' << m.partNumber.toStdString() << ", " << m.description.toStdString() << ", "
        << m.unitCost << ", " << m.listCost << '}';
}

namespace {

QString fixture(const char* name)
{
    return QStringLiteral(TALLIX_TEST_SOURCE_DIR "/fixtures/") + QLatin1String(name);
}

class SpreadsheetImportTest : public TallixTest
{
protected:
    QString database;

    void SetUp() override
    {
        database = dataRoot.file("Vendor.mdb");
        ASSERT_TRUE(CreateMaterialDatabase(database));
        auto db = Database::open(database, Database::Mode::ReadWrite);
        ASSERT_TRUE(db->exec("INSERT INTO Materials (Description, UnitCst, ListCst, [Part "
                             "Number], Category) VALUES ('Old material', 1, 2, 'OLD-1', 'Misc')"));
    }

    // Part number, description, costs and whether the category is NULL, in
    // stored order.
    QStringList tableRows() const
    {
        QStringList rows;
        auto db = Database::open(database, Database::Mode::ReadOnly);
        QSqlQuery q = db->query("SELECT [Part Number], Description, UnitCst, ListCst, Category "
                                "FROM Materials ORDER BY rowid");
        while (q.next())
            rows << QStringLiteral("%1|%2|%3|%4|%5")
                        .arg(q.value(0).toString(), q.value(1).toString())
                        .arg(q.value(2).toDouble())
                        .arg(q.value(3).toDouble())
                        .arg(q.value(4).isNull() ? "NULL" : q.value(4).toString());
        return rows;
    }
};

TEST_F(SpreadsheetImportTest, ReadsTheFirstSheetDownToTheFirstEmptyRow)
{
    const SpreadsheetReadResult read = ReadMaterialsWorkbook(fixture("materials.xls"));
    ASSERT_TRUE(read.ok) << read.error.toStdString();
    const std::vector<SpreadsheetMaterial> expected = {
        {"CU-075", "Copper elbow 3/4\"", 2.5, 4.25},
        {"20417", "Flex duct 6 in x 25 ft", 1234.5, 12.5}, // a numeric part number, text costs
        {"", "Thermostat wire 18/5", 12.5, 0.0},           // no part number, no list cost
        {"P-77", "", 1.0, 2.0},                            // no description
        {"X-1", "Condensate pump", 0.0, 89.95},            // a cost that is no number
        {"0042", "Filter 16x25x1 (Caf\u00e9 brand)", 3.75, 7.5},
    };
    EXPECT_EQ(read.materials, expected);
    // The reading process hands every cost back as it read it, to the cent
    // at any size: what the workbook library gave in this process.
    EXPECT_EQ(read.materials, ReadMaterialsWorkbookInProcess(fixture("materials.xls")).materials);

    const SpreadsheetReadResult empty = ReadMaterialsWorkbook(fixture("heading-only.xls"));
    ASSERT_TRUE(empty.ok) << empty.error.toStdString();
    EXPECT_TRUE(empty.materials.empty());
}

TEST_F(SpreadsheetImportTest, AWorkbookThatCannotBeReadIsNamedInTheError)
{
    for (const char* name : {"broken.xls", "missing.xls", "make-workbooks.sh"}) {
        const SpreadsheetReadResult read = ReadMaterialsWorkbook(fixture(name));
        EXPECT_FALSE(read.ok) << name;
        EXPECT_TRUE(read.materials.empty());
        EXPECT_TRUE(read.error.contains(fixture(name))) << read.error.toStdString();
    }
}

TEST_F(SpreadsheetImportTest, AHostileWorkbookOnlyCannotBeRead)
{
    // Found by fuzzing: the reading library crashes on the first and asks for
    // 4 GB on the second. Its reading process dies or is refused the memory;
    // this process goes on and says why.
    const struct
    {
        const char* workbook;
        const char* why;
    } cases[] = {
        {"crashes-the-library-on-open.xls", "reading it stopped before the end"},
        {"asks-for-4-gb.xls", "There is not enough memory to read it."},
    };
    for (const auto& c : cases) {
        const QString path =
            QStringLiteral(TALLIX_TEST_SOURCE_DIR "/../../fuzz/regressions/workbook/") + c.workbook;
        const SpreadsheetReadResult read = ReadMaterialsWorkbook(path);
        EXPECT_FALSE(read.ok) << c.workbook;
        EXPECT_TRUE(read.materials.empty());
        EXPECT_TRUE(read.error.startsWith(
            QStringLiteral("The workbook \"%1\" could not be read.").arg(path)))
            << read.error.toStdString();
        EXPECT_TRUE(read.error.contains(QLatin1String(c.why))) << read.error.toStdString();
    }

    // A workbook that never ends (here a pipe nobody writes to) is given up
    // at the time limit it is read with, as the message says. (That the
    // reading process is stopped at its deadline and not later is the reading
    // processes' own test's; a bound on the time here would fail on a busy
    // machine.)
    const QString pipe = dataRoot.file("pipe.xls");
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const SpreadsheetReadResult read = ReadMaterialsWorkbook(pipe, {}, std::chrono::seconds(1));
    EXPECT_FALSE(read.ok);
    EXPECT_TRUE(read.error.endsWith("Reading it took longer than 1 second."))
        << read.error.toStdString();
}

TEST_F(SpreadsheetImportTest, ALargeWorkbookComesBackWhole)
{
    // 20,000 rows through the reading process, with its progress on the way.
    std::vector<int> progress;
    const SpreadsheetReadResult read = ReadMaterialsWorkbook(
        QStringLiteral(TALLIX_TEST_SOURCE_DIR "/../../bench/fixtures/materials-20000.xls"),
        [&progress](int rows) { progress.push_back(rows); });
    ASSERT_TRUE(read.ok) << read.error.toStdString();
    ASSERT_EQ(read.materials.size(), 20000u);
    EXPECT_EQ(read.materials.back(),
              (SpreadsheetMaterial{"P-20000", "Material number 20000 of the price list", 400.0F,
                                   500.0F}));
    ASSERT_EQ(progress.size(), 40u);
    EXPECT_EQ(progress.front(), 500);
    EXPECT_EQ(progress.back(), 20000);
}

TEST_F(SpreadsheetImportTest, ReplacingOrAddingRunsInOneTransaction)
{
    const std::vector<SpreadsheetMaterial> materials = {{"A-1", "First", 1.5F, 3.0F},
                                                        {"20417", "Second", 0.0F, 12.5F}};
    QString error;
    ASSERT_TRUE(ImportMaterials(database, materials, false, &error)) << error.toStdString();
    EXPECT_EQ(tableRows(), QStringList({"OLD-1|Old material|1|2|Misc", "A-1|First|1.5|3|NULL",
                                        "20417|Second|0|12.5|NULL"}));

    ASSERT_TRUE(ImportMaterials(database, materials, true, &error)) << error.toStdString();
    EXPECT_EQ(tableRows(), QStringList({"A-1|First|1.5|3|NULL", "20417|Second|0|12.5|NULL"}));

    // A row the table refuses (here: the table is made to refuse a part
    // number) undoes the whole import, also the deletion.
    {
        auto db = Database::open(database, Database::Mode::ReadWrite);
        ASSERT_TRUE(db->exec("CREATE TRIGGER Refuse BEFORE INSERT ON Materials WHEN "
                             "NEW.[Part Number] = 'BAD' BEGIN SELECT RAISE(ABORT, 'refused'); "
                             "END"));
    }
    EXPECT_FALSE(
        ImportMaterials(database, {{"C-1", "Third", 1, 1}, {"BAD", "Bad", 1, 1}}, true, &error));
    EXPECT_TRUE(error.contains("refused")) << error.toStdString();
    EXPECT_EQ(tableRows(), QStringList({"A-1|First|1.5|3|NULL", "20417|Second|0|12.5|NULL"}));

    EXPECT_FALSE(ImportMaterials(dataRoot.file("none.mdb"), materials, true, &error));
}

// Costs with a fraction of a cent enter the database to the cent, rounded
// half away from zero as every window shows them.
TEST_F(SpreadsheetImportTest, CostsAreStoredToTheCent)
{
    QString error;
    ASSERT_TRUE(ImportMaterials(database, {{"V-1", "Valve", 1.005, 2.675}}, true, &error))
        << error.toStdString();
    EXPECT_EQ(tableRows(), QStringList({"V-1|Valve|1.01|2.68|NULL"}));
}

} // namespace
