// The energy-analysis importer: how a file is told and counted, the names of
// its systems, the project it proposes, and what an import of a version 6 or
// 7 file and of a later file (through a fake reader component) writes into
// the open project.

#include "FakeReaderComponents.h"
#include "OmberlyFixture.h"
#include "QStringPrinter.h"
#include "RecordFixture.h"

#include "energyimport/OmberlyDataImporter.h"
#include "pricing/EquipmentTotals.h"
#include "project/Project.h"
#include "settings/Globals.h"
#include "settings/INIFileHandler.h"
#include "settings/IniFunctions.h"

#include <QDir>
#include <QFile>

#include <limits>

namespace {

// The importer writes into the global project, so the project and its changed flag are reset
// before and after each test. A test saves a file, makes an importer for its path, sets the
// choices and calls PerformImport, then reads the globals.
class OmberlyImportTest : public RecordFixture
{
protected:
    void SetUp() override
    {
        InitializeProjectData();
        gvProjectChanged = false;
    }
    void TearDown() override
    {
        InitializeProjectData();
        gvProjectChanged = false;
    }

    // Returned by value, so that a test can also keep importers in a table of cases and copy them
    // from there.
    static OmberlyDataImporter importer(const QString& path)
    {
        OmberlyDataImporter importer;
        importer.setFileNameOmberly(path);
        return importer;
    }

