// Previews and imports of the commercial load program's project files: the
// mapping over SQLite files with its tables, the Jet side on the Jet
// fixtures of the outside file readers.

#include "loadimport/BrantelImport.h"

#include "BrantelFixture.h"
#include "ImportRequests.h"
#include "QStringPrinter.h"
#include "TestEnvironment.h"

#include "foreign/DatabaseSource.h"
#include "pricing/EquipmentTotals.h"
#include "project/Project.h"
#include "settings/Globals.h"

#include <QDir>
#include <QFile>

#include <functional>
#include <limits>

#include <gtest/gtest.h>

namespace {

QVariantMap noLoads()
{
    return {{"CoolingLoad", 0.0}, {"HeatingLoad", 0.0}};
}

class BrantelImport : public TallixTest
{
protected:
    void SetUp() override
    {
        InitializeProjectData();
        gvProjectChanged = false;
        InstallBrantel(dataRoot.file("brantel"), dataRoot.file("c"), "C:\\Buildings\\Office.brn",
                       QStringLiteral("  Frostel  "));
    }
    void TearDown() override { InitializeProjectData(); }

    QString office = dataRoot.file("Office.brn");
    ImportWorkCopy copy = ImportWorkCopy::FixedName(BrantelCopyName);
};

TEST_F(BrantelImport, TheTickedBlocksAndPairsGoToTheirTargets)
{
    // Listed systems in rows 0, 2 and 5 of "System".
    BrantelFile file(office);
    QVariantMap general = OfficeGeneral();
    general["ProjectTitle"] = "  Office tower";
    file.version().general(general);
    QVariantMap first = OfficeSystem(1);
    // Capacities in thousands of Btuh are kept as MBH, as they stand.
    first["EquipmentCapacityCooling"] = "36.5";
    first["EquipmentCapacityHeating"] = "1,250";
    first["EquipmentModelCooling"] = "   RT-" + QString(40, '9');
    file.system(first).system(noLoads()).system(OfficeSystem(2));
    file.system(noLoads()).system(noLoads()).system(OfficeSystem(3));

    GPDCompanyFormat.CompanyIDNumber = QStringLiteral("ID-7");
    CLGModelData[0].DB = QStringLiteral("/models/Mine.mdb");
    CLGModelData[1].ModelQty = 2;
    ModelInfo[1].CLGSalePrice = 2000.0F;
    HTGModelData[0].SoundLevel = 55.0F;
    HTGModelData[0].CFMRate = 1200.0F;
    SystemQuotes.ModelSalePrice = 1.0F; // a stale total
    const QString ownDefault = GPDProjectFormat.DefaultDB.text();
    // Sources 1 to 3 into targets 1 to 3, source 2 also into target 4, and
    // sources 1 and 3 both into target 5: the later source wins.
    const LoadImportResult result = ImportFromBrantel(
        office, copy,
        ImportEverything({{1, 1}, {1, 5}, {2, 2}, {2, 4}, {3, 3}, {3, 5}}, {0, 2, 5}));
    ASSERT_TRUE(result) << result.error.toStdString();
    EXPECT_TRUE(gvProjectChanged);

    // The blocks' texts as the file holds them; the flags as their absolute
    // value, so a comment marked to print prints.
    EXPECT_EQ(GPDProjectFormat.Title.rtrimmed(), QStringLiteral("  Office tower"));
    EXPECT_EQ(GPDProjectFormat.Date.trimmed(), QStringLiteral("1/5/99"));
    EXPECT_EQ(GPDProjectFormat.Comment.trimmed(), QStringLiteral("Three floors"));
    // The default maker's model database is not there: the project keeps
    // its own default, as the unit below keeps its own database.
    EXPECT_EQ(GPDProjectFormat.DefaultDB.text(), ownDefault);
    EXPECT_EQ(GPDProjectFormat.ProjectPrintComment, 1);
    EXPECT_EQ(GPDClientFormat.Name.trimmed(), QStringLiteral("Dunmore Estates"));
    EXPECT_EQ(GPDClientFormat.CityStateZip.trimmed(), QStringLiteral("Harbour City"));
    EXPECT_EQ(GPDClientFormat.ClientPrintComment, 0);
    EXPECT_EQ(GPDCompanyFormat.Name.trimmed(), QStringLiteral("Keel Mechanical"));
    EXPECT_EQ(GPDCompanyFormat.Representative.trimmed(), QStringLiteral("R. Keel"));
    EXPECT_EQ(GPDCompanyFormat.Fax.trimmed(), QStringLiteral("555-0198"));
    EXPECT_EQ(GPDCompanyFormat.CompanyPrintComment, 1);
    EXPECT_EQ(GPDCompanyFormat.CompanyIDNumber.trimmed(), QStringLiteral("ID-7"));

    const CLGModelRec& clg = CLGModelData[0];
    EXPECT_EQ(clg.ModelType.trimmed(), QStringLiteral("Rooftop Unit"));
    EXPECT_EQ(clg.ModelNum.text(), ("RT-" + QString(40, '9')).left(35));
    EXPECT_EQ(clg.ModelDesc.trimmed(), QStringLiteral("Packaged rooftop 1"));
    EXPECT_EQ(clg.Manuf.trimmed(), QStringLiteral("Acme"));
    EXPECT_EQ(clg.EFF, 11.2F);
    EXPECT_EQ(clg.Cap, 36.5F);
    EXPECT_EQ(clg.SoundLevel, 8.2F);
    EXPECT_EQ(clg.DB.trimmed(), QStringLiteral("/models/Mine.mdb"));
    const HTGModelRec& htg = HTGModelData[0];
    EXPECT_EQ(htg.ModelType.trimmed(), QStringLiteral("Gas Heat"));
    EXPECT_EQ(htg.ModelNum.trimmed(), QStringLiteral("GH-1"));
    EXPECT_EQ(htg.ModelDesc.trimmed(), QStringLiteral("Two stage gas"));
    EXPECT_EQ(htg.Manuf.trimmed(), QStringLiteral("Frostel"));
    EXPECT_EQ(htg.EFF, 81.0F);
    EXPECT_EQ(htg.Cap, 1250.0F);
    EXPECT_EQ(htg.SoundLevel, 55.0F);
    EXPECT_EQ(htg.CFMRate, 1200.0F);

    // Each target has its own row; a source ticked twice gives both the same.
    EXPECT_EQ(CLGModelData[1].ModelNum.trimmed(), QStringLiteral("RT-2"));
    EXPECT_EQ(CLGModelData[1].Cap, 48.5F);
    EXPECT_EQ(CLGModelData[2].ModelNum.trimmed(), QStringLiteral("RT-3"));
    EXPECT_EQ(HTGModelData[2].Cap, 90.0F);
    EXPECT_EQ(CLGModelData[3].ModelNum.trimmed(), QStringLiteral("RT-2"));
    EXPECT_EQ(CLGModelData[4].ModelNum.trimmed(), QStringLiteral("RT-3"));
    // Quantities and prices stay, and the totals are derived from them.
    EXPECT_EQ(CLGModelData[1].ModelQty, 2);
    EXPECT_EQ(ModelInfo[1].CLGSalePrice, 2000.0F);
    EXPECT_TRUE(EquipmentTotalsAreCurrent());
    EXPECT_EQ(SystemQuotes.ModelSalePrice, 4000.0F);
    // The file was read through a copy; the copy stays until released.
    EXPECT_EQ(copy.path(), ImportWorkCopy::Folder() + "TALLIX.IMP");
    EXPECT_TRUE(QFile::exists(copy.path()));
}

TEST_F(BrantelImport, WhatTheFileLacksLeavesItsTarget)
{
    const struct
    {
        const char* name;
        QStringList leftOut;
        bool gpdRow;
        bool withManufacturer;
        std::vector<qint16> sourceRows;
        QString representative, manufacturer, title, defaultDB;
        qint16 clientFlag;
    } cases[] = {
        // A field the table lacks is passed over.
        {"no representative",
         {"CompanyRepresentative", "EquipmentTradenameCooling"},
         true,
         true,
         {0},
         "Ours",
         "Ours",
         "Office",
         "Frostel",
         0},
        // Without a row in "GPD" no block field changes, but the default
        // database is the default manufacturer all the same.
        {"GPD without rows", {}, false, true, {0}, "Ours", "Acme", "Ours", "Frostel", 1},
        // A row the file no longer holds leaves its target.
        {"row gone", {}, true, true, {7}, "R. Keel", "Ours", "Office", "Frostel", 0},
        // No default manufacturer: the default database becomes blank.
        // Without a default manufacturer the project keeps its own database.
        {"no manufacturer", {}, true, false, {0}, "R. Keel", "Acme", "Office", "Mine", 0},
        // A print flag the table lacks is kept; one without a value is No.
        {"no client flag",
         {"ClientPrintComment"},
         true,
         true,
         {0},
         "R. Keel",
         "Acme",
         "Office",
         "Frostel",
         1},
    };
    // The default maker's model database is there, so the project takes it.
    QDir().mkpath(gvCommonDirectory);
    QFile models(gvCommonDirectory + "Frostel.mdb");
    ASSERT_TRUE(models.open(QIODevice::WriteOnly));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        InitializeProjectData();
        GPDProjectFormat.Title = QStringLiteral("Ours");
        GPDProjectFormat.DefaultDB = QStringLiteral("Mine");
        GPDCompanyFormat.Representative = QStringLiteral("Ours");
        GPDClientFormat.ClientPrintComment = 1;
        CLGModelData[0].Manuf = QStringLiteral("Ours");
        INIFileHandler winIni(WinIniFileName());
        if (c.withManufacturer)
            winIni.MyWriteAppProfileString(CorvaneSoftwareSection(), "DefaultManufacturer",
                                           "Frostel");
        else
            winIni.MyDeleteAppProfileItem(CorvaneSoftwareSection(), "DefaultManufacturer");
        BrantelFile file(office, c.leftOut);
        file.version().system(OfficeSystem(1));
        if (c.gpdRow)
            file.general(OfficeGeneral());
        const LoadImportResult result =
            ImportFromBrantel(office, copy, ImportEverything({{1, 1}}, c.sourceRows));
        ASSERT_TRUE(result) << result.error.toStdString();
        EXPECT_EQ(GPDCompanyFormat.Representative.trimmed(), c.representative);
        EXPECT_EQ(CLGModelData[0].Manuf.trimmed(), c.manufacturer);
        EXPECT_EQ(GPDProjectFormat.Title.trimmed(), c.title);
        EXPECT_EQ(GPDProjectFormat.DefaultDB.trimmed(), c.defaultDB);
        EXPECT_EQ(GPDClientFormat.ClientPrintComment, c.clientFlag);
        if (c.gpdRow)
            EXPECT_EQ(GPDCompanyFormat.Name.trimmed(), QStringLiteral("Keel Mechanical"));
    }
}

