// A contractor takes an earlier job into a new one through the main window:
// the earlier job opened and closed, a new project, "Import from TALLIX" (the
// dialog proposes the earlier job and shows it), the import, the price
// summary with the imported systems, the question on closing, Save, Close,
// Open: everything imported is still there.

#include "../explorer/ExplorerFixtures.h"
#include "LinesBeyondKeptJob.h"
#include "MainWindowSession.h"
#include "PricedJob.h"
#include "ProposalOutputs.h"
#include "QStringPrinter.h"
#include "WindowsByTool.h"

#include "../project/ProjectTestSupport.h"

#include "mainwindow/ProgramProjectStore.h"
#include "pricing/JobPrices.h"
#include "pricing/JobTotals.h"
#include "pricing/EquipmentTotals.h"
#include "pricing/PricingFormulas.h"
#include "pricesummary/SummaryViews.h"
#include "project/Project.h"
#include "project/ProjectSchema.h"
#include "project/ProjectStore.h"
#include "projectimport/ProjectImport.h"
#include "values/Values.h"

#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <QTableWidget>

#include <functional>

namespace {

int rows(QWidget* window, const char* name)
{
    auto* grid = window ? window->findChild<QTableWidget*>(QString::fromLatin1(name)) : nullptr;
    EXPECT_NE(grid, nullptr) << name;
    return grid ? grid->rowCount() : -1;
}

// The "Profit (%)" typed into the earlier job's summary.
constexpr double kEarlierJobProfit = 12.5;

// An earlier job of five systems, two material lines, a labour line and
// footnotes, priced as the program prices it with a "Profit (%)", saved in
// the projects folder.
QString SaveEarlierJob()
{
    InitializeProjectData();
    GPDProjectFormat.Title = QStringLiteral("Smith residence");
    GPDProjectFormat.DesignedBy = QStringLiteral("J. Hale");
    GPDProjectFormat.Date = QStringLiteral("May 1, 2024");
    GPDProjectFormat.LaborRate = 45.0F;
    const QString models = gvCommonDirectory + "Frostel.mdb";
    GPDProjectFormat.DefaultDB = models;
    GPDClientFormat.Name = QStringLiteral("Ann Smith");
    GPDClientFormat.Address = QStringLiteral("12 Elm Street");
    GPDCompanyFormat.Name = QStringLiteral("Hale & Sons");
    for (int i = 0; i < NumberOfSystems; ++i) {
        CLGModelData[i].DB = models;
        HTGModelData[i].DB = models;
        WHModelData[i].DB = models;
        CLGModelData[i].Manuf = QStringLiteral("Frostel");
        CLGModelData[i].ModelNum = QStringLiteral("AC-%1").arg(i + 1);
        CLGModelData[i].ModelDesc = QStringLiteral("Split air conditioner");
        CLGModelData[i].ModelQty = 1;
        HTGModelData[i].Manuf = QStringLiteral("Frostel");
        HTGModelData[i].ModelNum = QStringLiteral("FN-%1").arg(i + 1);
        HTGModelData[i].ModelQty = 1;
        WHModelData[i].ModelNum = QStringLiteral("WH-%1").arg(i + 1);
        ModelInfo[i].CLGModelDealerCost = 1500.0F;
        ModelInfo[i].CLGSalePrice = 2000.0F + 100.0F * static_cast<float>(i);
        ModelInfo[i].HTGModelDealerCost = 900.0F;
        ModelInfo[i].HTGSalePrice = 1200.0F;
        CalcModelLDPrices(ModelInfo[i]);
    }
    Materials[0] = {{}, 0, 2, QStringLiteral("Flex duct"), {}, 1, 40, 50, 0, 0, 0, 100};
    Materials[1] = {{}, 1, 1, QStringLiteral("Humidifier"), {}, 0, 200, 260, 0, 0, 0, 260};
    Labor[0].QtyHrs = 6.0F;
    Labor[0].LaborDescription = QStringLiteral("Install the systems");
    Labor[0].LaborPerHour = 45.0F;
    Labor[0].LaborCost = 270.0F;
    Labor[0].LaborPrice = 360.0F;
    FootNotes = {{QStringLiteral("Warranty"), QStringLiteral("{\\rtf1 One year.}")}, {}};
    gvNumOfFootnotes = 1;
    AccRptFootNotes = {{QStringLiteral("Filters"), QStringLiteral("{\\rtf1 Change yearly.}")}, {}};
    gvNumOfAccRptFootnotes = 1;
    StoreMaterialTotals(std::span<const MaterialRec>(Materials.data(), 2));
    StoreLaborTotals();
    StoreEquipmentTotals();
    TypeProfitPercent(gvProject, kEarlierJobProfit);
    const QString path = gvProjectsDirectory + "Smith.tlw";
    EXPECT_EQ(CreateProjectFile(path), CreateProjectResult::Created);
    EXPECT_TRUE(SaveProjectData(path).ok);
    InitializeProjectData();
    return path;
}

void smallJob(ProjectDocument& p);

class ProjectImportWalk : public MainWindowWalk
{
protected:
    void openProject(const QString& path)
    {
        mdi->FileToOpen() = path;
        mdi->mnuFileOpen_Click();
        settle();
        ASSERT_TRUE(gvProjectOpen);
    }

