// The seeds the fuzz targets start from are inputs of their kind that the
// program reads as a user's files: a project that opens with its lines, a
// material database with its materials, pictures, tips, settings, a
// footnote and a workbook with their contents.
#include "FuzzReaders.h"
#include "FuzzSeeds.h"

#include "TestEnvironment.h"

#include "materials/MaterialDatabase.h"
#include "materials/SpreadsheetImport.h"
#include "platform/LogoPicture.h"
#include "project/ProjectStore.h"
#include "richtext/RtfReader.h"
#include "settings/INIFileHandler.h"
#include "settings/ReportStyleSettings.h"
#include "settings/UserCompanyDetails.h"
#include "startup/frmTip.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(FuzzSeeds, AreInputsOfTheirKindThatTheReadersRead)
{
    TempDataRoot dataRoot;
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QString error;
    ASSERT_TRUE(WriteFuzzSeeds(folder.path(), &error)) << error.toStdString();
    const auto seed = [&folder](const char* reader, const char* name) {
        return folder.filePath(QLatin1String(reader) + QLatin1Char('/') + QLatin1String(name));
    };

    ProjectDocument project;
    InitializeProjectDocument(project);
    ASSERT_TRUE(LoadProject(project, seed("project", "House.tlw")).loaded());
    EXPECT_EQ(project.GPDProjectFormat.Title.trimmed(), "Seed house");
    EXPECT_EQ(project.CLGModelData[0].ModelNum.trimmed(), "AC-36");
    EXPECT_EQ(project.Materials[0].Description.trimmed(), "Flex duct");
    EXPECT_EQ(project.Labor[0].LaborDescription.trimmed(), "Install");
    EXPECT_EQ(project.FootNotes[0].Description, "Prices hold for 30 days.");
    EXPECT_LT(QFileInfo(seed("project", "House.tlw")).size(), 64 * 1024) << "a small seed";

    std::vector<MaterialRec> materials;
    ASSERT_TRUE(ReadMaterialsDatabase(seed("materialdb", "Materials.mdb"), materials));
    ASSERT_GE(materials.size(), 2u);
    EXPECT_EQ(materials[0].Description.trimmed(), "Flex duct");
    EXPECT_EQ(materials[1].ListCst, 6.0);

    for (const char* picture : {"logo.png", "logo.bmp", "logo.jpg"})
        EXPECT_EQ(ReadPictureByContent(seed("picture", picture), 64).size(), QSize(6, 4))
            << picture;

    EXPECT_EQ(ReadTipLines(contents(seed("tips", "TIPOFDAY.TXT"))).size(), 4);

    const INIFileHandler ini(seed("settings", "Tallix.ini"));
    EXPECT_EQ(ReadUserCompanyDetails(ini).Name, "Hale & Sons");
    EXPECT_EQ(ReadReportStyleSettings(ini).MainHeaderBackColor, 12640511);

    EXPECT_TRUE(RtfToPlainText(DecodeImportedText(contents(seed("footnote", "footnote.rtf"))))
                    .contains("Prices hold for 30 days."));

    // The workbook opens in the spreadsheet library and reads to its empty
    // row, every kind of cell taken: shared and inline texts, an empty cell, a
    // date, and numbers whole, in hundredths, cut short and at full precision.
    const SpreadsheetReadResult workbook =
        ReadMaterialsWorkbookInProcess(seed("workbookreader", "Materials.xls"));
    ASSERT_TRUE(workbook.ok) << workbook.error.toStdString();
    const std::vector<SpreadsheetMaterial> expected = {
        {"CU-075", "Copper elbow 3/4\"", 2.5, 4.25},
        {"20417", QStringLiteral("Filter \u2013 16x25x1"), 12.5, 18},
        {"", "Thermostat wire 18/5", 1234.5, 1500.75},
        {"2024-03-04", "Condensate pump", 0, 89.95}};
    EXPECT_EQ(workbook.materials, expected);
    EXPECT_LT(QFileInfo(seed("workbookreader", "Materials.xls")).size(), 8 * 1024);

    // And each runs through its fuzz target's reader.
    for (const QString& reader : FuzzSeededReaders()) {
        const QDir seeds(folder.filePath(reader));
        ASSERT_FALSE(seeds.isEmpty()) << reader.toStdString();
        for (const QString& name : seeds.entryList(QDir::Files))
            EXPECT_TRUE(RunFuzzReader(reader, contents(seeds.filePath(name))))
                << name.toStdString();
    }
}

} // namespace
