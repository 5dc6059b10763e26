/*
 * Checks how a new project file is created: which tables it gets, which name it ends up with, and
 * what happens when creation is refused or fails. The tests work on real files under dataRoot,
 * then read them back through Database or look at the folder itself. CreateProjectFile uses the
 * path exactly as given, while CreateProjectDatabase may add the extension and writes the final
 * name back into its argument. The expected layout is spelled out here as text, separately from
 * ProjectTables(), so a change to the definitions alone makes the comparison fail.
 */
#include "project/ProjectSchema.h"

#include "db/Database.h"

#include "ProjectTestSupport.h"
#include "TestEnvironment.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>

#include <gtest/gtest.h>

// Adds nothing to TallixTest; it gives these tests a suite name of their own. GoogleTest builds a
// new fixture object for each test, so no test may count on files another one made.
class ProjectSchemaTest : public TallixTest
{
};

namespace {

// The project file's tables with their fields, types and order, as the file
// format defines them.
const char* const ExpectedTables[] = {
    "GPDProjectFormat: ProgramVersion TEXT(10), Title TEXT(40), DesignedBy TEXT(40), Date "
    "TEXT(40), DefaultDB "
    "TEXT(255), Comment TEXT(255), ProjectPrintComment SMALLINT, LaborRate REAL, TaxLabor BOOLEAN, "
    "SingleProposalType BOOLEAN, ImportGPD SMALLINT, ImportGPD_FName TEXT(40), gvNumOfFootnotes "
    "SMALLINT",
    "GPDClientFormat: Name TEXT(40), Address TEXT(40), CityStateZip TEXT(40), Phone TEXT(40), Fax "
    "TEXT(40), Comment "
    "TEXT(255), ClientPrintComment SMALLINT, ClientEmailAddress TEXT(60), ClientWebPage TEXT(60)",
    "GPDCompanyFormat: Name TEXT(40), Representative TEXT(40), CompanyIDNumber TEXT(40), Address "
    "TEXT(40), "
    "CityStateZip TEXT(40), Phone TEXT(40), Fax TEXT(40), Comment TEXT(255), CompanyPrintComment "
    "SMALLINT, "
    "CompanyEmailAddress TEXT(60), CompanyWebPage TEXT(60)",
    "SystemQuotes: ModelDealerCost REAL, TaxMatDealerCost REAL, NonTaxDealerCost REAL, "
    "LaborDealerCost REAL, "
    "TaxDealerCost REAL, TotalDealerCost REAL, ModelDealerOverride REAL, TaxMatDealerOverride "
    "REAL, "
    "NonTaxDealerOverride REAL, LaborDealerOverride REAL, TaxDealerOverride REAL, "
    "TotalDealerOverride REAL, "
    "ModelGrossMargin REAL, TaxMatGrossMargin REAL, NonTaxGrossMargin REAL, LaborGrossMargin REAL, "
    "TotalGrossMargin "
    "REAL, ModelPriceMarkup REAL, TaxMatPriceMarkup REAL, NonTaxPriceMarkup REAL, LaborPriceMarkup "
    "REAL, "
    "TotalPriceMarkup REAL, ModelListDiscount REAL, TaxMatListDiscount REAL, NonTaxListDiscount "
    "REAL, "
    "LaborListDiscount REAL, TotalListDiscount REAL, ModelSalePrice REAL, TaxMatSalePrice REAL, "
    "NonTaxSalePrice "
    "REAL, LaborSalePrice REAL, TaxSalePrice REAL, TotalSalePrice REAL, Profit REAL, TaxPercentage "
    "REAL, "
    "ModelLDPrice REAL, TaxMatLDPrice REAL, NonTaxLDPrice REAL, LaborLDPrice REAL, TotalLDPrice "
    "REAL",
    "ModelInfo: SystemNumber SMALLINT, CLGModelDealerCost REAL, CLGModelDealerOverride REAL, "
    "CLGModelGrossMargin "
    "REAL, CLGModelPriceMarkup REAL, CLGModelListDiscount REAL, CLGSalePrice REAL, "
    "HTGModelDealerCost REAL, "
    "HTGModelDealerOverride REAL, HTGModelGrossMargin REAL, HTGModelPriceMarkup REAL, "
    "HTGModelListDiscount REAL, "
    "HTGSalePrice REAL, WHModelDealerCost REAL, WHModelDealerOverride REAL, WHModelGrossMargin "
    "REAL, "
    "WHModelPriceMarkup REAL, WHModelListDiscount REAL, WHSalePrice REAL",
    "SystemInfo: SystemNumber SMALLINT, CLGOpCostforSystem REAL, CLGSystemSelected SMALLINT, "
    "CLGProposedOpCost REAL, "
    "CLGOpCostSavings REAL, HTGOpCostforSystem REAL, HTGSystemSelected SMALLINT, HTGProposedOpCost "
    "REAL, "
    "HTGOpCostSavings REAL, WHOpCostforSystem REAL, WHSystemSelected SMALLINT, WHProposedOpCost "
    "REAL, "
    "WHOpCostSavings REAL",
    "CLGModelData: SystemNumber SMALLINT, DB TEXT(255), ModelNum TEXT(35), ModelType TEXT(50), "
    "ModelQty SMALLINT, "
    "ModelDesc TEXT(50), Cap REAL, EFF REAL, HeatingCapacity REAL, AirHandler TEXT(35), Soundlevel "
    "REAL, "
    "CompressorStartKit TEXT(35), CrankcaseHeater TEXT(35), CondensateRemoval TEXT(35), "
    "HILOPressure TEXT(35), "
    "SupportForCondenser TEXT(35), Electrical TEXT(35), RefrigTubingMaxLen REAL, Height REAL, "
    "Length REAL, Width "
    "REAL, Weight REAL, WarrantyOnMicropoc TEXT(35), CompressorWarranty TEXT(35), Parts TEXT(35), "
    "Coil TEXT(35), "
    "Labor TEXT(35), Notes TEXT(255), Manuf TEXT(255)",
    "HTGModelData: SystemNumber SMALLINT, DB TEXT(255), ModelNum TEXT(35), ModelType TEXT(50), "
    "ModelQty SMALLINT, "
    "ModelDesc TEXT(50), Cap REAL, EFF REAL, ElecBackup REAL, Configuration TEXT(35), Soundlevel "
    "REAL, FuelType "
    "TEXT(35), HeatExchangerType TEXT(35), CondensateRemoval TEXT(35), IgnitionSystemType "
    "TEXT(35), ExhaustVentType "
    "TEXT(35), CFMRate REAL, WarrantyOnHeatExchanger TEXT(35), Height REAL, Length REAL, Width "
    "REAL, Weight REAL, "
    "Parts TEXT(35), Labor TEXT(35), Notes TEXT(255), Manuf TEXT(255)",
    "WHModelData: SystemNumber SMALLINT, DB TEXT(255), ModelNum TEXT(35), ModelType TEXT(50), "
    "ModelQty SMALLINT, "
    "ModelDesc TEXT(50), StorVol REAL, EFF REAL, FuelType TEXT(35), Height REAL, Length REAL, "
    "Width REAL, Weight "
    "REAL, Parts TEXT(35), Labor TEXT(35), Notes TEXT(255), WHIsHydroAirComponent SMALLINT, Manuf "
    "TEXT(255)",
    "Materials: Accessory SMALLINT, ItemQty SMALLINT, Description TEXT(22), PartNumber TEXT(35), "
    "Tax SMALLINT, "
    "UnitCst REAL, ListCst REAL, GrossMargin REAL, PriceMarkup REAL, ListDiscount REAL, SalePrice "
    "REAL",
    "Labor: QtyHrs REAL, LaborDescription TEXT(50), LaborPerHour REAL, LaborCost REAL, GrossMargin "
    "REAL, PriceMarkup "
    "REAL, LaborPrice REAL",
    "FootNotes: Name TEXT(255), Description LONGTEXT",
    "AccRptFootNotes: Name TEXT(255), Description LONGTEXT",
};

// Renders the layout found in the file as one line per table, in the form of ExpectedTables, for
// example "FootNotes: Name TEXT(255), Description LONGTEXT". Tables keep the order
// Database::tables() returns and are not sorted here, so the order is part of what gets compared.
QStringList describeFile(const QString& path)
{
    QStringList tables;
    auto db = Database::open(path, Database::Mode::ReadOnly);
    // A file that cannot be opened gives an empty list, which shows up as a failed comparison in
    // the caller rather than a null dereference here.
    if (!db)
        return tables;
    for (const QString& table : db->tables()) {
        QStringList fields;
        QSqlQuery q = db->query(
            QStringLiteral("SELECT name, type FROM pragma_table_info(?) ORDER BY cid"), {table});
        while (q.next())
            fields << q.value(0).toString() + QLatin1Char(' ') + q.value(1).toString();
        tables << table + QStringLiteral(": ") + fields.join(QStringLiteral(", "));
    }
    return tables;
}

} // namespace