    // The priced job "Job.tlw" opened, and its import dialog showing the
    // earlier job, chosen with the browse button; nullptr when the dialog
    // did not open.
    FormBase* importIntoPricedJob(const QString& earlier, MessageScript& script,
                                  bool taxLabour = true)
    {
        const QString job = gvProjectsDirectory + "Job.tlw";
        WritePricedJob(job, taxLabour);
        openProject(job);
        return importDialog(earlier, script);
    }

    // The dialog's Import with the systems alone chosen: every other choice
    // cleared.
    static void importSystemsAlone(FormBase* dialog)
    {
        for (const char* choice : {"chkProject", "chkClient", "chkCompany", "chkMaterials",
                                   "chkLabor", "chkFootnotes", "chkAccessoryFootnotes"})
            ClickAndSettle(dialog, choice);
        ClickAndSettle(dialog, "btnImport");
    }

    // The systems alone of the file `source` (written by `write`, then `sql`
    // run on it when given) imported into the small job (smallJob) opened
    // from the file `job`.
    void importSystemsIntoSmallJob(const QString& source, const QString& job,
                                   const std::function<void(ProjectDocument&)>& write,
                                   const char* sql, MessageScript& script)
    {
        QFile::remove(source);
        QFile::remove(job);
        WriteProjectFile(source, write);
        if (sql)
            RunOnFile(source, QString::fromLatin1(sql));
        WriteProjectFile(job, smallJob);
        openProject(job);
        ASSERT_EQ(FormatMoney(SystemQuotes.TotalSalePrice), "$1,604.14");
        FormBase* dialog = importDialog(source, script);
        ASSERT_NE(dialog, nullptr);
        ASSERT_NO_FATAL_FAILURE(importSystemsAlone(dialog));
    }

    // The job as imported saved, closed and opened again from `job`: it
    // opens without a word, holding what it held.
    void expectSavedAsImported(const QString& job, const MessageScript& script)
    {
        const SystemQuotesRec imported = SystemQuotes;
        const qsizetype told = script.messages().size();
        mdi->ActiveBar_Click("ToolSave");
        settle();
        CloseAndOpen(*mdi, job);
        EXPECT_EQ(script.messages().size(), told) << script.messages().join("|").toStdString();
        EXPECT_EQ(SystemQuotes, imported);
    }

