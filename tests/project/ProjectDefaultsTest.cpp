/*
 * Checks what InitializeProjectData leaves in the global project records, and the list price
 * CalcLDPrice works out. The reset tests first put values into the globals that differ from the
 * expected defaults, then call the reset and read the same globals back. One of them writes a
 * WIN.INI beforehand, because the reset takes the default database from there. The CalcLDPrice
 * test needs none of this state and runs without the fixture.
 */
#include "project/Project.h"

#include "settings/Globals.h"
#include "materials/MaterialDatabase.h"

#include "TestEnvironment.h"

#include <QFile>

#include <gtest/gtest.h>

class ProjectDefaultsTest : public TallixTest
{
};

TEST_F(ProjectDefaultsTest, ResetGivesNewProjectValues)
{
    // Something of a previous project everywhere.
    GPDProjectFormat.Title = QStringLiteral("Old job");
    // The reverse of the default, so the check for true below fails if the reset passes this field
    // over.
    GPDProjectFormat.TaxLabor = false;
    GPDProjectFormat.LaborRate = 55.0F;
    GPDClientFormat.Name = QStringLiteral("Old client");
    GPDCompanyFormat.CompanyIDNumber = QStringLiteral("ID");
    SystemQuotes.TotalSalePrice = 999.0F;
    SystemInfo[4].WHSystemSelected = 3;
    ModelInfo[2].CLGLDPrice = 12.0F;
    CLGModelData[1].DB = QStringLiteral("/some/model.mdb");
    WHModelData[0].WHIsHydroAirComponent = 1;
    Labor[3].QtyHrs = 4.0F;
    Labor[3].LaborDescription = QStringLiteral("Old labour");
    Materials[10].ItemQty = 3;
    Materials[10].Category = QStringLiteral("Old category");
    // Three entries with a count of two: the list is kept longer than its count, as in a filled
    // project.
    FootNotes.assign(3, FootnoteRec{QStringLiteral("Old"), QStringLiteral("text")});
    gvNumOfFootnotes = 2;
    AccRptFootNotes.assign(2, FootnoteRec{QStringLiteral("Old"), QStringLiteral("text")});
    gvNumOfAccRptFootnotes = 1;
    // The reset copies this text into ProgramVersion, so it must be set before the call.
    gvVersionText = QStringLiteral("2.5.1");
    CurrentSystem = 3;
    gvProjectChanged = true;

    InitializeProjectData();

    EXPECT_EQ(GPDProjectFormat.ProgramVersion.trimmed(), QStringLiteral("2.5.1"));
    EXPECT_TRUE(GPDProjectFormat.Title.isBlank());
    // A blank field still has its full width of 40 characters, so test it with isBlank() or
    // trimmed(), not against an empty text.
    EXPECT_EQ(GPDProjectFormat.Title.text().size(), 40);
    EXPECT_TRUE(GPDProjectFormat.DefaultDB.isBlank()); // no WIN.INI key
    EXPECT_EQ(GPDProjectFormat.LaborRate, 0.0F);
    EXPECT_TRUE(GPDProjectFormat.TaxLabor);
    EXPECT_TRUE(GPDProjectFormat.SingleProposalType);
    EXPECT_TRUE(GPDClientFormat.Name.isBlank());
    EXPECT_TRUE(GPDCompanyFormat.CompanyIDNumber.isBlank());
    EXPECT_EQ(SystemQuotes.TaxPercentage, 8.25F);
    EXPECT_EQ(SystemQuotes.TotalSalePrice, 0.0F);
    EXPECT_EQ(SystemInfo[4].WHSystemSelected, 0);
    EXPECT_EQ(ModelInfo[2].CLGLDPrice, 0.0F);
    EXPECT_TRUE(CLGModelData[1].DB.isBlank());
    EXPECT_EQ(WHModelData[0].WHIsHydroAirComponent, 0);
    for (int i = 0; i < SavedLaborRowCount; ++i) {
        EXPECT_EQ(Labor[i].QtyHrs, 0.0F);
        // The starting rate of each labour line, separate from the project's LaborRate, which goes
        // to 0.
        EXPECT_EQ(Labor[i].LaborPerHour, 40.0F);
        EXPECT_TRUE(Labor[i].LaborDescription.isBlank()) << i;
    }
    EXPECT_EQ(Materials[10].ItemQty, 0);
    EXPECT_EQ(gvNumOfFootnotes, 0);
    EXPECT_EQ(gvNumOfAccRptFootnotes, 0);
    // The count is 0, yet one blank entry must remain, so code may read the first footnote of a
    // new project.
    EXPECT_GE(FootNotes.size(), 1U);
    EXPECT_TRUE(FootNotes[0].Name.isBlank());
    EXPECT_FALSE(gvMaterialsLoaded);
    // The system shown and the changed mark survive the reset; a caller that wants them otherwise
    // sets them itself.
    EXPECT_EQ(CurrentSystem, 3);
    EXPECT_TRUE(gvProjectChanged);
}

