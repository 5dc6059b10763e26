// Commands that change an open job's prices from outside its price windows,
// through the main window: a model chosen in the price summary, the import
// from the energy-analysis program, the import from another TALLIX project
// and the imports from the residential and commercial load programs. One
// that would take a line, a row, the tax or a total of the job beyond
// $99,999,999.99 (the job keeping its "Profit (%)") is refused whole: a
// message names the figure and the limit, nothing of the job changes, and
// the command's window stays open for another choice.

#include "../energyimport/OmberlyFixture.h"
#include "../explorer/ExplorerFixtures.h"
#include "../loadimport/BrantelFixture.h"
#include "../loadimport/HalvornFixture.h"
#include "../project/ProjectTestSupport.h"
#include "MainWindowSession.h"
#include "PricedJob.h"
#include "QStringPrinter.h"
#include "DerivedTotals.h"

#include "db/Database.h"
#include "equipment/ModelDatabaseFormat.h"
#include "equipment/ModelQueries.h"
#include "equipment/frmModelSelection.h"
#include "pricing/JobTotals.h"
#include "pricing/EquipmentTotals.h"
#include "pricing/PricingFormulas.h"
#include "project/Project.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <ostream>

namespace {

const QString kTotalLimit = QStringLiteral("  A total can be at most $99,999,999.99.");

// A command refused leaves its window open for another choice: closed here.
void closeStillOpen(const char* window)
{
    FormBase* open = loadedWindow(window);
    EXPECT_NE(open, nullptr) << window << " stays open";
    if (open && open->isVisible()) {
        open->close();
        settle();
    }
}

// The job every case opens, and what the command needs beside it.
struct CommandCase
{
    const char* name;
    std::function<void(ProjectDocument&)> job;
    std::function<void(const QString& folder)> prepare;
    // Drives the command to its end and closes what it left open.
    std::function<void(frmMDI&, const QString& folder)> run;
    QString message;
};

void PrintTo(const CommandCase& c, std::ostream* os)
{
    *os << c.name;
}

constexpr double kTaxRate = 8.875;

// A job taxed at 8.875 % whose units and lines `fill` prices; its units
// choose from the shipped model database.
std::function<void(ProjectDocument&)> taxedJob(std::function<void(ProjectDocument&)> fill)
{
    return [fill = std::move(fill)](ProjectDocument& p) {
        p.GPDProjectFormat.Title = QStringLiteral("Tower");
        p.GPDProjectFormat.DefaultDB = PricedJobModels();
        for (std::size_t s = 0; s < NumberOfSystems; ++s) {
            p.CLGModelData[s].DB = PricedJobModels();
            p.HTGModelData[s].DB = PricedJobModels();
            p.WHModelData[s].DB = PricedJobModels();
        }
        p.SystemQuotes.TaxPercentage = kTaxRate;
        fill(p);
        for (ModelInfoRec& m : p.ModelInfo)
            CalcModelLDPrices(m);
        StoreMaterialTotals(std::span<const MaterialRec>(p.Materials), p);
        StoreLaborTotals(p);
        StoreEquipmentTotals(p);
    };
}

// $30,000,000 of taxed labour.
void craneLabour(ProjectDocument& p)
{
    LaborListItem& l = p.Labor[0];
    l.QtyHrs = 1;
    l.LaborDescription = QStringLiteral("Crane and rigging");
    l.LaborPerHour = 30000000;
    l.LaborCost = 30000000;
    l.LaborPrice = 30000000;
}

// A $75,000,000 cooling unit with a "Profit (%)" of 10: $90,729,166.67.
void unitWithProfit(ProjectDocument& p)
{
    p.CLGModelData[0].ModelNum = QStringLiteral("CH-7500");
    p.CLGModelData[0].ModelQty = 1;
    p.ModelInfo[0].CLGModelDealerCost = 70000000;
    p.ModelInfo[0].CLGSalePrice = 75000000;
}

// Every air conditioner of the shipped model database at a dealer cost and a
// list price.
std::function<void(const QString&)> pricedModels(double cost, double list)
{
    return [cost, list](const QString&) {
        auto models = Database::open(PricedJobModels(), Database::Mode::ReadWrite);
        ASSERT_NE(models, nullptr);
        ASSERT_TRUE(models->exec(QStringLiteral("UPDATE [%1] SET DealerCost = ?, ListPrice = ?")
                                     .arg(ModelDb::tableName(ModelTabs::tableOf(ModelTabs::AC))),
                                 {cost, list}));
    };
}

// The first air conditioner chosen for the cooling unit of the system the
// price summary shows, `system` (1 to 5); the selection window, still open
// after the refusal, is closed.
void chooseModelInSummaryOf(frmMDI& mdi, int system)
{
    mdi.ActiveBar_Click("ToolSystemQuotes");
    settle();
    FormBase* summary = loadedWindow("frmSumModelData");
    ASSERT_NE(summary, nullptr);
    for (int shown = 1; shown < system; ++shown)
        ClickAndSettle(summary, "btnNextSystem");
    ASSERT_EQ(CurrentSystem, system - 1);
    bool stayed = false;
    WithModelSelection([&] { ClickAndSettle(summary, "btnSelectCLGModel"); },
                       [&](frmModelSelection* window) {
                           // The window is modal: it is closed here however the
                           // choice ends.
                           QPointer<frmModelSelection> selection = window;
                           const int tab = selection->currentTab();
                           if (selection->tabSource(tab).rows.count() > 0) {
                               selection->setCurrentRow(tab, 0);
                               selection->Grid_Click(tab);
                               ClickAndSettle(selection, "btnSelectModel");
                           }
                           stayed = selection && selection->isVisible();
                           if (stayed)
                               ClickAndSettle(selection, "btnClose");
                       });
    EXPECT_TRUE(stayed) << "the selection stays open for another model";
}

std::function<void(frmMDI&, const QString&)> chooseModelInSummary(int system)
{
    return [system](frmMDI& mdi, const QString&) { chooseModelInSummaryOf(mdi, system); };
}

// A comparison whose two systems bring units of $60,000,000 and $45,000,000.
void saveLargeComparison(const QString& folder)
{
    RecordWriter w = OmberlyProjectFile(700);
    for (int k = 1; k <= 2; ++k) {
        OmberlyTestSystem system;
        system.name = QStringLiteral("Tower %1").arg(k);
        system.coolingModel = QStringLiteral("CH-%1").arg(k);
        system.heatingModel = QStringLiteral("BL-%1").arg(k);
        system.coolingDealerCost = 20000000.0F;
        system.coolingSalePrice = 60000000.0F;
        system.heatingDealerCost = 15000000.0F;
        system.heatingSalePrice = 45000000.0F;
        WriteOmberlySystem(w, k, system);
    }
    const QString drive = folder + "/c/";
    ASSERT_TRUE(QDir().mkpath(drive + "Plans"));
    ASSERT_TRUE(w.save(drive + "Plans/Tower.omb"));
    RecordOmberlyLastProject(folder + "/Omberly", drive, drive + "Plans/Tower.omb");
}

// "Import from OMBERLY" with every system ticked. A refused import leaves the
// dialog open for another file (closed here), one taken closes it.
void importComparisonOf(frmMDI& mdi, bool refused)
{
    bool shown = false;
    bool stayed = false;
    std::function<void()> answer = [&] {
        QPointer<FormBase> dialog = loadedWindow("frmImportFromOmberly6or7");
        if (!dialog || !dialog->isVisible()) {
            QTimer::singleShot(10, answer);
            return;
        }
        shown = true;
        ClickAndSettle(dialog, "cmdMain_0");
        stayed = dialog && dialog->isVisible();
        if (stayed)
            ClickAndSettle(dialog, "cmdMain_1");
    };
    QTimer::singleShot(0, answer);
    mdi.ActiveBar_Click("ToolImportFromOmberly");
    settle();
    EXPECT_TRUE(shown);
    EXPECT_EQ(stayed, refused) << "a refused import leaves the dialog open for another file";
}

void importComparison(frmMDI& mdi, const QString&)
{
    importComparisonOf(mdi, true);
}

QString earlierJob(const QString& folder)
{
    return folder + "/Earlier.tlw";
}

// An earlier job taxed as the job, whose units and lines `fill` prices.
std::function<void(const QString& folder)>
saveEarlierJob(std::function<void(ProjectDocument&)> fill)
{
    return [fill = std::move(fill)](const QString& folder) {
        WriteProjectFile(earlierJob(folder), taxedJob(fill));
    };
}

// A cooling unit that sells for $90,000,000.
void ninetyMillionUnit(ProjectDocument& p)
{
    p.CLGModelData[0].ModelNum = QStringLiteral("CH-9000");
    p.CLGModelData[0].ModelQty = 1;
    p.ModelInfo[0].CLGModelDealerCost = 80000000;
    p.ModelInfo[0].CLGSalePrice = 90000000;
}

// Two cooling units that sell for $60,000,000 each.
void twoUnitsOfSixtyMillion(ProjectDocument& p)
{
    p.CLGModelData[0].ModelNum = QStringLiteral("CH-6000");
    p.CLGModelData[0].ModelQty = 2;
    p.ModelInfo[0].CLGModelDealerCost = 10000000;
    p.ModelInfo[0].CLGSalePrice = 60000000;
}

// "Import from TALLIX" of the earlier job's systems alone.
void importSystemsOfEarlierJob(frmMDI& mdi, const QString& folder)
{
    ASSERT_NE(MessageScript::active(), nullptr);
    MessageScript::active()->file(earlierJob(folder));
    mdi.ActiveBar_Click("ToolImportFromTallix");
    settle();
    FormBase* dialog = loadedWindow("frmImportFromTallix");
    ASSERT_NE(dialog, nullptr);
    ClickAndSettle(dialog, "btnSelectProject");
    for (const char* choice : {"chkProject", "chkClient", "chkCompany", "chkMaterials", "chkLabor",
                               "chkFootnotes", "chkAccessoryFootnotes"})
        ClickAndSettle(dialog, choice);
    ClickAndSettle(dialog, "btnImport");
}

// The same refused: the dialog, still open after the refusal, is closed.
void importEarlierSystems(frmMDI& mdi, const QString& folder)
{
    ASSERT_NO_FATAL_FAILURE(importSystemsOfEarlierJob(mdi, folder));
    closeStillOpen("frmImportFromTallix");
}

// The house of the residential walks: system 1 holds AC-24 and FN-60.
void installHouse(const QString& folder)
{
    InstallHalvorn(folder + "/halvorn", folder + "/c", "C:\\Jobs\\House.hlv");
    ASSERT_TRUE(houseFile(2).save(folder + "/c/Jobs/House.hlv"));
}

// The office of the commercial walks: system 1 holds RT-1 and GH-1.
void installOffice(const QString& folder)
{
    InstallBrantel(folder + "/brantel", folder + "/c", "C:\\Buildings\\Office.brn");
    BrantelFile::office(folder + "/c/Buildings/Office.brn", 2);
}

// The import of a load program's file, through the dialog the tool opens:
// file system 1 into system 1, system 2 into 2.
std::function<void(frmMDI&, const QString&)> importLoadFile(const char* tool, const char* window)
{
    return [tool, window](frmMDI& mdi, const QString&) {
        mdi.ActiveBar_Click(tool);
        settle();
        FormBase* dialog = loadedWindow(window);
        ASSERT_NE(dialog, nullptr);
        for (const int k : {2, 4, 8})
            ClickAndSettle(dialog, QStringLiteral("chkSystem_%1").arg(k).toLatin1().constData());
        ClickAndSettle(dialog, "cmdImport");
        closeStillOpen(window);
    };
}

// A job whose system 1 holds two units of $60,000,000: the cooling unit
// without a quantity.
std::function<void(ProjectDocument&)> unitsOfLoadJob(const char* cooling, const char* heating)
{
    return taxedJob([cooling, heating](ProjectDocument& p) {
        p.CLGModelData[0].ModelNum = QString::fromLatin1(cooling);
        p.CLGModelData[0].ModelQty = 0;
        p.ModelInfo[0].CLGSalePrice = 60000000;
        p.HTGModelData[0].ModelNum = QString::fromLatin1(heating);
        p.HTGModelData[0].ModelQty = 1;
        p.ModelInfo[0].HTGSalePrice = 60000000;
    });
}

class CommandLimitsWalk : public MainWindowWalk, public ::testing::WithParamInterface<CommandCase>
{
};

// Each command would make a figure beyond the limit: $90,000,000 of units
// and $30,000,000 of labour taxed at 8.875 % make $130,650,000.00; the
// $75,000,000 unit that a $90,000,000 model replaces, with the job's
// "Profit (%)" of 10, $108,875,000.00; that model chosen for system 2, beside
// system 1's unit rather than in its place, a Model row costing
// $150,000,000.00; two systems of $105,000,000 a Model row of
// $210,000,000.00 ($228,637,500.00 with the tax); two units of $60,000,000
// a line of $120,000,000.00, named before the row it makes; a unit of
// $60,000,000 that kept its model with no quantity counts once beside
// another, a Model row of $120,000,000.00 (the load programs' files bring
// no prices, but a unit they name counts once at least). A model of
// $12,345,678,901,234.57 is named to the cent, which 15 digits do not hold.
const CommandCase kCases[] = {
    {"ModelChosenInTheSummary", taxedJob(craneLabour), pricedModels(80000000, 90000000),
     chooseModelInSummary(1),
     "The total sale price would be $130,650,000.00." + kTotalLimit +
         "  The unit keeps its model."},
    {"ModelChosenInTheSummaryOfAJobWithAProfit",
     [](ProjectDocument& p) {
         taxedJob(unitWithProfit)(p);
         TypeProfitPercent(p, 10);
     },
     pricedModels(80000000, 90000000), chooseModelInSummary(1),
     "The total sale price would be $108,875,000.00." + kTotalLimit +
         "  The unit keeps its model."},
    {"ModelChosenInTheSummaryOfSystem2", taxedJob(unitWithProfit), pricedModels(80000000, 90000000),
     chooseModelInSummary(2),
     "The dealer cost of the Model row would be $150,000,000.00." + kTotalLimit +
         "  The unit keeps its model."},
    {"ModelOfSixteenDigitsChosenInTheSummary", taxedJob([](ProjectDocument&) {}),
     pricedModels(12345678901234.57, 12345678901234.57), chooseModelInSummary(1),
     "The dealer cost of the cooling unit of system 1 would be $12,345,678,901,234.57.  A line "
     "can be at most $99,999,999.99.  The unit keeps its model."},
    {"EnergyAnalysisImport", taxedJob([](ProjectDocument&) {}), saveLargeComparison,
     importComparison,
     "Nothing was imported from the OMBERLY project file \"%1/c/Plans/Tower.omb\".  The sale price "
     "of the Model row would be $210,000,000.00." +
         kTotalLimit},
    {"ImportFromTallix", taxedJob(craneLabour), saveEarlierJob(ninetyMillionUnit),
     importEarlierSystems,
     "Nothing was imported from \"%1/Earlier.tlw\".  The total sale price would be "
     "$130,650,000.00." +
         kTotalLimit},
    {"ImportFromTallixOfAUnitsLine", taxedJob([](ProjectDocument&) {}),
     saveEarlierJob(twoUnitsOfSixtyMillion), importEarlierSystems,
     "Nothing was imported from \"%1/Earlier.tlw\".  The sale price of the cooling unit of system "
     "1 "
     "would be $120,000,000.00.  A line can be at most $99,999,999.99."},
    {"ResidentialImport", unitsOfLoadJob("AC-24", "FN-60"), installHouse,
     importLoadFile("ToolImportFromHalvorn", "frmImportFromHalvorn"),
     "Nothing was imported from the Halvorn project \"House.hlv\".  The sale price of the Model "
     "row "
     "would be $120,000,000.00." +
         kTotalLimit},
    {"CommercialImport", unitsOfLoadJob("RT-1", "GH-1"), installOffice,
     importLoadFile("ToolImportFromBrantel", "frmImportFromBrantel"),
     "Nothing was imported from the Brantel project \"Office.brn\".  The sale price of the Model "
     "row "
     "would be $120,000,000.00." +
         kTotalLimit},
};

TEST_P(CommandLimitsWalk, ACommandThatWouldPassTheLargestAmountChangesNothing)
{
    const CommandCase& c = GetParam();
    const QString folder = dataRoot.file("sources");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString job = gvProjectsDirectory + "Tower.tlw";
    WriteProjectFile(job, c.job);
    ASSERT_NO_FATAL_FAILURE(c.prepare(folder));
    const QByteArray stored = FileBytes(job);
    MessageScript script;
    ASSERT_NO_FATAL_FAILURE(OpenPricedJob(*mdi, job));
    const ProjectDocument before = gvProject;

    ASSERT_NO_FATAL_FAILURE(c.run(*mdi, folder));

    EXPECT_EQ(script.messages(), QStringList{QString(c.message).replace("%1", folder)})
        << script.messages().join('|').toStdString();
    // A refusal warns, whichever command it ends.
    for (const ShownMessage& shown : script.shown()) {
        if (shown.kind == ShownMessage::Message)
            EXPECT_EQ(shown.icon, MsgIcon::Exclamation);
    }
    ExpectSameProject(gvProject, before);
    EXPECT_FALSE(gvProjectChanged);
    EXPECT_EQ(FileBytes(job), stored);
}

INSTANTIATE_TEST_SUITE_P(Commands, CommandLimitsWalk, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<CommandCase>& info) {
                             return info.param.name;
                         });