TEST_F(BrantelImport, AFieldWithoutAValueImportsNothing)
{
    BrantelFile file(office);
    QVariantMap general = OfficeGeneral();
    general["ClientFax"] = QVariant();
    general["ProjectPrintComment"] = QVariant(); // a flag without a value is No
    QVariantMap system = OfficeSystem(1);
    system["EquipmentModelHeating"] = QVariant();
    file.version().general(general).system(system).system(OfficeSystem(2));
    const ProjectDocument before = gvProject;

    for (const auto& [request, why] :
         {std::pair{ImportEverything({}, {}),
                    QStringLiteral("\"ClientFax\" in row 1 of the table \"GPD\"")},
          std::pair{
              LoadImportRequest{{false, false, false, true}, {{1, 1}, {2, 2}}, {0, 1}},
              QStringLiteral("\"EquipmentModelHeating\" in row 1 of the table \"System\"")}}) {
        const LoadImportResult result = ImportFromBrantel(office, copy, request);
        EXPECT_FALSE(result);
        EXPECT_TRUE(result.error.startsWith("Nothing was imported from the Brantel project "
                                            "\"Office.brn\". The field "))
            << result.error.toStdString();
        EXPECT_TRUE(result.error.contains(why)) << result.error.toStdString();
        EXPECT_TRUE(gvProject == before);
        EXPECT_FALSE(gvProjectChanged);
    }

    // Only what is ticked is read.
    const LoadImportResult result =
        ImportFromBrantel(office, copy, {{true, false, true, true}, {{2, 1}}, {0, 1}});
    ASSERT_TRUE(result) << result.error.toStdString();
    EXPECT_EQ(GPDProjectFormat.ProjectPrintComment, 0);
    EXPECT_EQ(CLGModelData[0].ModelNum.trimmed(), QStringLiteral("RT-2"));
}