    // The import dialog of the open project showing the earlier job, chosen
    // with the browse button; nullptr when the dialog did not open.
    FormBase* importDialog(const QString& earlier, MessageScript& script)
    {
        mdi->ActiveBar_Click("ToolImportFromTallix");
        settle();
        FormBase* dialog = loadedWindow("frmImportFromTallix");
        if (dialog) {
            script.file(earlier);
            ClickAndSettle(dialog, "btnSelectProject");
        }
        return dialog;
    }
};

TEST_F(ProjectImportWalk, AnEarlierJobImportedIntoANewProjectIsKeptWithIt)
{
    const QString earlier = SaveEarlierJob();
    MessageScript script;
    // The earlier job was the last one opened: the import proposes it.
    openProject(earlier);
    mdi->ActiveBar_Click("ToolClose");
    settle();
    mdi->ActiveBar_Click("ToolNew");
    settle();
    ASSERT_NE(loadedWindow("frmGPD"), nullptr);

    mdi->ActiveBar_Click("ToolImportFromTallix");
    settle();
    FormBase* dialog = loadedWindow("frmImportFromTallix");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(loadedWindow("frmGPD"), nullptr);
    EXPECT_TRUE(qobject_cast<QMdiSubWindow*>(dialog->parentWidget()));
    EXPECT_EQ(BoxText(dialog, "txtTallixProject"), earlier);
    EXPECT_EQ(
        BoxText(dialog, "txtProject"),
        QStringLiteral("Smith residence; Designed by: J. Hale; Date:May 1, 2024; Labor Rate:45; "));
    EXPECT_EQ(rows(dialog, "DBGridMaterials"), 2);
    EXPECT_EQ(rows(dialog, "DBGridLabor"), 1);
    EXPECT_EQ(rows(dialog, "DBGridFootnotes"), 1);
    EXPECT_EQ(rows(dialog, "DBGridAccessoryFootnote"), 1);
    EXPECT_EQ(rows(dialog, "DBGridSystems"), 5);
    EXPECT_TRUE(
        dialog->parentWidget()->grab().save(TestPngDirectory() + "frmImportFromTallix.png"));

    // A window opened while the dialog is up closes before the import, so
    // it writes no older value over the imported ones.
    mdi->ActiveBar_Click("ToolGPD");
    settle();
    ASSERT_NE(loadedWindow("frmGPD"), nullptr);
    ClickAndSettle(dialog, "btnImport");
    EXPECT_EQ(
        script.messages(),
        QStringList{QStringLiteral("Import from Tallix Project \"%1\" complete.").arg(earlier)});
    EXPECT_EQ(loadedWindow("frmImportFromTallix"), nullptr);
    EXPECT_EQ(loadedWindow("frmGPD"), nullptr);
    EXPECT_TRUE(gvProjectChanged);
    EXPECT_EQ(GPDClientFormat.Name.trimmed(), QStringLiteral("Ann Smith"));
    // The price totals are the earlier job's, its total to the cent and its
    // "Profit (%)" among them.
    {
        ProjectDocument source;
        InitializeProjectDocument(source);
        ASSERT_TRUE(LoadProject(source, earlier).loaded());
        EXPECT_EQ(SystemQuotes, source.SystemQuotes);
        EXPECT_EQ(FormatMoney(SystemQuotes.TotalSalePrice),
                  FormatMoney(source.SystemQuotes.TotalSalePrice));
        ExpectTotalsDerivedFromLines(gvProject, "the imported job", kEarlierJobProfit);
    }

    // The price summary shows the imported systems and their totals.
    mdi->ActiveBar_Click("ToolSystemQuotes");
    settle();
    FormBase* summary = loadedWindow("frmSumModelData");
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(BoxText(summary, "txtCLGModelNum").trimmed(), QStringLiteral("AC-1"));
    EXPECT_EQ(BoxText(summary, "txtHTGModelNum").trimmed(), QStringLiteral("FN-1"));
    EXPECT_EQ(BoxText(summary, "txtModelSalePrice"),
              MoneyText(2000 + 2100 + 2200 + 2300 + 2400 + 5 * 1200));
    EXPECT_TRUE(EquipmentTotalsAreCurrent());
    const ProjectDocument imported = gvProject;

    // Closing without saving asks; saved, closed and opened again,
    // everything imported is there.
    const QString saved = SaveCloseAndReopen(*mdi, script, "Jones");
    ExpectSameProject(gvProject, imported);

    // The project's own saved file imported again changes nothing, so
    // closing asks nothing.
    mdi->ActiveBar_Click("ToolImportFromTallix");
    settle();
    dialog = loadedWindow("frmImportFromTallix");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(BoxText(dialog, "txtTallixProject"), saved);
    const QStringList before = script.messages();
    ClickAndSettle(dialog, "btnImport");
    EXPECT_FALSE(gvProjectChanged);
    mdi->ActiveBar_Click("ToolClose");
    settle();
    EXPECT_EQ(
        script.messages().mid(before.size()),
        QStringList{QStringLiteral("Import from Tallix Project \"%1\" complete.").arg(saved)});
}

// The earlier job's systems alone imported into a job already priced, whose
// material and labour lines stay: the totals are the job's own for its new
// units and its own lines, not the earlier job's, priced with the "Profit
// (%)" that comes with the systems, and its documents print the imported
// models' figures only.
TEST_F(ProjectImportWalk, SystemsImportedIntoAPricedJobLeaveItTheTotalsOfWhatItHolds)
{
    const QString earlier = SaveEarlierJob();
    MessageScript script;
    FormBase* dialog = importIntoPricedJob(earlier, script);
    ASSERT_NE(dialog, nullptr);
    for (const char* choice : {"chkProject", "chkClient", "chkCompany", "chkMaterials", "chkLabor",
                               "chkFootnotes", "chkAccessoryFootnotes"})
        ClickAndSettle(dialog, choice);
    ClickAndSettle(dialog, "btnImport");
    EXPECT_EQ(CLGModelData[0].ModelNum.trimmed(), "AC-1");
    EXPECT_EQ(Materials[0].Description.trimmed(), "Line set");

    ASSERT_NO_FATAL_FAILURE(
        SaveAndReopenPricedJob(*mdi, script, gvProjectsDirectory + "Job.tlw", kEarlierJobProfit));
    ExpectNoOldUnitMarksInProposals();
}

// The project block alone brings the earlier job's "Tax Labor?" as the job's
// own choice, as either window makes it: the job is priced again at once,
// keeping its "Profit (%)", so saved and opened again it reads the profit it
// had, with the totals of its lines.
TEST_F(ProjectImportWalk, TheProjectBlocksTaxChoiceIsPricedAndTheJobKeepsItsProfit)
{
    const QString earlier = SaveEarlierJob();
    for (const bool taxed : {true, false}) {
        SCOPED_TRACE(taxed ? "taxed" : "untaxed");
        restart();
        QFile::remove(gvProjectsDirectory + "Job.tlw");
        {
            ProjectDocument source;
            InitializeProjectDocument(source);
            ASSERT_TRUE(LoadProject(source, earlier).loaded());
            source.GPDProjectFormat.TaxLabor = taxed;
            ASSERT_TRUE(SaveProject(source, earlier).ok);
        }
        MessageScript script;
        FormBase* dialog = importIntoPricedJob(earlier, script, !taxed);
        ASSERT_NE(dialog, nullptr);
        for (const char* choice : {"chkClient", "chkCompany", "chkMaterials", "chkLabor",
                                   "chkFootnotes", "chkAccessoryFootnotes", "chkSystems"})
            ClickAndSettle(dialog, choice);
        ClickAndSettle(dialog, "btnImport");
        EXPECT_EQ(GPDProjectFormat.TaxLabor, taxed);
        EXPECT_EQ(Materials[0].Description.trimmed(), "Line set");
        ExpectTotalsDerivedFromLines(gvProject, "imported", kPricedJobProfit);

        ASSERT_NO_FATAL_FAILURE(
            SaveAndReopenPricedJob(*mdi, script, gvProjectsDirectory + "Job.tlw"));
        EXPECT_EQ(GPDProjectFormat.TaxLabor, taxed);
        FormBase* summary = OpenPriceSummary(*mdi);
        ASSERT_NE(summary, nullptr);
        EXPECT_EQ(BoxText(summary, "txtTotalGrossMargin"), QStringLiteral("10.0"));
        EXPECT_EQ(script.messages(),
                  QStringList{
                      QStringLiteral("Import from Tallix Project \"%1\" complete.").arg(earlier)});
    }
}

// The systems of a source bring its tax rate, which passes the rule File >
// Open reads a file by: a rate the summary's tax-rate box does not take
// comes in at 0 % and the import's message names it; one it takes is the
// job's rate. Saved and opened again, the job opens without a word, taxed
// as it was imported.
TEST_F(ProjectImportWalk, TheSourcesTaxRatePassesTheRuleFileOpenReadsBy)
{
    const struct
    {
        const char* name;
        const char* rate; // as the source holds it
        double taken;
        const char* named; // the rate as the message names it, or none
    } cases[] = {
        {"a million percent", "1e6", 0.0, "1,000,000.0%"},
        {"below 0 %", "-5", 0.0, "-5.0%"},
        {"150 %", "150", 0.0, "150.0%"},
        {"5 %", "5", 5.0, nullptr},
    };
    const QString source = gvProjectsDirectory + "Small.tlw";
    const QString job = gvProjectsDirectory + "Job.tlw";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        QFile::remove(source);
        QFile::remove(job);
        // One small cooling unit, so that even a rate of a million percent
        // taxes the job within the largest amount.
        WriteProjectFile(source, [](ProjectDocument& p) {
            p.CLGModelData[0].ModelNum = QStringLiteral("AC-S");
            p.CLGModelData[0].ModelQty = 1;
            p.ModelInfo[0].CLGModelDealerCost = 100;
            p.ModelInfo[0].CLGSalePrice = 150;
            CalcModelLDPrices(p.ModelInfo[0]);
            StoreJobTotals(p);
        });
        RunOnFile(source, QStringLiteral("UPDATE SystemQuotes SET TaxPercentage = %1").arg(c.rate));
        MessageScript script;
        FormBase* dialog = importIntoPricedJob(source, script);
        ASSERT_NE(dialog, nullptr);
        ASSERT_NO_FATAL_FAILURE(importSystemsAlone(dialog));
        QString told = QStringLiteral("Import from Tallix Project \"%1\" complete.").arg(source);
        if (c.named)
            told += QStringLiteral("\n\nThe project \"%1\" holds a tax rate that is not from 0% "
                                   "to less than 100%.\n\nThe tax rate, %2, came in at 0%.")
                        .arg(source, QLatin1String(c.named));
        EXPECT_EQ(script.messages(), QStringList{told});
        EXPECT_EQ(CLGModelData[0].ModelNum.trimmed(), QStringLiteral("AC-S"));
        EXPECT_EQ(SystemQuotes.TaxPercentage, c.taken);
        ExpectTotalsDerivedFromLines(gvProject, c.name);
        const SystemQuotesRec imported = SystemQuotes;

        script.file(job);
        mdi->ActiveBar_Click("ToolSave");
        settle();
        CloseAndOpen(*mdi, job);
        EXPECT_EQ(script.messages().size(), 1) << script.messages().join("|").toStdString();
        EXPECT_EQ(SystemQuotes, imported);
    }
}

