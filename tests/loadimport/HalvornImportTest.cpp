// Previews and imports of residential files: generation 1 from record files
// built byte by byte, generations 2 and 3 through fakes of the reader
// components.

#include "loadimport/HalvornImport.h"

#include "FakeReaderComponents.h"
#include "HalvornFixture.h"
#include "ImportRequests.h"
#include "QStringPrinter.h"
#include "RecordFixture.h"

#include "pricing/EquipmentTotals.h"
#include "project/Project.h"
#include "settings/Globals.h"
#include "settings/INIFileHandler.h"
#include "settings/IniFunctions.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// Writes project files, runs ReadHalvornPreview or ImportFromHalvorn on them by path, and compares
// the returned preview or the global project data with what was written. Generation-1 files are
// composed record by record with RecordWriter. HalvornComponents swaps the reader components for
// fakes that look up their content by file path and log the calls made, so its tests can also
// check calling order. The project data is global, so each test starts from a reset and leaves one
// behind. Requests count target units from 1, while CLGModelData and HTGModelData are indexed from
// 0: target 2 is index 1.
class HalvornImport : public RecordFixture
{
protected:
    // Runs before each test, also those of the derived HalvornComponents, which adds no SetUp of
    // its own. The reset comes first, so that a test's own preset values are the only ones an
    // import can meet.
    void SetUp() override
    {
        InitializeProjectData();
        gvProjectChanged = false;
        INIFileHandler winIni(WinIniFileName());
        // The two leading spaces are deliberate input. The tests expect the bare name in the
        // database path and at the end of the preview's project line, so the blanks have to be
        // dropped before either text is put together.
        winIni.MyWriteAppProfileString(CorvaneSoftwareSection(),
                                       QStringLiteral("DefaultManufacturer"),
                                       QStringLiteral("  ") + kManufacturer);
        // The default manufacturer's model database is there.
        QDir().mkpath(gvCommonDirectory);
        // Opening for writing creates the file and nothing is put into it, so these tests need it
        // only to exist. The path is joined without a separator, which means gvCommonDirectory has
        // to end in one.
        QFile models(gvCommonDirectory + kManufacturer + QStringLiteral(".mdb"));
        ASSERT_TRUE(models.open(QIODevice::WriteOnly));
    }
    void TearDown() override { InitializeProjectData(); }

    // Set while the test object is constructed, after the RecordFixture base and before SetUp
    // runs, so gvCommonDirectory must already have its value by then.
    const QString frostel = gvCommonDirectory + kManufacturer + QStringLiteral(".mdb");
};