TEST_F(BrantelImport, ThePreviewListsRowsWithALoadAmongTheFirstFourteen)
{
    const auto loads = [](QVariant cooling, QVariant heating) {
        return QVariantMap{{"CoolingLoad", cooling}, {"HeatingLoad", heating}};
    };
    const struct
    {
        const char* name;
        std::vector<QVariantMap> rows;
        std::vector<qint16> listed;
    } cases[] = {
        {"second row", {loads(0.0, 0.0), loads(36000.0, 0.0)}, {1}},
        {"both loads without a value", {loads(QVariant(), QVariant()), loads(0.0, 1.0)}, {1}},
        // A load the file holds but no amount can be is listed at 0, not hidden.
        {"loads that are no amount",
         {loads(std::numeric_limits<double>::infinity(), 0.0), loads(0.0, 0.0),
          loads(0.0, -std::numeric_limits<double>::infinity())},
         {0, 2}},
        {"sixteen with loads",
         std::vector<QVariantMap>(16, loads(1.0, 1.0)),
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}},
        {"fourteen without",
         [&] {
             std::vector<QVariantMap> rows(14, loads(0.0, 0.0));
             rows.push_back(loads(5.0, 5.0));
             return rows;
         }(),
         {}},
        {"empty", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BrantelFile file(office);
        file.version().general(OfficeGeneral());
        for (const QVariantMap& row : c.rows) {
            QVariantMap full = OfficeSystem(1);
            full.insert(row);
            file.system(full);
        }
        const BrantelPreviewResult result = ReadBrantelPreview(office, "Office.brn");
        ASSERT_TRUE(result.ok()) << result.error.toStdString();
        EXPECT_TRUE(result.warning.isEmpty());
        EXPECT_EQ(result.preview.sourceRows, c.listed);
        ASSERT_EQ(result.preview.rows.size(), c.listed.size());
        if (!c.listed.empty())
            EXPECT_EQ(result.preview.rows.back().at(0), QString::number(c.listed.size()));
        for (const QStringList& listed : result.preview.rows)
            for (const int load : {1, 2})
                EXPECT_TRUE(listed.at(load) == "0" || listed.at(load).toDouble() >= 1.0)
                    << listed.join('|').toStdString();
    }

    // The cells of a listed row.
    BrantelFile file(office);
    QVariantMap row = OfficeSystem(1);
    row.insert(loads(0.0, 24000.5));
    file.version().general(OfficeGeneral()).system(row);
    const BrantelPreviewResult result = ReadBrantelPreview(office, "Office.brn");
    ASSERT_EQ(result.preview.rows.size(), 1U);
    EXPECT_EQ(result.preview.rows[0],
              (QStringList{"1", "0", "24000.5", "Rooftop Unit", "RT-1", "Gas Heat", "GH-1"}));
    EXPECT_EQ(result.preview.fileCaption, QStringLiteral("Office.brn"));
}