// A job of one cooling unit of $1,234.57 and a labour line of $260, with
// labour untaxed and a tax of 8.875 % on the unit: $1,604.14 at a
// "Profit (%)" of 0. A source holds the same and more.
void smallJob(ProjectDocument& p)
{
    p.SystemQuotes.TaxPercentage = 8.875;
    p.GPDProjectFormat.TaxLabor = false;
    p.CLGModelData[0].ModelNum = QStringLiteral("AC-12");
    p.CLGModelData[0].ModelQty = 1;
    p.ModelInfo[0].CLGModelDealerCost = 900;
    p.ModelInfo[0].CLGSalePrice = 1234.57;
    CalcModelLDPrices(p.ModelInfo[0]);
    LaborListItem& l = p.Labor[0];
    l.LaborDescription = QStringLiteral("Install");
    l.QtyHrs = 4;
    l.LaborPerHour = 50;
    l.LaborCost = 200;
    l.LaborPrice = 260;
    StoreJobTotals(p);
}

// The systems alone of a source that holds more than the job (a $50,000
// material line, other units, rows a save cut short left astray) bring the
// units, the source's Model row and its "Profit (%)", as File > Open reads
// them, and the job's total is the one those make of what the job now holds:
// never the source's total, nor the margin the source's total would make
// over the job's rows. A price typed into the source's Model row over its
// unit stays the job's row. A source whose "Profit (%)" File > Open sets
// aside (100 or more, which prices nothing) is named by the import in File >
// Open's words; one kept to a tenth under a typed total is the one that total
// makes, as File > Open reads it, so a job of the same rows comes to the same
// total. Otherwise the import says only that it is complete; saved and
// opened again, the job opens without a word.
TEST_F(ProjectImportWalk, SystemsAloneBringTheSourcesProfitNeverItsTotal)
{
    const struct
    {
        const char* name;
        std::function<void(ProjectDocument&)> source;
        const char* sql; // run on the source, or none
        const char* total;
        const char* profit;
        const char* modelRow = "$1,234.57";
        const char* named = nullptr; // the Profit (%) the source holds, as named, or none
    } cases[] = {
        {"a material line more",
         [](ProjectDocument& p) {
             smallJob(p);
             p.Materials[0].Description = QStringLiteral("Chiller pad");
             p.Materials[0].ItemQty = 1;
             p.Materials[0].UnitCst = 40000;
             p.Materials[0].SalePrice = 50000;
             StoreJobTotals(p);
         },
         nullptr, "$1,604.14", "0.0"},
        // A unit of $1,500 at a "Profit (%)" of 10: $1,500 + $133.13 + $260
        // over 0.9.
        {"another unit and a profit",
         [](ProjectDocument& p) {
             smallJob(p);
             p.ModelInfo[0].CLGSalePrice = 1500;
             CalcModelLDPrices(p.ModelInfo[0]);
             StoreJobTotals(p);
             TypeProfitPercent(p, 10);
         },
         nullptr, "$2,103.48", "10.0", "$1,500.00"},
        // Its labour row raised in the file: the rows do not follow its
        // lines, and its total is no "Profit (%)" of the job's rows.
        {"rows astray",
         [](ProjectDocument& p) {
             smallJob(p);
             TypeProfitPercent(p, 5);
         },
         "UPDATE SystemQuotes SET LaborSalePrice = 5260, TotalSalePrice = 6951.73", "$1,688.57",
         "5.0"},
        // Its total beyond the largest amount, its lines within it.
        {"a total beyond the limit", smallJob, "UPDATE SystemQuotes SET TotalSalePrice = 5e8",
         "$1,604.14", "0.0"},
        // $2,000 typed over the unit of $1,234.57: $2,000 + $177.50 tax + $260.
        {"a typed Model row",
         [](ProjectDocument& p) {
             smallJob(p);
             p.SystemQuotes.ModelSalePrice = 2000;
             WorkOutJobPrices(p);
         },
         nullptr, "$2,437.50", "0.0", "$2,000.00"},
        // A unit of no cost under a Model row left at $0.00: the row does
        // not follow it, and comes from the unit.
        {"a row of nothing over a unit without a cost",
         [](ProjectDocument& p) {
             smallJob(p);
             p.ModelInfo[0].CLGModelDealerCost = 0;
             StoreJobTotals(p);
         },
         "UPDATE SystemQuotes SET ModelSalePrice = 0, ModelDealerOverride = 0, "
         "ModelGrossMargin = 0",
         "$1,604.14", "0.0"},
        // $1,604.14 over $2,000.00 is a margin of 19.8 %.
        {"a Profit (%) of 150", smallJob,
         "UPDATE SystemQuotes SET TotalSalePrice = 2000, TotalGrossMargin = 150", "$2,000.00",
         "19.8", "$1,234.57", "150.0"},
        {"a Profit (%) of 100", smallJob, "UPDATE SystemQuotes SET TotalGrossMargin = 100",
         "$1,604.14", "0.0", "$1,234.57", "100.0"},
        // A total of $1,800.00 is a margin of 10.88 % over $1,604.14, kept
        // to a tenth; 10.9 % would make $1,800.38.
        {"a Profit (%) kept to a tenth", smallJob,
         "UPDATE SystemQuotes SET TotalSalePrice = 1800, TotalGrossMargin = 10.9", "$1,800.00",
         "10.9"},
    };
    const QString source = gvProjectsDirectory + "More.tlw";
    const QString job = gvProjectsDirectory + "Small.tlw";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        MessageScript script;
        ASSERT_NO_FATAL_FAILURE(importSystemsIntoSmallJob(source, job, c.source, c.sql, script));
        QString told = QStringLiteral("Import from Tallix Project \"%1\" complete.").arg(source);
        if (c.named)
            told += QStringLiteral("\n\nThe project \"%1\" holds a tax, total or profit that "
                                   "does not follow its rows.\n\nThe rows and totals were "
                                   "worked out again from what was taken:\nthe Profit (%): %2 "
                                   "in the file, now %3")
                        .arg(source, QLatin1String(c.named), QLatin1String(c.profit));
        EXPECT_EQ(script.messages(), QStringList{told});
        EXPECT_EQ(FormatMoney(SystemQuotes.ModelSalePrice), QString::fromLatin1(c.modelRow));
        EXPECT_EQ(FormatMoney(SystemQuotes.TotalSalePrice), QString::fromLatin1(c.total));
        EXPECT_EQ(FormatPercent(SystemQuotes.TotalGrossMargin), QString::fromLatin1(c.profit));
        EXPECT_EQ(Materials[0].Description.trimmed(), QString());
        ProjectDocument workedOut = gvProject;
        WorkOutJobPrices(workedOut);
        EXPECT_EQ(workedOut.SystemQuotes, SystemQuotes);
        expectSavedAsImported(job, script);
    }
}