// Covers a whole generation-1 import: three blocks, one source copied into two targets, another
// into a third, and the values around them that must survive. Values are preset first, so that a
// field the import should leave alone can be told from one it wrote.
TEST_F(HalvornImport, Gen1BlocksAndTickedSystemsGoToTheirTargets)
{
    RecordWriter w = gen1File();
    writeBlocks(w, 2, 3);
    Gen1System a;
    // Three characters and 37 sevens make 40, the full width of the model field in the record. The
    // unit's own field is shorter, so the check below expects the first 35 characters.
    a.coolingModel = QStringLiteral("HP-") + QString(37, QLatin1Char('7'));
    writeSystem(w, 4, a);
    writeSystem(w, 5, {});
    const QString path = save(w, "house.hlv");

    // Index 2 is target 3, which no pair of the request names. Its model number therefore has to
    // come through the import unchanged.
    CLGModelData[2].ModelNum = QStringLiteral("KEEP");
    CLGModelData[1].ModelQty = 2;
    // With the quantity of 2 above, this price gives the total expected at the end: 2 x 2000 =
    // 4000. The stale total of 1 must be replaced by it.
    ModelInfo[1].CLGSalePrice = 2000.0F;
    GPDCompanyFormat.CompanyIDNumber = QStringLiteral("ID-7");
    SystemQuotes.ModelSalePrice = 1.0F; // a stale total
    // Source 1 into targets 2 and 4, source 2 into target 1.
    const LoadImportResult result =
        ImportFromHalvorn(path, ImportEverything({{1, 2}, {1, 4}, {2, 1}}, {4, 5}));
    ASSERT_TRUE(result) << result.error.toStdString();
    EXPECT_TRUE(gvProjectChanged);

    EXPECT_EQ(GPDProjectFormat.Title.trimmed(), QStringLiteral("Smith residence"));
    EXPECT_EQ(GPDProjectFormat.Comment.trimmed(), QStringLiteral("Two storeys"));
    EXPECT_EQ(GPDProjectFormat.DefaultDB.trimmed(), kManufacturer);
    // The file stores this flag as -1 and the project holds it as 1, so a set flag is normalised
    // on import. The contractor's flag is stored as 1 and stays 1.
    EXPECT_EQ(GPDProjectFormat.ProjectPrintComment, 1);
    EXPECT_EQ(GPDClientFormat.Name.trimmed(), QStringLiteral("Ann Smith"));
    EXPECT_EQ(GPDClientFormat.Fax.trimmed(), QStringLiteral("555-0101"));
    EXPECT_EQ(GPDClientFormat.ClientPrintComment, 0);
    // The contractor's first text is the representative, its second the company.
    EXPECT_EQ(GPDCompanyFormat.Representative.trimmed(), QStringLiteral("J. Hale"));
    EXPECT_EQ(GPDCompanyFormat.Name.trimmed(), QStringLiteral("Hale & Sons"));
    EXPECT_EQ(GPDCompanyFormat.Comment.trimmed(), QStringLiteral("Since 1990"));
    EXPECT_EQ(GPDCompanyFormat.CompanyPrintComment, 1);
    // The generation-1 blocks written here carry no company ID, so the one set before the import
    // must still be there afterwards.
    EXPECT_EQ(GPDCompanyFormat.CompanyIDNumber.trimmed(), QStringLiteral("ID-7"));

    // Indexes 1 and 3 are targets 2 and 4, both filled from source 1, which is record 4. Both must
    // hold the same complete unit.
    for (const int target : {1, 3}) {
        SCOPED_TRACE(target);
        const CLGModelRec& clg = CLGModelData[target];
        // A whole path, however long.
        EXPECT_EQ(clg.DB.trimmed(), frostel);
        EXPECT_EQ(clg.Manuf.trimmed(), QStringLiteral("Acme"));
        EXPECT_EQ(clg.ModelType.trimmed(), QStringLiteral("Heat Pump"));
        // Compared through text() and not trimmed(), so the cut at 35 characters is checked
        // exactly, with no padding hidden.
        EXPECT_EQ(clg.ModelNum.text(), a.coolingModel.left(35));
        EXPECT_EQ(clg.ModelDesc.trimmed(), QStringLiteral("Split heat pump"));
        EXPECT_EQ(clg.EFF, 13.0F);
        EXPECT_EQ(clg.Cap, 36.0F); // "36,000 Btuh" in MBH
        // The record says "7.6 bels" and the unit holds decibels, so the number is multiplied by
        // ten. The heating side has a bare "6.5" and gives 65 in the same way.
        EXPECT_EQ(clg.SoundLevel, 76.0F);
        const HTGModelRec& htg = HTGModelData[target];
        EXPECT_EQ(htg.DB.trimmed(), frostel);
        EXPECT_EQ(htg.Manuf.trimmed(), QStringLiteral("Frostel"));
        EXPECT_EQ(htg.ModelType.trimmed(), QStringLiteral("Gas Furnace"));
        EXPECT_EQ(htg.ModelNum.trimmed(), QStringLiteral("FN-80"));
        EXPECT_EQ(htg.ModelDesc.trimmed(), QStringLiteral("Two stage"));
        // The record's text is "Eff: 80%", so the number has to be found behind leading words and
        // not just at the start of the text.
        EXPECT_EQ(htg.EFF, 80.0F);
        EXPECT_EQ(htg.Cap, 80.0F);
        EXPECT_EQ(htg.SoundLevel, 65.0F);
        EXPECT_EQ(htg.CFMRate, 1200.0F);
    }
    // Source 2 is record 5, written with the default texts, and goes to target 1. That it lands at
    // index 0 shows that sources and targets are matched by pair and not by position.
    EXPECT_EQ(CLGModelData[0].ModelNum.trimmed(), QStringLiteral("AC-24"));
    EXPECT_EQ(CLGModelData[2].ModelNum.trimmed(), QStringLiteral("KEEP"));
    EXPECT_TRUE(CLGModelData[4].DB.isBlank());
    // Only the unit fields change; quantities and prices stay, and the
    // totals are derived from them.
    EXPECT_EQ(CLGModelData[1].ModelQty, 2);
    EXPECT_EQ(ModelInfo[1].CLGSalePrice, 2000.0F);
    EXPECT_TRUE(EquipmentTotalsAreCurrent());
    EXPECT_EQ(SystemQuotes.ModelSalePrice, 4000.0F);
}