TEST_F(BrantelImport, ThePreviewSummarisesTheBlocks)
{
    for (const bool representative : {true, false}) {
        SCOPED_TRACE(representative);
        BrantelFile file(office,
                         representative ? QStringList() : QStringList{"CompanyRepresentative"});
        file.version().general(OfficeGeneral()).system(OfficeSystem(1));
        const BrantelPreviewResult result = ReadBrantelPreview(office, "Office.brn");
        ASSERT_TRUE(result.ok());
        EXPECT_TRUE(result.warning.isEmpty()) << result.warning.toStdString();
        // A blank item leaves no empty place; the manufacturer ends the line.
        EXPECT_EQ(result.preview.project, QStringLiteral("Office; 1/5/99; Three floors; Frostel"));
        EXPECT_EQ(result.preview.client,
                  QStringLiteral("Dunmore Estates; 4 Quay Road; Harbour City; 555-0110"));
        EXPECT_EQ(result.preview.company,
                  representative ? QStringLiteral("Keel Mechanical; R. Keel; 9 Mill Lane; "
                                                  "Harbour City; 555-0199; 555-0198; Est. 1971")
                                 : QStringLiteral("Keel Mechanical; 9 Mill Lane; Harbour City; "
                                                  "555-0199; 555-0198; Est. 1971"));
    }
}