// A source holding more lines than a project keeps (LinesBeyondKeptJob.h):
// its materials, or its labour, imported into the priced job bring the
// lines kept, priced as File > Open prices them in the source, and the
// message names the line left unread. Saved, the job's file holds the lines
// kept and opens without a word.
TEST_F(ProjectImportWalk, LinesBeyondThoseAProjectKeepsAreLeftUnreadWithAWord)
{
    const QString source = gvProjectsDirectory + "Lines.tlw";
    const QString job = gvProjectsDirectory + "Job.tlw";
    for (const LinesBeyond kind : {LinesBeyond::Materials, LinesBeyond::Labor}) {
        const bool materials = kind == LinesBeyond::Materials;
        SCOPED_TRACE(materials ? "materials" : "labour");
        restart();
        QFile::remove(source);
        QFile::remove(job);
        WriteLinesBeyondKeptJob(source, kind);
        MessageScript script;
        // What File > Open makes of the source.
        openProject(source);
        const SystemQuotesRec opened = SystemQuotes;
        if (gvProjectChanged)
            script.answer(MsgResult::No);
        mdi->ActiveBar_Click("ToolClose");
        settle();
        const qsizetype shown = script.messages().size();

        FormBase* dialog = importIntoPricedJob(source, script);
        ASSERT_NE(dialog, nullptr);
        for (const char* choice : {"chkProject", "chkClient", "chkCompany", "chkSystems",
                                   "chkFootnotes", "chkAccessoryFootnotes"})
            ClickAndSettle(dialog, choice);
        ClickAndSettle(dialog, materials ? "chkLabor" : "chkMaterials");
        ClickAndSettle(dialog, "btnImport");
        EXPECT_EQ(
            script.messages().mid(shown),
            QStringList{
                QStringLiteral("Import from Tallix Project \"%1\" complete.\n\n").arg(source) +
                LinesBeyondKeptMessage(source, kind)});
        if (materials) {
            EXPECT_EQ(Materials[SavedMaterialLineCount - 1].Description.trimmed(), "Line 1000");
            EXPECT_EQ(SystemQuotes.NonTaxDealerCost, opened.NonTaxDealerCost);
            EXPECT_EQ(SystemQuotes.NonTaxSalePrice, opened.NonTaxSalePrice);
        } else {
            EXPECT_EQ(Labor[SavedLaborRowCount - 1].LaborDescription.trimmed(), "Crew 15");
            EXPECT_EQ(SystemQuotes.LaborDealerCost, opened.LaborDealerCost);
            EXPECT_EQ(SystemQuotes.LaborSalePrice, opened.LaborSalePrice);
        }
        ExpectTotalsDerivedFromLines(gvProject, "imported", kPricedJobProfit);
        const SystemQuotesRec imported = SystemQuotes;

        ASSERT_NO_FATAL_FAILURE(SaveAndReopenPricedJob(*mdi, script, job));
        EXPECT_EQ(LinesInFile(job, kind), materials ? SavedMaterialLineCount : SavedLaborRowCount);
        EXPECT_EQ(script.messages().size(), shown + 1) << script.messages().join("|").toStdString();
        EXPECT_EQ(SystemQuotes, imported);
    }
}

