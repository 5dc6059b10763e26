// A contractor takes a running-cost comparison made in the energy-analysis
// program into a new job through the main window: "Import from OMBERLY"
// proposes the project that program used last and shows its systems; OK
// takes the blocks and both systems; the price summary shows the units and
// their prices, the detailed model data their operating costs; Save, Close,
// Open: everything imported is still there.

#include "MainWindowSession.h"
#include "PricedJob.h"
#include "ProposalOutputs.h"
#include "QStringPrinter.h"
#include "ShownWhole.h"
#include "ToolTipShown.h"

#include "../energyimport/OmberlyFixture.h"
#include "../project/ProjectTestSupport.h"

#include "mainwindow/ProgramProjectStore.h"
#include "pricing/EquipmentTotals.h"
#include "pricing/PricingFormulas.h"
#include "project/Project.h"
#include "values/Values.h"

#include <QLineEdit>
#include <QTimer>

#include <functional>

namespace {

// The comparison: system 1 a heat pump with a furnace, system 2 an air
// conditioner with a boiler; systems 3 to 6 blank.
QString SaveComparison(const QString& drive)
{
    RecordWriter w = OmberlyProjectFile(700);
    OmberlyTestSystem upstairs;
    upstairs.name = QStringLiteral("Upstairs");
    upstairs.coolingCode = 1;
    upstairs.coolingModel = QStringLiteral("HP-36");
    upstairs.heatingModel = QStringLiteral("FN-60");
    WriteOmberlySystem(w, 1, upstairs);
    OmberlyTestSystem downstairs;
    downstairs.name = QStringLiteral("Downstairs");
    downstairs.coolingModel = QStringLiteral("AC-24");
    downstairs.heatingCode = 6;
    downstairs.heatingModel = QStringLiteral("BL-80");
    downstairs.coolingSalePrice = 1800.0F;
    downstairs.heatingSalePrice = 2500.0F;
    downstairs.coolingOperatingCost = 290.0F;
    downstairs.heatingOperatingCost = 515.0F;
    WriteOmberlySystem(w, 2, downstairs);
    const QString path = drive + "Plans/Smith.omb";
    EXPECT_TRUE(QDir().mkpath(drive + "Plans"));
    EXPECT_TRUE(w.save(path));
    return path;
}

class OmberlyImportWalk : public MainWindowWalk
{
protected:
    // Runs "Import from OMBERLY" and hands its modal dialog to `respond` once
    // the dialog is up; whether it showed.
    bool importAnswering(std::function<void(FormBase*)> respond)
    {
        dialogShown = false;
        answer = [this, respond = std::move(respond)] {
            FormBase* dialog = loadedWindow("frmImportFromOmberly6or7");
            if (!dialog || !dialog->isVisible()) {
                QTimer::singleShot(10, answer);
                return;
            }
            dialogShown = true;
            respond(dialog);
        };
        QTimer::singleShot(0, answer);
        mdi->ActiveBar_Click("ToolImportFromOmberly");
        settle();
        return dialogShown;
    }

private:
    std::function<void()> answer;
    bool dialogShown = false;
};

TEST_F(OmberlyImportWalk, AComparisonImportedIntoANewJobIsKeptWithIt)
{
    const QString drive = dataRoot.file("c/");
    const QString comparison = SaveComparison(drive);
    RecordOmberlyLastProject(dataRoot.file("Omberly"), drive, comparison);
    MessageScript script;
    mdi->ActiveBar_Click("ToolNew");
    settle();
    ASSERT_NE(loadedWindow("frmGPD"), nullptr);

    // The modal dialog is answered once it is up.
    const bool shown = importAnswering([&](FormBase* dialog) {
        EXPECT_TRUE(dialog->isModal());
        EXPECT_EQ(dialog->parentWidget(), mdi.get());
        // The project windows closed before it opened.
        EXPECT_EQ(loadedWindow("frmGPD"), nullptr);
        EXPECT_EQ(BoxText(dialog, "txtFileNameOmberly"), comparison);
        EXPECT_EQ(BoxText(dialog, "txtSystem_0"), QStringLiteral("Upstairs, HP-36, FN-60"));
        EXPECT_EQ(BoxText(dialog, "txtSystem_1"), QStringLiteral("Downstairs, AC-24, BL-80"));
        EXPECT_EQ(BoxText(dialog, "txtSystem_2"), QString());
        RenderWindow(dialog, "walk_frmImportFromOmberly6or7.png");
        ClickAndSettle(dialog, "cmdMain_0");
    });
    ASSERT_TRUE(shown);
    EXPECT_EQ(loadedWindow("frmImportFromOmberly6or7"), nullptr);
    const QStringList complete{
        QStringLiteral("Import from Omberly Project \"%1\" complete.").arg(comparison)};
    EXPECT_EQ(script.messages(), complete);
    EXPECT_TRUE(gvProjectChanged);
    EXPECT_EQ(GPDProjectFormat.Title.trimmed(), QStringLiteral("Smith residence"));
    EXPECT_EQ(GPDClientFormat.Name.trimmed(), QStringLiteral("Ann Smith"));

    // The price summary shows system 1's units and both systems' prices.
    mdi->ActiveBar_Click("ToolSystemQuotes");
    settle();
    FormBase* summary = loadedWindow("frmSumModelData");
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(BoxText(summary, "txtCLGModelNum").trimmed(), QStringLiteral("HP-36"));
    EXPECT_EQ(BoxText(summary, "txtHTGModelNum").trimmed(), QStringLiteral("FN-60"));
    // The file's capacities in Btuh are capacities in MBH here.
    EXPECT_EQ(BoxText(summary, "txtCLGCap"), QStringLiteral("36.0 MBH"));
    EXPECT_EQ(BoxText(summary, "txtHTGCap"), QStringLiteral("60.0 MBH"));
    RenderWindow(summary, "walk_omberly_frmSumModelData.png");
    EXPECT_EQ(BoxText(summary, "txtModelSalePrice"), MoneyText(2100 + 1300 + 1800 + 2500));
    EXPECT_TRUE(EquipmentTotalsAreCurrent());

    // The detailed model data shows each system's operating costs.
    ClickAndSettle(summary, "btnDetailedModelData");
    FormBase* detail = loadedWindow("frmDetailModelData");
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(BoxText(detail, "txtCLGModelType").trimmed(), QStringLiteral("Air Source Heat Pump"));
    EXPECT_EQ(BoxText(detail, "txtCLGOpCostforSystem"), MoneyText(385.5));
    EXPECT_EQ(BoxText(detail, "txtHTGOpCostforSystem"), MoneyText(410.25));
    EXPECT_EQ(BoxText(detail, "txtCLGHeatingCapacity"), QStringLiteral("60.00"));
    ClickAndSettle(detail, "btnClose");
    ClickAndSettle(summary, "btnNextSystem");
    EXPECT_EQ(BoxText(summary, "txtCLGModelNum").trimmed(), QStringLiteral("AC-24"));
    ClickAndSettle(summary, "btnDetailedModelData");
    detail = loadedWindow("frmDetailModelData");
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(BoxText(detail, "txtHTGModelType").trimmed(), QStringLiteral("Natural Gas Boiler"));
    // Each system's own cost is its existing cost; system 1 is the one it
    // is compared with.
    EXPECT_EQ(SystemInfo[1].CLGOpCostforSystem, 290.0F);
    EXPECT_EQ(SystemInfo[1].HTGOpCostforSystem, 515.0F);
    RenderWindow(detail, "walk_omberly_frmDetailModelData.png");
    ClickAndSettle(detail, "btnClose");
    const ProjectDocument imported = gvProject;

    // Saved, closed and opened again: everything imported is there.
    const QString saved = gvProjectsDirectory + "Smith.tlw";
    script.file(gvProjectsDirectory + "Smith");
    mdi->ActiveBar_Click("ToolSave");
    settle();
    ASSERT_EQ(gvProjectFileName, saved);
    mdi->ActiveBar_Click("ToolClose");
    settle();
    EXPECT_EQ(script.messages(), complete);
    mdi->FileToOpen() = saved;
    mdi->mnuFileOpen_Click();
    settle();
    ASSERT_TRUE(gvProjectOpen);
    ExpectSameProject(gvProject, imported);
    EXPECT_EQ(SystemInfo[1].CLGOpCostforSystem, 290.0F);
    EXPECT_EQ(CLGModelData[0].Cap, 36.0F);
    EXPECT_EQ(CLGModelData[0].HeatingCapacity, 60.0F);
    EXPECT_EQ(HTGModelData[0].Cap, 60.0F);
}

// The file the user typed is named quoted in the message that the import is
// complete, without the direction override in its name.
TEST_F(OmberlyImportWalk, TheImportNamesTheFileTypedQuoted)
{
    const QString drive = dataRoot.file("c/");
    const QString typed = drive + "Plans/" + QChar(0x202E) + "bmo.htimS";
    ASSERT_TRUE(QFile::copy(SaveComparison(drive), typed));
    MessageScript script;
    mdi->ActiveBar_Click("ToolNew");
    settle();
    ASSERT_TRUE(importAnswering([&](FormBase* dialog) {
        LineBox(dialog, "txtFileNameOmberly")->setText(typed);
        ClickAndSettle(dialog, "cmdMain_0");
    }));
    EXPECT_EQ(script.messages(), QStringList{"Import from Omberly Project \"" + drive +
                                             "Plans/bmo.htimS\" complete."});
}

// A file that cannot be read is refused with the reason alone: the import
// does not say it is complete, and the dialog stays open for another file.
TEST_F(OmberlyImportWalk, AFileThatCannotBeReadIsNotSaidToBeImported)
{
    const QString drive = dataRoot.file("c/");
    const QString comparison = SaveComparison(drive);
    {
        QFile file(comparison);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("not a comparison");
    }
    RecordOmberlyLastProject(dataRoot.file("Omberly"), drive, comparison);
    MessageScript script;
    mdi->ActiveBar_Click("ToolNew");
    settle();
    const ProjectDocument before = gvProject;

    bool stayed = false;
    importAnswering([&](FormBase* dialog) {
        ClickAndSettle(dialog, "cmdMain_0");
        stayed = dialog->isVisible();
        ClickAndSettle(dialog, "cmdMain_1");
    });
    EXPECT_TRUE(stayed);
    ASSERT_EQ(script.messages().size(), 1);
    EXPECT_FALSE(script.messages().front().contains(QStringLiteral("complete")))
        << script.messages().front().toStdString();
    ExpectSameProject(gvProject, before);
}

// The comparison imported into a job already priced: system 1's units take
// other models, which bring their own costs and prices and nothing of the
// old units (their overrides, descriptions, warranties); the saved job's
// totals are those of what it holds, and its documents print the new
// models' figures only.
TEST_F(OmberlyImportWalk, ModelsImportedIntoAPricedJobCarryNothingOfTheUnitsTheyReplace)
{
    const QString drive = dataRoot.file("c/");
    const QString comparison = SaveComparison(drive);
    RecordOmberlyLastProject(dataRoot.file("Omberly"), drive, comparison);
    const QString job = gvProjectsDirectory + "Job.tlw";
    WritePricedJob(job);
    MessageScript script;
    ASSERT_NO_FATAL_FAILURE(OpenPricedJob(*mdi, job));

    const bool shown =
        importAnswering([&](FormBase* dialog) { ClickAndSettle(dialog, "cmdMain_0"); });
    ASSERT_TRUE(shown);

    EXPECT_EQ(CLGModelData[0].ModelNum.trimmed(), "HP-36");
    EXPECT_EQ(HTGModelData[0].ModelNum.trimmed(), "FN-60");
    EXPECT_EQ(ModelInfo[0].CLGModelDealerOverride, 0.0F);
    EXPECT_EQ(ModelInfo[0].HTGModelDealerOverride, 0.0F);
    EXPECT_EQ(ModelInfo[0].CLGModelListDiscount, 0.0F);
    EXPECT_TRUE(CLGModelData[0].ModelDesc.isBlank());
    EXPECT_TRUE(CLGModelData[0].Coil.isBlank());
    EXPECT_TRUE(HTGModelData[0].ModelDesc.isBlank());

    ASSERT_NO_FATAL_FAILURE(SaveAndReopenPricedJob(*mdi, script, job));
    ExpectNoOldUnitMarksInProposals();
}

// A comparison file of a known version cut short before its first record
// holds nothing: the import says so and the project is left as it was.
TEST_F(OmberlyImportWalk, AFileThatHoldsNothingSaysSo)
{
    const QString drive = dataRoot.file("c/");
    ASSERT_TRUE(QDir().mkpath(drive + "Plans"));
    const QString empty = drive + "Plans/Empty.omb";
    {
        QFile file(empty);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("\x58\x02", 2)); // version 600
    }
    RecordOmberlyLastProject(dataRoot.file("Omberly"), drive, empty);
    MessageScript script;
    mdi->ActiveBar_Click("ToolNew");
    settle();
    const ProjectDocument before = gvProject;
    const bool shown = importAnswering([&](FormBase* dialog) {
        EXPECT_EQ(BoxText(dialog, "txtFileNameOmberly"), empty);
        ClickAndSettle(dialog, "cmdMain_0");
        if (loadedWindow("frmImportFromOmberly6or7"))
            ClickAndSettle(loadedWindow("frmImportFromOmberly6or7"), "cmdMain_1");
    });
    ASSERT_TRUE(shown);
    EXPECT_EQ(script.messages(), QStringList{"The OMBERLY project file \"" + empty +
                                             "\" holds no project data: nothing was imported."});
    ExpectSameProject(gvProject, before);
}