TEST_F(ProjectSchemaTest, NewFileHoldsExactlyTheThirteenTablesAndNoRows)
{
    // The last check of this test lists the whole folder, so no other file may be left directly in
    // dataRoot.
    const QString path = dataRoot.file(QStringLiteral("Job.tlw"));
    QString error;
    // Everything below reads this file, so the test stops here if it was not created and prints
    // the reported error.
    ASSERT_EQ(CreateProjectFile(path, &error), CreateProjectResult::Created) << error.toStdString();

    QStringList expected;
    for (const char* table : ExpectedTables)
        expected << QString::fromLatin1(table);
    // Comparing whole lists also catches an extra table, a missing one or a changed order, not
    // just a wrong field.
    EXPECT_EQ(describeFile(path), expected);

    // Counts the fields in the program's own definitions rather than in the file. By table, in the
    // order of ExpectedTables: 13 + 9 + 11 + 40 + 19 + 13 + 29 + 26 + 18 + 11 + 7 + 2 + 2 = 200.
    int fields = 0;
    for (const TableDef& table : ProjectTables())
        fields += static_cast<int>(table.fields.size());
    EXPECT_EQ(fields, 200);

    auto db = Database::open(path, Database::Mode::ReadOnly);
    for (const QString& table : db->tables())
        EXPECT_EQ(RowCount(path, table), 0) << table.toStdString();
    // SQLite also lists the indexes it makes itself for UNIQUE and most PRIMARY KEY constraints in
    // sqlite_master, so zero rules out such constraints as well as explicit indexes.
    QSqlQuery indexes =
        db->query(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'index'"));
    ASSERT_TRUE(indexes.next());
    EXPECT_EQ(indexes.value(0).toInt(), 0);
    // Nothing is left of the temporary file the project was built in.
    EXPECT_EQ(QDir(dataRoot.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("Job.tlw")});
}

TEST_F(ProjectSchemaTest, ExtensionRuleLooksAtTheFileNameOnly)
{
    // The folder has to exist beforehand, because creating a project does not make missing
    // folders. Its own name ends in .tlw so that a rule searching the whole path would wrongly
    // leave "Old.tlw/Inner" without an extension.
    QDir().mkpath(dataRoot.file(QStringLiteral("Old.tlw")));
    struct Case
    {
        QString given;
        QString used;
    };
    // An extension already there is kept whatever its case, so "Upper.TLW" stays as it is. Any
    // other ending counts as part of the name and is added to, not replaced: "Untitled.tmp"
    // becomes "Untitled.tmp.tlw".
    const Case cases[] = {
        {QStringLiteral("Job"), QStringLiteral("Job.tlw")},
        {QStringLiteral("Done.tlw"), QStringLiteral("Done.tlw")},
        {QStringLiteral("Upper.TLW"), QStringLiteral("Upper.TLW")},
        {QStringLiteral("Untitled.tmp"), QStringLiteral("Untitled.tmp.tlw")},
        {QStringLiteral("Old.tlw/Inner"), QStringLiteral("Old.tlw/Inner.tlw")},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case, since the call changes the name it is given.
        QString name = dataRoot.file(c.given);
        EXPECT_EQ(CreateProjectDatabase(name), CreateProjectResult::Created)
            << c.given.toStdString();
        EXPECT_EQ(name, dataRoot.file(c.used));
        EXPECT_TRUE(QFileInfo::exists(dataRoot.file(c.used))) << c.used.toStdString();
    }
    // The name without the added extension must still be free, also because the exact-name
    // creation below uses it and expects Created.
    EXPECT_FALSE(QFileInfo::exists(dataRoot.file(QStringLiteral("Untitled.tmp"))));

    // A caller that needs the exact name gets it.
    EXPECT_EQ(CreateProjectFile(dataRoot.file(QStringLiteral("Untitled.tmp"))),
              CreateProjectResult::Created);
    EXPECT_TRUE(QFileInfo::exists(dataRoot.file(QStringLiteral("Untitled.tmp"))));
}

TEST_F(ProjectSchemaTest, ExistingFileIsLeftAloneAndFailuresLeaveNoFile)
{
    const QString existing = dataRoot.file(QStringLiteral("Notes.tlw"));
    // The content is deliberately no database: the refusal must come from the file being there,
    // not from it being a valid project.
    WriteFile(existing, "not a project");
    QString name = existing;
    EXPECT_EQ(CreateProjectDatabase(name), CreateProjectResult::AlreadyExists);
    QFile file(existing);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Compares the full content, so a file that was truncated, rewritten or appended to would be
    // noticed.
    EXPECT_EQ(file.readAll(), QByteArray("not a project"));

    // The parent folder does not exist, which makes the creation fail for a reason other than an
    // existing file.
    QString missingFolder = dataRoot.file(QStringLiteral("nowhere/Job"));
    QString error;
    EXPECT_EQ(CreateProjectDatabase(missingFolder, &error), CreateProjectResult::Failed);
    // The extension is added to the caller's name even when the creation then fails.
    EXPECT_EQ(missingFolder, dataRoot.file(QStringLiteral("nowhere/Job.tlw")));
    EXPECT_FALSE(error.isEmpty());
    // With the folder itself absent, neither a project nor a temporary file can have been left
    // inside it.
    EXPECT_FALSE(QFileInfo::exists(dataRoot.file(QStringLiteral("nowhere"))));
}