// ---- A source holding an amount beyond the largest amount ----------------

// After the file as the message names it.
const QString kCameInAtZero =
    QStringLiteral(" holds amounts beyond the largest amount, $99,999,999.99.\n\nThese units and "
                   "lines came in at $0.00:\nthe cooling unit \"%1\" of system 1 (sale price "
                   "$150,000,000.00)");

// The job's own cooling unit sells for $1,234.57.
void ownUnit(ProjectDocument& p)
{
    p.CLGModelData[0].ModelNum = QStringLiteral("OLD-1");
    p.CLGModelData[0].ModelQty = 1;
    p.ModelInfo[0].CLGModelDealerCost = 1000;
    p.ModelInfo[0].CLGSalePrice = 1234.57;
}

// An earlier job whose cooling unit CH-15000 sells for $150,000,000, as
// another program or an earlier release could write it.
void saveSourceBeyond(const QString& folder)
{
    WriteProjectFile(earlierJob(folder), taxedJob([](ProjectDocument& p) {
                         p.CLGModelData[0].ModelNum = QStringLiteral("CH-15000");
                         p.CLGModelData[0].ModelQty = 1;
                         p.ModelInfo[0].CLGModelDealerCost = 1000;
                         p.ModelInfo[0].CLGSalePrice = 1500;
                     }));
    RunOnFile(earlierJob(folder),
              QStringLiteral("UPDATE ModelInfo SET CLGSalePrice = 1.5e8 WHERE SystemNumber = 1"));
}

