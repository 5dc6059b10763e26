// The import of chosen parts of another project file into the open project:
// each block alone and all together, the systems matched on their numbers,
// the lines that replace the project's own, the footnote counts, the derived
// equipment totals, the changed flag, and the sources that are refused.

#include "DerivedTotals.h"
#include "pricing/ModelClearing.h"
#include "QStringPrinter.h"
#include "TestEnvironment.h"

#include "../project/FullProject.h"
#include "../project/ProjectTestSupport.h"

#include "db/Database.h"
#include "materials/MaterialDatabase.h"
#include "pricing/EquipmentTotals.h"
#include "pricing/PriceLimits.h"
#include "project/Project.h"
#include "project/ProjectFields.h"
#include "project/ProjectSchema.h"
#include "project/ProjectStore.h"
#include "projectimport/ProjectImport.h"
#include "settings/Globals.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>

namespace {

// Writes a document into a new project file.
QString SaveSource(const ProjectDocument& doc, const QString& path)
{
    // The file has to be created before SaveProject can write into it. Failures here are recorded
    // with EXPECT, so the path comes back even then and the calling test goes on to fail at its
    // own checks.
    EXPECT_EQ(CreateProjectFile(path), CreateProjectResult::Created);
    const SaveProjectResult saved = SaveProject(doc, path);
    EXPECT_TRUE(saved.ok) << saved.error.toStdString();
    return path;
}

// Runs one statement on a connection of its own, so a test can put into a project file what
// SaveProject would not write, such as Null values or surplus rows. The ASSERT macros return from
// this helper alone: after a failed statement the test is marked failed but its next line still
// runs.
void Exec(const QString& path, const QString& sql, const QVariantList& values = {})
{
    auto db = Database::open(path, Database::Mode::ReadWrite);
    ASSERT_TRUE(db);
    QString error;
    ASSERT_TRUE(db->exec(sql, values, &error)) << sql.toStdString() << ": " << error.toStdString();
}

// The document as the program's own load reads the file.
ProjectDocument Loaded(const QString& path)
{
    // LoadProject fills a document that must be set up first, so this helper does both. The
    // function returns a value, which rules out ASSERT; a failed load is recorded and whatever the
    // document then holds is returned.
    ProjectDocument doc;
    InitializeProjectDocument(doc);
    const LoadProjectResult loaded = LoadProject(doc, path);
    EXPECT_TRUE(loaded.loaded()) << loaded.error.toStdString();
    return doc;
}

// Reads the whole file and hashes its bytes, so two calls show whether anything in between altered
// the content. A file that cannot be opened would hash as empty, which is why the open is checked
// too.
QByteArray FileHash(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// Builds choices with a single block switched on, picked by pointer to member so that tables of
// cases can name the block as data.
ImportChoices Only(bool ImportChoices::*choice)
{
    // The flags must be cleared explicitly, because a plain ImportChoices{} is what the tests here
    // pass to ask for all blocks. The initialiser is positional, so a flag added to the struct
    // needs its own false here.
    ImportChoices none{false, false, false, false, false, false, false, false};
    none.*choice = true;
    return none;
}

using QuoteField = double SystemQuotesRec::*;

// The price totals each choice takes from the source; the equipment totals
// the systems choice derives instead are checked on their own.
const std::vector<QuoteField> kSystemsQuotes = {
    &SystemQuotesRec::TaxDealerCost,     &SystemQuotesRec::TotalDealerCost,
    &SystemQuotesRec::TaxDealerOverride, &SystemQuotesRec::TotalDealerOverride,
    &SystemQuotesRec::ModelGrossMargin,  &SystemQuotesRec::TotalGrossMargin,
    &SystemQuotesRec::ModelPriceMarkup,  &SystemQuotesRec::TotalPriceMarkup,
    &SystemQuotesRec::ModelListDiscount, &SystemQuotesRec::LaborListDiscount,
    &SystemQuotesRec::TotalListDiscount, &SystemQuotesRec::TaxSalePrice,
    &SystemQuotesRec::TotalSalePrice,    &SystemQuotesRec::Profit,
    &SystemQuotesRec::TaxPercentage,     &SystemQuotesRec::TotalLDPrice};
// These four are worked out from the units after an import. TakeSystems therefore copies them from
// the open project rather than from the source, and EquipmentTotalsAreCurrent has to vouch for
// their values.
const std::vector<QuoteField> kDerivedQuotes = {
    &SystemQuotesRec::ModelDealerCost, &SystemQuotesRec::ModelDealerOverride,
    &SystemQuotesRec::ModelSalePrice, &SystemQuotesRec::ModelLDPrice};
// Seven figures, each as a taxable and a non-taxable member. The overall totals that combine them
// with other blocks are not here but in kSystemsQuotes.
const std::vector<QuoteField> kMaterialQuotes = {
    &SystemQuotesRec::TaxMatDealerCost,     &SystemQuotesRec::NonTaxDealerCost,
    &SystemQuotesRec::TaxMatDealerOverride, &SystemQuotesRec::NonTaxDealerOverride,
    &SystemQuotesRec::TaxMatGrossMargin,    &SystemQuotesRec::NonTaxGrossMargin,
    &SystemQuotesRec::TaxMatPriceMarkup,    &SystemQuotesRec::NonTaxPriceMarkup,
    &SystemQuotesRec::TaxMatListDiscount,   &SystemQuotesRec::NonTaxListDiscount,
    &SystemQuotesRec::TaxMatSalePrice,      &SystemQuotesRec::NonTaxSalePrice,
    &SystemQuotesRec::TaxMatLDPrice,        &SystemQuotesRec::NonTaxLDPrice};
// LaborListDiscount is missing on purpose from this list's point of view: it stands in
// kSystemsQuotes, so it goes with the systems and not with the labor lines.
const std::vector<QuoteField> kLaborQuotes = {
    &SystemQuotesRec::LaborDealerCost,  &SystemQuotesRec::LaborDealerOverride,
    &SystemQuotesRec::LaborGrossMargin, &SystemQuotesRec::LaborPriceMarkup,
    &SystemQuotesRec::LaborSalePrice,   &SystemQuotesRec::LaborLDPrice};

void TakeQuotes(const std::vector<QuoteField>& fields, const ProjectDocument& from,
                ProjectDocument& to)
{
    // Each entry is a pointer to a double member, so one loop copies whichever set of totals the
    // list names and leaves the other members of SystemQuotes as they were.
    for (QuoteField field : fields)
        to.SystemQuotes.*field = from.SystemQuotes.*field;
}

// What the import of the systems takes from a loaded source.
void TakeSystems(const ProjectDocument& from, ProjectDocument& to)
{
    // Turns a copy of the open project into the result expected of a systems import. These four
    // tables are replaced whole; SystemInfo below is merged field by field. Call it after the
    // import has run, since its last step reads the open project's totals.
    to.ModelInfo = from.ModelInfo;
    to.CLGModelData = from.CLGModelData;
    to.HTGModelData = from.HTGModelData;
    to.WHModelData = from.WHModelData;
    // A unit with a model counts once at least, whatever quantity it had.
    const auto counted = [](auto& units) {
        // Mirrors the counting rule on the expected side: a unit with model number "HTG-1" and
        // quantity 0 is expected back with quantity 1, while one with a blank model number keeps
        // its 0. The lambda is generic because the three tables hold different record types.
        for (auto& unit : units) {
            if (!unit.ModelNum.isBlank() && unit.ModelQty < 1)
                unit.ModelQty = 1;
        }
    };
    counted(to.CLGModelData);
    counted(to.HTGModelData);
    counted(to.WHModelData);
    // Six operating cost fields of each system come from the source. The rest of SystemInfoRec,
    // such as the selected systems and the water heater costs, must stay as the open project had
    // them, so the record cannot be assigned whole.
    for (int i = 0; i < NumberOfSystems; ++i) {
        const SystemInfoRec& f = from.SystemInfo[i];
        SystemInfoRec& t = to.SystemInfo[i];
        t.CLGOpCostforSystem = f.CLGOpCostforSystem;
        t.CLGProposedOpCost = f.CLGProposedOpCost;
        t.CLGOpCostSavings = f.CLGOpCostSavings;
        t.HTGOpCostforSystem = f.HTGOpCostforSystem;
        t.HTGProposedOpCost = f.HTGProposedOpCost;
        t.HTGOpCostSavings = f.HTGOpCostSavings;
    }
    TakeQuotes(kSystemsQuotes, from, to);
    // Reads gvProject as it stands now, that is, with the imported units already in it. Comparing
    // these four members afterwards proves nothing by itself, so the tests check the derived
    // totals separately.
    TakeQuotes(kDerivedQuotes, ProjectDocument(gvProject), to);
}

// The import works on the global open project, which all tests in this process share. The fixture
// resets it before and after each test, so no test sees the lines or flags of another.
class ProjectImportTest : public TallixTest
{
protected:
    void SetUp() override
    {
        InitializeProjectData();
        // Marks the material database as loaded, so an import has no reason to load it. The test
        // of that loading resets the project again to get the unloaded state.
        gvMaterialsLoaded = true;
        gvProjectChanged = false;
    }
    void TearDown() override { InitializeProjectData(); }

    // A model database file of this computer named after the one a source
    // names, at a path as long as a project keeps: an import takes only
    // databases that are there.
    QString existingDatabase(const QString& named)
    {
        const QString folder = dataRoot.file("models/");
        EXPECT_TRUE(QDir().mkpath(folder));
        // Keeps what follows the last slash of the name and cuts it so that folder and name
        // together have at most 255 characters. With a folder path of 55 characters, for example,
        // 200 are left for the name.
        const QString path = folder + named.section(QLatin1Char('/'), -1).left(255 - folder.size());
        QFile file(path);
        // Opening for writing creates the file, and it stays empty: the import needs the database
        // to be there, not to hold anything. Two records that name the same file share one path.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        return path;
    }

    // Saves a project with its blocks filled and every database path pointing at a file that
    // exists, so that an import has no path to leave out. The file has a fixed name and must be
    // new, so a test calling this repeatedly has to remove it in between.
    QString fullSource()
    {
        ProjectDocument doc;
        InitializeProjectDocument(doc);
        FillFullProject(doc);
        doc.GPDProjectFormat.DefaultDB = existingDatabase(doc.GPDProjectFormat.DefaultDB.text());
        for (int s = 0; s < NumberOfSystems; ++s) {
            // Lines an import takes: within the largest amount.
            doc.WHModelData[s].ModelQty = 2;
            doc.CLGModelData[s].DB = existingDatabase(doc.CLGModelData[s].DB.text());
            doc.HTGModelData[s].DB = existingDatabase(doc.HTGModelData[s].DB.text());
            doc.WHModelData[s].DB = existingDatabase(doc.WHModelData[s].DB.text());
        }
        return SaveSource(doc, dataRoot.file("Source.tlw"));
    }
};

// ---- Each block ------------------------------------------------------------

struct BlockCase
{
    // One block of the import: the label for failure messages, the flag that selects it, and a
    // function that applies to the expected document what the block should bring.
    const char* name;
    bool ImportChoices::*choice;
    std::function<void(const ProjectDocument& source, ProjectDocument& expected)> takes;
};

// Imports each block alone into a fresh project and compares the whole project, not just the
// block. Anything a choice touches outside its own part therefore shows up as a difference from
// the snapshot taken before the import.
TEST_F(ProjectImportTest, EachBlockAloneChangesItsOwnPartAndNothingElse)
{
    const QString source = fullSource();
    // Expected values come from loading the saved file, not from the document it was made from, so
    // whatever saving and loading does to a value is the same on both sides of the comparison.
    const ProjectDocument loaded = Loaded(source);
    const std::vector<BlockCase> cases = {
        {"project", &ImportChoices::project,
         [](const ProjectDocument& s, ProjectDocument& e) {
             e.GPDProjectFormat = s.GPDProjectFormat;
         }},
        {"client", &ImportChoices::client,
         [](const ProjectDocument& s, ProjectDocument& e) {
             e.GPDClientFormat = s.GPDClientFormat;
         }},
        {"company", &ImportChoices::company,
         [](const ProjectDocument& s, ProjectDocument& e) {
             e.GPDCompanyFormat = s.GPDCompanyFormat;
         }},
        {"materials", &ImportChoices::materials,
         [](const ProjectDocument& s, ProjectDocument& e) {
             e.Materials = s.Materials;
             TakeQuotes(kMaterialQuotes, s, e);
         }},
        {"labor", &ImportChoices::labor,
         [](const ProjectDocument& s, ProjectDocument& e) {
             e.Labor = s.Labor;
             TakeQuotes(kLaborQuotes, s, e);
         }},
        {"footnotes", &ImportChoices::footnotes,
         [](const ProjectDocument& s, ProjectDocument& e) {
             e.FootNotes = s.FootNotes;
             e.NumOfFootnotes = s.NumOfFootnotes;
         }},
        {"accessory footnotes", &ImportChoices::accessoryFootnotes,
         [](const ProjectDocument& s, ProjectDocument& e) {
             e.AccRptFootNotes = s.AccRptFootNotes;
             e.NumOfAccRptFootnotes = s.NumOfAccRptFootnotes;
         }},
        {"systems", &ImportChoices::systems, TakeSystems},
    };
    for (const BlockCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs an empty project and a cleared flag. Otherwise blocks of the previous
        // case would still be there, and gvProjectChanged would be true before the import had done
        // anything.
        InitializeProjectData();
        gvMaterialsLoaded = true;
        gvProjectChanged = false;
        const ProjectDocument before = gvProject;

        const ImportResult result = ImportProjectFileData(source, Only(c.choice));

        ASSERT_TRUE(result.imported) << result.error.toStdString();
        EXPECT_TRUE(result.changed);
        EXPECT_TRUE(gvProjectChanged);
        ProjectDocument expected = before;
        c.takes(loaded, expected);
        // Lines or systems brought in leave the project the totals of what
        // it now holds, not the source's.
        if (c.choice == &ImportChoices::materials || c.choice == &ImportChoices::labor ||
            c.choice == &ImportChoices::systems) {
            // For these three blocks the totals are checked against the lines the project now
            // holds and then copied into the expected document, so the comparison below judges the
            // rest. For the other blocks SystemQuotes stays that of the snapshot, and any change
            // to it fails.
            ExpectTotalsDerivedFromLines(gvProject, c.name);
            expected.SystemQuotes = gvProject.SystemQuotes;
        }
        ExpectSameProject(gvProject, expected);
    }
    // The equipment totals are those of the imported systems.
    EXPECT_TRUE(EquipmentTotalsAreCurrent());
    // Checked on what the last case left behind, so the systems case must stay at the end of the
    // table. The source's stored total differs from the sum of its units, and this inequality
    // shows that the total was worked out and not copied.
    EXPECT_NE(SystemQuotes.ModelSalePrice, loaded.SystemQuotes.ModelSalePrice);
}

// A default ImportChoices selects all blocks. The shipped database is put in place first because
// the import is expected to load it when the project arrives and no material database is loaded
// yet.
TEST_F(ProjectImportTest, AllBlocksTogetherBringTheSourceAndLoadTheMaterialDatabase)
{
    const QString source = fullSource();
    const ProjectDocument loaded = Loaded(source);
    ASSERT_TRUE(CopyShippedFile(QStringLiteral("tallix.mdb"), gvMaterialDatabasePath));
    InitializeProjectData(); // the material database is not loaded
    // Values the import must leave alone. They are set before the snapshot, so the expected
    // document carries them and an overwritten one is noticed.
    for (SystemInfoRec& s : SystemInfo) {
        s.CLGSystemSelected = 4;
        s.WHOpCostforSystem = 123.5F;
        s.WHProposedOpCost = 99.0F;
    }
    const ProjectDocument before = gvProject;

    const ImportResult result = ImportProjectFileData(source, ImportChoices{});

    ASSERT_TRUE(result.imported) << result.error.toStdString();
    EXPECT_TRUE(gvProjectChanged);
    ProjectDocument expected = loaded;
    // The systems chosen for the existing costs and the water heater's
    // operating costs stay the open project's.
    expected.SystemInfo = before.SystemInfo;
    // The order matters: the expected document starts as the source, gets the open project's
    // SystemInfo back whole, and then receives the six cost fields here. Were SystemInfo restored
    // after this call, those six would be lost again.
    TakeSystems(loaded, expected);
    ExpectTotalsDerivedFromLines(gvProject);
    expected.SystemQuotes = gvProject.SystemQuotes;
    ExpectSameProject(gvProject, expected);
    EXPECT_TRUE(EquipmentTotalsAreCurrent());
    // Attempted and successful are separate results: the first tells that the import tried to load
    // the database, the second that the load worked. The global flag confirms that the program
    // sees it as loaded from then on.
    EXPECT_TRUE(result.materialsAttempted);
    EXPECT_TRUE(result.materials.ok);
    EXPECT_TRUE(gvMaterialsLoaded);
}

// ---- Systems ---------------------------------------------------------------

TEST_F(ProjectImportTest, ASystemsRowsGoToTheSystemTheyNameWhateverTheirOrder)
{
    ProjectDocument doc;
    InitializeProjectDocument(doc);
    // Every system gets values that carry its own number, so a row that lands under the wrong
    // system is recognised by its content. The water heater cost of 555 is a marker that must not
    // arrive.
    for (int i = 0; i < NumberOfSystems; ++i) {
        doc.CLGModelData[i].ModelNum = QStringLiteral("CLG-%1").arg(i + 1);
        doc.CLGModelData[i].ModelQty = 1;
        doc.HTGModelData[i].ModelNum = QStringLiteral("HTG-%1").arg(i + 1);
        doc.WHModelData[i].ModelNum = QStringLiteral("WH-%1").arg(i + 1);
        doc.ModelInfo[i].CLGSalePrice = 1000.0F * static_cast<float>(i + 1);
        doc.SystemInfo[i].CLGOpCostforSystem = 10.0F * static_cast<float>(i + 1);
        doc.SystemInfo[i].WHOpCostforSystem = 555.0F;
    }
    // Sets up both ends of the list price calculation, sale price / (1 - discount / 100). System 2
    // gives 750 / 0.75 = 1000. System 1 has a discount of 100 percent, which would divide by zero,
    // and is expected to give 0.
    doc.ModelInfo[0].CLGModelListDiscount = 100.0F;
    doc.ModelInfo[1].CLGSalePrice = 750.0F;
    doc.ModelInfo[1].CLGModelListDiscount = 25.0F;
    const QString source = SaveSource(doc, dataRoot.file("Systems.tlw"));
    // Every per-system table stored in the order 5 to 1.
    for (const char* table :
         {"ModelInfo", "SystemInfo", "CLGModelData", "HTGModelData", "WHModelData"}) {
        const QString t = QString::fromLatin1(table);
        // A sorted copy is made, the table emptied and the copy put back, so the rows now lie in
        // the order 5, 4, 3, 2, 1. An import that went by position would give system 1 the units
        // of system 5.
        Exec(source, QStringLiteral("CREATE TABLE Reversed AS SELECT * FROM %1 ORDER BY "
                                    "SystemNumber DESC")
                         .arg(t));
        Exec(source, QStringLiteral("DELETE FROM %1").arg(t));
        Exec(source, QStringLiteral("INSERT INTO %1 SELECT * FROM Reversed").arg(t));
        // The copy is dropped at the end of each turn because the next table uses the same name
        // for its own.
        Exec(source, QStringLiteral("DROP TABLE Reversed"));
    }
    // A later row for system 3 with its own price; rows for no system.
    Exec(source, QStringLiteral("INSERT INTO ModelInfo (SystemNumber, CLGSalePrice, "
                                "CLGModelListDiscount) VALUES (3, 1234, 0)"));
    // System numbers run from 1 to 5, so this row and the one with a Null number belong nowhere.
    // Their price of 1 would show in the sale price total below if either were taken.
    Exec(source,
         QStringLiteral("INSERT INTO ModelInfo (SystemNumber, CLGSalePrice) VALUES (7, 1)"));
    Exec(source,
         QStringLiteral("INSERT INTO ModelInfo (SystemNumber, CLGSalePrice) VALUES (NULL, 1)"));
    // A cooling model number that is Null, a maker's name of 80 characters,
    // notes of 255, a database name with blanks around it.
    Exec(source, QStringLiteral("UPDATE CLGModelData SET ModelNum = NULL WHERE SystemNumber = 4"));
    const QString models = existingDatabase(QStringLiteral("Frostel.mdb"));
    Exec(source,
         QStringLiteral("UPDATE CLGModelData SET Manuf = ?, Notes = ?, DB = ? WHERE "
                        "SystemNumber = 5"),
         {QString(80, QLatin1Char('M')), QString(255, QLatin1Char('N')), "   " + models + "  "});

    // The source's model number for system 4 is Null by now. This value shows what a Null does:
    // the open project's own text is kept.
    CLGModelData[3].ModelNum = QStringLiteral("OPEN-4");
    for (SystemInfoRec& s : SystemInfo) {
        s.WHOpCostforSystem = 42.0F;
        s.HTGSystemSelected = 2;
    }

    // All the oddities of the source are handled in one import, which must still succeed:
    // reversed, repeated, unmatched, Null and overlong values are no reason to refuse it.
    ASSERT_TRUE(ImportProjectFileData(source, Only(&ImportChoices::systems)).imported);

    for (int i = 0; i < NumberOfSystems; ++i) {
        SCOPED_TRACE(i + 1);
        // Index 3 is system 4, whose Null model number is checked on its own below.
        if (i != 3)
            EXPECT_EQ(CLGModelData[i].ModelNum.trimmed(), QStringLiteral("CLG-%1").arg(i + 1));
        EXPECT_EQ(HTGModelData[i].ModelNum.trimmed(), QStringLiteral("HTG-%1").arg(i + 1));
        EXPECT_EQ(WHModelData[i].ModelNum.trimmed(), QStringLiteral("WH-%1").arg(i + 1));
        EXPECT_EQ(SystemInfo[i].CLGOpCostforSystem, 10.0F * static_cast<float>(i + 1));
        EXPECT_EQ(SystemInfo[i].WHOpCostforSystem, 42.0F);
        EXPECT_EQ(SystemInfo[i].HTGSystemSelected, 2);
    }
    EXPECT_EQ(CLGModelData[3].ModelNum.trimmed(), QStringLiteral("OPEN-4"));
    // The later of two rows for the same system wins: system 3 had 3000 from the first row and
    // 1234 from the second.
    EXPECT_EQ(ModelInfo[2].CLGSalePrice, 1234.0F);
    EXPECT_EQ(ModelInfo[4].CLGSalePrice, 5000.0F);
    EXPECT_EQ(ModelInfo[0].CLGLDPrice, 0.0F);
    EXPECT_EQ(ModelInfo[1].CLGLDPrice, 1000.0F);
    // Texts are cut to the length of the field they go into: 80 characters become 50 for the maker
    // and 255 become 250 for the notes.
    EXPECT_EQ(CLGModelData[4].Manuf.text(), QString(50, QLatin1Char('M')));
    EXPECT_EQ(CLGModelData[4].Notes.text(), QString(250, QLatin1Char('N')));
    EXPECT_EQ(CLGModelData[4].DB.trimmed(), models);
    // The comparison above trims the value and would not notice blanks left in front of the path.
    // This one does: the field itself must begin with the slash.
    EXPECT_TRUE(CLGModelData[4].DB.text().startsWith(QLatin1Char('/')));
    // The total is 11984. It includes the 1234 of the later row for system 3 and the 4000 of
    // system 4, which still counts as a unit because it kept the model number OPEN-4. The heating
    // units and water heaters have no price here and add nothing.
    EXPECT_FLOAT_EQ(SystemQuotes.ModelSalePrice, 1000 + 750 + 1234 + 4000 + 5000);
}

// ---- Lines and footnotes ---------------------------------------------------

TEST_F(ProjectImportTest, ImportedLinesReplaceTheProjectsLinesAndSurviveASave)
{
    // Five material and three labor lines go over an open project that holds more of both, so the
    // test covers replaced lines as well as those the source has no counterpart for.
    ProjectDocument doc;
    InitializeProjectDocument(doc);
    for (int i = 0; i < 5; ++i) {
        doc.Materials[i].Description = QStringLiteral("Source %1").arg(i);
        doc.Materials[i].ItemQty = 2;
    }
    for (int i = 0; i < 3; ++i) {
        doc.Labor[i].LaborDescription = QStringLiteral("Source labour %1").arg(i);
        doc.Labor[i].QtyHrs = 4.0F;
    }
    const QString source = SaveSource(doc, dataRoot.file("Lines.tlw"));
    // The first source line's part number is Null.
    Exec(source, QStringLiteral("UPDATE Materials SET PartNumber = NULL WHERE rowid = "
                                "(SELECT min(rowid) FROM Materials)"));
    for (int i = 0; i < 12; ++i) {
        Materials[i].Description = QStringLiteral("Open %1").arg(i);
        Materials[i].PartNumber = QStringLiteral("P-%1").arg(i);
        Materials[i].Category = QStringLiteral("Ducts");
        Materials[i].ItemQty = 1;
    }
    for (int i = 0; i < LaborRowCount; ++i) {
        Labor[i].LaborDescription = QStringLiteral("Open labour %1").arg(i);
        Labor[i].QtyHrs = 1.0F;
        Labor[i].LaborPerHour = 55.0F;
    }

    // Two blocks in one import, with everything else still off.
    ImportChoices lines = Only(&ImportChoices::materials);
    lines.labor = true;
    ASSERT_TRUE(ImportProjectFileData(source, lines).imported);

    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(Materials[i].Description.trimmed(), QStringLiteral("Source %1").arg(i));
        EXPECT_EQ(Materials[i].ItemQty, 2);
        // The source brings the description and quantity, but the category of the open line in the
        // same place remains.
        EXPECT_EQ(Materials[i].Category.trimmed(), QStringLiteral("Ducts"));
    }
    // Null and blank differ. The Null part number of the first line leaves "P-0" in place, while
    // the second line's blank one is a value and overwrites "P-1".
    EXPECT_EQ(Materials[0].PartNumber.trimmed(), QStringLiteral("P-0"));
    EXPECT_TRUE(Materials[1].PartNumber.isBlank());
    // Lines beyond the last imported one must equal a default record, so here the category goes
    // too, unlike on the five lines that were filled.
    for (int i = 5; i < MaterialLineCount; ++i)
        ASSERT_TRUE(Materials[i] == MaterialRec{}) << i;
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Labor[i].LaborDescription.trimmed(), QStringLiteral("Source labour %1").arg(i));
    // Labor lines without a counterpart lose their hours and description but keep the hourly rate
    // of 55. A rate alone does not make a line, as the row count after the save confirms.
    for (int i = 3; i < LaborRowCount; ++i) {
        EXPECT_EQ(Labor[i].QtyHrs, 0.0F) << i;
        EXPECT_TRUE(Labor[i].LaborDescription.isBlank()) << i;
        EXPECT_EQ(Labor[i].LaborPerHour, 55.0F) << i;
    }