TEST_F(BrantelImport, APreviewThatCannotBeShownWhollySaysWhy)
{
    const struct
    {
        const char* name;
        std::function<void(BrantelFile&)> spoil;
        QString error;   // nothing is shown
        QString warning; // the systems show, the lines from the named one on do not
        bool projectLine;
    } cases[] = {
        {"listed row with a load without a value",
         [](BrantelFile& f) {
             f.system({{"CoolingLoad", 36000.0}, {"HeatingLoad", QVariant()}});
         },
         "TALLIX cannot show the Brantel project \"Office.brn\". The field \"HeatingLoad\" in row "
         "2 "
         "of the table \"System\" has no value.",
         "", false},
        {"no System table", [](BrantelFile& f) { f.exec("DROP TABLE System"); },
         "The file \"Office.brn\" is not a Brantel project file that TALLIX can read. The table "
         "\"System\" is missing.",
         "", false},
        {"no load field",
         [](BrantelFile& f) { f.exec("ALTER TABLE System DROP COLUMN HeatingLoad"); },
         "TALLIX cannot show the Brantel project \"Office.brn\". The table \"System\" has no field "
         "\"HeatingLoad\".",
         "", false},
        {"no Version table", [](BrantelFile& f) { f.exec("DROP TABLE Version"); }, "",
         "The table \"Version\" is missing.", false},
        {"GPD without rows", [](BrantelFile& f) { f.exec("DELETE FROM GPD"); }, "",
         "The table \"GPD\" has no row.", false},
        {"client field without a value",
         [](BrantelFile& f) { f.exec("UPDATE GPD SET ClientPhone = NULL"); }, "",
         "The field \"ClientPhone\" in row 1 of the table \"GPD\" has no value.", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        {
            BrantelFile file(office);
            file.version().general(OfficeGeneral()).system(OfficeSystem(1));
            c.spoil(file);
        }
        const BrantelPreviewResult result = ReadBrantelPreview(office, "Office.brn");
        EXPECT_EQ(result.error, c.error);
        if (!c.error.isEmpty())
            continue;
        EXPECT_EQ(result.warning,
                  "TALLIX cannot show all of the project, client and company data of the "
                  "Brantel project \"Office.brn\". " +
                      c.warning);
        EXPECT_EQ(result.preview.rows.size(), 1U);
        EXPECT_EQ(result.preview.project.isEmpty(), !c.projectLine);
        EXPECT_TRUE(result.preview.client.isEmpty());
        EXPECT_TRUE(result.preview.company.isEmpty());
    }
}

TEST_F(BrantelImport, AJetFileIsReadThroughTheSourceTheImportUses)
{
    const QString jet = dataRoot.file("nwind.mdb");
    ASSERT_TRUE(QFile::copy(TALLIX_JET_FIXTURE_DIR "/nwind.mdb", jet));

    // The copy the preview reads is opened as a Jet database: its tables are
    // listed and its rows read. It is no commercial project, so the preview
    // says so and deletes its copy.
    ASSERT_TRUE(copy.make(jet));
    QString error;
    const auto source = OpenDatabaseSource(copy.path(), &error);
    ASSERT_TRUE(source) << error.toStdString();
    EXPECT_TRUE(source->tables().contains(QStringLiteral("Products")));
    const auto products = source->rows(QStringLiteral("Products"), 14, &error);
    ASSERT_TRUE(products.has_value()) << error.toStdString();
    EXPECT_EQ(products->size(), 14U);
    EXPECT_EQ(products->front().field(QStringLiteral("ProductName")).text(),
              QStringLiteral("Chai"));

    const BrantelPreviewResult preview = PreviewBrantelFile(jet, copy);
    EXPECT_EQ(preview.error,
              QStringLiteral("The file \"nwind.mdb\" is not a Brantel project file that "
                             "TALLIX can read. The table \"System\" is missing."));
    EXPECT_TRUE(copy.path().isEmpty());
    EXPECT_FALSE(QFile::exists(ImportWorkCopy::Folder() + "TALLIX.IMP"));

    // A file that is no database at all is refused by the preview and the
    // import alike, and the open project stays as it was.
    const QString junk = dataRoot.file("junk.brn");
    QFile file(junk);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(4096, 'x'));
    file.close();
    EXPECT_EQ(PreviewBrantelFile(junk, copy).error,
              QStringLiteral("The file \"junk.brn\" is not a Brantel project file that TALLIX can "
                             "read."));
    const ProjectDocument before = gvProject;
    const LoadImportResult result = ImportFromBrantel(junk, copy, ImportEverything({}, {}));
    EXPECT_FALSE(result);
    EXPECT_EQ(result.error,
              QStringLiteral("Nothing was imported from the Brantel project \"junk.brn\". "
                             "It is not a Brantel project file that TALLIX can read."));
    EXPECT_TRUE(gvProject == before);
}