// Two cases share one body. With project blocks in records 2 and 4, record 2 is used. With none,
// the title and default database already in the project stay, while the contact block is imported
// all the same.
TEST_F(HalvornImport, Gen1BlockRecordsTheFirstCountsAndAMissingOneLeavesItsBlock)
{
    const struct
    {
        const char* name;
        int projectRecords;
        QString title;
        QString defaultDB;
    } cases[] = {
        {"two", 2, QStringLiteral("Smith residence"), kManufacturer},
        {"none", 0, QStringLiteral("Our own job"), QStringLiteral("Mine.mdb")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp runs once for the whole test, so each pass of the loop needs its own reset to be
        // free of what the pass before imported.
        InitializeProjectData();
        GPDProjectFormat.Title = QStringLiteral("Our own job");
        GPDProjectFormat.DefaultDB = QStringLiteral("Mine.mdb");
        RecordWriter w = gen1File();
        writeBlocks(w, 2, 3);
        if (c.projectRecords == 2)
            w.text(4, 0, 8, QStringLiteral("GPD1A")).text(4, 10, 40, QStringLiteral("Second"));
        else
            w.text(2, 0, 8, QStringLiteral("NOTES"));
        const QString path = save(w, c.name);
        ASSERT_TRUE(ImportFromHalvorn(path, ImportEverything({}, {})));
        EXPECT_EQ(GPDProjectFormat.Title.trimmed(), c.title);
        EXPECT_EQ(GPDProjectFormat.DefaultDB.trimmed(), c.defaultDB);
        EXPECT_EQ(GPDClientFormat.Name.trimmed(), QStringLiteral("Ann Smith"));
        // The preview has to agree with the import: its project line is empty exactly in the case
        // without a project record. The default manufacturer alone does not fill it.
        EXPECT_EQ(ReadHalvornPreview(path).preview.project.isEmpty(), c.projectRecords == 0);
    }
}

// The request names a pair and a source record but leaves its first member, the ticks, at the
// defaults. Pairs alone must therefore not cause an import. It still counts as a success, with
// changed left false.
TEST_F(HalvornImport, NothingTickedChangesNothing)
{
    RecordWriter w = gen1File();
    writeBlocks(w, 2, 3);
    writeSystem(w, 4, {});
    const QString path = save(w, "house.hlv");
    // A copy of the whole project, so the comparison at the end catches a change in any field its
    // operator== looks at, not just in a few chosen ones.
    const ProjectDocument before = gvProject;
    const LoadImportResult result = ImportFromHalvorn(path, {{}, {{1, 1}}, {4}});
    ASSERT_TRUE(result);
    EXPECT_FALSE(result.changed);
    EXPECT_FALSE(gvProjectChanged);
    EXPECT_TRUE(gvProject == before);
}

// A system is listed when it has both models or a load above zero. Records 4 to 8 try the borders
// of that rule, and 5, 6 and 8 are expected. Rows are numbered from 1 in listing order, while
// sourceRows keeps the record numbers an import needs.
TEST_F(HalvornImport, Gen1PreviewListsSystemsWithModelsOrLoadsAndSummarisesTheBlocks)
{
    RecordWriter w = gen1File();
    w.text(2, 0, 8, QStringLiteral("GPD1A"));
    w.text(2, 50, 40, QStringLiteral("Lee")).text(2, 130, 200, QStringLiteral("Two storeys"));
    // Places the contact block in record 3 and a full project block out of the way in record 20.
    // The next line overwrites that block's marker, so the untitled project block in record 2 is
    // the only one left.
    writeBlocks(w, 20, 3);
    w.text(20, 0, 8, QStringLiteral("OLD"));
    // A cooling model without a heating model and without loads is not enough: record 4 is missing
    // from the expected rows.
    Gen1System coolingOnly;
    coolingOnly.heatingModel = QString();
    writeSystem(w, 4, coolingOnly);
    Gen1System heatLoadOnly{QString(), QString(), 0.0F, 1.0F, 0.0F};
    writeSystem(w, 5, heatLoadOnly);
    Gen1System coolingLoad{QString(), QString(), 30000.0F, 0.0F, 0.0F};
    writeSystem(w, 6, coolingLoad);
    Gen1System blankModels{QStringLiteral("   "), QString(), -5.0F, -1.0F, 0.0F};
    // The NUL filler pads the model fields with something other than spaces. Together with
    // negative loads this must count as no model and no load, so record 7 is not listed.
    writeSystem(w, 7, blankModels, '\0');
    // The plain cooling load is 0 and the preferred one 24000, so the row can show 24000 only if
    // the preferred value was used.
    Gen1System both{QStringLiteral("AC-1"), QStringLiteral("FN-1"), 0.0F, 36000.5F, 24000.0F};
    writeSystem(w, 8, both);
    const QString path = save(w, "smith.new.hlv");

    const HalvornPreviewResult result = ReadHalvornPreview(path);
    ASSERT_TRUE(result.ok()) << result.error.toStdString();
    EXPECT_EQ(result.generation, HalvornGeneration::Gen1);
    const LoadPreview& p = result.preview;
    EXPECT_EQ(p.fileCaption, QStringLiteral("smith.new.hlv"));
    EXPECT_EQ(p.sourceRows, (std::vector<qint16>{5, 6, 8}));
    ASSERT_EQ(p.rows.size(), 3U);
    // The first row comes from record 5, which has nothing but a heating load of 1. Its equipment
    // types still show, since writeSystem puts them into every system, and the two model columns
    // stay empty.
    EXPECT_EQ(p.rows[0], (QStringList{"1", "0", "1", "Heat Pump", "", "Gas Furnace", ""}));
    EXPECT_EQ(p.rows[1].mid(0, 3), (QStringList{"2", "30000", "0"}));
    // The preferred cooling load wins over the plain one.
    EXPECT_EQ(p.rows[2],
              (QStringList{"3", "24000", "36000.5", "Heat Pump", "AC-1", "Gas Furnace", "FN-1"}));
    EXPECT_FALSE(p.moreSystems);
    // A blank title leaves no separator; the default manufacturer ends the line.
    EXPECT_EQ(p.project, QStringLiteral("Lee; Two storeys; ") + kManufacturer);
    EXPECT_EQ(p.client, QStringLiteral("Ann Smith; 12 Elm Street; 555-0101"));
    EXPECT_EQ(p.company, QStringLiteral("Hale & Sons; J. Hale; Since 1990"));
}

// Records 2 to 18 hold 17 systems, each with both models and no loads. The first 15 are listed,
// records 2 to 16, so the last source row is 16 while its row number is 15. The two left over are
// reported through moreSystems.
TEST_F(HalvornImport, AtMostFifteenSystemsAreListed)
{
    RecordWriter w = gen1File();
    for (int record = 2; record <= 18; ++record)
        writeSystem(w, record, {});
    const HalvornPreviewResult result = ReadHalvornPreview(save(w, "big.hlv"));
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result.preview.rows.size(), 15U);
    EXPECT_EQ(result.preview.sourceRows.back(), 16);
    EXPECT_EQ(result.preview.rows.back().first(), QStringLiteral("15"));
    EXPECT_TRUE(result.preview.moreSystems);
}