    // The next save keeps exactly the imported lines.
    const QString saved = dataRoot.file("Saved.tlw");
    ASSERT_EQ(CreateProjectFile(saved), CreateProjectResult::Created);
    ASSERT_TRUE(SaveProjectData(saved).ok);
    // Emptied lines are not written: 12 open material lines became 5 rows, and the labor rows that
    // still hold a rate are not among the 3.
    EXPECT_EQ(RowCount(saved, "Materials"), 5);
    EXPECT_EQ(RowCount(saved, "Labor"), 3);
}

// Works at the limit of what a project file keeps: first a source with exactly that many lines
// over a project equally full, then one with a single row more.
TEST_F(ProjectImportTest, AThousandMaterialLinesReplaceAThousandAndNoMoreAreTaken)
{
    ProjectDocument doc;
    InitializeProjectDocument(doc);
    FillFullProject(doc);
    const QString source = SaveSource(doc, dataRoot.file("Thousand.tlw"));
    ASSERT_EQ(RowCount(source, "Materials"), SavedMaterialLineCount);
    const ProjectDocument loaded = Loaded(source);
    // The open project holds a thousand lines of its own.
    for (int i = 0; i < SavedMaterialLineCount; ++i) {
        Materials[i].Description = QStringLiteral("Open %1").arg(i);
        Materials[i].ItemQty = 3;
    }

    ASSERT_TRUE(ImportProjectFileData(source, Only(&ImportChoices::materials)).imported);
    EXPECT_TRUE(Materials == loaded.Materials);

    // A source with one row more than a project keeps: the extra row has no
    // line to go to.
    Exec(source,
         QStringLiteral("INSERT INTO Materials (ItemQty, Description) VALUES (9, 'Extra')"));
    ASSERT_TRUE(ImportProjectFileData(source, Only(&ImportChoices::materials)).imported);
    // The expected lines are still those loaded before the extra row was added, so the second
    // import must give the same result as the first.
    EXPECT_TRUE(Materials == loaded.Materials);
    // The table in memory has more lines than a file keeps. This is the first of the surplus ones,
    // where a row beyond the limit would have ended up.
    EXPECT_TRUE(Materials[SavedMaterialLineCount] == MaterialRec{});

    const QString saved = dataRoot.file("Saved.tlw");
    ASSERT_EQ(CreateProjectFile(saved), CreateProjectResult::Created);
    ASSERT_TRUE(SaveProjectData(saved).ok);
    EXPECT_TRUE(Loaded(saved).Materials == loaded.Materials);
}