TEST_F(ProjectDefaultsTest, DefaultDatabaseComesFromTheMakerSettingsUncut)
{
    // 12 + 80 + 4 = 96 characters, long enough to show a path cut short on its way from the
    // settings.
    const QString longPath =
        QStringLiteral("/srv/models/") + QString(80, QLatin1Char('m')) + QStringLiteral(".mdb");
    QFile winIni(WindowsDirectory() + QStringLiteral("/WIN.INI"));
    ASSERT_TRUE(winIni.open(QIODevice::WriteOnly));
    winIni.write(
        QStringLiteral("[corvane software]\r\nDefaultManufacturer=%1\r\n").arg(longPath).toUtf8());
    // Closing writes out what QFile still buffers; the reset could otherwise read an incomplete
    // file.
    winIni.close();

    InitializeProjectData();
    EXPECT_EQ(GPDProjectFormat.DefaultDB.trimmed(), longPath);
}

TEST_F(ProjectDefaultsTest, ResetClearsTheMaterialDatabaseSelectionsButKeepsCategories)
{
    MaterialRec record;
    record.Category = QStringLiteral("Ducts");
    record.Description = QStringLiteral("Flex duct");
    record.ItemQty = 4;
    record.UnitCst = 3.5F;
    // Three records but a count of two, so the loop below looks at the counted ones only.
    MaterialDatabaseRecords.assign(3, record);
    gvNumOfMaterials = 2;
    gvMaterialsLoaded = true;

    InitializeProjectData();

    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(MaterialDatabaseRecords[i].Category.trimmed(), QStringLiteral("Ducts"));
        EXPECT_TRUE(MaterialDatabaseRecords[i].Description.isBlank());
        EXPECT_EQ(MaterialDatabaseRecords[i].ItemQty, 0);
        EXPECT_EQ(MaterialDatabaseRecords[i].UnitCst, 0.0F);
    }
    EXPECT_FALSE(gvMaterialsLoaded);
    // The records stay in place with their categories, so their count must stay as well, even
    // though the loaded mark is cleared.
    EXPECT_EQ(gvNumOfMaterials, 2);
}

// The list price is the sale price divided by (1 - discount / 100): 90 at 10 % gives 90 / 0.9 =
// 100. A discount of 100 would divide by zero and gives 0 instead; one of 150 divides by -0.5, so
// 100 becomes -200.
TEST(CalcLDPrice, ListPriceFromSalePriceAndDiscount)
{
    struct Case
    {
        float price;
        float discount;
        float expected;
    };
    const Case cases[] = {
        {90.0F, 10.0F, 100.0F},    {50.0F, 0.0F, 50.0F},     {123.45F, 100.0F, 0.0F},
        {100.0F, 150.0F, -200.0F}, {-90.0F, 10.0F, -100.0F}, {0.0F, 50.0F, 0.0F},
    };
    for (const Case& c : cases) {
        const auto result = CalcLDPrice(c.price, c.discount);
        // Stops the test before an empty result is dereferenced.
        ASSERT_TRUE(result.has_value()) << c.price << " " << c.discount;
        EXPECT_FLOAT_EQ(*result, c.expected) << c.price << " " << c.discount;
    }
    // A result beyond single precision is an overflow, not a wrong number.
    EXPECT_FALSE(CalcLDPrice(3.0e38F, 99.999F).has_value());
}