// The writer starts bare here, without the marker that gen1File puts into record 1. Valid project
// and contact blocks further on do not make up for it: the preview names no generation, and the
// import fails without touching the project.
TEST_F(HalvornImport, AFileOfNoGenerationIsNeitherPreviewedNorImported)
{
    RecordWriter w(kRecord);
    writeBlocks(w, 2, 3);
    const QString path = save(w, "other.hlv");
    const ProjectDocument before = gvProject;

    const HalvornPreviewResult preview = ReadHalvornPreview(path);
    EXPECT_EQ(preview.generation, HalvornGeneration::None);
    EXPECT_EQ(preview.error,
              QStringLiteral("The file \"other.hlv\" is not a Halvorn project file that TALLIX can "
                             "read."));
    const LoadImportResult result = ImportFromHalvorn(path, ImportEverything({}, {}));
    EXPECT_FALSE(result);
    EXPECT_TRUE(
        result.error.startsWith("Nothing was imported from the Halvorn project \"other.hlv\"."));
    EXPECT_TRUE(gvProject == before);
    EXPECT_FALSE(gvProjectChanged);
}

// Generations 2 and 3 ---------------------------------------------------------

class HalvornComponents : public HalvornImport
{
protected:
    ScopedFakeReaderComponents components;
    // Refers to the object held by components, which must stay declared above it, since members
    // are initialised in the order of their declaration.
    FakeReaderComponents& fake = components.fake();