TEST_F(ProjectImportTest, ALabourTableOfTwentyRowsGivesTheFifteenLinesAProjectKeeps)
{
    // The source is saved from the empty open project, so its Labor table holds nothing but the
    // rows inserted next. Their hours start at 1, which makes every one of them a line.
    const QString source = SaveSource(ProjectDocument(gvProject), dataRoot.file("Labor.tlw"));
    for (int i = 0; i < 20; ++i)
        Exec(source,
             QStringLiteral("INSERT INTO Labor (QtyHrs, LaborDescription, LaborPerHour, "
                            "LaborCost, GrossMargin, PriceMarkup, LaborPrice) VALUES (?, ?, 40, "
                            "0, 0, 0, 0)"),
             {i + 1, QStringLiteral("Row %1").arg(i)});
    // Index 15 is the sixteenth line, just past those a project file keeps. The hours put there
    // must go, although rows 16 to 20 of the source must not take their place.
    Labor[15].QtyHrs = 7.0F;

    ASSERT_TRUE(ImportProjectFileData(source, Only(&ImportChoices::labor)).imported);
    for (int i = 0; i < SavedLaborRowCount; ++i)
        EXPECT_EQ(Labor[i].LaborDescription.trimmed(), QStringLiteral("Row %1").arg(i));
    EXPECT_EQ(Labor[15].QtyHrs, 0.0F);
    EXPECT_TRUE(Labor[15].LaborDescription.isBlank());
}