TEST_F(BrantelImport, EachReadingTakesTheFileAsItIsThen)
{
    BrantelFile::office(office, 1);
    const BrantelPreviewResult preview = PreviewBrantelFile(office, copy);
    ASSERT_TRUE(preview.ok());
    EXPECT_EQ(preview.preview.project.left(6), QStringLiteral("Office"));
    // Changed after the preview: the import reads the change.
    {
        auto db = Database::open(office, Database::Mode::ReadWrite);
        ASSERT_TRUE(db);
        db->exec("UPDATE GPD SET ProjectTitle = 'Office annex'");
    }
    ASSERT_TRUE(ImportFromBrantel(office, copy, ImportEverything({}, {})));
    EXPECT_EQ(GPDProjectFormat.Title.trimmed(), QStringLiteral("Office annex"));

    // Gone before the import: nothing is imported.
    ASSERT_TRUE(QFile::remove(office));
    const LoadImportResult result = ImportFromBrantel(office, copy, ImportEverything({}, {}));
    EXPECT_FALSE(result);
    EXPECT_TRUE(result.error.startsWith(
        "Nothing was imported from the Brantel project \"Office.brn\". The file does not exist."))
        << result.error.toStdString();
}

TEST_F(BrantelImport, TheProgramsLastProjectAndProjectsFolder)
{
    EXPECT_EQ(MostRecentBrantelFile().path, dataRoot.file("c/Buildings/Office.brn"));
    EXPECT_EQ(BrantelProjectsDirectory(), dataRoot.file("c/Buildings"));
    INIFileHandler settings(dataRoot.file("brantel/BRANTELW32.INI"));
    settings.MyWriteAppProfileString("RecentFiles", "File0", "E:\\Office.brn");
    settings.MyWriteAppProfileString("Paths", "ProjectPath", "C:\\Nowhere");
    EXPECT_TRUE(MostRecentBrantelFile().path.isEmpty());
    EXPECT_EQ(MostRecentBrantelFile().unmapped, QStringLiteral("E:\\Office.brn"));
    EXPECT_EQ(BrantelProjectsDirectory(), dataRoot.file("brantel"));
}

} // namespace

TEST_F(BrantelImport, AFlagItsFieldCannotTakeReadsAsNo)
{
    // The file's flags are Doubles that may hold any number: one outside the
    // 16-bit flag reads as No, one inside as its absolute value.
    BrantelFile file(office);
    QVariantMap general = OfficeGeneral();
    general["ProjectPrintComment"] = -9.2e18;
    general["ClientPrintComment"] = -1.0;
    general["CompanyPrintComment"] = 1e300;
    file.version().general(general).system(OfficeSystem(1));
    const LoadImportResult result =
        ImportFromBrantel(office, copy, ImportEverything({{1, 1}}, {0}));
    ASSERT_TRUE(result) << result.error.toStdString();
    EXPECT_EQ(GPDProjectFormat.ProjectPrintComment, 0);
    EXPECT_EQ(GPDClientFormat.ClientPrintComment, 1);
    EXPECT_EQ(GPDCompanyFormat.CompanyPrintComment, 0);
}