// A job whose units add up beyond the largest amount is opened as it is, so
// that it can be lowered: the client block imported into it brings no figure
// and leaves its rows and total as they were, in the job and in its file.
TEST_F(ProjectImportWalk, ABlockImportedIntoAJobOpenedBeyondTheLimitLeavesItsFigures)
{
    const QString earlier = SaveEarlierJob();
    const QString job = gvProjectsDirectory + "Big.tlw";
    WriteProjectFile(job, [](ProjectDocument& p) {
        p.SystemQuotes.TaxPercentage = 0;
        ModelInfoRec& m = p.ModelInfo[0];
        m.CLGModelDealerCost = 90000000;
        m.CLGSalePrice = 99999999;
        m.HTGModelDealerCost = 1000;
        m.HTGSalePrice = 1500;
        CalcModelLDPrices(m);
        p.CLGModelData[0].ModelNum = QStringLiteral("AC-BIG");
        p.CLGModelData[0].ModelQty = 1;
        p.HTGModelData[0].ModelNum = QStringLiteral("FN-1");
        p.HTGModelData[0].ModelQty = 1;
        StoreJobTotals(p);
    });
    MessageScript script;
    openProject(job);
    ASSERT_EQ(script.messages().size(), 1);
    const QString sum = QStringLiteral("$100,001,499.00");
    ASSERT_EQ(FormatMoney(SystemQuotes.TotalSalePrice), sum);

    FormBase* dialog = importDialog(earlier, script);
    ASSERT_NE(dialog, nullptr);
    for (const char* choice : {"chkProject", "chkCompany", "chkMaterials", "chkLabor",
                               "chkFootnotes", "chkAccessoryFootnotes", "chkSystems"})
        ClickAndSettle(dialog, choice);
    ClickAndSettle(dialog, "btnImport");
    EXPECT_EQ(
        script.messages().mid(1),
        QStringList{QStringLiteral("Import from Tallix Project \"%1\" complete.").arg(earlier)});
    EXPECT_EQ(GPDClientFormat.Name.trimmed(), QStringLiteral("Ann Smith"));
    EXPECT_EQ(FormatMoney(SystemQuotes.ModelSalePrice), sum);
    EXPECT_EQ(FormatMoney(SystemQuotes.TotalSalePrice), sum);

    mdi->ActiveBar_Click("ToolSave");
    settle();
    CloseAndOpen(*mdi, job);
    EXPECT_EQ(GPDClientFormat.Name.trimmed(), QStringLiteral("Ann Smith"));
    EXPECT_EQ(FormatMoney(SystemQuotes.ModelSalePrice), sum);
    EXPECT_EQ(FormatMoney(SystemQuotes.TotalSalePrice), sum);
}

