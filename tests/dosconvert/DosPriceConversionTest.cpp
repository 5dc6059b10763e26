#include "DosFixtures.h"
#include "QStringPrinter.h"
#include "TestEnvironment.h"

#include "db/Database.h"
#include "dosconvert/DosPriceConversion.h"
#include "materials/MaterialSchema.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>

#include <gtest/gtest.h>

namespace {

class DosPriceConversionTest : public TallixTest
{
protected:
    QString folder = dataRoot.file("dos");
    QString target = dataRoot.file("tallix.mdb");

    // The rows of a query, each row's columns joined by "|", NULL as "NULL".
    static QStringList rows(const QString& database, const QString& sql)
    {
        QStringList result;
        auto db = Database::open(database, Database::Mode::ReadOnly);
        EXPECT_TRUE(db) << database.toStdString();
        if (!db)
            return result;
        QSqlQuery q = db->query(sql);
        while (q.next()) {
            QStringList columns;
            for (int c = 0; c < q.record().count(); ++c)
                columns << (q.value(c).isNull() ? QStringLiteral("NULL") : q.value(c).toString());
            result << columns.join(QLatin1Char('|'));
        }
        return result;
    }

    // An old price database with a material, a material list and a footnote.
    void writeOldDatabase()
    {
        ASSERT_TRUE(CreateMaterialDatabase(target));
        auto db = Database::open(target, Database::Mode::ReadWrite);
        ASSERT_TRUE(db->exec("INSERT INTO Materials (Description) VALUES ('Old material')"));
        ASSERT_TRUE(db->exec("INSERT INTO [Material Lists] ([List Name]) VALUES ('Old list')"));
        ASSERT_TRUE(db->exec("INSERT INTO FootNotes (FootNoteName) VALUES ('Old note')"));
    }