// A labour row of no hours that holds a cost and price, as another tool
// wrote it, is a line: the import brings it in as File > Open does, pricing
// nothing with its description and rate, and names it with both; the preview
// lists it as the import brings it.
TEST_F(ProjectImportTest, ALabourRowWithoutHoursComesInAsALinePricingNothing)
{
    ProjectDocument doc;
    InitializeProjectDocument(doc);
    doc.Labor[0].QtyHrs = 2.0F;
    doc.Labor[0].LaborDescription = QStringLiteral("Install");
    doc.Labor[0].LaborPerHour = 40.0F;
    doc.Labor[0].LaborCost = doc.Labor[0].LaborPrice = 80.0F;
    const QString source = SaveSource(doc, dataRoot.file("Lump sum.tlw"));
    // Written with SQL so that the stored cost of 500 and price of 620 stand beside zero hours.
    Exec(source, QStringLiteral("INSERT INTO Labor (QtyHrs, LaborDescription, LaborPerHour, "
                                "LaborCost, GrossMargin, PriceMarkup, LaborPrice) VALUES (0, "
                                "'Crane hire', 55, 500, 0, 0, 620)"));

    const ImportPreview preview = ReadImportPreview(source);
    ASSERT_TRUE(preview.readable);
    // The preview has to agree with the import: the second line is listed, but at $0.00 and not at
    // its stored price of $620.00.
    EXPECT_EQ(preview.labor.rows,
              (std::vector<QStringList>{{"2", "Install", "$80.00"}, {"0", "Crane hire", "$0.00"}}));

    const ImportResult imported = ImportProjectFileData(source, Only(&ImportChoices::labor));
    ASSERT_TRUE(imported.imported);
    // The import succeeds and still reports what it changed. The text gives the line's position,
    // its description and both amounts dropped, so the user can enter them again.
    EXPECT_EQ(imported.read,
              QStringLiteral("The project \"%1\" holds labor lines without hours that hold a cost "
                             "or price.\n\nThese units and lines came in at $0.00:\nlabor line 2 "
                             "\"Crane hire\" (no hours, cost $500.00, price $620.00)")
                  .arg(source));
    // The description and the rate of 55 survive, while cost and price are zero, in keeping with 0
    // hours x 55.
    EXPECT_EQ(Labor[1], (LaborListItem{0, QStringLiteral("Crane hire"), 55, 0, 0, 0, 0, true}));
    // Just the first line is priced: 2 hours x 40 = 80.
    EXPECT_EQ(SystemQuotes.LaborSalePrice, 80.0F);
    ExpectTotalsDerivedFromLines(gvProject);
}