// An earlier job that names model databases this computer does not have:
// the job importing it keeps its own for those units and for its default
// database, and takes those that are there (a maker's name stands for its
// database in the common folder).
TEST_F(ProjectImportWalk, ModelDatabasesThatAreNotThereAreNotImported)
{
    const QString earlier = SaveEarlierJob();
    {
        ProjectDocument source;
        InitializeProjectDocument(source);
        ASSERT_TRUE(LoadProject(source, earlier).loaded());
        const QString gone = gvCommonDirectory + "Gone.mdb";
        source.GPDProjectFormat.DefaultDB = gone;
        source.CLGModelData[0].DB = gone;
        source.HTGModelData[0].DB = QStringLiteral("Frostel");
        source.WHModelData[0].DB = QStringLiteral("Gone");
        // Named without its extension.
        source.CLGModelData[1].DB = gvCommonDirectory + "Frostel";
        ASSERT_TRUE(SaveProject(source, earlier).ok);
    }
    MessageScript script;
    FormBase* dialog = importIntoPricedJob(earlier, script);
    ASSERT_NE(dialog, nullptr);
    const ProjectDocument own = gvProject;
    ClickAndSettle(dialog, "btnImport");
    ASSERT_EQ(GPDClientFormat.Name.trimmed(), "Ann Smith");

    const struct
    {
        const char* what;
        QString database;
        QString expected;
    } cases[] = {
        {"default database", GPDProjectFormat.DefaultDB.trimmed(),
         own.GPDProjectFormat.DefaultDB.trimmed()},
        {"system 1 cooling", CLGModelData[0].DB.trimmed(), own.CLGModelData[0].DB.trimmed()},
        {"system 1 heating", HTGModelData[0].DB.trimmed(), "Frostel"},
        {"system 1 water heater", WHModelData[0].DB.trimmed(), own.WHModelData[0].DB.trimmed()},
        {"system 2 cooling", CLGModelData[1].DB.trimmed(), gvCommonDirectory + "Frostel"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.database, c.expected) << c.what;
    EXPECT_NE(own.CLGModelData[1].DB.trimmed(), gvCommonDirectory + "Frostel");
}

} // namespace

namespace {

// An earlier job whose page of material lines a disk fault left as garbage:
// the rest of it reads, but importing it would bring its client and systems
// without its materials and still say it was complete. It is refused as a
// whole and the new project stays as it was.
TEST_F(ProjectImportWalk, ADamagedProjectIsNotImportedInPart)
{
    const QString earlier = SaveEarlierJob();
    DamageTablePage(earlier, "Materials");
    MessageScript script;
    mdi->ActiveBar_Click("ToolNew");
    settle();
    const ProjectDocument before = gvProject;

    mdi->ActiveBar_Click("ToolImportFromTallix");
    settle();
    FormBase* dialog = loadedWindow("frmImportFromTallix");
    ASSERT_NE(dialog, nullptr);
    script.file(earlier);
    ClickAndSettle(dialog, "btnSelectProject");
    EXPECT_EQ(BoxText(dialog, "txtProject"), "");
    EXPECT_EQ(rows(dialog, "DBGridSystems"), 0);
    ClickAndSettle(dialog, "btnImport");
    EXPECT_EQ(script.messages(),
              (QStringList{"This project file is corrupted and unusable.",
                           "This is not a properly formatted Tallix for Windows Project File."}));
    EXPECT_FALSE(gvProjectChanged);
    ExpectSameProject(gvProject, before);
}

} // namespace