    // A newer file: record 1 holds no generation-1 marker.
    QString newerFile(const char* name)
    {
        // Where gen1File writes the marker text and a 1, this record has no text and a 0. A real
        // file is still saved, and its path is the key under which the tests register the fake
        // content.
        return save(RecordWriter(kRecord).int16(1, 10, 0), name);
    }
};

// Describes one file for either newer generation, which differ here only in the version members
// passed in. Members left out on purpose stand for what a component does not deliver.
FakeHalvornFile twoSystemFile(const FakeMembers& version)
{
    FakeHalvornFile file;
    file.file = version;
    file.project = {{"Title", QStringLiteral("Fake house")},
                    {"DesignedBy", QStringLiteral("Lee")},
                    {"PrintComment", -1}};
    // Fax and the print flag are not delivered.
    file.client = {{"Name", QStringLiteral("Ann Smith")}};
    file.contractor = {{"Name", QStringLiteral("Hale & Sons")},
                       {"Representative", QStringLiteral("J. Hale")},
                       {"PrintComment", 0}};
    // Only the second system is filled. An import that took the first one by mistake would bring
    // no equipment, and the checks on the unit would fail.
    file.systems.resize(2);
    // The description is not delivered.
    file.systems[1].equipment = {
        {"CoolingManufacturer", QStringLiteral("Acme")},
        {"CoolingType", QStringLiteral("Heat Pump")},
        {"CoolingModel", QStringLiteral("HP-36")},
        {"CoolingEfficiency", QStringLiteral("14.5 SEER")},
        {"CoolingCapacity", QStringLiteral("36,000")},
        {"CoolingSound", QStringLiteral("7.2 bels")},
        {"HeatingManufacturer", QStringLiteral("Frostel")},
        {"HeatingType", QStringLiteral("Strip Heat")},
        {"HeatingModel", QStringLiteral("EH-10")},
        {"HeatingDescription", QStringLiteral("Electric")},
        {"HeatingEfficiency", QStringLiteral("100%")},
        {"HeatingCapacity", QStringLiteral("34,100")},
        {"HeatingAirFlow", QStringLiteral("1,100 CFM")},
        // Ten times this is beyond single precision.
        {"HeatingSound", QStringLiteral("300000000000000000000000000000000000000")},
    };
    file.systems[1].loads = {{"CoolingLoad", 30000.0F}, {"HeatingLoad", 28000.0F}};
    return file;
}