TEST_F(ProjectImportTest, TheFootnoteCountIsTheNumberOfRowsImported)
{
    ProjectDocument doc;
    InitializeProjectDocument(doc);
    doc.FootNotes.clear();
    for (int i = 0; i < 6; ++i)
        doc.FootNotes.push_back(
            {QStringLiteral("Note %1").arg(i), QStringLiteral("{\\rtf1 %1}").arg(i)});
    // Footnote lists carry one empty record after the last note, so six notes make a list of seven
    // and the single accessory note a list of two.
    doc.FootNotes.emplace_back();
    doc.NumOfFootnotes = 6;
    doc.AccRptFootNotes = {{QStringLiteral("Acc"), QStringLiteral("{\\rtf1 a}")}, {}};
    doc.NumOfAccRptFootnotes = 1;
    const QString source = SaveSource(doc, dataRoot.file("Notes.tlw"));
    // The stored count says otherwise; the rows count. A Null name is blank.
    Exec(source, QStringLiteral("UPDATE GPDProjectFormat SET gvNumOfFootnotes = 2"));
    // The name is compared without trailing blanks, so the row is found even if the name was
    // stored padded.
    Exec(source, QStringLiteral("UPDATE FootNotes SET Name = NULL WHERE rtrim(Name) = 'Note 5'"));

    struct Case
    {
        qint16 openCount;
        bool project;
    };
    // The open project starts with fewer notes than the source, then with more. The first case
    // also imports the project block, whose stored count of 2 must not replace the 6 counted from
    // the rows.
    for (const Case c : {Case{2, true}, Case{2, false}, Case{8, false}}) {
        SCOPED_TRACE(testing::Message() << c.openCount << " " << c.project);
        InitializeProjectData();
        gvMaterialsLoaded = true;
        // One record more than the count, to keep the empty one at the end that the program
        // expects.
        FootNotes.assign(static_cast<std::size_t>(c.openCount) + 1, {QStringLiteral("Old"), {}});
        gvNumOfFootnotes = c.openCount;
        AccRptFootNotes.assign(5, {QStringLiteral("Old"), {}});
        gvNumOfAccRptFootnotes = 4;
        ImportChoices choices = Only(&ImportChoices::footnotes);
        choices.project = c.project;
        choices.accessoryFootnotes = true;

        ASSERT_TRUE(ImportProjectFileData(source, choices).imported);
        EXPECT_EQ(gvNumOfFootnotes, 6);
        // With 8 notes open before, this shows that the surplus ones are removed and not just left
        // beyond the count.
        ASSERT_EQ(FootNotes.size(), 7U);
        EXPECT_EQ(FootNotes[0].Name.trimmed(), QStringLiteral("Note 0"));
        EXPECT_EQ(FootNotes[0].Description, QStringLiteral("{\\rtf1 0}"));
        // A Null name comes in blank here and does not keep "Old", unlike a Null part number on a
        // material line, because the list is rebuilt from the rows.
        EXPECT_TRUE(FootNotes[5].Name.isBlank());
        EXPECT_EQ(FootNotes[5].Description, QStringLiteral("{\\rtf1 5}"));
        EXPECT_TRUE(FootNotes[6] == FootnoteRec{});
        EXPECT_EQ(gvNumOfAccRptFootnotes, 1);
        ASSERT_EQ(AccRptFootNotes.size(), 2U);
        EXPECT_EQ(AccRptFootNotes[0].Name.trimmed(), QStringLiteral("Acc"));
    }
}