    QStringList backups() const
    {
        return QDir(dataRoot.path()).entryList({"OldTallix-*.mdb"}, QDir::Files);
    }
};

TEST_F(DosPriceConversionTest, AFolderOfDosFilesBecomesTheNewPriceDatabase)
{
    DosFixture::WritePriceFiles(folder);
    writeOldDatabase();
    DosPriceConversion conversion(target);
    int writing = 0;
    EXPECT_TRUE(conversion.ConvertMaterials(folder, [&writing] { ++writing; }).ok);
    EXPECT_EQ(writing, 1);
    EXPECT_TRUE(conversion.ConvertChecklists(folder).ok);
    EXPECT_TRUE(conversion.ConvertFootnotes(folder).ok);
    // Nothing reaches the old database before the commit.
    EXPECT_EQ(rows(target, "SELECT Description FROM Materials"), QStringList{"Old material"});
    QString backup;
    QString error;
    ASSERT_TRUE(conversion.Commit(&backup, &error)) << error.toStdString();

    // Whole records only; descriptions as they stand, equal ones kept; a cost
    // beyond single precision is 0; no part number or category.
    const auto text = [](const char* value, int width) {
        return QString::fromLatin1(value).leftJustified(width);
    };
    EXPECT_EQ(rows(target, "SELECT * FROM Materials ORDER BY rowid"),
              QStringList({text("Copper elbow", 22) + "|1.25|2.5|NULL|NULL",
                           text("Huge", 22) + "|0|3|NULL|NULL",
                           text("Copper elbow", 22) + "|1.5|2.75|NULL|NULL"}));
    // Items with quantities of 0 or below give no row, a checklist without
    // any no list, and the two checklists of one name one list.
    const QString attic = text("Attic job", 17);
    const auto item = [&text](const char* name) { return text(name, 22); };
    EXPECT_EQ(rows(target, "SELECT [List Name], Description, ItemQty, Accessory, Tax, UnitCst, "
                           "ListCst, SalePrice, [Part Number], Category FROM [Material Lists] "
                           "ORDER BY rowid"),
              QStringList({attic + "|" + item("Flex duct") + "|2|0|1|0|0|0| |NULL",
                           attic + "|" + item("Last slot") + "|3|0|1|0|0|0| |NULL",
                           attic + "|" + item("Register") + "|4|0|1|0|0|0| |NULL"}));
    EXPECT_TRUE(rows(target, "SELECT * FROM CheckLists").isEmpty());
    // Each line without its trailing blanks, the first without its leading
    // ones, blank lines kept, a carriage return after each of the 14.
    EXPECT_EQ(rows(target, "SELECT FootNoteName, Description FROM FootNotes ORDER BY rowid"),
              QStringList({"0|Prices include delivery.\r  Indented second line\r\rAfter two "
                           "blank lines" +
                               QString(11, QLatin1Char('\r')),
                           "1|Second footnote" + QString(14, QLatin1Char('\r'))}));

    // The old database is kept whole beside it.
    ASSERT_EQ(backups().size(), 1);
    EXPECT_EQ(QFileInfo(backup).fileName(), backups().first());
    EXPECT_EQ(rows(backup, "SELECT Description FROM Materials"), QStringList{"Old material"});
    EXPECT_EQ(rows(backup, "SELECT [List Name] FROM [Material Lists]"), QStringList{"Old list"});
    EXPECT_EQ(rows(backup, "SELECT FootNoteName FROM FootNotes"), QStringList{"Old note"});
}

TEST_F(DosPriceConversionTest, WithoutChecklistsAndFootnotesTheMaterialsStillArrive)
{
    // The material file named in capitals, as a DOS disk gives it.
    DosFixture::WritePriceFiles(folder, "TALLIX.MAT");
    QFile::remove(folder + "/Tallix.chk");
    QFile::remove(folder + "/Tallix.bpt");
    EXPECT_TRUE(HasDosMaterialFile("  " + folder + "  "));

    DosPriceConversion conversion(target);
    EXPECT_TRUE(conversion.ConvertMaterials(folder).ok);
    const DosStepResult checklists = conversion.ConvertChecklists(folder);
    const DosStepResult footnotes = conversion.ConvertFootnotes(folder);
    EXPECT_FALSE(checklists.ok);
    EXPECT_EQ(ChecklistsStepMessage(checklists).section('\n', 0, 0),
              "Error:  Invalid Tallix Directory");
    EXPECT_EQ(FootnotesStepMessage(footnotes).section('\n', 0, 0),
              "Error:  Invalid Tallix Directory:53");
    QString backup;
    QString error;
    ASSERT_TRUE(conversion.Commit(&backup, &error)) << error.toStdString();
    EXPECT_TRUE(backup.isEmpty()); // there was no database to keep
    EXPECT_EQ(rows(target, "SELECT COUNT(*) FROM Materials"), QStringList{"3"});
    EXPECT_EQ(rows(target, "SELECT COUNT(*) FROM [Material Lists]"), QStringList{"0"});
    EXPECT_EQ(rows(target, "SELECT COUNT(*) FROM FootNotes"), QStringList{"0"});
}

TEST_F(DosPriceConversionTest, AFailedMaterialsStepLeavesTheOldDatabaseAlone)
{
    struct Case
    {
        const char* what;
        std::function<void(const QString&)> prepare;
        int errorNumber;
    };
    const Case cases[] = {
        {"no folder", [](const QString&) {}, 76},
        {"no material file",
         [](const QString& dir) {
             DosFixture::WritePriceFiles(dir);
             QFile::remove(dir + "/Tallix.mat");
         },
         53},
        {"more materials than the step takes",
         [](const QString& dir) {
             DosFixture::WritePriceFiles(dir);
             RecordWriter many(DosMaterialRecord::Length);
             many.reserve(10002);
             many.save(dir + "/Tallix.mat");
         },
         9},
    };
    writeOldDatabase();
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString dir = folder + QString::number(n++);
        c.prepare(dir);
        EXPECT_EQ(HasDosMaterialFile(dir), c.errorNumber == 9);
        DosPriceConversion conversion(target);
        const DosStepResult step = conversion.ConvertMaterials(dir);
        EXPECT_FALSE(step.ok);
        EXPECT_EQ(step.errorNumber, c.errorNumber);
        EXPECT_EQ(MaterialsStepMessage(step).section('\n', 0, 0),
                  "Error:  Invalid Tallix Directory: " + QString::number(c.errorNumber));
        // The later steps have nothing to add to, and no commit happens.
        EXPECT_FALSE(conversion.ConvertChecklists(dir).ok);
        QString backup;
        QString error;
        EXPECT_FALSE(conversion.Commit(&backup, &error));
        EXPECT_EQ(rows(target, "SELECT Description FROM Materials"), QStringList{"Old material"});
        EXPECT_EQ(rows(target, "SELECT COUNT(*) FROM [Material Lists]"), QStringList{"1"});
        EXPECT_TRUE(backups().isEmpty());
    }
    // No temporary database is left behind.
    EXPECT_EQ(QDir(dataRoot.path()).entryList({"*tallix.mdb*"}, QDir::Files | QDir::Hidden),
              QStringList{"tallix.mdb"});
}

} // namespace
