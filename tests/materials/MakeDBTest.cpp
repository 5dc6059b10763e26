/*
 * Runs MakeDB on a real file in gvProgramDirectory, once with no database there and once with one
 * that holds rows. Each test passes a callback that stands for the user's answer, then checks the
 * outcome and reads the tables back through fresh read-only connections. The fixture's helpers
 * find the database and its OldTallix-*.mdb backups and count rows. Both tests remove tallix.mdb
 * first, so neither depends on what the directory held.
 */
#include "materials/MaterialSchema.h"

#include "db/Database.h"
#include "settings/Globals.h"

#include "QStringPrinter.h"
#include "TestEnvironment.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

class MakeDBTest : public TallixTest
{
protected:
    // The name is appended with no separator, so gvProgramDirectory has to end in a slash.
    QString priceDatabase() const { return gvProgramDirectory + QStringLiteral("tallix.mdb"); }

    QStringList backups() const
    {
        return QDir(gvProgramDirectory)
            .entryList({QStringLiteral("OldTallix-*.mdb")}, QDir::Files, QDir::Name);
    }

    // Gives -1 when the query yields no row, as for a missing table, so a failed count can't pass
    // for the 0 of an empty table. The brackets are needed for names with a space, such as Labor
    // Lists.
    static int rows(const QString& path, const QString& table)
    {
        auto db = Database::open(path, Database::Mode::ReadOnly);
        QSqlQuery query = db->query(QStringLiteral("SELECT COUNT(*) FROM [%1]").arg(table));
        return query.next() ? query.value(0).toInt() : -1;
    }
};

} // namespace

TEST_F(MakeDBTest, CreatesTheSixTablesWithoutAskingWhenThereIsNoDatabase)
{
    QFile::remove(priceDatabase());
    bool asked = false;
    // The callback would answer yes, so a needless question would not change the outcome; only the
    // flag can show it.
    const MakeDBResult result = MakeDB(QStringLiteral("tallix.mdb"), [&](const QString&) {
        asked = true;
        return true;
    });
    ASSERT_EQ(result.outcome, MakeDBOutcome::Created) << result.error.toStdString();
    EXPECT_FALSE(asked);
    EXPECT_TRUE(result.backupPath.isEmpty());
    auto db = Database::open(result.path, Database::Mode::ReadOnly);
    ASSERT_TRUE(db);
    EXPECT_EQ(db->tables(),
              QStringList({QStringLiteral("Materials"), QStringLiteral("Categories"),
                           QStringLiteral("CheckLists"), QStringLiteral("FootNotes"),
                           QStringLiteral("Material Lists"), QStringLiteral("Labor Lists")}));
    EXPECT_TRUE(db->columns(QStringLiteral("Material Lists")).contains(QStringLiteral("Category")));
    // The table is listed as FootNotes, so this also checks that the lookup ignores case.
    EXPECT_TRUE(db->hasTable(QStringLiteral("Footnotes")));
    EXPECT_EQ(rows(result.path, QStringLiteral("Materials")), 0);
}

TEST_F(MakeDBTest, AsksBeforeReplacingAndKeepsEveryOldDatabaseAsABackup)
{
    QFile::remove(priceDatabase());
    ASSERT_TRUE(CreateMaterialDatabase(priceDatabase()));
    {
        // The block ends the connection before MakeDB has to replace the file.
        auto db = Database::open(priceDatabase(), Database::Mode::ReadWrite);
        db->exec(QStringLiteral("INSERT INTO Materials (Description) VALUES ('kept')"));
        db->exec(QStringLiteral("INSERT INTO [Labor Lists] ([List Name]) VALUES ('Attic')"));
        db->exec(QStringLiteral("INSERT INTO FootNotes (FootNoteName) VALUES ('Warranty')"));
    }

    QString askedFor;
    const MakeDBResult declined = MakeDB(QStringLiteral("tallix.mdb"), [&](const QString& path) {
        askedFor = path;
        return false;
    });
    EXPECT_EQ(declined.outcome, MakeDBOutcome::Declined);
    EXPECT_EQ(askedFor, priceDatabase());
    EXPECT_EQ(rows(priceDatabase(), QStringLiteral("Materials")), 1);
    EXPECT_TRUE(backups().isEmpty());

    const auto yes = [](const QString&) { return true; };
    const MakeDBResult first = MakeDB(QStringLiteral("tallix.mdb"), yes);
    ASSERT_EQ(first.outcome, MakeDBOutcome::Created) << first.error.toStdString();
    EXPECT_EQ(rows(priceDatabase(), QStringLiteral("Materials")), 0);
    ASSERT_FALSE(first.backupPath.isEmpty());
    EXPECT_EQ(rows(first.backupPath, QStringLiteral("Materials")), 1);
    EXPECT_EQ(rows(first.backupPath, QStringLiteral("Labor Lists")), 1);
    EXPECT_EQ(rows(first.backupPath, QStringLiteral("FootNotes")), 1);

    // A second creation keeps the first backup and adds its own.
    const MakeDBResult second = MakeDB(QStringLiteral("tallix.mdb"), yes);
    ASSERT_EQ(second.outcome, MakeDBOutcome::Created);
    // The database was empty by the second call, so the one row still counted in the first backup
    // shows that it was not overwritten.
    EXPECT_NE(second.backupPath, first.backupPath);
    EXPECT_EQ(backups().size(), 2);
    EXPECT_EQ(rows(first.backupPath, QStringLiteral("Materials")), 1);
    // No temporary file is left beside the database.
    EXPECT_EQ(QDir(gvProgramDirectory)
                  .entryList({QStringLiteral(".tallix.mdb*")}, QDir::Files | QDir::Hidden)
                  .size(),
              0);
}