// Runs the same import through each newer generation and expects the same result. Fields the fake
// leaves out, the fax, the client's print flag and the cooling description, must keep the values
// set just before.
TEST_F(HalvornComponents, NewerImportsReadTheComponentsAndLeaveWhatTheyDoNotDeliver)
{
    const QString path = newerFile("newer.hlv");
    const struct
    {
        HalvornGeneration generation;
        std::map<QString, FakeHalvornFile>* files;
        FakeMembers version;
    } cases[] = {
        {HalvornGeneration::Gen2,
         &fake.halvornGen2,
         {{"FirstVersionNumber", 6}, {"SecondVersionNumber", 8}}},
        {HalvornGeneration::Gen3, &fake.halvornGen3, {{"VersionNumber", 8}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.generation));
        // Both maps are emptied so that only the generation under test knows the path. Otherwise
        // the generation-2 content of the first pass would still be found in the second.
        fake.halvornGen2.clear();
        fake.halvornGen3.clear();
        (*c.files)[path] = twoSystemFile(c.version);
        // Cleared in each pass, so after the loop the log holds the calls of the last case only,
        // which is generation 3.
        fake.calls.clear();
        InitializeProjectData();
        GPDClientFormat.Fax = QStringLiteral("555-9999");
        GPDClientFormat.ClientPrintComment = 1;
        // The unit already holds the model the file brings: what the file
        // does not deliver stays.
        CLGModelData[2].ModelNum = QStringLiteral("HP-36");
        CLGModelData[2].ModelDesc = QStringLiteral("Kept");

        // Listed source 1 is the file's second system.
        const LoadImportResult result = ImportFromHalvorn(path, ImportEverything({{1, 3}}, {2}));
        ASSERT_TRUE(result) << result.error.toStdString();
        EXPECT_EQ(GPDProjectFormat.Title.trimmed(), QStringLiteral("Fake house"));
        EXPECT_EQ(GPDProjectFormat.ProjectPrintComment, 1);
        EXPECT_EQ(GPDProjectFormat.DefaultDB.trimmed(), kManufacturer);
        EXPECT_EQ(GPDClientFormat.Name.trimmed(), QStringLiteral("Ann Smith"));
        EXPECT_EQ(GPDClientFormat.Fax.trimmed(), QStringLiteral("555-9999"));
        EXPECT_EQ(GPDClientFormat.ClientPrintComment, 1);
        EXPECT_EQ(GPDCompanyFormat.Representative.trimmed(), QStringLiteral("J. Hale"));
        EXPECT_EQ(GPDCompanyFormat.CompanyPrintComment, 0);
        const CLGModelRec& clg = CLGModelData[2];
        EXPECT_EQ(clg.DB.trimmed(), frostel);
        EXPECT_EQ(clg.ModelNum.trimmed(), QStringLiteral("HP-36"));
        EXPECT_EQ(clg.ModelDesc.trimmed(), QStringLiteral("Kept"));
        EXPECT_EQ(clg.EFF, 14.5F);
        EXPECT_EQ(clg.Cap, 36.0F); // "36,000" Btuh in MBH
        EXPECT_EQ(clg.SoundLevel, 72.0F);
        const HTGModelRec& htg = HTGModelData[2];
        EXPECT_EQ(htg.ModelType.trimmed(), QStringLiteral("Strip Heat"));
        // The text "34,100" is divided by 1000. EXPECT_EQ compares exactly, so the result must
        // round to the same single-precision value as the literal.
        EXPECT_EQ(htg.Cap, 34.1F);
        // The sound text is 3 followed by 38 zeros. Ten times that is 3e39, above the largest
        // float of about 3.4e38, so the expected level is 0 and not infinity.
        EXPECT_EQ(htg.SoundLevel, 0.0F);
        EXPECT_EQ(htg.CFMRate, 1100.0F);
        EXPECT_TRUE(gvProjectChanged);
    }

    // Generation 3's calling order: the file tests, the document created,
    // given the file and loaded, then the list given its mode and the file,
    // and the remembered item fetched.
    QStringList order;
    // Keeps creations, property settings, loads and item fetches, and drops plain reads. The test
    // thus fixes the order that matters and leaves the order of reads free.
    for (const QString& call : fake.calls) {
        if (call.contains(".create") || call.contains("=") || call.endsWith(".Load") ||
            call.contains(".Item("))
            order << call;
    }
    const QString file = QStringLiteral("FileName=") + path;
    // The generation-2 file test comes first and finds nothing under this path, then the
    // generation-3 one succeeds. In both, the preload flag is set before the file name and the
    // load. Item(2) is the remembered source row, not the listed number 1.
    EXPECT_EQ(order, (QStringList{
                         "HalvornGen2File.create",
                         "HalvornGen2File.PreLoadFlag=true",
                         "HalvornGen2File." + file,
                         "HalvornGen2File.Load",
                         "HalvornGen3File.create",
                         "HalvornGen3File.PreLoadFlag=true",
                         "HalvornGen3File." + file,
                         "HalvornGen3File.Load",
                         "HalvornGen3Document.create",
                         "HalvornGen3Document." + file,
                         "HalvornGen3Document.Load",
                         "HalvornGen3SystemList.create",
                         "HalvornGen3SystemList.ListMode=0",
                         "HalvornGen3SystemList." + file,
                         "HalvornGen3SystemList.Item(2)",
                     }));
}

