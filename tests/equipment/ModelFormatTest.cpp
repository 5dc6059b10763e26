/*
 * Checks the EPA rules on records held in memory, then the format check on whole files written by
 * the fixture. A file test typically builds a database, lets the Builder go, runs
 * CheckModelDatabaseFormat and compares the outcome and error number. Hashes taken before and
 * after show whether the check wrote to a file it should have left alone. The upgrade tests reopen
 * the file read-only to look at the fields and values that were added.
 */
#include "ModelFixture.h"

#include "equipment/ModelDatabaseFormat.h"
#include "TestEnvironment.h"

#include <QCryptographicHash>
#include <QFile>

namespace {

// Covers the contents alone, so equal hashes mean equal bytes whatever happened to the file's
// timestamps.
QByteArray fileHash(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// QMap returns keys() and values() in the same key order, so each name is paired with its own
// value.
ModelRecord row(const QVariantMap& values)
{
    return ModelRecord(values.keys(), values.values());
}

// One row in every table, the EPA value given where the table has the field.
void fillOneRowEach(ModelFixture::Builder& b, const ModelFixture::Options& options)
{
    // Takes the map by value so that EPA can be added to a copy. The -1 is stored whatever the
    // figures say: AC-2 with SEER 11.9 receives it too when the table has the field.
    auto epa = [&](const QString& table, QVariantMap values) {
        if (!options.tablesWithoutEpa.contains(table))
            values["EPA"] = -1;
        return values;
    };
    // The two rows lie on either side of the SEER limit: 12.0 meets it and 11.9 does not.
    b.insert("AC File", epa("AC File", {{"Model", "AC-1"}, {"Seer", 12.0}}));
    b.insert("AC File", epa("AC File", {{"Model", "AC-2"}, {"Seer", 11.9}}));
    b.insert("HP File", epa("HP File", {{"Model", "HP-1"}, {"HSPF", 7.0}, {"Seer", 9.0}}));
    // Misses the rule through COP alone: HSPF 7.0 and CoolingEER 13.0 are enough, but 2.7 is below
    // the 2.8 that passes.
    b.insert(
        "GS HP File",
        epa("GS HP File", {{"Model", "GS-1"}, {"HSPF", 7.0}, {"CoolingEER", 13.0}, {"COP", 2.7}}));
    // The two rows need different limits. With FuelType 1 an AFUE of 90 is just enough, while 85
    // passes only because FuelType 5 makes the second row a boiler.
    b.insert("GAMA File", epa("GAMA File", {{"Model", "F-1"}, {"AFUE", 90.0}, {"FuelType", 1}}));
    b.insert("GAMA File", epa("GAMA File", {{"Model", "B-1"}, {"AFUE", 85.0}, {"FuelType", 5}}));
    b.insert("WH File", epa("WH File", {{"Model", "W-1"}, {"EFF", 89.0}}));
}

// Opened read-only so that looking at the values cannot disturb a later hash comparison. If a
// model number occurs twice, the last row read wins.
QMap<QString, QVariant> epaByModel(const QString& path, const QString& table)
{
    QMap<QString, QVariant> values;
    auto db = Database::open(path, Database::Mode::ReadOnly);
    QSqlQuery q = db->query(QString("SELECT Model, EPA FROM \"%1\"").arg(table));
    while (q.next())
        values[q.value(0).toString()] = q.value(1);
    return values;
}

} // namespace

// Limits are inclusive, so most are tried at the exact value and slightly below it. A figure that
// is NULL, absent or not a number counts as not met.
TEST(EpaRules, EachTableByItsFigures)
{
    struct Case
    {
        const char* name;
        ModelTable table;
        QVariantMap values;
        bool expected;
    };
    // "HSPF 7, low SEER" shows that SEER plays no part for heat pumps. "fuel NULL" fails even with
    // AFUE 95, which would satisfy either limit, because the limit cannot be chosen. The water
    // heater cases spell the field both "Eff" and "EFF"; the first can pass only if the name
    // lookup ignores case.
    const std::vector<Case> cases = {
        {"SEER 12", ModelTable::AC, {{"Seer", 12.0}}, true},
        {"SEER 11.9", ModelTable::AC, {{"Seer", 11.9}}, false},
        {"SEER NULL", ModelTable::AC, {{"Seer", QVariant()}}, false},
        {"SEER missing", ModelTable::AC, {}, false},
        {"SEER not a number", ModelTable::AC, {{"Seer", "high"}}, false},
        {"HSPF 7, low SEER", ModelTable::HP, {{"HSPF", 7.0}, {"Seer", 8.0}}, true},
        {"HSPF 6.9", ModelTable::HP, {{"HSPF", 6.9}, {"Seer", 20.0}}, false},
        {"GSHP all met",
         ModelTable::GSHP,
         {{"HSPF", 7.0}, {"CoolingEER", 13.0}, {"COP", 2.8}},
         true},
        {"GSHP COP 2.7",
         ModelTable::GSHP,
         {{"HSPF", 7.0}, {"CoolingEER", 13.0}, {"COP", 2.7}},
         false},
        {"GSHP EER 12.9",
         ModelTable::GSHP,
         {{"HSPF", 7.0}, {"CoolingEER", 12.9}, {"COP", 3.0}},
         false},
        {"GSHP COP NULL",
         ModelTable::GSHP,
         {{"HSPF", 7.0}, {"CoolingEER", 13.0}, {"COP", QVariant()}},
         false},
        {"furnace AFUE 90", ModelTable::GAMA, {{"AFUE", 90.0}, {"FuelType", 1}}, true},
        {"furnace AFUE 89", ModelTable::GAMA, {{"AFUE", 89.0}, {"FuelType", 4}}, false},
        {"boiler AFUE 85", ModelTable::GAMA, {{"AFUE", 85.0}, {"FuelType", 5}}, true},
        {"boiler AFUE 84.9", ModelTable::GAMA, {{"AFUE", 84.9}, {"FuelType", 8}}, false},
        {"fuel NULL", ModelTable::GAMA, {{"AFUE", 95.0}, {"FuelType", QVariant()}}, false},
        {"AFUE NULL", ModelTable::GAMA, {{"AFUE", QVariant()}, {"FuelType", 2}}, false},
        {"water heater 90", ModelTable::WH, {{"Eff", 90.0}}, true},
        {"water heater 89.9", ModelTable::WH, {{"EFF", 89.9}}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, ModelDb::EpaCompliant(c.table, row(c.values))) << c.name;
}

class ModelFormatTest : public TallixTest
{
protected:
    // The Builder is local, so the database is released before the caller hashes or checks the
    // file. The file name is fixed, so a second call in one test would aim at the same path.
    QString build(const ModelFixture::Options& options, bool fill = true)
    {
        const QString path = dataRoot.file("Maker.mdb");
        ModelFixture::Builder b(path, options);
        if (fill)
            fillOneRowEach(b, options);
        return path;
    }
};

TEST_F(ModelFormatTest, CurrentFormatPassesUnchanged)
{
    const QString path = build({});
    const QByteArray before = fileHash(path);
    const auto result = ModelDb::CheckModelDatabaseFormat(path);
    EXPECT_EQ(ModelDb::FormatCheckResult::Passed, result.outcome) << result.errorText.toStdString();
    EXPECT_EQ(before, fileHash(path));
}

TEST_F(ModelFormatTest, OlderFormatIsUpgradedInOneGo)
{
    // Some tables already carry EPA, the others lack it: those gain the field
    // computed by their rule, the others keep theirs.
    ModelFixture::Options options;
    // HP File is the one table not listed, which makes the file a mixture of old and current
    // tables.
    options.tablesWithoutEpa = {"AC File", "GS HP File", "GAMA File", "WH File"};
    const QString path = build(options);

    const auto result = ModelDb::CheckModelDatabaseFormat(path);
    // Must stop here on failure, because the queries below read an EPA field that exists only
    // after the upgrade.
    ASSERT_EQ(ModelDb::FormatCheckResult::Upgraded, result.outcome)
        << result.errorText.toStdString();

    const auto ac = epaByModel(path, "AC File");
    EXPECT_EQ(-1, ac["AC-1"].toInt());
    EXPECT_EQ(0, ac["AC-2"].toInt());
    // COP 2.7 keeps GS-1 out although its other two figures suffice.
    EXPECT_EQ(0, epaByModel(path, "GS HP File")["GS-1"].toInt());
    const auto gama = epaByModel(path, "GAMA File");
    EXPECT_EQ(-1, gama["F-1"].toInt());
    EXPECT_EQ(-1, gama["B-1"].toInt());
    // An EFF of 89 is below the limit of 90.
    EXPECT_EQ(0, epaByModel(path, "WH File")["W-1"].toInt());
    EXPECT_EQ(-1, epaByModel(path, "HP File")["HP-1"].toInt()); // kept as stored

    // The upgraded file passes from now on, unchanged.
    const QByteArray upgraded = fileHash(path);
    EXPECT_EQ(ModelDb::FormatCheckResult::Passed, ModelDb::CheckModelDatabaseFormat(path).outcome);
    EXPECT_EQ(upgraded, fileHash(path));
}

// Only HP File gets a row. The other tables have no values to compute, so the upgrade must go by
// the missing column and not by the rows it finds.
TEST_F(ModelFormatTest, EmptyTableLackingEpaStillReceivesIt)
{
    ModelFixture::Options options;
    options.tablesWithoutEpa = ModelFixture::equipmentTables();
    const QString path = dataRoot.file("Older.mdb");
    {
        ModelFixture::Builder b(path, options);
        b.insert("HP File", {{"Model", "HP-1"}, {"HSPF", 6.0}});
    }
    ASSERT_EQ(ModelDb::FormatCheckResult::Upgraded,
              ModelDb::CheckModelDatabaseFormat(path).outcome);
    auto db = Database::open(path, Database::Mode::ReadOnly);
    for (const QString& table : ModelFixture::equipmentTables())
        EXPECT_TRUE(db->columns(table).contains("EPA")) << table.toStdString();
}

TEST_F(ModelFormatTest, DefectiveFilesAreRefusedUnchanged)
{
    struct Case
    {
        const char* name;
        ModelFixture::Options options;
        int error;
    };
    ModelFixture::Options lacksTable;
    // With AC File also lacking EPA, an upgrade that altered tables one by one before looking for
    // all of them would change the file and fail the hash comparison.
    lacksTable.missingTables = {"WH File"};
    lacksTable.tablesWithoutEpa = {"AC File"}; // would need the upgrade
    ModelFixture::Options lacksRuleField;
    // The table lacks EPA, and without COP its rule cannot be worked out, so the value cannot be
    // filled in.
    lacksRuleField.tablesWithoutEpa = {"GS HP File"};
    lacksRuleField.missingColumns = {"GS HP File.COP"};
    // Every remaining table has EPA, so no upgrade is due, yet the gap must still be noticed.
    ModelFixture::Options lacksTableCurrent;
    lacksTableCurrent.missingTables = {"GAMA File"};
    const std::vector<Case> cases = {
        {"a table missing in an older file", lacksTable, ModelDb::ErrTableMissing},
        {"a rule field missing", lacksRuleField, ModelDb::ErrFieldMissing},
        {"a table missing in a current file", lacksTableCurrent, ModelDb::ErrTableMissing},
    };
    for (const Case& c : cases) {
        // The case name becomes the file name, which gives each case a file of its own.
        const QString path = dataRoot.file(QString("%1.mdb").arg(c.name));
        {
            ModelFixture::Builder b(path, c.options);
            fillOneRowEach(b, c.options);
        }
        const QByteArray before = fileHash(path);
        const auto result = ModelDb::CheckModelDatabaseFormat(path);
        EXPECT_EQ(ModelDb::FormatCheckResult::Refused, result.outcome) << c.name;
        EXPECT_EQ(c.error, result.errorNumber) << c.name;
        EXPECT_EQ(before, fileHash(path)) << c.name;
    }
}

TEST_F(ModelFormatTest, FirstRowWithoutEpaValueIsRefused)
{
    const QString path = dataRoot.file("Blank.mdb");
    {
        ModelFixture::Builder b(path);
        fillOneRowEach(b, {});
        // Without a WHERE clause both rows are blanked. The field itself exists, so this is not an
        // older format: the file is refused and EPA is not recomputed from SEER.
        b.db().exec("UPDATE \"AC File\" SET EPA = NULL");
    }
    const auto result = ModelDb::CheckModelDatabaseFormat(path);
    EXPECT_EQ(ModelDb::FormatCheckResult::Refused, result.outcome);
    EXPECT_EQ(ModelDb::ErrEpaIncomplete, result.errorNumber);
}

TEST_F(ModelFormatTest, FilesThatAreNoDatabaseAreRefused)
{
    const QString text = dataRoot.file("notes.mdb");
    QFile file(text);
    file.open(QIODevice::WriteOnly);
    file.write("These are not the tables you are looking for.\n");
    // Flushes the text to disk; the hash and the check below read the file through their own
    // handles.
    file.close();
    const QByteArray before = fileHash(text);

    const auto notDb = ModelDb::CheckModelDatabaseFormat(text);
    EXPECT_EQ(ModelDb::FormatCheckResult::Refused, notDb.outcome);
    EXPECT_EQ(ModelDb::ErrNotADatabase, notDb.errorNumber);
    EXPECT_EQ(before, fileHash(text));

    const auto missing = ModelDb::CheckModelDatabaseFormat(dataRoot.file("nowhere.mdb"));
    EXPECT_EQ(ModelDb::ErrFileNotFound, missing.errorNumber);
    // SQLite by default creates a missing file when it is opened for writing, so the check must
    // not leave an empty database behind.
    EXPECT_FALSE(QFile::exists(dataRoot.file("nowhere.mdb")));

    // Another program's SQLite file without the model tables.
    const QString other = dataRoot.file("other.mdb");
    // The temporary Database is destroyed at the end of this statement, which releases the file
    // before the check opens it. The file is valid SQLite, so the error is about the missing table
    // and not ErrNotADatabase.
    Database::create(other)->exec("CREATE TABLE Things (Name TEXT)");
    EXPECT_EQ(ModelDb::ErrTableMissing, ModelDb::CheckModelDatabaseFormat(other).errorNumber);
}

TEST_F(ModelFormatTest, ShippedDatabasePasses)
{
    const QString shipped = TestShippedDirectory() + "Common/Frostel.mdb";
    // Keeps a missing file apart from a file in the wrong format when the test fails.
    ASSERT_TRUE(QFile::exists(shipped));
    const auto result = ModelDb::CheckModelDatabaseFormat(shipped);
    EXPECT_EQ(ModelDb::FormatCheckResult::Passed, result.outcome) << result.errorText.toStdString();
}