    // The blocks are numbered 0 to 2 and are not chosen until this is called. The test that
    // imports nothing relies on leaving it out.
    static void chooseBlocks(OmberlyDataImporter& importer)
    {
        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE(importer.setImportData(i, true));
    }
};

TEST_F(OmberlyImportTest, TheVersionDecidesHowAFileIsReadAndCounted)
{
    ScopedFakeReaderComponents components;
    // 600 and 700 are the two ends of the range read directly, 599 and 701 their neighbours
    // outside it. For the first two the count is a fixed six although the reader would say three,
    // which shows that the reader is not asked.
    const struct
    {
        qint16 version;
        bool version6Or7;
        qint32 systems;
    } cases[] = {{599, false, 3}, {600, true, 6}, {700, true, 6}, {701, false, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        const QString path = save(OmberlyProjectFile(c.version), "plan.omb");
        // The reader knows the file as one of three systems.
        components.fake().omberly[path].systems.assign(3, FakeMembers{});
        const OmberlyDataImporter file = importer(path);
        EXPECT_EQ(file.isVersion6Or7(), c.version6Or7);
        EXPECT_EQ(file.NumberOfOmberlySystems(), c.systems);
    }
    // Without a reader a later file offers no system.
    SetReaderComponents(nullptr);
    EXPECT_EQ(importer(save(OmberlyProjectFile(701), "later.omb")).NumberOfOmberlySystems(), 0);
}

TEST_F(OmberlyImportTest, AReaderCountIsClampedAndChoicesStayInsideIt)
{
    ScopedFakeReaderComponents components;
    const QString path = save(OmberlyProjectFile(800), "later.omb");
    // More systems than the importer allows: the count is cut to MaxSystemCount, and the choices
    // below are accepted for system 100 but refused for 101.
    components.fake().omberly[path].systems.assign(150, FakeMembers{});
    OmberlyDataImporter file = importer(path);
    EXPECT_EQ(file.NumberOfOmberlySystems(), OmberlyDataImporter::MaxSystemCount);
    EXPECT_TRUE(file.setImportSystem(100, true));
    EXPECT_TRUE(file.ImportSystem(100));
    EXPECT_FALSE(file.setImportSystem(101, true));
    // Systems count from 1, so 0 is refused here, while blocks count from 0 and are refused at -1
    // and 3. A refused setter returns false.
    EXPECT_FALSE(file.setTallixSystemToImportTo(0, 1));
    EXPECT_FALSE(file.setImportData(3, true));
    EXPECT_FALSE(file.setImportData(-1, true));
    EXPECT_FALSE(file.ImportSystem(101));
}

TEST_F(OmberlyImportTest, SystemNamesAreTrimmedFromAVersion6Or7FileOnly)
{
    RecordWriter w = OmberlyProjectFile();
    OmberlyTestSystem den;
    den.name = QStringLiteral("  Den");
    den.coolingModel = QStringLiteral("AC-36");
    WriteOmberlySystem(w, 2, den);
    const OmberlyDataImporter file = importer(save(w, "plan.omb"));
    // Preset with "x" to show which texts are written at all. A version 6 or 7 file without a
    // heating model gives an empty text; a reader without that member leaves the "x" standing.
    QString name = QStringLiteral("x"), cooling = QStringLiteral("x"),
            heating = QStringLiteral("x");
    file.SetSystemNameAndModel(2, name, cooling, heating);
    EXPECT_EQ(name, QStringLiteral("Den"));
    EXPECT_EQ(cooling, QStringLiteral("AC-36"));
    EXPECT_EQ(heating, QString());
    // A number outside the file's systems leaves the texts alone.
    for (const qint32 outside : {0, 7}) {
        QString kept = QStringLiteral("kept");
        // The same string is passed for all three texts, so a write to any of them would show.
        file.SetSystemNameAndModel(outside, kept, kept, kept);
        EXPECT_EQ(kept, QStringLiteral("kept"));
    }

    ScopedFakeReaderComponents components;
    const QString later = save(OmberlyProjectFile(800), "later.omb");
    // The member for the heating model is left out, and the name keeps its blanks on both sides
    // because names from the reader are not trimmed.
    components.fake().omberly[later].systems = {{{"Name", " Den "}, {"CoolingModel", "AC-36"}}};
    name = cooling = heating = QStringLiteral("x");
    importer(later).SetSystemNameAndModel(1, name, cooling, heating);
    EXPECT_EQ(name, QStringLiteral(" Den "));
    EXPECT_EQ(cooling, QStringLiteral("AC-36"));
    EXPECT_EQ(heating, QStringLiteral("x"));
}

TEST_F(OmberlyImportTest, TheProposedFileIsTheOneTheProgramUsedLast)
{
    const QString folder = dataRoot.file("Omberly");
    const QString drive = dataRoot.file("c");
    ASSERT_TRUE(QDir().mkpath(folder));
    // An ASSERT inside a lambda returns from the lambda only, so a failed write is reported but
    // does not end the test.
    const auto write = [&](const QString& name, const QByteArray& text) {
        QFile file(folder + "/" + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    };
    const auto remove = [&](const QString& name) { QFile::remove(folder + "/" + name); };
    // Before the settings below name a folder there is nothing to propose, and the result is an
    // empty text.
    EXPECT_EQ(OmberlyDataImporter::GetMostRecentOmberlyFilename(), QString());

    // Two settings are needed: the program's folder, where its own ini file lies, and the drive
    // table, which maps a letter to a path. With C mapped to the test's folder, C:\Plans\A.omb
    // becomes that folder followed by /Plans/A.omb.
    INIFileHandler winIni(WinIniFileName());
    winIni.MyWriteAppProfileString(CorvaneSoftwareSection(), "OMBERLYDirectory", folder);
    winIni.MyWriteAppProfileString("Drives", "C", drive);
    const struct
    {
        bool newEdition;
        QByteArray newIni, oldIni;
        QString expected;
    } cases[] = {
        {true, "[ProjectHandler]\nFile1=C:\\Plans\\A.omb\n", "[LastUsed]\n1=C:\\Plans\\B.omb\n",
         drive + "/Plans/A.omb"},
        // The new edition's settings alone count, even without an entry.
        {true, "[ProjectHandler]\n", "[LastUsed]\n1=C:\\Plans\\B.omb\n", QString()},
        {false, "[ProjectHandler]\nFile1=C:\\Plans\\A.omb\n", "[LastUsed]\n1=C:\\Plans\\B.omb\n",
         drive + "/Plans/B.omb"},
        // A drive the table does not map gives no path.
        {false, "", "[LastUsed]\n1=D:\\Plans\\B.omb\n", QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.oldIni.toStdString());
        // Both ini files are written for every case, so the outcome depends only on whether
        // Omberlyw.exe is there: with it the first file counts, without it the second.
        write("Omberlyw.ini", c.newIni);
        write("Omberlywin.ini", c.oldIni);
        if (c.newEdition)
            write("Omberlyw.exe", "MZ");
        else
            remove("Omberlyw.exe");
        EXPECT_EQ(OmberlyDataImporter::GetMostRecentOmberlyFilename(), c.expected);
    }
}

TEST_F(OmberlyImportTest, AVersion6Or7ImportTakesTheChosenBlocksAndSystems)
{
    RecordWriter w = OmberlyProjectFile(700, 1);
    OmberlyTestSystem first;
    first.name = QStringLiteral("Upstairs");
    first.coolingCode = 1;
    first.coolingModel = QStringLiteral("HP-36");
    first.heatingModel = QStringLiteral("FN-60");
    WriteOmberlySystem(w, 1, first);
    OmberlyTestSystem second = first;
    second.coolingModel = QStringLiteral("AC-24");
    WriteOmberlySystem(w, 2, second);
    // Goes to the same target as system 1, and differs from it in model, type code and prices, so
    // the checks can tell which of the two was kept.
    OmberlyTestSystem sixth;
    sixth.name = QStringLiteral("Garage");
    sixth.coolingCode = 0;
    sixth.coolingModel = QStringLiteral("AC-48");
    sixth.heatingCode = 14; // no type text
    sixth.heatingModel = QStringLiteral("FN-45");
    sixth.coolingSalePrice = 2600.0F;
    sixth.heatingSalePrice = 1400.0F;
    sixth.heatingOperatingCost = std::numeric_limits<float>::infinity();
    WriteOmberlySystem(w, 6, sixth);
    OmberlyTestSystem gasHeatPump = first;
    gasHeatPump.coolingCode = 6; // its file holds no rating for the type
    WriteOmberlySystem(w, 3, gasHeatPump);
    const QString path = save(w, "plan.omb");

    // Values set before the import, some to survive and some to be replaced. The company's ID
    // number is kept, while the description, quantity, discount and rating belong to units that
    // the import replaces.
    GPDCompanyFormat.CompanyIDNumber = QStringLiteral("ID-7");
    CLGModelData[0].ModelDesc = QStringLiteral("Kept description");
    CLGModelData[0].ModelQty = 2;
    HTGModelData[0].ModelQty = 1;
    ModelInfo[0].CLGModelListDiscount = 20.0F;
    CLGModelData[2].Cap = 99.0F;
    CLGModelData[2].EFF = 9.0F;
    // Taken after the presets, so that systems which are no target can be compared as whole
    // records.
    const ProjectDocument before = gvProject;

    OmberlyDataImporter file = importer(path);
    chooseBlocks(file);
    // Systems 1 and 6 into system 1, the later winning; a target of 6 is
    // no system of the project.
    for (const auto& [system, target] : {std::pair{1, 1}, {2, 6}, {3, 3}, {6, 1}}) {
        // Choosing target 6 for system 2 is accepted by the setter; it is the import that passes
        // the system over.
        EXPECT_TRUE(file.setImportSystem(system, true));
        // Systems are written in the order of their numbers, so system 6 comes after system 1 and
        // its AC-48 replaces the HP-36.
        EXPECT_TRUE(file.setTallixSystemToImportTo(system, target));
    }
    const OmberlyImportResult result = file.PerformImport();
    EXPECT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_TRUE(result.changed);
    EXPECT_TRUE(gvProjectChanged);

    EXPECT_EQ(GPDProjectFormat.Title.trimmed(), QStringLiteral("Smith residence"));
    EXPECT_EQ(GPDProjectFormat.DesignedBy.trimmed(), QStringLiteral("J. Hale"));
    // The 20-character date fills the 40-character field with blanks.
    EXPECT_EQ(GPDProjectFormat.Date.text(), QStringLiteral("05/01/2024") + QString(30, ' '));
    EXPECT_EQ(GPDProjectFormat.Comment.trimmed(), QStringLiteral("Compared with the old furnace"));
    EXPECT_EQ(GPDProjectFormat.ProjectPrintComment, 1); // -1 in the file
    EXPECT_EQ(GPDClientFormat.Name.trimmed(), QStringLiteral("Ann Smith"));
    EXPECT_EQ(GPDClientFormat.CityStateZip.trimmed(), QStringLiteral("Springfield, IL 62701"));
    EXPECT_EQ(GPDClientFormat.ClientPrintComment, 0);
    EXPECT_EQ(GPDCompanyFormat.Name.trimmed(), QStringLiteral("Hale Heating & Air"));
    EXPECT_EQ(GPDCompanyFormat.Representative.trimmed(), QStringLiteral("Bob Hale"));
    EXPECT_EQ(GPDCompanyFormat.Comment.trimmed(), QStringLiteral("Licensed and insured"));
    EXPECT_EQ(GPDCompanyFormat.CompanyPrintComment, 1);
    EXPECT_EQ(GPDCompanyFormat.CompanyIDNumber.trimmed(), QStringLiteral("ID-7"));

    const CLGModelRec& clg = CLGModelData[0];
    // Five characters and 30 blanks: the model number fills a field of 35. Elsewhere trimmed()
    // takes such blanks off before comparing.
    EXPECT_EQ(clg.ModelNum.text(), QStringLiteral("AC-48") + QString(30, ' '));
    EXPECT_EQ(clg.Manuf.trimmed(), QStringLiteral("FROSTEL"));
    EXPECT_EQ(clg.ModelType.trimmed(), QStringLiteral("Standard Air Conditioner"));
    // The selector is not 0: type 0 takes the second rating. Capacities,
    // in Btuh in the file, are kept in MBH.
    EXPECT_EQ(clg.Cap, 35.0F);
    EXPECT_EQ(clg.EFF, 12.9F);
    EXPECT_EQ(clg.HeatingCapacity, 60.0F);
    EXPECT_EQ(clg.SoundLevel, 7.5F);
    // The unit took another model: nothing of the one before stays (its
    // description, quantity and list discount), and it counts once.
    EXPECT_TRUE(clg.ModelDesc.isBlank());
    // The quantity was 2 before the import. Keeping it would count the new unit's 2600 twice in
    // the totals checked below.
    EXPECT_EQ(clg.ModelQty, 1);
    const HTGModelRec& htg = HTGModelData[0];
    EXPECT_EQ(htg.ModelNum.trimmed(), QStringLiteral("FN-45"));
    EXPECT_EQ(htg.Manuf.trimmed(), QStringLiteral("HEATCO"));
    EXPECT_TRUE(htg.ModelType.isBlank());
    // Code 14 gives no type text, but the unit's capacity and efficiency are taken all the same.
    EXPECT_EQ(htg.Cap, 60.0F);
    EXPECT_EQ(htg.EFF, 80.5F);
    EXPECT_EQ(ModelInfo[0].CLGModelDealerCost, 1500.0F);
    EXPECT_EQ(ModelInfo[0].CLGSalePrice, 2600.0F);
    EXPECT_EQ(ModelInfo[0].HTGSalePrice, 1400.0F);
    // The list price follows the new sale price; no discount is left.
    EXPECT_EQ(ModelInfo[0].CLGLDPrice, 2600.0F);
    EXPECT_EQ(SystemInfo[0].CLGOpCostforSystem, 385.5F);
    EXPECT_EQ(SystemInfo[0].HTGOpCostforSystem, 0.0F); // not finite in the file
    EXPECT_EQ(SystemInfo[0].WHOpCostforSystem, 120.75F);

    // A unit without a rating in the file gets none, not the one of the
    // unit it replaces.
    EXPECT_EQ(CLGModelData[2].ModelType.trimmed(), QStringLiteral("Natural Gas Heat Pump"));
    // The presets of 99 and 9 must be gone, as they described the unit that stood here before.
    EXPECT_EQ(CLGModelData[2].Cap, 0.0F);
    EXPECT_EQ(CLGModelData[2].EFF, 0.0F);

    // System 2's equipment went nowhere.
    for (std::size_t i : {1, 3, 4}) {
        // Indexes 1, 3 and 4 are systems 2, 4 and 5; the other two were targets.
        SCOPED_TRACE(i);
        EXPECT_EQ(CLGModelData[i], before.CLGModelData[i]);
        EXPECT_EQ(HTGModelData[i], before.HTGModelData[i]);
        EXPECT_EQ(ModelInfo[i], before.ModelInfo[i]);
        EXPECT_EQ(SystemInfo[i], before.SystemInfo[i]);
    }
    // System 3's units had no quantity: they count once, as system 1's do.
    EXPECT_EQ(CLGModelData[2].ModelQty, 1);
    // System 1 brings 2600 for cooling and 1400 for heating, system 3 the remaining 3400, together
    // 7400. System 1's first import adds nothing, because system 6 replaced it.
    EXPECT_EQ(SystemQuotes.ModelSalePrice, 2600.0F + 1400.0F + 3400.0F);
    EXPECT_EQ(SystemQuotes.ModelDealerCost, 1500.0F + 900.0F + 2400.0F);
    // The import brings the totals up to date itself; the test calls no calculation of its own.
    EXPECT_TRUE(EquipmentTotalsAreCurrent());
    EXPECT_GT(SystemQuotes.TotalSalePrice, SystemQuotes.ModelSalePrice); // with the tax
}

// The file's 4-byte prices and operating costs are taken to the cent as they
// are read, also above $131,072 where a 4-byte real holds no cent exactly.
TEST_F(OmberlyImportTest, AmountsAreTakenToTheCentAsTheyAreRead)
{
    RecordWriter w = OmberlyProjectFile();
    OmberlyTestSystem plant;
    plant.coolingModel = QStringLiteral("CH-500");
    plant.heatingModel = QStringLiteral("BL-900");
    // Just below 131072 a 4-byte real moves in steps of 1/128, so this one holds 131071.9921875,
    // which rounds to 131071.99.
    plant.coolingDealerCost = 131071.99F;
    // Above 131072 the step is 1/64, and the value held is 241850.40625. Rounding to the cent
    // gives back 241850.41.
    plant.coolingSalePrice = 241850.41F;
    plant.heatingDealerCost = 99999.99F;
    plant.heatingSalePrice = 20305.67F;
    plant.coolingOperatingCost = 123456.78F;
    plant.heatingOperatingCost = 0.07F;
    plant.waterHeatingOperatingCost = 1.005F;
    WriteOmberlySystem(w, 1, plant);
    OmberlyDataImporter file = importer(save(w, "plant.omb"));
    chooseBlocks(file);
    file.setImportSystem(1, true);
    file.setTallixSystemToImportTo(1, 1);
    ASSERT_TRUE(file.PerformImport().ok);

    const std::pair<Money, Money> amounts[] = {
        {ModelInfo[0].CLGModelDealerCost, 131071.99},  {ModelInfo[0].CLGSalePrice, 241850.41},
        {ModelInfo[0].HTGModelDealerCost, 99999.99},   {ModelInfo[0].HTGSalePrice, 20305.67},
        {SystemInfo[0].CLGOpCostforSystem, 123456.78}, {SystemInfo[0].HTGOpCostforSystem, 0.07},
        {SystemInfo[0].WHOpCostforSystem, 1.0}, // 1.005 as a 4-byte real is 1.00499999...
    };
    for (const auto& [imported, amount] : amounts)
        EXPECT_EQ(imported, amount);
    // Sums of the rounded amounts: 241850.41 + 20305.67 = 262156.08, and for the dealer cost
    // 131071.99 + 99999.99 = 231071.98. Each amount has to be rounded before it is added, or the
    // exact comparison fails.
    EXPECT_EQ(SystemQuotes.ModelSalePrice, 262156.08);
    EXPECT_EQ(SystemQuotes.ModelDealerCost, 231071.98);
}

TEST_F(OmberlyImportTest, NothingChosenImportsNothing)
{
    RecordWriter w = OmberlyProjectFile();
    OmberlyTestSystem system;
    system.coolingModel = QStringLiteral("AC-36");
    WriteOmberlySystem(w, 1, system);
    WriteOmberlySystem(w, 2, system);
    OmberlyDataImporter file = importer(save(w, "plan.omb"));
    // Chosen without a target, and a target without being chosen.
    file.setImportSystem(1, true);
    // A system is imported only with both a tick and a target. No block is chosen here either, so
    // the import has nothing to do.
    file.setTallixSystemToImportTo(2, 2);
    const ProjectDocument before = gvProject;
    const OmberlyImportResult result = file.PerformImport();
    // Having nothing to do is no failure: ok stays true, and changed tells the caller that the
    // project is as it was.
    EXPECT_TRUE(result.ok);
    EXPECT_FALSE(result.changed);
    EXPECT_FALSE(gvProjectChanged);
    // Compares the whole document, so a write to any field that takes part in its equality shows
    // up.
    EXPECT_TRUE(gvProject == before);
}

TEST_F(OmberlyImportTest, AFileThatCannotBeReadIsReportedAndChangesNothing)
{
    const QString later = save(OmberlyProjectFile(800), "later.omb");
    const QString plan = save(OmberlyProjectFile(), "plan.omb");
    // The importer gets its path while the file still exists and the file is removed afterwards,
    // so the import has to notice the loss itself and not rely on what it saw earlier.
    OmberlyDataImporter gone = importer(plan);
    ASSERT_TRUE(QFile::remove(plan));
    const struct
    {
        OmberlyDataImporter file;
        QString message;
    } cases[] = {
        {importer(dataRoot.file("missing.omb")),
         "The OMBERLY project file \"" + dataRoot.file("missing.omb") + "\" was not found."},
        {gone, "The OMBERLY project file \"" + plan + "\" was not found."},
        {importer(later), "\"" + later +
                              "\" is not an OMBERLY project file of version 6 or 7. Later "
                              "OMBERLY files can be read only with the OMBERLY project "
                              "reader, which is not installed."},
    };
    // Each case is copied because the table is const, while setting the choices and importing need
    // an importer that can change.
    for (auto c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        // With the blocks chosen there is something to import, so the failure cannot be confused
        // with an import that had nothing to do.
        chooseBlocks(c.file);
        const OmberlyImportResult result = c.file.PerformImport();
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.error, c.message);
        EXPECT_FALSE(result.changed);
        EXPECT_FALSE(gvProjectChanged);
    }
}

TEST_F(OmberlyImportTest, ALaterFileIsImportedThroughTheReader)
{
    ScopedFakeReaderComponents components;
    const QString path = save(OmberlyProjectFile(800), "later.omb");
    FakeOmberlyFile& later = components.fake().omberly[path];
    // The fake hands out members by name. One that is left out stands for a member that cannot be
    // read, and the project then keeps its own value.
    later.project = {{"Title", "Jones house"},
                     {"DesignedBy", "Lee"},
                     {"Date", "6/2/2024"},
                     {"Comment", "Heat pump study"},
                     {"PrintComment", qint16(-1)}};
    // The fax cannot be read: the client's fax stays.
    later.client = {{"Name", "Jo Jones"}, {"Address", "4 Oak Lane"}, {"PrintComment", qint16(1)}};
    later.company = {{"Name", "Hale Heating & Air"}, {"Representative", "Bob Hale"}};
    // With the selector at 0, code 4 takes the second efficiency: the 3.6 and not the 14.0 is
    // expected below.
    later.options = {{"RatingSelector", qint32(0)}};
    later.systems = {
        {{"Name", "Main"},
         {"CoolingModel", "DX-36"},
         {"CoolingEquipmentCode", qint32(4)},
         {"CoolingCapacity", 36000.0F},
         {"CoolingEfficiency", 14.0F},
         {"CoolingEfficiency2", 3.6F},
         {"HeatingModel", "HP-36"},
         {"HeatingEquipmentCode", qint32(12)},
         {"HeatingCapacity", 34000.0F},
         {"HeatingEfficiency", 3.4F},
         {"CoolingSalePrice", 241850.41F}, // a 4-byte real: 241,850.40625
         {"CoolingDealerCost", 3900.0F},
         {"CoolingOperatingCost", std::numeric_limits<float>::quiet_NaN()},
         {"HeatingOperatingCost", 640.0F}},
        {{"Name", "Shop"}, {"CoolingModel", "AC-24"}},
    };
    // Set before the import so that a fax wrongly cleared or overwritten would be seen.
    GPDClientFormat.Fax = QStringLiteral("555-0999");

    OmberlyDataImporter file = importer(path);
    ASSERT_EQ(file.NumberOfOmberlySystems(), 2);
    chooseBlocks(file);
    file.setImportSystem(1, true);
    file.setTallixSystemToImportTo(1, 2);
    file.setImportSystem(2, true); // no target: not imported
    // Counting the systems above has already used the reader. Clearing the log makes the first
    // entries those of the import itself.
    components.fake().calls.clear();
    const OmberlyImportResult result = file.PerformImport();
    EXPECT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_TRUE(gvProjectChanged);

    const QStringList calls = components.fake().calls;
    // The order matters: the flag and the file name are set on the new project object before Load
    // is called, which takes no arguments of its own here.
    EXPECT_EQ(calls.mid(0, 4),
              (QStringList{"OmberlyProject.create", "OmberlyProject.PreLoadFlag=true",
                           "OmberlyProject.FileName=" + path, "OmberlyProject.Load"}));
    // A system without a target is not even fetched from the reader.
    EXPECT_FALSE(calls.contains("OmberlySystemList.Item(2)"));

    EXPECT_EQ(GPDProjectFormat.Title.trimmed(), QStringLiteral("Jones house"));
    // The reader gives -1 for the print flag, and the project holds it as 1.
    EXPECT_EQ(GPDProjectFormat.ProjectPrintComment, 1);
    EXPECT_EQ(GPDClientFormat.Name.trimmed(), QStringLiteral("Jo Jones"));
    EXPECT_EQ(GPDClientFormat.Fax.trimmed(), QStringLiteral("555-0999"));
    EXPECT_EQ(GPDCompanyFormat.Representative.trimmed(), QStringLiteral("Bob Hale"));

    // Index 1 is project system 2, the target chosen for file system 1.
    const CLGModelRec& clg = CLGModelData[1];
    EXPECT_EQ(clg.ModelNum.trimmed(), QStringLiteral("DX-36"));
    EXPECT_EQ(clg.ModelType.trimmed(), QStringLiteral("Direct Exchange Heat Pump"));
    EXPECT_EQ(clg.Cap, 36.0F); // in MBH
    EXPECT_EQ(clg.EFF, 3.6F);
    // The cooling record takes its heating capacity from the system's HeatingCapacity: 34,000 Btuh
    // is 34 MBH, the same figure as in the heating record below.
    EXPECT_EQ(clg.HeatingCapacity, 34.0F);
    // Heating code 12 of a later file has no type text, yet its rating.
    EXPECT_TRUE(HTGModelData[1].ModelType.isBlank());
    EXPECT_EQ(HTGModelData[1].Cap, 34.0F);
    EXPECT_EQ(HTGModelData[1].EFF, 3.4F);
    EXPECT_EQ(HTGModelData[1].ModelNum.trimmed(), QStringLiteral("HP-36"));
    EXPECT_EQ(ModelInfo[1].CLGSalePrice, 241850.41); // taken to the cent
    // The file's operating cost is not a number. It becomes 0, so that it cannot spread into sums.
    EXPECT_EQ(SystemInfo[1].CLGOpCostforSystem, 0.0F);
    EXPECT_EQ(SystemInfo[1].HTGOpCostforSystem, 640.0F);
    // The file's system 1 went to project system 2 only; its own number has no say in where it
    // lands.
    EXPECT_TRUE(CLGModelData[0].ModelNum.isBlank());
    EXPECT_TRUE(EquipmentTotalsAreCurrent());

    // A file the reader cannot load: every chosen part is reported.
    InitializeProjectData();
    // The first import has set the flag and filled the project, so both are reset before the
    // failing one is checked.
    gvProjectChanged = false;
    // This path was never given to the fake reader, so the version is right for the reader but
    // loading fails.
    const QString other = save(OmberlyProjectFile(800), "other.omb");
    OmberlyDataImporter unknown = importer(other);
    chooseBlocks(unknown);
    const OmberlyImportResult failed = unknown.PerformImport();
    EXPECT_FALSE(failed.ok);
    // The three chosen blocks are joined into one sentence, where a separate message for each
    // might be expected. No system was chosen, so none is named.
    EXPECT_EQ(failed.error, "The project data, client data and company data could not be read "
                            "from the OMBERLY project file \"" +
                                other + "\".");
    EXPECT_FALSE(failed.changed);
    EXPECT_FALSE(gvProjectChanged);
}

} // namespace