// Generation 2 has a separate component for each block. All three are created first, then each is
// given the file and loaded in turn, and only then is the system list opened. The calls of the
// file test are filtered out here.
TEST_F(HalvornComponents, Gen2BlocksAreEachLoadedBeforeTheListIsRead)
{
    const QString path = newerFile("newer.hlv");
    fake.halvornGen2[path] = twoSystemFile({{"FirstVersionNumber", 6}, {"SecondVersionNumber", 8}});
    ASSERT_TRUE(ImportFromHalvorn(path, ImportEverything({{1, 1}}, {2})));
    QStringList order;
    for (const QString& call : fake.calls) {
        if (!call.startsWith("HalvornGen2File") &&
            (call.contains(".create") || call.contains("=") || call.endsWith(".Load") ||
             call.contains(".Item(")))
            order << call;
    }
    const QString file = QStringLiteral("FileName=") + path;
    EXPECT_EQ(order, (QStringList{
                         "HalvornGen2Project.create",
                         "HalvornGen2Client.create",
                         "HalvornGen2Contractor.create",
                         "HalvornGen2Project." + file,
                         "HalvornGen2Project.Load",
                         "HalvornGen2Client." + file,
                         "HalvornGen2Client.Load",
                         "HalvornGen2Contractor." + file,
                         "HalvornGen2Contractor.Load",
                         "HalvornGen2SystemList.create",
                         "HalvornGen2SystemList.ListMode=0",
                         "HalvornGen2SystemList." + file,
                         "HalvornGen2SystemList.Item(2)",
                     }));
    // Each equipment member through a fresh fetch of the system's equipment.
    EXPECT_EQ(fake.calls.filter("HalvornGen2Equipment.").size(), 15);
}