// "Import from TALLIX" of the earlier job's systems alone; the dialog closes.
void importSystemsTaken(frmMDI& mdi, const QString& folder)
{
    ASSERT_NO_FATAL_FAILURE(importSystemsOfEarlierJob(mdi, folder));
    EXPECT_EQ(loadedWindow("frmImportFromTallix"), nullptr);
}

// A comparison whose system brings a cooling unit of $150,000,000.
void saveComparisonBeyond(const QString& folder)
{
    RecordWriter w = OmberlyProjectFile(700);
    OmberlyTestSystem system;
    system.name = QStringLiteral("Tower");
    system.coolingModel = QStringLiteral("CH-1");
    system.heatingModel = QStringLiteral("BL-1");
    system.coolingDealerCost = 20000000.0F;
    system.coolingSalePrice = 150000000.0F;
    system.heatingDealerCost = 1000.0F;
    system.heatingSalePrice = 1500.0F;
    WriteOmberlySystem(w, 1, system);
    const QString drive = folder + "/c/";
    ASSERT_TRUE(QDir().mkpath(drive + "Plans"));
    ASSERT_TRUE(w.save(drive + "Plans/Tower.omb"));
    RecordOmberlyLastProject(folder + "/Omberly", drive, drive + "Plans/Tower.omb");
}