namespace {

// A path typed into the source box is taken when the box is left or Enter is
// pressed, with the checks a browsed file gets: its previews show what it
// holds, or a message says why they cannot; Import takes the typed file.
TEST_F(ProjectImportWalk, APathTypedIntoTheSourceBoxIsTaken)
{
    const QString earlier = SaveEarlierJob();
    const QString notes = gvProjectsDirectory + "Notes.tlw";
    {
        QFile file(notes);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("plain text");
    }
    MessageScript script;
    mdi->ActiveBar_Click("ToolNew");
    settle();
    mdi->ActiveBar_Click("ToolImportFromTallix");
    settle();
    FormBase* dialog = loadedWindow("frmImportFromTallix");
    ASSERT_NE(dialog, nullptr);

    struct Case
    {
        const char* name;
        QString typed;
        bool enter;
        QStringList messages;
        int systems;
    };
    const QString missing = gvProjectsDirectory + "Gone.tlw";
    const Case cases[] = {
        {"a project, Enter", earlier, true, {}, 5},
        {"no such file, left",
         missing,
         false,
         {QStringLiteral("The file \"%1\" cannot be found.").arg(missing)},
         0},
        {"no project, left", notes, false, {"This project file is corrupted and unusable."}, 0},
        {"a project, left", "  " + earlier, false, {}, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qsizetype before = script.messages().size();
        TypeInto(dialog, "txtTallixProject", c.typed, !c.enter);
        if (c.enter)
            QTest::keyClick(LineBox(dialog, "txtTallixProject"), Qt::Key_Return);
        settle();
        EXPECT_EQ(script.messages().mid(before), c.messages);
        EXPECT_EQ(rows(dialog, "DBGridSystems"), c.systems);
        EXPECT_EQ(BoxText(dialog, "txtClient").isEmpty(), c.systems == 0);
        EXPECT_EQ(loadedWindow("frmImportFromTallix"), dialog);
    }

    ClickAndSettle(dialog, "btnImport");
    EXPECT_EQ(script.messages().last(),
              QStringLiteral("Import from Tallix Project \"%1\" complete.").arg(earlier));
    EXPECT_EQ(GPDClientFormat.Name.trimmed(), QStringLiteral("Ann Smith"));
}

// The cells of a preview grid, row by row.
std::vector<QStringList> cells(QWidget* window, const char* name)
{
    std::vector<QStringList> rows;
    auto* grid = window->findChild<QTableWidget*>(QString::fromLatin1(name));
    EXPECT_NE(grid, nullptr) << name;
    for (int r = 0; grid && r < grid->rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < grid->columnCount(); ++c)
            row << (grid->item(r, c) ? grid->item(r, c)->text() : QString());
        rows.push_back(row);
    }
    return rows;
}

// A source whose labour row of no hours holds a cost and a price, and whose
// material line is priced beyond the largest amount: the preview lists each
// line at the price the import brings it in at, $0.00, which the job and the
// labour window then hold.
TEST_F(ProjectImportWalk, ThePreviewListsTheLinesAsTheImportBringsThem)
{
    const QString earlier = SaveEarlierJob();
    RunOnFile(earlier, QStringLiteral("INSERT INTO Labor (QtyHrs, LaborDescription, LaborPerHour, "
                                      "LaborCost, GrossMargin, PriceMarkup, LaborPrice) VALUES (0, "
                                      "'Crane hire', 55, 500, 19.4, 24, 620)"));
    RunOnFile(earlier, QStringLiteral("UPDATE Materials SET SalePrice = 500000000 WHERE "
                                      "Description LIKE 'Humidifier%'"));
    MessageScript script;
    mdi->ActiveBar_Click("ToolNew");
    settle();
    FormBase* dialog = importDialog(earlier, script);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(cells(dialog, "DBGridLabor"),
              (std::vector<QStringList>{{"6", "Install the systems", "$360.00"},
                                        {"0", "Crane hire", "$0.00"}}));
    const std::vector<QStringList> materials = cells(dialog, "DBGridMaterials");
    ASSERT_EQ(materials.size(), 2u);
    EXPECT_EQ(materials[0].mid(1), (QStringList{"Flex duct", "$100.00"}));
    EXPECT_EQ(materials[1].mid(1), (QStringList{"Humidifier", "$0.00"}));

    ClickAndSettle(dialog, "btnImport");
    EXPECT_EQ(Labor[1].LaborPrice, 0.0);
    EXPECT_EQ(Materials[1].SalePrice, 0.0);
    FormBase* labour = OpenByTool(*mdi, "ToolLaborCosts", "frmLaborCosts");
    ASSERT_NE(labour, nullptr);
    EXPECT_EQ(BoxText(labour, "txtLaborPrice_1"), QStringLiteral("$0.00"));
}

// The client's and the company's comments of a source whose print-comment
// flags another tool wrote as 2 are imported as the general data window shows
// them, unticked: the job holds 0, and neither the PDF proposal nor the .docx
// prints them. Flags of 1 print them in both.
TEST_F(ProjectImportWalk, ACommentFlagOtherThanOneIsImportedAsNone)
{
    const QString earlier = SaveEarlierJob();
    const QString client = QStringLiteral("Gate 42");
    const QString company = QStringLiteral("Crew B van");
    const struct
    {
        qint16 stored;
        qint16 held;
    } cases[] = {{2, 0}, {1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        restart();
        RunOnFile(earlier,
                  QStringLiteral("UPDATE GPDClientFormat SET Comment = ?, "
                                 "ClientPrintComment = ?"),
                  {client, c.stored});
        RunOnFile(earlier,
                  QStringLiteral("UPDATE GPDCompanyFormat SET Comment = ?, "
                                 "CompanyPrintComment = ?"),
                  {company, c.stored});
        MessageScript script;
        mdi->ActiveBar_Click("ToolNew");
        settle();
        FormBase* dialog = importDialog(earlier, script);
        ASSERT_NE(dialog, nullptr);
        ClickAndSettle(dialog, "btnImport");
        ASSERT_EQ(GPDClientFormat.Comment.trimmed(), client);
        EXPECT_EQ(GPDClientFormat.ClientPrintComment, c.held);
        EXPECT_EQ(GPDCompanyFormat.CompanyPrintComment, c.held);
        const QString pdf = ProposalPdfText();
        const QString docx = ProposalDocxText(gvProjectsDirectory + "Comments.docx");
        for (const QString& comment : {client, company}) {
            EXPECT_EQ(pdf.contains(comment), c.held == 1) << comment.toStdString();
            EXPECT_EQ(docx.contains(comment), c.held == 1) << comment.toStdString();
        }
    }
}

} // namespace
