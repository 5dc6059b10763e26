/*
 * Reads databases through the common source interface and checks what comes out at two levels. The
 * Jet tests open fixture files directly and compare single cells, so a wrong column type or row
 * limit shows there first. The later tests build a small SQLite project, open it as a source and
 * pass it to the readers that turn its tables into typed records. Errors travel beside the
 * results: a call that fails returns an empty result and puts the reason in the caller's string.
 */
#include "foreign/BrantelFile.h"
#include "foreign/DatabaseSource.h"
#include "foreign/ExtractNumber.h"

#include "db/Database.h"

#include "QStringPrinter.h"
#include "TestEnvironment.h"

#include <QDateTime>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// The macro must be a plain string literal, since it is joined to the folder name while compiling.
QString jetFixture(const char* name)
{
    return QStringLiteral(TALLIX_TEST_SOURCE_DIR "/fixtures/jet/") + QString::fromLatin1(name);
}

// Returns the first match in row order, or null. The pointer leads into the caller's vector, so it
// must not outlive that vector or any change to it.
const SourceRow* rowWhere(const std::vector<SourceRow>& rows, const char* field, const QVariant& v)
{
    for (const SourceRow& row : rows) {
        if (row.field(QString::fromLatin1(field)).value == v)
            return &row;
    }
    return nullptr;
}

} // namespace

TEST(JetSource, OpensAJet3DatabaseAndReadsEveryKindOfColumn)
{
    QString error;
    // Opened with the Jet reader directly, so no choice between database kinds can affect the
    // result.
    const auto source = OpenJetSource(jetFixture("nwind.mdb"), &error);
    ASSERT_TRUE(source) << error.toStdString();
    const QStringList tables = source->tables();
    EXPECT_TRUE(tables.contains(QStringLiteral("Products")));
    EXPECT_TRUE(tables.contains(QStringLiteral("Ums\u00e4tze"))) << tables.join(u',').toStdString();
    // MSysObjects is the catalog Jet keeps for itself. The list must hold user tables only.
    EXPECT_FALSE(tables.contains(QStringLiteral("MSysObjects")));

    // The table is asked for in lower case although the list has it as "Products", so the lookup
    // ignores case. A limit of -1 asks for all rows.
    const auto products = source->rows(QStringLiteral("products"), -1, &error);
    ASSERT_TRUE(products.has_value()) << error.toStdString();
    EXPECT_EQ(products->size(), 77U);
    const SourceRow& chai = products->front();
    EXPECT_EQ(chai.field(QStringLiteral("ProductName")).text(), QStringLiteral("Chai"));
    // Field lookup ignores case as well. Long and integer columns are both compared with a 64-bit
    // integer, so callers need not know the width of the column in the file.
    EXPECT_EQ(chai.field(QStringLiteral("productid")).value, QVariant(qint64(1)));     // long
    EXPECT_EQ(chai.field(QStringLiteral("UnitsInStock")).value, QVariant(qint64(39))); // integer
    EXPECT_EQ(chai.field(QStringLiteral("UnitPrice")).value, QVariant(18.0));          // currency
    EXPECT_EQ(chai.field(QStringLiteral("Discontinued")).value, QVariant(false));      // yes/no
    EXPECT_TRUE(chai.field(QStringLiteral("NoSuchField")).isMissing());
    const SourceRow* gumbo = rowWhere(*products, "ProductID", qint64(5));
    // Stops the test here when no row has the ID, because the next lines go through the pointer.
    ASSERT_NE(gumbo, nullptr);
    EXPECT_TRUE(gumbo->field(QStringLiteral("Discontinued")).isTrue());
    // This compares doubles exactly. A price that had passed through single precision on its way
    // would not equal 21.35.
    EXPECT_EQ(gumbo->field(QStringLiteral("UnitPrice")).number(), 21.35);

    // A positive limit caps the rows: a limit of 3 gives 3 rows.
    const auto orders = source->rows(QStringLiteral("Orders"), 3, &error);
    ASSERT_TRUE(orders.has_value());
    EXPECT_EQ(orders->size(), 3U);
    const SourceField date = orders->front().field(QStringLiteral("OrderDate"));
    // The type is checked first because QVariant can also turn suitable text into a date, which
    // would hide a column that was read as a string.
    ASSERT_EQ(date.value.typeId(), QMetaType::QDateTime);
    // A date counted wrongly from Jet's day zero, at the end of 1899, would fall below this bound.
    EXPECT_GT(date.value.toDateTime().date().year(), 1990);
    EXPECT_EQ(orders->front().field(QStringLiteral("Freight")).value.typeId(), QMetaType::Double);

    // Text with accents and Null fields.
    const auto customers = source->rows(QStringLiteral("Customers"), -1, &error);
    ASSERT_TRUE(customers.has_value());
    // Both flags are gathered over the whole table, so the test does not depend on which customer
    // comes first.
    bool accent = false;
    bool nullRegion = false;
    for (const SourceRow& row : *customers) {
        accent =
            accent || row.field(QStringLiteral("City")).text() == QStringLiteral("M\u00fcnchen");
        nullRegion = nullRegion || row.field(QStringLiteral("Region")).isNull();
    }
    EXPECT_TRUE(accent);
    EXPECT_TRUE(nullRegion);

    // The name with an umlaut has to work for finding the table too, not only in the list above.
    const auto umlaut = source->rows(QStringLiteral("Ums\u00e4tze"), 1, &error);
    ASSERT_TRUE(umlaut.has_value()) << error.toStdString();
    EXPECT_EQ(umlaut->size(), 1U);

    // An unknown table gives no value at all, which differs from a table with no rows, and the
    // message names the table.
    EXPECT_FALSE(source->rows(QStringLiteral("GPD"), 1, &error).has_value());
    EXPECT_TRUE(error.contains(QStringLiteral("GPD")));
}