// "Import from OMBERLY" with every system ticked; the dialog closes.
void importComparisonTaken(frmMDI& mdi, const QString&)
{
    importComparisonOf(mdi, false);
}

struct SourceCase
{
    const char* name;
    std::function<void(const QString& folder)> prepare;
    std::function<void(frmMDI&, const QString& folder)> run;
    QString message; // "%1" is the folder of the sources
    const char* model;
};

void PrintTo(const SourceCase& c, std::ostream* os)
{
    *os << c.name;
}

const SourceCase kSourceCases[] = {
    {"ImportFromTallix", saveSourceBeyond, importSystemsTaken,
     "Import from Tallix Project \"%1/Earlier.tlw\" complete.\n\nThe project "
     "\"%1/Earlier.tlw\"" +
         kCameInAtZero.arg("CH-15000"),
     "CH-15000"},
    {"EnergyAnalysisImport", saveComparisonBeyond, importComparisonTaken,
     "Import from Omberly Project \"%1/c/Plans/Tower.omb\" complete.\n\nThe OMBERLY project file "
     "\"%1/c/Plans/Tower.omb\"" +
         kCameInAtZero.arg("CH-1"),
     "CH-1"},
};

class SourceLimitsWalk : public MainWindowWalk, public ::testing::WithParamInterface<SourceCase>
{
};