// ---- Refusals, the source and the changed flag -----------------------------

TEST_F(ProjectImportTest, AFileThatIsNoProjectChangesNothingAndSaysSo)
{
    // Four ways of being no project: a missing file, plain text, a block of meaningless bytes, and
    // a database that opens but holds material prices instead of a project.
    ASSERT_TRUE(CopyShippedFile(QStringLiteral("tallix.mdb"), dataRoot.file("prices.tlw")));
    WriteFile(dataRoot.file("text.tlw"), "not a database");
    WriteFile(dataRoot.file("dos.tlw"), QByteArray(3870, 'x'));
    // With no material database loaded, an import that got far enough would try to load one. That
    // materialsAttempted stays false shows that the refusal comes before that.
    gvMaterialsLoaded = false;
    GPDClientFormat.Name = QStringLiteral("Open client");
    // Taken after the client name is set, so the comparison also catches an import that clears the
    // project before finding out that it cannot read the file.
    const ProjectDocument before = gvProject;
    for (const char* name : {"missing.tlw", "text.tlw", "dos.tlw", "prices.tlw"}) {
        SCOPED_TRACE(name);
        const ImportResult result = ImportProjectFileData(dataRoot.file(name), ImportChoices{});
        EXPECT_FALSE(result.imported);
        EXPECT_EQ(result.error, NotAProjectFileMessage());
        EXPECT_FALSE(result.materialsAttempted);
        EXPECT_FALSE(gvProjectChanged);
        EXPECT_TRUE(gvProject == before);
        EXPECT_FALSE(ReadImportPreview(dataRoot.file(name)).readable);
    }
}