// The comparison imported again into the job after the contractor priced
// the heat pump by a list discount: the unit takes the file's cost and
// price again, and its list price is the file's (and the model's) price,
// not one worked out from the discount the file does not give; saved and
// opened again, and in the printed and the word-processor proposal alike.
TEST_F(OmberlyImportWalk, AnImportAgainGivesTheListPriceOfTheSource)
{
    const QString drive = dataRoot.file("c/");
    const QString comparison = SaveComparison(drive);
    RecordOmberlyLastProject(dataRoot.file("Omberly"), drive, comparison);
    MessageScript script;
    mdi->ActiveBar_Click("ToolNew");
    settle();
    ASSERT_TRUE(importAnswering([&](FormBase* dialog) { ClickAndSettle(dialog, "cmdMain_0"); }));
    EXPECT_EQ(ModelInfo[0].CLGLDPrice, 2100.0);

    // A 20 % discount from the list price of $2,100.00.
    mdi->ActiveBar_Click("ToolSystemQuotes");
    settle();
    FormBase* summary = loadedWindow("frmSumModelData");
    ASSERT_NE(summary, nullptr);
    ClickAndSettle(summary, "btnDetailedModelData");
    FormBase* detail = loadedWindow("frmDetailModelData");
    ASSERT_NE(detail, nullptr);
    TypeInto(detail, "txtCLGListDiscount", "20");
    EXPECT_EQ(LineBox(detail, "txtCLGSalePrice")->text(), QStringLiteral("$1,680.00"));
    ClickAndSettle(detail, "btnClose");
    ClickAndSettle(summary, "btnClose");
    EXPECT_EQ(ModelInfo[0].CLGModelListDiscount, 20.0);

    ASSERT_TRUE(importAnswering([&](FormBase* dialog) { ClickAndSettle(dialog, "cmdMain_0"); }));
    const auto expectSourcePrices = [](const ModelInfoRec& p) {
        EXPECT_EQ(p.CLGModelDealerCost, 1500.0);
        EXPECT_EQ(p.CLGSalePrice, 2100.0);
        EXPECT_EQ(p.CLGLDPrice, 2100.0);
        EXPECT_EQ(p.CLGModelListDiscount, 0.0);
        EXPECT_EQ(FormatPercent(p.CLGModelGrossMargin), QStringLiteral("28.6"));
        EXPECT_EQ(FormatPercent(p.CLGModelPriceMarkup), QStringLiteral("40.0"));
        EXPECT_EQ(p.HTGLDPrice, 1300.0);
    };
    expectSourcePrices(ModelInfo[0]);

    const QString saved = gvProjectsDirectory + "Smith.tlw";
    script.file(gvProjectsDirectory + "Smith");
    mdi->ActiveBar_Click("ToolSave");
    settle();
    ASSERT_EQ(gvProjectFileName, saved);
    CloseAndOpen(*mdi, saved);
    expectSourcePrices(ModelInfo[0]);
    const QString pdf = ProposalPdfText();
    const QString word = ProposalDocxText(gvProjectsDirectory + "Smith.docx");
    for (const QString* document : {&pdf, &word}) {
        SCOPED_TRACE(document == &pdf ? "pdf" : "docx");
        EXPECT_TRUE(document->contains(QStringLiteral("List Price:")));
        EXPECT_TRUE(document->contains(QStringLiteral("$2,100.00")));
        EXPECT_FALSE(document->contains(QStringLiteral("$2,625.00")));
    }
    for (const QString& message : script.messages())
        EXPECT_TRUE(message.startsWith(QStringLiteral("Import from Omberly Project")))
            << message.toStdString();
}

} // namespace

// A system whose name and models its box cuts is whole in the box's tooltip.
TEST_F(OmberlyImportWalk, ASystemItsBoxCutsIsWholeInItsTooltip)
{
    const QString drive = dataRoot.file("c/");
    RecordAtticComparison(dataRoot.file("Omberly"), drive, QStringLiteral("Master suite & attic"));
    MessageScript script;
    mdi->ActiveBar_Click("ToolNew");
    settle();

    const bool shown = importAnswering([&](FormBase* dialog) {
        QLineEdit* box = LineBox(dialog, "txtSystem_0");
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(
            box->text(),
            QStringLiteral("Master suite & attic, FROSTEL-HP-36-SPLIT, FROSTEL-FN-60-CONDENSING"));
        EXPECT_FALSE(ShowsWhole(box, box->text())) << "the box shows it whole: nothing to show";
        EXPECT_EQ(ShowToolTip(box, QPoint(4, 4)).text, box->text());
        ClickAndSettle(dialog, "cmdMain_1");
    });
    EXPECT_TRUE(shown);
}