// The unit comes in with its model at $0.00 (not at the price of the unit it
// replaces), the import says so, and the job's totals are those its units
// and lines give.
TEST_P(SourceLimitsWalk, AUnitBeyondTheLargestAmountComesInAtZeroWithAWord)
{
    const SourceCase& c = GetParam();
    const QString folder = dataRoot.file("sources");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString job = gvProjectsDirectory + "Tower.tlw";
    WriteProjectFile(job, taxedJob(ownUnit));
    ASSERT_NO_FATAL_FAILURE(c.prepare(folder));
    MessageScript script;
    ASSERT_NO_FATAL_FAILURE(OpenPricedJob(*mdi, job));

    ASSERT_NO_FATAL_FAILURE(c.run(*mdi, folder));

    EXPECT_EQ(script.messages(), QStringList{QString(c.message).replace("%1", folder)});
    EXPECT_EQ(CLGModelData[0].ModelNum.trimmed(), QLatin1String(c.model));
    EXPECT_EQ(ModelInfo[0].CLGSalePrice, 0.0);
    EXPECT_EQ(ModelInfo[0].CLGModelDealerCost, 0.0);
    EXPECT_TRUE(gvProjectChanged);
    ExpectTotalsDerivedFromLines(gvProject, c.name);
}

INSTANTIATE_TEST_SUITE_P(Sources, SourceLimitsWalk, ::testing::ValuesIn(kSourceCases),
                         [](const ::testing::TestParamInfo<SourceCase>& info) {
                             return info.param.name;
                         });

} // namespace