TEST(JetSource, OpensAJet4DatabaseWithDateAndMemoColumns)
{
    QString error;
    const auto source = OpenJetSource(jetFixture("DateTestDatabase.mdb"), &error);
    ASSERT_TRUE(source) << error.toStdString();
    // The comparison is with the whole list, so a system table that slipped in would fail here
    // too.
    EXPECT_EQ(source->tables(), QStringList{QStringLiteral("DateTest")});
    const auto rows = source->rows(QStringLiteral("DateTest"), -1, &error);
    ASSERT_TRUE(rows.has_value()) << error.toStdString();
    ASSERT_FALSE(rows->empty());
    const SourceRow& first = rows->front();
    EXPECT_EQ(first.field(QStringLiteral("ShortTextCol")).text(), QStringLiteral("Hello"));
    // The memo column must read as the same plain text as the short text column beside it.
    EXPECT_EQ(first.field(QStringLiteral("LongTextCol")).text(), QStringLiteral("Hello"));
    EXPECT_EQ(first.field(QStringLiteral("DateCol")).value.toDateTime().date(), QDate(2021, 12, 2));
}

TEST(JetSource, RefusesAFileThatIsNoJetDatabase)
{
    TempDataRoot root;
    QFile file(root.file("not-a-database.brn"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // 5,000 bytes are more than a Jet 4 page of 4,096, so the file is not merely too short to hold
    // a first page.
    file.write(QByteArray(5000, 'x'));
    // Closing writes out the buffered bytes before the reader opens the file by its path.
    file.close();
    QString error;
    EXPECT_EQ(OpenJetSource(root.file("not-a-database.brn"), &error), nullptr);
    EXPECT_TRUE(error.contains(QStringLiteral("not-a-database.brn"))) << error.toStdString();
    EXPECT_EQ(OpenDatabaseSource(root.file("missing.brn"), &error), nullptr);
}

namespace {

// A commercial project with the three tables the readers use, over SQLite.
QString commercialProject(const TempDataRoot& root, bool withRepresentative = true)
{
    const QString path = root.file("office.brn");
    // A second call on the same root would otherwise meet the tables of the first.
    QFile::remove(path);
    auto db = Database::create(path);
    // The optional column goes last, so the nine values before it keep their places whether it is
    // there or not.
    const QString company =
        withRepresentative ? QStringLiteral(", CompanyRepresentative TEXT") : QString();
    // There is no CompanyPrintComment column, which lets the mapping test see a missing field
    // beside a Null one.
    db->exec(QStringLiteral("CREATE TABLE GPD (ProjectTitle TEXT, ProjectDesignedBy TEXT, "
                            "ProjectDate TEXT, ProjectComment TEXT, ProjectPrintComment BOOLEAN, "
                            "ClientName TEXT, ClientCity TEXT, ClientPrintComment BOOLEAN, "
                            "CompanyName TEXT%1)")
                 .arg(company));
    db->exec(QStringLiteral("CREATE TABLE System (CoolingLoad REAL, HeatingLoad REAL, "
                            "EquipmentTypeCooling TEXT, EquipmentModelCooling TEXT, "
                            "EquipmentCapacityCooling TEXT, EquipmentSoundCooling TEXT, "
                            "EquipmentCapacityHeating TEXT)"));
    db->exec(
        QStringLiteral("CREATE TABLE Version (Major INTEGER, Minor INTEGER, Revision INTEGER)"));
    // The values stand in column order. The empty designer and the Null comment must stay
    // distinct, and -1 is how Jet stores a true yes/no value.
    const QVariantList general = {QStringLiteral("Office"),
                                  QStringLiteral(""),
                                  QStringLiteral("1/5/99"),
                                  QVariant(),
                                  -1,
                                  QStringLiteral("Client"),
                                  QStringLiteral("Town"),
                                  0,
                                  QStringLiteral("Firm")};
    // An INSERT without column names needs one value for each column: nine bound values, and the
    // fixed 'Rep' as the tenth when that column exists.
    db->exec(withRepresentative
                 ? QStringLiteral("INSERT INTO GPD VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 'Rep')")
                 : QStringLiteral("INSERT INTO GPD VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             general);
    // A second row shows that the general reader takes the first: the title expected later is
    // "Office".
    db->exec(QStringLiteral("INSERT INTO GPD (ProjectTitle) VALUES ('second row')"));
    // One row has both loads at zero, one has only a cooling load and one only a heating load.
    const QList<QVariantList> systems = {
        {0.0, 0.0, QStringLiteral("none"), QStringLiteral("X"), QStringLiteral("1"), QString(),
         QString()},
        {36000.0, QVariant(), QStringLiteral("  Rooftop  "), QStringLiteral("RT-36"),
         QStringLiteral("36.5"), QStringLiteral("7 dB"), QStringLiteral("1,250 MBH")},
        {QVariant(), 24000.0, QStringLiteral("Boiler"), QVariant(), QStringLiteral("n/a"),
         QVariant(), QStringLiteral("80")},
    };
    for (const QVariantList& row : systems)
        db->exec(QStringLiteral("INSERT INTO System VALUES (?, ?, ?, ?, ?, ?, ?)"), row);
    // With the three rows above this makes 17, three more than the limit of 14 the reader is
    // given.
    for (int i = 0; i < 14; ++i)
        db->exec(QStringLiteral("INSERT INTO System (CoolingLoad) VALUES (?)"), {100.0 + i});
    db->exec(QStringLiteral("INSERT INTO Version VALUES (4, 2, 17)"));
    return path;
}

} // namespace

TEST(BrantelFile, MapsTheThreeTablesFromAnSqliteSource)
{
    TempDataRoot root;
    QString error;
    // The path ends in .brn although the contents are SQLite, and a source must still come back.
    const auto source = OpenDatabaseSource(commercialProject(root), &error);
    ASSERT_TRUE(source) << error.toStdString();

    const auto general = ReadBrantelGeneral(*source, &error);
    ASSERT_TRUE(general.has_value()) << error.toStdString();
    // The outer optional says whether the table could be read, the inner one whether it had a row.
    ASSERT_TRUE(general->has_value());
    const BrantelGeneral& g = **general;
    EXPECT_EQ(g.ProjectTitle.text(), QStringLiteral("Office"));
    EXPECT_EQ(g.ProjectDesignedBy.text(), QString());
    EXPECT_FALSE(g.ProjectDesignedBy.isNull());
    EXPECT_TRUE(g.ProjectComment.isNull());
    EXPECT_TRUE(g.ProjectPrintComment.isTrue());
    EXPECT_FALSE(g.ClientPrintComment.isTrue());
    // A missing column is no error: its field reports itself missing and counts as false.
    EXPECT_TRUE(g.CompanyPrintComment.isMissing());
    EXPECT_FALSE(g.CompanyPrintComment.isTrue());
    EXPECT_EQ(g.CompanyRepresentative.text(), QStringLiteral("Rep"));

    const auto systems = ReadBrantelSystems(*source, BrantelSystemRowLimit, &error);
    ASSERT_TRUE(systems.has_value());
    ASSERT_EQ(systems->size(), 14U); // never past the 14th row
    // Zero loads do not count as a load, while one positive load is enough even when the other is
    // Null.
    EXPECT_FALSE((*systems)[0].HasLoad());
    EXPECT_TRUE((*systems)[1].HasLoad());
    EXPECT_TRUE((*systems)[2].HasLoad());
    // Positions count from zero, so the fourteenth system has position 13.
    EXPECT_EQ((*systems)[13].position, 13);
    const BrantelSystem& rooftop = (*systems)[1];
    // The mapping keeps the spaces around the text; trimming is left to the caller.
    EXPECT_EQ(rooftop.EquipmentTypeCooling.text(), QStringLiteral("  Rooftop  "));
    // "36.5" gives 36.5, "1,250 MBH" gives 1250 with the comma skipped and the unit ignored, and
    // "n/a" gives 0.
    EXPECT_EQ(ExtractNumber(rooftop.EquipmentCapacityCooling.text()), 36.5F);
    EXPECT_EQ(ExtractNumber(rooftop.EquipmentCapacityHeating.text()), 1250.0F);
    EXPECT_EQ(ExtractNumber((*systems)[2].EquipmentCapacityCooling.text()), 0.0F);
    EXPECT_TRUE((*systems)[2].EquipmentModelCooling.isNull());
    EXPECT_TRUE(rooftop.EquipmentTradenameCooling.isMissing());

    const auto version = ReadBrantelVersion(*source, &error);
    ASSERT_TRUE(version && version->has_value());
    EXPECT_EQ((*version)->Major.text(), QStringLiteral("4"));
    EXPECT_EQ((*version)->Revision.number(), 17.0);
}

TEST(BrantelFile, MissingTablesAndFieldsAndEmptyTables)
{
    TempDataRoot root;
    // This GPD also lacks the CompanyRepresentative column, which must not make reading it fail.
    const QString path = commercialProject(root, false);
    {
        // The block drops this handle before the source opens the same file.
        auto db = Database::open(path, Database::Mode::ReadWrite);
        db->exec(QStringLiteral("DELETE FROM GPD"));
        db->exec(QStringLiteral("DROP TABLE Version"));
    }
    QString error;
    const auto source = OpenSqliteSource(path, &error);
    ASSERT_TRUE(source);
    const auto general = ReadBrantelGeneral(*source, &error);
    ASSERT_TRUE(general.has_value());
    EXPECT_FALSE(general->has_value()); // the table is there, without a row
    // A dropped table fails the outer optional, unlike the emptied GPD above, and the error names
    // it.
    EXPECT_FALSE(ReadBrantelVersion(*source, &error).has_value());
    EXPECT_TRUE(error.contains(QStringLiteral("Version"))) << error.toStdString();
}