// A source with a table whose rows cannot be read was taken as one without
// those rows: its footnotes or lines went over the project's own and the
// import said it was complete; a value of a gigabyte took all the memory.
// Neither the preview nor the import takes anything of such a source, and
// both name the table (and the column of a value longer than any field keeps).
TEST_F(ProjectImportTest, ASourceWithATableThatCannotBeReadIsRefusedByName)
{
    GPDClientFormat.Name = QStringLiteral("Open client");
    // A note of the project's own, since an unreadable footnote table taken for an empty one would
    // replace it with nothing.
    FootNotes = {{QStringLiteral("Own"), QStringLiteral("{\\rtf1 Own.}")}, {}};
    gvNumOfFootnotes = 1;
    const ProjectDocument before = gvProject;
    const struct
    {
        const char* table;
        const char* longColumn; // nullptr: the rows cannot be read
        const char* failure;
    } cases[] = {
        {"FootNotes", nullptr, "the table FootNotes cannot be read: malformed JSON"},
        {"WHModelData", nullptr, "the table WHModelData cannot be read: malformed JSON"},
        {"GPDProjectFormat", "Title",
         "the column Title of the table GPDProjectFormat holds more than 16 MB, more than "
         "TALLIX keeps of any field"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        // Every case damages the file, so each builds a new one, and the removal at the end of the
        // loop frees the fixed file name for the next.
        const QString source = fullSource();
        // A value one past the largest size accepted tests the limit itself. The other cases leave
        // the table in place but make reading its rows fail.
        if (c.longColumn)
            StoreLongValue(source, QString::fromLatin1(c.table), QString::fromLatin1(c.longColumn),
                           LargestProjectCell + 1);
        else
            MakeRowsUnreadable(source, QString::fromLatin1(c.table));
        const QString message = UnreadableSourceMessage(QString::fromLatin1(c.failure));
        // Pins the full wording, so that the later comparisons with the message do not merely
        // compare the helper with itself.
        EXPECT_EQ(message, QStringLiteral("This project file cannot be read: %1.")
                               .arg(QString::fromLatin1(c.failure)));

        const ImportPreview preview = ReadImportPreview(source);
        EXPECT_FALSE(preview.readable);
        EXPECT_EQ(preview.error, message);
        // The preview must be empty as a whole, including blocks whose own tables could be read.
        EXPECT_EQ(preview.project, QString());
        EXPECT_TRUE(preview.materials.rows.empty());
        EXPECT_TRUE(preview.systems.rows.empty());

        const ImportResult result = ImportProjectFileData(source, ImportChoices{});
        EXPECT_FALSE(result.imported);
        EXPECT_EQ(result.error, message);
        EXPECT_FALSE(gvProjectChanged);
        // One bad table refuses the entire source: the client and other readable blocks are not
        // taken either, and the changed flag stays off.
        EXPECT_TRUE(gvProject == before);
        QFile::remove(source);
    }
}

// An import that brings the values already there must not count as a change. For that the open
// project and the file have to agree to the last digit, which is what the long preparation below
// is for.
TEST_F(ProjectImportTest, ImportingAProjectsOwnSavedFileChangesNothingAndNeverWritesIt)
{
    ProjectDocument doc;
    InitializeProjectDocument(doc);
    FillFullProject(doc);
    // The full project's 32,767 water heaters would take their lines beyond
    // the largest amount, which no project the program keeps holds.
    for (WHModelRec& heater : doc.WHModelData)
        heater.ModelQty = 3;
    // A tax rate the summary takes, as every project the program keeps holds
    // one.
    doc.SystemQuotes.TaxPercentage = 7.375;
    gvProject = doc;
    // Saved as the program keeps a project: each unit with a model counted,
    // the totals those of its units and lines.
    for (int s = 0; s < NumberOfSystems; ++s)
        CountImportedUnits(s);
    // The totals are stored after the units are counted, because the equipment totals depend on
    // the quantities.
    StoreMaterialTotals(std::span<const MaterialRec>(gvProject.Materials));
    StoreLaborTotals();
    StoreEquipmentTotals();
    // The file as the program saves the project it opened: its amounts are
    // the ones it reads back, its totals worked out from them to the cent.
    gvProject = Loaded(SaveSource(ProjectDocument(gvProject), dataRoot.file("Filled.tlw")));
    // Reading a file back can alter an amount slightly, so the totals are worked out again from
    // the amounts as loaded. Without this second pass the import could derive other totals than
    // the file holds and report a change.
    StoreMaterialTotals(std::span<const MaterialRec>(gvProject.Materials));
    StoreLaborTotals();
    StoreEquipmentTotals();
    // Makes sure that the project has no figure that would be refused, so a failure further down
    // is not caused by the preparation.
    ASSERT_EQ(RefusedFigures(gvProject, {}), QString());
    const QString path = SaveSource(ProjectDocument(gvProject), dataRoot.file("Own.tlw"));
    // The open project is now exactly what the file gives. The hash and time are taken after this
    // load, so they cover the import alone.
    gvProject = Loaded(path);
    const QByteArray hash = FileHash(path);
    const QDateTime modified = QFileInfo(path).lastModified();

    const ImportResult result = ImportProjectFileData(path, ImportChoices{});

    ASSERT_TRUE(result.imported) << result.error.toStdString();
    // The import ran in full and reports success, but every value equalled the one it replaced, so
    // neither the result nor the global flag may say changed.
    EXPECT_FALSE(result.changed);
    EXPECT_FALSE(gvProjectChanged);
    EXPECT_EQ(FileHash(path), hash);
    EXPECT_EQ(QFileInfo(path).lastModified(), modified);
    // SQLite puts a rollback journal beside a database while writing to it. Together with the hash
    // and the time, its absence shows that the source was not left in the middle of a write.
    EXPECT_FALSE(QFileInfo::exists(path + "-journal"));
}

// ---- Preview ---------------------------------------------------------------

TEST_F(ProjectImportTest, ThePreviewShowsTheSourceAsOneLinePerBlockAndGrids)
{
    // The document is filled in part, so the expected texts also show how empty fields look in the
    // one-line summaries.
    ProjectDocument doc;
    InitializeProjectDocument(doc);
    doc.GPDProjectFormat.Title = QStringLiteral("Smith residence");
    doc.GPDProjectFormat.DesignedBy = QStringLiteral("J. Hale");
    doc.GPDProjectFormat.Date = QStringLiteral("5/1/2024");
    doc.GPDProjectFormat.LaborRate = 40.0F;
    doc.GPDClientFormat.Name = QStringLiteral("Ann Smith");
    doc.GPDClientFormat.Address = QStringLiteral("12 Elm St");
    doc.GPDClientFormat.CityStateZip = QStringLiteral("Milford, OH");
    doc.GPDClientFormat.Fax = QStringLiteral("555-0101");
    doc.GPDCompanyFormat.Name = QStringLiteral("Hale & Sons");
    doc.GPDCompanyFormat.Representative = QStringLiteral("Joe");
    doc.Materials[0] = {{}, 0, 1200, QStringLiteral("Flex duct"), {}, 1, 1, 1, 0, 0, 0, 1234.5F};
    doc.Labor[0].QtyHrs = 2.5F;
    doc.Labor[0].LaborDescription = QStringLiteral("Install");
    doc.Labor[0].LaborPrice = 100.0F;
    for (int i = 0; i < NumberOfSystems; ++i) {
        doc.CLGModelData[i].Manuf = QStringLiteral("Frostel");
        doc.CLGModelData[i].ModelNum = QStringLiteral("AC-%1").arg(i + 1);
        doc.CLGModelData[i].ModelQty = 1;
    }
    const QString source = SaveSource(doc, dataRoot.file("Preview.tlw"));
    Exec(source, QStringLiteral("UPDATE GPDClientFormat SET Phone = NULL"));
    // Texts longer than their fields show as far as the fields keep them.
    Exec(source, QStringLiteral("UPDATE Materials SET Description = ?"),
         {QStringLiteral("Flex duct, 8 in, R6 jacket")});
    // The X stands at position 36, behind the model number and its padding. The preview must show
    // plain "AC-2", so the text is cut before the X and the blanks are dropped.
    Exec(source, QStringLiteral("UPDATE CLGModelData SET ModelNum = ? WHERE SystemNumber = 2"),
         {QStringLiteral("AC-2").leftJustified(35, QLatin1Char(' ')) + QStringLiteral("X")});
    // Leaves system 5 with a cooling unit and a water heater row but no heating row, which keeps
    // it out of the systems grid.
    Exec(source, QStringLiteral("DELETE FROM HTGModelData WHERE SystemNumber = 5"));

    const ImportPreview preview = ReadImportPreview(source);

    ASSERT_TRUE(preview.readable);
    EXPECT_EQ(
        preview.project,
        QStringLiteral("Smith residence; Designed by: J. Hale; Date:5/1/2024; Labor Rate:40; "));
    // The Null phone shows as an empty value after its caption, just like the company fields that
    // were not filled in.
    EXPECT_EQ(preview.client,
              QStringLiteral("Ann Smith; Address: 12 Elm St; Milford, OH; Phone:; Fax:555-0101; "));
    EXPECT_EQ(preview.company, QStringLiteral("Hale & Sons; Company Rep: Joe; Address: ; ; Phone:; "
                                              "Fax:; "));
    ASSERT_EQ(preview.materials.rows.size(), 1U);
    // The description of 26 characters is cut to the 22 its field keeps. The quantity is shown
    // with a thousands separator and two decimals, while labor hours below appear as a plain 2.5.
    EXPECT_EQ(preview.materials.rows[0],
              (QStringList{"1,200.00", "Flex duct, 8 in, R6 ja", "$1,234.50"}));
    ASSERT_EQ(preview.labor.rows.size(), 1U);
    EXPECT_EQ(preview.labor.rows[0], (QStringList{"2.5", "Install", "$100.00"}));
    // Systems that all three unit tables hold: the fifth lacks its heating.
    ASSERT_EQ(preview.systems.rows.size(), 4U);
    EXPECT_EQ(preview.systems.captions.size(), 16);
    EXPECT_EQ(preview.systems.rows[0].mid(0, 5), (QStringList{"1", "Frostel", "AC-1", "", "1"}));
    EXPECT_EQ(preview.systems.rows[1][2], "AC-2");
}

} // namespace