// The request remembers row 9 of a file with two systems. The message speaks of system 1, the
// listed number the user sees. The file's readable title must not be imported either, so a failing
// system undoes the blocks too.
TEST_F(HalvornComponents, ASystemTheComponentCannotFetchImportsNothing)
{
    const QString path = newerFile("newer.hlv");
    fake.halvornGen2[path] = twoSystemFile({{"FirstVersionNumber", 6}, {"SecondVersionNumber", 8}});
    const ProjectDocument before = gvProject;
    const LoadImportResult result = ImportFromHalvorn(path, ImportEverything({{1, 1}}, {9}));
    EXPECT_FALSE(result);
    EXPECT_TRUE(result.error.endsWith("System 1 of the file cannot be read."))
        << result.error.toStdString();
    EXPECT_TRUE(gvProject == before);
}

// The flag in each system decides which cooling load counts: the first shows its alternate 24000
// instead of 0, the second its plain 18000 instead of 99999. The third system stays empty and the
// fourth holds only blanks and negative loads, so rows 1, 2 and 5 remain.
TEST_F(HalvornComponents, Gen3PreviewTakesTheAlternateCoolingLoadWhenTheFileSaysSo)
{
    const QString path = newerFile("newer.hlv");
    FakeHalvornFile& file = fake.halvornGen3[path];
    file.file = {{"VersionNumber", 8}};
    // A title of one blank counts as empty, so the project line must begin with the designer and
    // no separator.
    file.project = {{"Title", QStringLiteral(" ")}, {"DesignedBy", QStringLiteral("Lee")}};
    file.systems.resize(5);
    // Listed only through its alternate load.
    file.systems[0].loads = {
        {"UseAlternateCoolingLoad", 1}, {"AlternateCoolingLoad", 24000.0F}, {"CoolingLoad", 0.0F}};
    file.systems[0].equipment = {{"CoolingModel", QStringLiteral("AC-24")}};
    file.systems[1].loads = {{"UseAlternateCoolingLoad", 0},
                             {"AlternateCoolingLoad", 99999.0F},
                             {"CoolingLoad", 18000.0F},
                             {"HeatingLoad", 30000.5F}};
    // Models of blanks and of NULs are none; negative loads list nothing.
    file.systems[3].equipment = {{"CoolingModel", QStringLiteral("   ")},
                                 {"HeatingModel", QString(3, QChar(u'\0'))}};
    file.systems[3].loads = {{"CoolingLoad", -1.0F}, {"HeatingLoad", -1.0F}};
    file.systems[4].loads = {{"HeatingLoad", 1.0F}};

    const HalvornPreviewResult result = ReadHalvornPreview(path);
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result.generation, HalvornGeneration::Gen3);
    const LoadPreview& p = result.preview;
    EXPECT_EQ(p.sourceRows, (std::vector<qint16>{1, 2, 5}));
    ASSERT_EQ(p.rows.size(), 3U);
    EXPECT_EQ(p.rows[0], (QStringList{"1", "24000", "0", "", "AC-24", "", ""}));
    EXPECT_EQ(p.rows[1].mid(0, 3), (QStringList{"2", "18000", "30000.5"}));
    EXPECT_EQ(p.rows[2].mid(0, 3), (QStringList{"3", "0", "1"}));
    EXPECT_EQ(p.project, QStringLiteral("Lee; ") + kManufacturer);
    // The document's blocks are taken before it is loaded and read after.
    const auto at = [this](const char* call) { return fake.calls.indexOf(call); };
    // Compares positions in the call log: the document is created, then loaded, and the first read
    // of the project's title comes after that load.
    EXPECT_LT(at("HalvornGen3Document.create"), at("HalvornGen3Document.Load"));
    EXPECT_LT(at("HalvornGen3Document.Load"), at("HalvornGen3Project.Title"));
}

} // namespace
