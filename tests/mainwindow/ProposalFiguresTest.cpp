// The figures a customer gets are the ones the windows show: a job priced
// through the main window's windows, saved, closed, opened again and
// printed. Switching systems, the tax rate, margins of 100 % and more, the
// list price, quantity changes, new models, an override of 0, the material
// and labour rows and the dealer cost report.

#include "QStringPrinter.h"

#include "DerivedTotals.h"
#include "MainWindowSession.h"
#include "ProposalOutputs.h"

#include "equipment/ModelRecord.h"
#include "mainwindow/ProgramProjectStore.h"
#include "mainwindow/frmMDI.h"
#include "platform/MessageService.h"
#include "pricing/JobPrices.h"
#include "pricing/EquipmentTotals.h"
#include "pricing/PricingFormulas.h"
#include "pricing/PricingRecords.h"
#include "pricesummary/SummaryViewBase.h"
#include "pricesummary/SummaryViews.h"
#include "project/Project.h"
#include "project/ProjectSchema.h"
#include "project/ProjectStore.h"
#include "project/WorkingCopy.h"
#include "reportdata/PricedSystems.h"
#include "reportdata/ReportOptionsSettings.h"
#include "settings/Globals.h"
#include "settings/INIFileHandler.h"
#include "ui/FormBase.h"
#include "values/Values.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QMdiSubWindow>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

QString modelOf(const ModelRecord& row)
{
    return row.value("Model").toString().trimmed();
}

float numberOf(const ModelRecord& row, const char* field)
{
    return row.value(QLatin1String(field)).toFloat();
}

// A unit priced with the percentages of its prices, as the windows keep them.
void priceUnit(Rec::UnitPrices p, float cost, float sale, float list)
{
    *p.dealerCost = cost;
    *p.dealerOverride = 0.0F;
    *p.salePrice = sale;
    *p.ldPrice = list;
    *p.grossMargin = CalcGrossMargin(cost, sale).value;
    *p.priceMarkup = CalcPriceMarkup(cost, sale).value;
    *p.listDiscount = CalcListDiscount(list, sale).value;
}

class ProposalFigures : public MainWindowWalk
{
protected:
    const QString frostel = gvCommonDirectory + "Frostel.mdb";
    MessageScript script;

    QString projects(const QString& name) const { return gvProjectsDirectory + name; }

    // A two-system job: system 1 has a cooling unit (list price $3,389.99),
    // a furnace and a water heater, system 2 a cooling unit; the totals and
    // the tax as the program derives them. adjust changes it before it is
    // written; the main window then opens it.
    void openPricedJob(const std::function<void()>& adjust = {},
                       const QString& name = QStringLiteral("Figures.tlw"))
    {
        gvProject = ProjectDocument{};
        InitializeProjectDocument(gvProject);
        GPDProjectFormat.Title = QStringLiteral("Figures job");
        GPDProjectFormat.DefaultDB = frostel;
        const auto unit = [](int system, Rec::Unit kind, const char* model, float cost, float sale,
                             float list) {
            priceUnit(Rec::prices(kind, system), cost, sale, list);
            Rec::quantity(kind, system) = 1;
            const QString number = QString::fromLatin1(model);
            if (kind == Rec::Unit::Cooling)
                Rec::clg(system).ModelNum = number;
            else if (kind == Rec::Unit::Heating)
                Rec::htg(system).ModelNum = number;
            else
                Rec::wh(system).ModelNum = number;
        };
        unit(0, Rec::Unit::Cooling, "AC-1", 2400, 3000, 3389.99F);
        unit(0, Rec::Unit::Heating, "FU-1", 1000, 1500, 1600);
        unit(0, Rec::Unit::WaterHeater, "WH-1", 400, 600, 650);
        unit(1, Rec::Unit::Cooling, "AC-2", 1800, 2400, 2600);
        CLGModelData[0].ModelType = CLGModelData[1].ModelType = QStringLiteral("Air Conditioner");
        HTGModelData[0].ModelType = QStringLiteral("Furnace");
        WHModelData[0].ModelType = QStringLiteral("Water Heater");
        if (adjust)
            adjust();
        RecomputeEquipmentTotals();
        WorkOutJobPrices();
        const QString path = projects(name);
        SaveToNewFileAndOpen(*mdi, path);
    }

    void newJob()
    {
        mdi->ActiveBar_Click("ToolNew");
        settle();
        ASSERT_TRUE(gvProjectOpen);
    }

    // Saves the job under its name, closes it and opens it again.
    void saveCloseAndOpen()
    {
        mdi->ActiveBar_Click("ToolSave");
        CloseAndOpen(*mdi, gvProjectFileName);
    }

    FormBase* summary()
    {
        mdi->ActiveBar_Click("ToolSystemQuotes");
        settle();
        FormBase* window = loadedWindow("frmSumModelData");
        EXPECT_NE(window, nullptr);
        return window;
    }

    FormBase* detail()
    {
        ClickAndSettle(summary(), "btnDetailedModelData");
        FormBase* window = loadedWindow("frmDetailModelData");
        EXPECT_NE(window, nullptr);
        return window;
    }

    FormBase* hotWater()
    {
        mdi->ActiveBar_Click("ToolHotWater");
        settle();
        FormBase* window = loadedWindow("frmWHInfo");
        EXPECT_NE(window, nullptr);
        return window;
    }

    static QString caption(FormBase* window, const char* frame)
    {
        auto* group = window->findChild<QGroupBox*>(QString::fromLatin1(frame));
        return group ? group->title() : QString();
    }

    static ProjectDocument load(const QString& path)
    {
        ProjectDocument document;
        InitializeProjectDocument(document);
        EXPECT_TRUE(LoadProject(document, path).loaded()) << path.toStdString();
        return document;
    }
};

// ---------------------------------------------------------------------------
// Switching systems

enum class SwitchEnding
{
    CloseButton,
    Escape,
    FrameClose,
    FileCloseCancelled, // the window stays open; File > Close answered Cancel
};

class SwitchingSystems : public ProposalFigures, public ::testing::WithParamInterface<SwitchEnding>
{
};

// Two systems with a cooling model each; the detail window steps back and
// forth and the summary shows the same system at every step; however the
// window ends, the saved file holds each system's own model and prices.
TEST_P(SwitchingSystems, EachSystemKeepsItsOwnModelAndPrices)
{
    newJob();
    FormBase* sum = summary();
    const ModelRecord first = ChooseModel([&] { ClickAndSettle(sum, "btnSelectCLGModel"); }, 0);
    ClickAndSettle(sum, "btnNextSystem");
    const ModelRecord second = ChooseModel([&] { ClickAndSettle(sum, "btnSelectCLGModel"); }, 1);
    ASSERT_FALSE(modelOf(first).isEmpty());
    ASSERT_NE(modelOf(first), modelOf(second));
    ClickAndSettle(sum, "btnDetailedModelData");
    FormBase* det = loadedWindow("frmDetailModelData");
    ASSERT_NE(det, nullptr);

    for (const char* step : {"btnPreviousSystem", "btnNextSystem", "btnPreviousSystem"}) {
        ClickAndSettle(det, step);
        const int shown = CurrentSystem;
        const ModelRecord& unit = shown == 0 ? first : second;
        EXPECT_EQ(caption(det, "fraMain"),
                  QStringLiteral("Detailed Model Data for System %1   ").arg(shown + 1));
        EXPECT_EQ(caption(sum, "fraBottom"),
                  QStringLiteral("Model Information for System %1  ").arg(shown + 1));
        EXPECT_EQ(LineBox(sum, "txtCLGModelNum")->text(), modelOf(unit)) << step;
        EXPECT_EQ(LineBox(det, "txtCLGModelNum")->text(), modelOf(unit)) << step;
        EXPECT_EQ(LineBox(det, "txtCLGSalePrice")->text(),
                  FormatMoney(numberOf(unit, "ListPrice")));
    }

    switch (GetParam()) {
    case SwitchEnding::CloseButton:
        ClickAndSettle(det, "btnClose");
        break;
    case SwitchEnding::Escape:
        QTest::keyClick(det->focusWidget() ? det->focusWidget() : det, Qt::Key_Escape);
        break;
    case SwitchEnding::FrameClose:
        qobject_cast<QMdiSubWindow*>(det->parentWidget())->close();
        break;
    case SwitchEnding::FileCloseCancelled:
        script.answer(MsgResult::Cancel);
        mdi->ActiveBar_Click("ToolClose");
        break;
    }
    settle();
    script.file(projects("Two"));
    mdi->ActiveBar_Click("ToolSave");
    settle();
    ASSERT_EQ(gvProjectFileName, projects("Two.tlw"));

    const ProjectDocument saved = load(projects("Two.tlw"));
    for (int s = 0; s < 2; ++s) {
        SCOPED_TRACE(s);
        const ModelRecord& unit = s == 0 ? first : second;
        EXPECT_EQ(saved.CLGModelData[s].ModelNum.trimmed(), modelOf(unit));
        EXPECT_FLOAT_EQ(saved.CLGModelData[s].Cap, numberOf(unit, "Capacity"));
        EXPECT_FLOAT_EQ(saved.ModelInfo[s].CLGModelDealerCost, numberOf(unit, "DealerCost"));
        EXPECT_FLOAT_EQ(saved.ModelInfo[s].CLGSalePrice, numberOf(unit, "ListPrice"));
    }
    EXPECT_FLOAT_EQ(saved.SystemQuotes.ModelSalePrice,
                    numberOf(first, "ListPrice") + numberOf(second, "ListPrice"));
}

std::string switchEndingName(const ::testing::TestParamInfo<SwitchEnding>& info)
{
    const char* names[] = {"CloseButton", "Escape", "FrameClose", "FileCloseCancelled"};
    return names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Endings, SwitchingSystems,
                         ::testing::Values(SwitchEnding::CloseButton, SwitchEnding::Escape,
                                           SwitchEnding::FrameClose,
                                           SwitchEnding::FileCloseCancelled),
                         switchEndingName);

// A model chosen from the detail window after it stepped from system 2 to
// system 3 goes to system 3, and the summary shows it there with its price;
// system 2 keeps its own.
TEST_F(ProposalFigures, AModelChosenAfterSteppingGoesToTheSystemShown)
{
    newJob();
    FormBase* sum = summary();
    ClickAndSettle(sum, "btnNextSystem");
    const ModelRecord second = ChooseModel([&] { ClickAndSettle(sum, "btnSelectCLGModel"); }, 1);
    ClickAndSettle(sum, "btnDetailedModelData");
    FormBase* det = loadedWindow("frmDetailModelData");
    ASSERT_NE(det, nullptr);
    ClickAndSettle(det, "btnNextSystem");
    // A save on the way writes every window back into the system it shows.
    script.file(projects("Three"));
    mdi->ActiveBar_Click("ToolSave");
    settle();
    ASSERT_EQ(gvProjectFileName, projects("Three.tlw"));
    EXPECT_TRUE(load(projects("Three.tlw")).CLGModelData[2].ModelNum.isBlank());
    EXPECT_EQ(LineBox(det, "txtCLGModelNum")->text(), QString());
    const ModelRecord third = ChooseModel([&] { ClickAndSettle(det, "btnSelectCLGModel"); }, 2);
    ASSERT_FALSE(modelOf(third).isEmpty());
    ASSERT_NE(modelOf(second), modelOf(third));
    EXPECT_EQ(caption(sum, "fraBottom"), QStringLiteral("Model Information for System 3  "));
    EXPECT_EQ(LineBox(sum, "txtCLGModelNum")->text(), modelOf(third));
    EXPECT_EQ(LineBox(det, "txtCLGModelNum")->text(), modelOf(third));
    EXPECT_EQ(LineBox(det, "txtCLGSalePrice")->text(), FormatMoney(numberOf(third, "ListPrice")));
    EXPECT_EQ(LineBox(sum, "txtModelSalePrice")->text(),
              FormatMoney(numberOf(second, "ListPrice") + numberOf(third, "ListPrice")));

    mdi->ActiveBar_Click("ToolSave");
    const ProjectDocument saved = load(projects("Three.tlw"));
    EXPECT_EQ(saved.CLGModelData[2].ModelNum.trimmed(), modelOf(third));
    EXPECT_FLOAT_EQ(saved.ModelInfo[2].CLGSalePrice, numberOf(third, "ListPrice"));
    EXPECT_EQ(saved.CLGModelData[1].ModelNum.trimmed(), modelOf(second));
    EXPECT_FLOAT_EQ(saved.ModelInfo[1].CLGSalePrice, numberOf(second, "ListPrice"));
    EXPECT_TRUE(saved.CLGModelData[0].ModelNum.isBlank());
}

// ---------------------------------------------------------------------------
// The tax rate

// A rate of 8.875 is shown, stored, computed with and printed as 8.875,
// also after the job was saved and opened again and in the prices-only view.
TEST_F(ProposalFigures, ATaxRateKeepsItsThreeDecimals)
{
    openPricedJob();
    FormBase* sum = summary();
    TypeInto(sum, "txtTaxPercentage", "8.875");
    const float taxable = SafeSingle(LineBox(sum, "txtTaxableAmount")->text());
    const QString tax = FormatMoney(static_cast<float>(0.08875 * taxable));
    EXPECT_EQ(LineBox(sum, "txtTaxSalePrice")->text(), tax);

    saveCloseAndOpen();
    EXPECT_FLOAT_EQ(SystemQuotes.TaxPercentage, 8.875F);
    sum = summary();
    EXPECT_EQ(LineBox(sum, "txtTaxPercentage")->text(), QStringLiteral("8.875"));
    EXPECT_EQ(LineBox(sum, "txtTaxSalePrice")->text(), tax);

    // The prices-only view keeps the third decimal when its box is left.
    static_cast<SummaryViewBase*>(sum)->chkHideInfo->click();
    settle();
    FormBase* prices = loadedWindow("frmSumRptData");
    ASSERT_NE(prices, nullptr);
    TypeInto(prices, "txtTaxPercentage", "8.875");
    EXPECT_EQ(LineBox(prices, "txtTaxPercentage")->text(), QStringLiteral("8.875"));
    EXPECT_EQ(LineBox(prices, "txtTaxSalePrice")->text(), tax);

    const QStringList report = CostReportCells();
    EXPECT_TRUE(report.contains(QStringLiteral("Tax (8.875%):"))) << report.join("|").toStdString();
    EXPECT_TRUE(report.contains(tax));
    EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join("|").toStdString();
}

// ---------------------------------------------------------------------------
// Margins of 100 % and more

enum class PriceWindow
{
    Summary,
    Detail,
    HotWater,
    Materials,
    Labour
};

struct RefusalCase
{
    const char* name;
    PriceWindow window;
    const char* box;
    const char* typed;
    const char* saleBox;
    const char* message;
};

const char* const kMarginRefused =
    "A gross margin must be less than 100% (99.9% at most).  The sale price is kept.";
const char* const kMarkupRefused =
    "A price mark-up must lie between -100% and 99,900%.  The sale price is kept.";
const char* const kProfitRefused =
    "A Profit (%) must be less than 100% (99.9% at most).  The Profit (%) is kept.";
const char* const kTaxRateRefused = "A tax rate must be less than 100%.  The tax rate is kept.";
const char* const kNoPrice = "A sale price must be more than $0.00 while the cost is more than "
                             "$0.00.  The sale price is kept.";
const char* const kDiscountRefused =
    "A list discount must lie between -99,900% and 100%.  The sale price is kept.";

const RefusalCase kRefusals[] = {
    {"DetailCoolingMargin100", PriceWindow::Detail, "txtCLGGrossMargin", "100", "txtCLGSalePrice",
     kMarginRefused},
    {"DetailWaterHeaterMargin150", PriceWindow::Detail, "txtWHGrossMargin", "150",
     "txtWHSalesPrice", kMarginRefused},
    {"DetailHeatingMarkupBelowMinus100", PriceWindow::Detail, "txtHTGPriceMarkup", "-150",
     "txtHTGSalesPrice", kMarkupRefused},
    {"SummaryModelMargin150", PriceWindow::Summary, "txtModelGrossMargin", "150",
     "txtModelSalePrice", kMarginRefused},
    {"SummaryModelMargin100", PriceWindow::Summary, "txtModelGrossMargin", "100",
     "txtModelSalePrice", kMarginRefused},
    // More than 1,000 times the cost.
    {"SummaryModelMargin99_95", PriceWindow::Summary, "txtModelGrossMargin", "99.95",
     "txtModelSalePrice", kMarginRefused},
    {"SummaryModelMarkup100000", PriceWindow::Summary, "txtModelPriceMarkup", "100000",
     "txtModelSalePrice", kMarkupRefused},
    {"SummaryModelDiscount120", PriceWindow::Summary, "txtModelListDiscount", "120",
     "txtModelSalePrice", kDiscountRefused},
    {"SummaryProfit100", PriceWindow::Summary, "txtTotalGrossMargin", "100", "txtTotalSalePrice",
     kProfitRefused},
    {"SummaryTaxRate100", PriceWindow::Summary, "txtTaxPercentage", "100", "txtTotalSalePrice",
     kTaxRateRefused},
    {"SummaryTaxRate1234_56", PriceWindow::Summary, "txtTaxPercentage", "1234.56",
     "txtTotalSalePrice", kTaxRateRefused},
    // A price of 0 or less, typed or worked out, for a row with a cost.
    {"DetailCoolingSaleZero", PriceWindow::Detail, "txtCLGSalePrice", "0", "txtCLGSalePrice",
     kNoPrice},
    {"DetailHeatingMarkupMinus100", PriceWindow::Detail, "txtHTGPriceMarkup", "-100",
     "txtHTGSalesPrice", kNoPrice},
    {"DetailWaterHeaterSaleBelowACent", PriceWindow::Detail, "txtWHSalesPrice", "0.004",
     "txtWHSalesPrice", kNoPrice},
    {"SummaryModelSaleZero", PriceWindow::Summary, "txtModelSalePrice", "0", "txtModelSalePrice",
     kNoPrice},
    {"SummaryModelDiscount100", PriceWindow::Summary, "txtModelListDiscount", "100",
     "txtModelSalePrice", kNoPrice},
    {"HotWaterPriceZero", PriceWindow::HotWater, "txtPrice", "0", "txtPrice", kNoPrice},
};

class MarginRefusals : public ProposalFigures, public ::testing::WithParamInterface<RefusalCase>
{
};

// Each price row refuses a percentage that has no sensible price with one
// clear message, keeps its price and shows the percentage of that price;
// the saved totals are those of before.
TEST_P(MarginRefusals, ThePriceIsKept)
{
    const RefusalCase& c = GetParam();
    openPricedJob();
    const float total = SystemQuotes.TotalSalePrice;
    ASSERT_GT(total, 0.0F);
    FormBase* window = c.window == PriceWindow::Detail     ? detail()
                       : c.window == PriceWindow::HotWater ? hotWater()
                                                           : summary();
    const QString sale = LineBox(window, c.saleBox)->text();
    const QString percentage = LineBox(window, c.box)->text();

    TypeInto(window, c.box, QString::fromLatin1(c.typed));
    EXPECT_EQ(script.messages(), QStringList{QString::fromLatin1(c.message)});
    EXPECT_EQ(LineBox(window, c.saleBox)->text(), sale);
    EXPECT_EQ(LineBox(window, c.box)->text(), percentage);

    mdi->ActiveBar_Click("ToolSave");
    const ProjectDocument saved = load(gvProjectFileName);
    EXPECT_FLOAT_EQ(saved.SystemQuotes.TotalSalePrice, total);
    EXPECT_FLOAT_EQ(saved.ModelInfo[0].CLGSalePrice, 3000.0F);
}

INSTANTIATE_TEST_SUITE_P(PriceRows, MarginRefusals, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// The list price

// A unit priced by gross margin gets a list discount that is no whole tenth;
// the list price stored and printed is still the unit's list price.
TEST_F(ProposalFigures, TheProposalPrintsTheListPrice)
{
    openPricedJob();
    FormBase* det = detail();
    TypeInto(det, "txtCLGGrossMargin", "27");
    EXPECT_EQ(LineBox(det, "txtCLGSalePrice")->text(), QStringLiteral("$3,287.67"));
    EXPECT_EQ(LineBox(det, "txtCLGListDiscount")->text(), QStringLiteral("3.0"));
    ClickAndSettle(det, "btnClose");
    saveCloseAndOpen();

    EXPECT_EQ(FormatMoney(Rec::modelInfo(0).CLGLDPrice), QStringLiteral("$3,389.99"));
    EXPECT_EQ(FormatMoney(Rec::modelInfo(0).CLGSalePrice), QStringLiteral("$3,287.67"));
    const QString list = QStringLiteral("$3,389.99");
    EXPECT_TRUE(ProposalPdfText().contains(list));
    EXPECT_TRUE(ProposalDocxText(projects("Figures.docx")).contains(list));
    det = detail();
    EXPECT_EQ(LineBox(det, "txtCLGListDiscount")->text(), QStringLiteral("3.0"));
    EXPECT_EQ(LineBox(det, "txtCLGSalePrice")->text(), QStringLiteral("$3,287.67"));
}

// A sale price far below the list price (a list discount of 97 % and more)
// still gives the unit's list price back to the cent once the job is saved
// and opened again: the proposal prints the same list price before and after.
TEST_F(ProposalFigures, AHighListDiscountKeepsTheListPrice)
{
    openPricedJob();
    for (const char* discount : {"97.3", "98.7", "99.9"}) {
        SCOPED_TRACE(discount);
        FormBase* det = detail();
        TypeInto(det, "txtCLGListDiscount", QString::fromLatin1(discount));
        TypeInto(det, "txtWHListDiscount", QString::fromLatin1(discount));
        const QString sale = LineBox(det, "txtCLGSalePrice")->text();
        ClickAndSettle(det, "btnClose");
        const QString list = FormatMoney(Rec::modelInfo(0).CLGLDPrice);
        const QString tank = FormatMoney(Rec::modelInfo(0).WHLDPrice);
        ASSERT_EQ(list, QStringLiteral("$3,389.99"));
        ASSERT_EQ(tank, QStringLiteral("$650.00"));
        saveCloseAndOpen();

        EXPECT_EQ(FormatMoney(Rec::modelInfo(0).CLGLDPrice).toStdString(), list.toStdString());
        EXPECT_EQ(FormatMoney(Rec::modelInfo(0).WHLDPrice).toStdString(), tank.toStdString());
        const QString pdf = ProposalPdfText();
        EXPECT_TRUE(pdf.contains(list) && pdf.contains(tank)) << pdf.toStdString();
        const QString docx = ProposalDocxText(projects("Figures.docx"));
        EXPECT_TRUE(docx.contains(list) && docx.contains(tank));
        det = detail();
        EXPECT_EQ(LineBox(det, "txtCLGSalePrice")->text().toStdString(), sale.toStdString());
        EXPECT_EQ(LineBox(det, "txtCLGListDiscount")->text().toStdString(),
                  FormatPercent(QString::fromLatin1(discount).toFloat()).toStdString());
        ClickAndSettle(det, "btnClose");
    }
    EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join("|").toStdString();
}

// ---------------------------------------------------------------------------
// Quantity changes

// An override and a margin typed into the summary's model row are kept per
// unit when the quantity changes: twice the units, twice the override, the
// same margin.
TEST_F(ProposalFigures, AQuantityChangeKeepsWhatWasTypedPerUnit)
{
    openPricedJob([] {
        // One cooling unit and nothing else.
        for (Rec::Unit kind : {Rec::Unit::Heating, Rec::Unit::WaterHeater})
            Rec::quantity(kind, 0) = 0;
        Rec::quantity(Rec::Unit::Cooling, 1) = 0;
    });
    FormBase* sum = summary();
    TypeInto(sum, "txtModelDealerOverride", "3000");
    TypeInto(sum, "txtModelGrossMargin", "30");
    EXPECT_EQ(LineBox(sum, "txtModelSalePrice")->text(), QStringLiteral("$4,285.71"));
    TypeInto(sum, "txtCLGModelQty", "2");
    EXPECT_EQ(LineBox(sum, "txtModelDealerOverride")->text(), QStringLiteral("$6,000.00"));
    EXPECT_EQ(LineBox(sum, "txtModelGrossMargin")->text(), QStringLiteral("30.0"));
    EXPECT_EQ(LineBox(sum, "txtModelSalePrice")->text(), QStringLiteral("$8,571.42"));

    saveCloseAndOpen();
    EXPECT_FLOAT_EQ(Rec::modelInfo(0).CLGModelDealerOverride, 3000.0F);
    EXPECT_EQ(FormatMoney(Rec::modelInfo(0).CLGSalePrice), QStringLiteral("$4,285.71"));
    sum = summary();
    EXPECT_EQ(LineBox(sum, "txtModelDealerOverride")->text(), QStringLiteral("$6,000.00"));
    EXPECT_EQ(LineBox(sum, "txtModelGrossMargin")->text(), QStringLiteral("30.0"));
}

// ---------------------------------------------------------------------------
// A new model

// A price typed in the detail window and not yet stored stays with the model
// it was typed for: the model chosen next, from the summary or from the
// water-heater window, brings its own prices.
TEST_F(ProposalFigures, ANewModelBringsItsOwnPrices)
{
    newJob();
    FormBase* det = detail();
    FormBase* sum = loadedWindow("frmSumModelData");
    ChooseModel([&] { ClickAndSettle(sum, "btnSelectCLGModel"); }, 0);
    mdi->ActiveBar_Click("ToolHotWater");
    settle();
    FormBase* waterHeater = loadedWindow("frmWHInfo");
    ASSERT_NE(waterHeater, nullptr);
    ChooseModel([&] { ClickAndSettle(waterHeater, "btnSelectWHModel"); }, 0);

    struct Case
    {
        const char* saleBox;
        const char* marginBox;
        std::function<ModelRecord()> choose;
        Rec::Unit unit;
    };
    const Case cases[] = {
        {"txtCLGSalePrice", "txtCLGGrossMargin",
         [&] { return ChooseModel([&] { ClickAndSettle(sum, "btnSelectCLGModel"); }, 1); },
         Rec::Unit::Cooling},
        {"txtWHSalesPrice", "txtWHGrossMargin",
         [&] { return ChooseModel([&] { ClickAndSettle(waterHeater, "btnSelectWHModel"); }, 1); },
         Rec::Unit::WaterHeater},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saleBox);
        TypeInto(det, c.saleBox, "2222", false);
        const ModelRecord chosen = c.choose();
        ASSERT_FALSE(modelOf(chosen).isEmpty());
        const float cost = numberOf(chosen, "DealerCost");
        const float list = numberOf(chosen, "ListPrice");
        const Rec::UnitPrices p = Rec::prices(c.unit, 0);
        EXPECT_FLOAT_EQ(*p.salePrice, list);
        EXPECT_FLOAT_EQ(*p.ldPrice, list);
        EXPECT_FLOAT_EQ(*p.dealerCost, cost);
        EXPECT_EQ(LineBox(det, c.saleBox)->text(), FormatMoney(list));
        EXPECT_EQ(LineBox(det, c.marginBox)->text(),
                  FormatPercent(CalcGrossMargin(cost, list).value));
    }
    EXPECT_TRUE(EquipmentTotalsAreCurrent());
}

// ---------------------------------------------------------------------------
// An override of 0

// An override typed as 0 stands for the dealer cost, in the detail window as
// in the summary: it shows the dealer cost, prices against it, stores the
// percentages it shows and counts the dealer cost in the totals.
TEST_F(ProposalFigures, AnOverrideOfZeroStandsForTheDealerCost)
{
    openPricedJob([] { Rec::modelInfo(0).CLGModelDealerOverride = 2000; });
    FormBase* det = detail();
    ASSERT_EQ(LineBox(det, "txtCLGDealerOverride")->text(), QStringLiteral("$2,000.00"));
    TypeInto(det, "txtCLGDealerOverride", "0");
    EXPECT_EQ(LineBox(det, "txtCLGDealerOverride")->text(), QStringLiteral("$2,400.00"));
    EXPECT_EQ(LineBox(det, "txtCLGGrossMargin")->text(), QStringLiteral("20.0"));
    EXPECT_EQ(LineBox(det, "txtCLGPriceMarkup")->text(), QStringLiteral("25.0"));
    EXPECT_EQ(LineBox(det, "txtCLGSalePrice")->text(), QStringLiteral("$3,000.00"));
    ClickAndSettle(det, "btnClose");
    EXPECT_FLOAT_EQ(SystemQuotes.ModelDealerOverride, SystemQuotes.ModelDealerCost);

    saveCloseAndOpen();
    EXPECT_FLOAT_EQ(Rec::modelInfo(0).CLGModelGrossMargin, 20.0F);
    EXPECT_FLOAT_EQ(Rec::modelInfo(0).CLGModelPriceMarkup, 25.0F);
    det = detail();
    EXPECT_EQ(LineBox(det, "txtCLGDealerOverride")->text(), QStringLiteral("$2,400.00"));
    EXPECT_EQ(LineBox(det, "txtCLGGrossMargin")->text(), QStringLiteral("20.0"));
    EXPECT_EQ(LineBox(loadedWindow("frmSumModelData"), "txtModelDealerOverride")->text(),
              QStringLiteral("same"));
}

// The dealer's cost report measures a unit whose override is 0 against its
// dealer cost, as every window does.
TEST_F(ProposalFigures, TheDealerCostReportMeasuresAnOverrideOfZeroAgainstTheCost)
{
    ReportOptions options;
    options.ShowDealersCost = 1;
    ASSERT_TRUE(WriteReportOptions(gvIniFileHandler(), options));
    openPricedJob();
    const QStringList cells = CostReportCells();
    const qsizetype row = cells.indexOf(QStringLiteral("Cooling Model:"));
    ASSERT_GE(row, 0) << cells.join("|").toStdString();
    EXPECT_EQ(cells.mid(row + 1, 6),
              (QStringList{"$2,400.00", "$2,400.00", "20.0", "25.0", "11.5", "$3,000.00"}));
}

// ---------------------------------------------------------------------------
// Material and labour rows

// When the material or the labour window closes, their rows of the summary
// show the percentages of the prices they show, at once.
TEST_F(ProposalFigures, MaterialAndLabourRowsShowTheirPercentagesAtOnce)
{
    openPricedJob();
    FormBase* sum = summary();
    struct Window
    {
        const char* tool;
        const char* window;
        std::vector<std::pair<const char*, const char*>> typed;
    };
    const Window windows[] = {
        {"ToolMaterialCosts", "frmMatCosts", {{"txtItemQty_0", "3"}}},
        {"ToolLaborCosts",
         "frmLaborCosts",
         {{"txtQtyHrs_0", "3"}, {"txtLaborPerHour_0", "50"}, {"txtGrossMargin_0", "25"}}}};
    for (const Window& w : windows) {
        SCOPED_TRACE(w.window);
        mdi->ActiveBar_Click(w.tool);
        settle();
        FormBase* window = loadedWindow(w.window);
        ASSERT_NE(window, nullptr);
        for (const auto& [box, value] : w.typed)
            TypeInto(window, box, QString::fromLatin1(value));
        ClickAndSettle(window, "btnClose");
    }
    int priced = 0;
    for (const char* row : {"TaxMat", "NonTax", "Labor"}) {
        SCOPED_TRACE(row);
        const auto text = [&](const char* field) {
            const QString name =
                QStringLiteral("txt%1%2").arg(QLatin1String(row), QLatin1String(field));
            return LineBox(sum, name.toLatin1().constData())->text();
        };
        const float sale =
            SafeSingle(text(std::string(row) == "Labor" ? "SalesPrice" : "SalePrice"));
        if (sale == 0.0F)
            continue;
        ++priced;
        const float override = SafeSingle(text("DealerOverride"));
        const float cost = override != 0.0F ? override : SafeSingle(text("DealerCost"));
        EXPECT_EQ(text("GrossMargin"), FormatPercent(CalcGrossMargin(cost, sale).value));
        EXPECT_EQ(text("PriceMarkup"), FormatPercent(CalcPriceMarkup(cost, sale).value));
        EXPECT_NE(text("GrossMargin"), QStringLiteral("0.0"));
    }
    EXPECT_EQ(priced, 2);
}

// A "Profit (%)" typed into the summary stays when the material window
// changes a line while the summary is open, and when the labour window does
// while it is closed: the total follows the new rows and tax at that
// percentage, in the window and in the saved file. A tax rate typed into
// the summary itself still leaves the total at rows plus tax, and "Profit
// (%)" shows what that total gives.
TEST_F(ProposalFigures, AProfitTypedIntoTheSummaryStaysWhenAnotherWindowChangesAPrice)
{
    openPricedJob();
    FormBase* sum = summary();
    TypeInto(sum, "txtTotalGrossMargin", "10");
    const Money before = SystemQuotes.TotalSalePrice;
    const auto edit = [&](const char* tool, const char* name,
                          std::vector<std::pair<const char*, const char*>> typed) {
        mdi->ActiveBar_Click(tool);
        settle();
        FormBase* window = loadedWindow(name);
        ASSERT_NE(window, nullptr) << name;
        for (const auto& [box, value] : typed)
            TypeInto(window, box, QString::fromLatin1(value));
        ClickAndSettle(window, "btnClose");
    };
    edit("ToolMaterialCosts", "frmMatCosts", {{"txtItemQty_0", "3"}});
    EXPECT_EQ(LineBox(sum, "txtTotalGrossMargin")->text(), "10.0");
    ClickAndSettle(sum, "btnClose");
    edit("ToolLaborCosts", "frmLaborCosts",
         {{"txtQtyHrs_0", "3"}, {"txtLaborPerHour_0", "50"}, {"txtGrossMargin_0", "25"}});
    // Opened again, the summary shows the total the job holds.
    sum = summary();
    EXPECT_EQ(LineBox(sum, "txtTotalGrossMargin")->text(), "10.0");
    EXPECT_EQ(LineBox(sum, "txtTotalSalePrice")->text(), FormatMoney(SystemQuotes.TotalSalePrice));
    EXPECT_GT(SystemQuotes.TotalSalePrice, before);
    saveCloseAndOpen();
    ExpectTotalsDerivedFromLines(gvProject, "Figures.tlw", 10.0);

    sum = summary();
    TypeInto(sum, "txtTaxPercentage", "7");
    EXPECT_EQ(LineBox(sum, "txtTotalGrossMargin")->text(), "0.0");
    saveCloseAndOpen();
    ExpectTotalsDerivedFromLines(gvProject, "Figures.tlw", 0.0);
    EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join("|").toStdString();
}

// A new quantity gives a material or labour line a new cost and puts the
// list price of the quantity (labour: the cost) into its price; when that
// price is the one the line already showed, the line's margin and mark-up
// are still those of the new cost, in the window and in the totals it
// stores.
TEST_F(ProposalFigures, ANewCostThatLeavesThePriceAsItWasShowsItsPercentages)
{
    newJob();
    struct Case
    {
        const char* tool;
        const char* window;
        std::vector<std::pair<const char*, const char*>> typed;
        const char* margin;
        const char* markup;
    };
    // The shipped first material costs $8.40 and lists at $11.49.
    const Case cases[] = {
        {"ToolMaterialCosts",
         "frmMatCosts",
         {{"txtItemQty_0", "1"}, {"txtSalePrice_0", "22.98"}, {"txtItemQty_0", "2"}},
         "txtGrossMargin_0",
         "txtPriceMarkup_0"},
        {"ToolLaborCosts",
         "frmLaborCosts",
         {{"txtQtyHrs_0", "3"},
          {"txtLaborPerHour_0", "50"},
          {"txtGrossMargin_0", "40"},
          {"txtQtyHrs_0", "5"}},
         "txtGrossMargin_0",
         "txtPriceMarkup_0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        mdi->ActiveBar_Click(c.tool);
        settle();
        FormBase* window = loadedWindow(c.window);
        ASSERT_NE(window, nullptr);
        for (const auto& [box, value] : c.typed)
            TypeInto(window, box, QString::fromLatin1(value));
        const QString costBox =
            c.window == std::string("frmMatCosts") ? "txtQtyCost_0" : "txtLaborCost_0";
        const QString priceBox =
            c.window == std::string("frmMatCosts") ? "txtSalePrice_0" : "txtLaborPrice_0";
        const float cost = SafeSingle(LineBox(window, costBox)->text());
        const float price = SafeSingle(LineBox(window, priceBox)->text());
        EXPECT_EQ(LineBox(window, c.margin)->text().toStdString(),
                  FormatPercent(CalcGrossMargin(cost, price).value).toStdString());
        EXPECT_EQ(LineBox(window, c.markup)->text().toStdString(),
                  FormatPercent(CalcPriceMarkup(cost, price).value).toStdString());
        ClickAndSettle(window, "btnClose");
    }
    FormBase* sum = summary();
    for (const char* row : {"TaxMat", "Labor"}) {
        SCOPED_TRACE(row);
        const auto box = [&](const char* field) {
            return LineBox(sum,
                           QStringLiteral("txt%1%2").arg(QLatin1String(row), QLatin1String(field)))
                ->text();
        };
        const float cost = SafeSingle(box("DealerCost"));
        const float sale =
            SafeSingle(box(row == std::string("Labor") ? "SalesPrice" : "SalePrice"));
        ASSERT_GT(sale, 0.0F);
        EXPECT_EQ(box("GrossMargin").toStdString(),
                  FormatPercent(CalcGrossMargin(cost, sale).value).toStdString());
    }
    const ProjectDocument& p = gvProject;
    EXPECT_EQ(FormatPercent(p.Labor[0].GrossMargin).toStdString(), "0.0");
    EXPECT_EQ(FormatPercent(p.Materials[0].GrossMargin).toStdString(),
              FormatPercent(CalcGrossMargin(16.80F, 22.98F).value).toStdString());
}

// ---------------------------------------------------------------------------
// Saving a price that was typed and not left

// A price typed into the summary, its box never left, is taken by the save
// and saved with the tax and the total it gives.
TEST_F(ProposalFigures, APriceTypedAndNotLeftIsSavedWithItsTotals)
{
    openPricedJob();
    FormBase* sum = summary();
    const float before = SystemQuotes.TotalSalePrice;
    TypeInto(sum, "txtTaxMatSalePrice", "1000", false);
    settle();
    mdi->ActiveBar_Click("ToolSave");
    const SystemQuotesRec saved = load(gvProjectFileName).SystemQuotes;
    EXPECT_FLOAT_EQ(saved.TaxMatSalePrice, 1000.0F);
    EXPECT_EQ(FormatMoney(saved.TotalSalePrice),
              FormatMoney(static_cast<float>(before + 1000.0 * 1.0825)));
    EXPECT_EQ(LineBox(sum, "txtTotalSalePrice")->text(), FormatMoney(saved.TotalSalePrice));
}

// ---------------------------------------------------------------------------
// Windows opened and closed unedited

// A margin and a profit typed into the summary's total rows and saved stay
// what the summary, the file and the cost report show while every other
// price window is opened and closed without an edit: nothing is marked
// changed and the working copy keeps its bytes.
TEST_F(ProposalFigures, WindowsClosedUneditedKeepWhatTheSummaryShows)
{
    openPricedJob([] {
        // The systems name their model database as a new project does.
        for (int s = 0; s < 2; ++s)
            Rec::clg(s).DB = Rec::htg(s).DB = Rec::wh(s).DB = QStringLiteral("Frostel");
    });
    FormBase* sum = summary();
    TypeInto(sum, "txtModelGrossMargin", "35");
    TypeInto(sum, "txtTotalGrossMargin", "5");
    mdi->ActiveBar_Click("ToolSave");
    settle();
    ASSERT_FALSE(gvProjectChanged);
    ClickAndSettle(sum, "btnClose");
    sum = summary();
    const QStringList shown = BoxTexts(sum);
    const QStringList report = CostReportCells();
    const QByteArray working = FileBytes(gvWorkingFileName);
    ASSERT_TRUE(report.contains(LineBox(sum, "txtTotalSalePrice")->text()));

    const std::pair<const char*, std::function<void()>> walks[] = {
        {"detail stepped",
         [&] {
             FormBase* det = detail();
             ClickAndSettle(det, "btnNextSystem");
             ClickAndSettle(det, "btnPreviousSystem");
             ClickAndSettle(det, "btnMiscModelData");
             ClickAndSettle(loadedWindow("frmMisModelData"), "btnClose");
             ClickAndSettle(det, "btnClose");
         }},
        {"water heater",
         [&] {
             mdi->ActiveBar_Click("ToolHotWater");
             settle();
             ClickAndSettle(loadedWindow("frmWHInfo"), "btnClose");
         }},
        {"materials and labour",
         [&] {
             for (const auto& [tool, window] : {std::pair{"ToolMaterialCosts", "frmMatCosts"},
                                                std::pair{"ToolLaborCosts", "frmLaborCosts"}}) {
                 mdi->ActiveBar_Click(tool);
                 settle();
                 ClickAndSettle(loadedWindow(window), "btnClose");
             }
         }},
        {"summary stepped and closed",
         [&] {
             ClickAndSettle(sum, "btnNextSystem");
             ClickAndSettle(sum, "btnPreviousSystem");
             ClickAndSettle(sum, "btnClose");
             sum = summary();
         }},
    };
    for (const auto& [name, walk] : walks) {
        SCOPED_TRACE(name);
        walk();
        EXPECT_EQ(BoxTexts(sum), shown);
        EXPECT_FALSE(gvProjectChanged);
        EXPECT_EQ(CostReportCells(), report);
        EXPECT_TRUE(FileBytes(gvWorkingFileName) == working);
    }
    EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join("|").toStdString();
}

// ---------------------------------------------------------------------------
// The price chain as a whole

// Random jobs priced by typing, in any order, into the price rows of the
// detail window and the summary: overrides, margins below and above 100,
// mark-ups, list discounts, quantities and tax rates with up to three
// decimals. No sale or list price is ever negative, a percentage never
// prices a row above 1,000 times what it is priced from, the only messages
// are refusals, the windows show what is saved and the PDF and the .docx
// print what is saved; the units' list prices stay their own, to the cent,
// also under list discounts up to 99.9 %.
TEST_F(ProposalFigures, ThePriceChainHoldsForRandomTyping)
{
    // Texts compared as standard strings, so a failure shows them.
    const auto text = [](const QString& value) { return value.toStdString(); };
    std::mt19937 random(20240611);
    const auto uniform = [&random](double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(random);
    };
    const auto pick = [&random](int count) {
        return std::uniform_int_distribution<int>(0, count - 1)(random);
    };
    const auto decimals = [](double value, int places) {
        return QString::number(value, 'f', places);
    };
    const QStringList refusals = {
        QString::fromLatin1(kMarginRefused), QString::fromLatin1(kProfitRefused),
        QString::fromLatin1(kMarkupRefused), QString::fromLatin1(kDiscountRefused),
        QStringLiteral("There is no list price to take a list discount "
                       "from.  The sale price is kept.")};
    struct Row
    {
        const char* prefix; // of the detail window's boxes
        const char* costBox;
        const char* saleBox;
        Rec::Unit unit;
    };
    const Row rows[] = {{"CLG", "txtCLGDealerCost", "txtCLGSalePrice", Rec::Unit::Cooling},
                        {"HTG", "txtHTGModelCost", "txtHTGSalesPrice", Rec::Unit::Heating},
                        {"WH", "txtWHModelCost", "txtWHSalesPrice", Rec::Unit::WaterHeater}};

    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        openPricedJob(
            [&] {
                // Prices in whole cents, as model databases hold them.
                const auto cents = [](double amount) {
                    return static_cast<float>(std::round(amount * 100.0) / 100.0);
                };
                for (const Row& row : rows) {
                    const float cost = cents(uniform(50, 6000));
                    const float list = cents(cost * uniform(1.05, 1.9));
                    priceUnit(Rec::prices(row.unit, 0), cost, cents(cost * uniform(1.0, 1.5)),
                              list);
                    Rec::quantity(row.unit, 0) = static_cast<qint16>(1 + pick(3));
                }
            },
            QStringLiteral("Random%1.tlw").arg(round));
        std::array<QString, 3> lists;
        for (const Row& row : rows)
            lists[static_cast<std::size_t>(row.unit)] =
                FormatMoney(*Rec::prices(row.unit, 0).ldPrice);
        FormBase* det = detail();
        FormBase* sum = loadedWindow("frmSumModelData");
        ASSERT_NE(det, nullptr);

        for (int step = 0; step < 16; ++step) {
            const Row& row = rows[static_cast<std::size_t>(pick(3))];
            QString box;
            QString typed;
            FormBase* window = det;
            bool percentage = true;
            float basis = 0.0F; // what a typed percentage prices from
            const auto detailBox = [&](const char* measure) -> QString {
                return QStringLiteral("txt%1%2").arg(QLatin1String(row.prefix),
                                                     QLatin1String(measure));
            };
            const auto detailCost = [&] {
                const float override =
                    SafeSingle(LineBox(det, detailBox("DealerOverride"))->text());
                return override != 0.0F ? override : SafeSingle(LineBox(det, row.costBox)->text());
            };
            switch (pick(8)) {
            case 0:
                box = detailBox("DealerOverride");
                typed =
                    decimals(SafeSingle(LineBox(det, row.costBox)->text()) * uniform(0.6, 1.4), 2);
                percentage = false;
                break;
            case 1:
                box = detailBox("GrossMargin");
                typed = decimals(pick(6) == 0 ? uniform(99.85, 160) : uniform(-30, 99.9), pick(3));
                basis = detailCost();
                break;
            case 2:
                box = detailBox("PriceMarkup");
                typed = decimals(pick(6) == 0 ? uniform(-130, -100.5) : uniform(-50, 400), pick(3));
                basis = detailCost();
                break;
            case 3:
                box = detailBox("ListDiscount");
                typed = decimals(pick(6) == 0 ? uniform(100.5, 115) : uniform(-20, 99.9), pick(3));
                basis = *Rec::prices(row.unit, 0).ldPrice * Rec::quantity(row.unit, 0);
                break;
            case 4:
                box = row.unit == Rec::Unit::Heating ? QStringLiteral("txtHTGModelQty")
                                                     : QStringLiteral("txtCLGModelQty");
                typed = QString::number(1 + pick(3));
                percentage = false;
                window = pick(2) == 0 ? det : sum;
                break;
            case 5:
                window = sum;
                box = QStringLiteral("txtTaxPercentage");
                typed = decimals(uniform(0, 12), pick(4));
                percentage = false;
                break;
            case 6: {
                window = sum;
                const char* measures[] = {"GrossMargin", "PriceMarkup", "ListDiscount"};
                const int m = pick(3);
                box = QStringLiteral("txtModel%1").arg(QLatin1String(measures[m]));
                typed = decimals(m == 0   ? uniform(-30, 104)
                                 : m == 1 ? uniform(-110, 300)
                                          : uniform(-20, 105),
                                 pick(3));
                const float override = SafeSingle(LineBox(sum, "txtModelDealerOverride")->text());
                basis = m == 2             ? SystemQuotes.ModelLDPrice
                        : override != 0.0F ? override
                                           : SafeSingle(LineBox(sum, "txtModelDealerCost")->text());
                break;
            }
            default:
                window = sum;
                box = QStringLiteral("txtTotalGrossMargin");
                typed = decimals(uniform(-10, 100.5), pick(3));
                basis = SafeSingle(LineBox(sum, "txtSubTotalSalePrice")->text()) +
                        SafeSingle(LineBox(sum, "txtTaxSalePrice")->text());
                break;
            }
            SCOPED_TRACE(
                (QString::number(step) + " " + window->objectName() + "." + box + " = " + typed)
                    .toStdString());
            const qsizetype messagesBefore = script.messages().size();
            TypeInto(window, box, typed);
            const bool refused = script.messages().size() > messagesBefore;
            for (const QString& message : script.messages().mid(messagesBefore))
                EXPECT_TRUE(refusals.contains(message)) << message.toStdString();

            // Every price shown is a price.
            for (const Row& r : rows)
                EXPECT_GE(SafeSingle(LineBox(det, r.saleBox)->text()), 0.0F) << r.saleBox;
            for (const char* sale : {"txtModelSalePrice", "txtSubTotalSalePrice", "txtTaxSalePrice",
                                     "txtTotalSalePrice"})
                EXPECT_GE(SafeSingle(LineBox(sum, sale)->text()), 0.0F) << sale;
            if (percentage && !refused) {
                const char* saleBox = window == det ? row.saleBox
                                      : box == QLatin1String("txtTotalGrossMargin")
                                          ? "txtTotalSalePrice"
                                          : "txtModelSalePrice";
                EXPECT_LE(SafeSingle(LineBox(window, saleBox)->text()), 1000.01 * basis + 0.01);
            }
        }

        // What the windows show is what is saved.
        mdi->ActiveBar_Click("ToolSave");
        settle();
        const ProjectDocument saved = load(gvProjectFileName);
        const SystemQuotesRec& q = saved.SystemQuotes;
        const std::pair<const char*, double> summaryBoxes[] = {
            {"txtModelDealerCost", q.ModelDealerCost},
            {"txtModelGrossMargin", q.ModelGrossMargin},
            {"txtModelPriceMarkup", q.ModelPriceMarkup},
            {"txtModelListDiscount", q.ModelListDiscount},
            {"txtModelSalePrice", q.ModelSalePrice},
            {"txtTaxPercentage", q.TaxPercentage},
            {"txtTaxSalePrice", q.TaxSalePrice},
            {"txtTotalSalePrice", q.TotalSalePrice},
            {"txtTotalGrossMargin", q.TotalGrossMargin}};
        for (const auto& [name, value] : summaryBoxes)
            EXPECT_EQ(SafeSingle(LineBox(sum, name)->text()), value) << name;
        // The records in memory are the saved ones; the list prices, worked
        // out again as the file is read, to the cent.
        ModelInfoRec savedInfo = saved.ModelInfo[0];
        const ModelInfoRec& memory = Rec::modelInfo(0);
        for (auto field :
             {&ModelInfoRec::CLGLDPrice, &ModelInfoRec::HTGLDPrice, &ModelInfoRec::WHLDPrice}) {
            EXPECT_EQ(text(FormatMoney(savedInfo.*field)), text(FormatMoney(memory.*field)));
            savedInfo.*field = memory.*field;
        }
        EXPECT_TRUE(savedInfo == memory);
        for (const Row& r : rows) {
            SCOPED_TRACE(r.prefix);
            const Rec::UnitPrices p = Rec::prices(r.unit, 0);
            const qint16 qty = Rec::quantity(r.unit, 0);
            const auto line = [qty](Money perUnit) { return FormatMoney(perUnit * qty); };
            const auto shown = [&](const char* measure) {
                return LineBox(det, QStringLiteral("txt%1%2").arg(QLatin1String(r.prefix),
                                                                  QLatin1String(measure)))
                    ->text();
            };
            EXPECT_EQ(text(LineBox(det, r.saleBox)->text()), text(line(*p.salePrice)));
            EXPECT_EQ(text(shown("DealerOverride")),
                      text(line(*p.dealerOverride != 0.0F ? *p.dealerOverride : *p.dealerCost)));
            EXPECT_EQ(text(shown("GrossMargin")), text(FormatPercent(*p.grossMargin)));
            EXPECT_EQ(text(shown("PriceMarkup")), text(FormatPercent(*p.priceMarkup)));
            EXPECT_EQ(text(shown("ListDiscount")), text(FormatPercent(*p.listDiscount)));
            EXPECT_GE(*p.salePrice, 0.0F);
            EXPECT_EQ(text(FormatMoney(*p.ldPrice)), text(lists[static_cast<std::size_t>(r.unit)]));
        }

        // What is saved is what the documents print.
        const QString pdf = ProposalPdfText();
        const QString docx = ProposalDocxText(projects(QStringLiteral("Random%1.docx").arg(round)));
        for (const int s : PricedSystems(gvProject)) {
            for (const Row& r : rows) {
                const Rec::UnitPrices p = Rec::prices(r.unit, s);
                if (*p.salePrice == 0.0F)
                    continue;
                // The list price of one unit; the total price of the line.
                const qint16 qty = Rec::quantity(r.unit, s);
                for (const QString& money :
                     {FormatMoney(*p.ldPrice), FormatMoney(*p.salePrice * qty)}) {
                    EXPECT_TRUE(pdf.contains(money))
                        << money.toStdString() << " " << r.prefix << s << "\n"
                        << pdf.toStdString();
                    EXPECT_TRUE(docx.contains(money)) << money.toStdString();
                }
            }
        }
        const QStringList report = CostReportCells();
        EXPECT_TRUE(report.contains(QStringLiteral("Tax (") +
                                    FormatNumber(q.TaxPercentage, QStringLiteral("#0.00#")) +
                                    QStringLiteral("%):")));
        EXPECT_TRUE(report.contains(FormatMoney(q.TaxSalePrice)));
        EXPECT_TRUE(report.contains(FormatMoney(q.TotalSalePrice)))
            << FormatMoney(q.TotalSalePrice).toStdString() << report.join("|").toStdString();
    }
}

} // namespace

// ---------------------------------------------------------------------------
// A refused price however the window ends

enum class RefusedEnding
{
    CloseButton,
    Escape,
    FrameClose,
    FileCloseYes,
    FileCloseNo,
    Save,
    SaveThenExit,
};

struct RefusedEndingCase
{
    std::string name;
    PriceWindow window;
    const char* box;
    RefusedEnding ending;
    // What is typed, never left, and refused as the window or the project
    // ends: a price of 0 unless said otherwise.
    const char* typed = "0";
    QString message = QString::fromLatin1(kNoPrice);
};

class RefusedPriceEndings : public ProposalFigures,
                            public ::testing::WithParamInterface<RefusedEndingCase>
{
};

// A price typed and never left that is refused (one of 0 for a unit with a
// cost, or one that takes a row or the total beyond the largest amount) is
// refused once, whichever way the window or the project ends; the file keeps
// the unit's price and the totals, and what was typed and taken before it,
// and no box says anything else.
TEST_P(RefusedPriceEndings, TheFileKeepsThePrice)
{
    const RefusedEndingCase& c = GetParam();
    openPricedJob();
    const float total = SystemQuotes.TotalSalePrice;
    const QString path = gvProjectFileName;
    FormBase* window = nullptr;
    switch (c.window) {
    case PriceWindow::Summary:
        window = summary();
        break;
    case PriceWindow::Detail:
        window = detail();
        break;
    case PriceWindow::HotWater:
        window = hotWater();
        break;
    case PriceWindow::Materials:
    case PriceWindow::Labour: {
        const bool materials = c.window == PriceWindow::Materials;
        mdi->ActiveBar_Click(materials ? "ToolMaterialCosts" : "ToolLaborCosts");
        settle();
        window = loadedWindow(materials ? "frmMatCosts" : "frmLaborCosts");
        ASSERT_NE(window, nullptr);
        break;
    }
    }
    // An entry the window takes before the refused one: a line with a cost
    // and the price that follows from it, another unit's price, the water
    // heater's cost.
    switch (c.window) {
    case PriceWindow::Summary:
        break;
    case PriceWindow::Detail:
        TypeInto(window, "txtHTGSalesPrice", "1700");
        break;
    case PriceWindow::HotWater:
        TypeInto(window, "txtCost", "450");
        break;
    case PriceWindow::Materials:
        TypeInto(window, "txtItemQty_0", "2");
        break;
    case PriceWindow::Labour:
        TypeInto(window, "txtQtyHrs_0", "2");
        TypeInto(window, "txtLaborPerHour_0", "40");
        break;
    }
    ASSERT_TRUE(script.messages().isEmpty()) << script.messages().join("|").toStdString();
    const bool line = c.window == PriceWindow::Materials || c.window == PriceWindow::Labour;
    const QString linePrice = LineBox(window, c.box)->text();
    TypeInto(window, QString::fromLatin1(c.box), QString::fromLatin1(c.typed), false);

    QStringList expected{c.message};
    const QString question =
        QStringLiteral("The project file has changed.  Do you wish to save this project?");
    switch (c.ending) {
    case RefusedEnding::CloseButton:
        ClickAndSettle(window, "btnClose");
        break;
    case RefusedEnding::Escape:
        QTest::keyClick(window->focusWidget() ? window->focusWidget() : window, Qt::Key_Escape);
        break;
    case RefusedEnding::FrameClose:
        qobject_cast<QMdiSubWindow*>(window->parentWidget())->close();
        break;
    case RefusedEnding::FileCloseYes:
    case RefusedEnding::FileCloseNo:
        script.answer(MsgResult::Ok);
        script.answer(c.ending == RefusedEnding::FileCloseYes ? MsgResult::Yes : MsgResult::No);
        mdi->ActiveBar_Click("ToolClose");
        // The summary's refused price is the visit's one entry: the job is
        // as it was, and Close asks nothing.
        if (c.window != PriceWindow::Summary)
            expected << question;
        break;
    case RefusedEnding::Save:
        break;
    case RefusedEnding::SaveThenExit:
        mdi->ActiveBar_Click("ToolSave");
        settle();
        mdi->close();
        break;
    }
    settle();
    if (gvProjectOpen)
        mdi->ActiveBar_Click("ToolSave");
    settle();
    EXPECT_EQ(script.messages(), expected);
    const ProjectDocument saved = load(path);
    EXPECT_FLOAT_EQ(saved.ModelInfo[0].CLGSalePrice, 3000.0F);
    EXPECT_FLOAT_EQ(saved.ModelInfo[0].WHSalePrice, 600.0F);
    if (c.ending == RefusedEnding::FileCloseNo) {
        // Nothing of the visit was kept.
        EXPECT_FLOAT_EQ(saved.SystemQuotes.TotalSalePrice, total);
        EXPECT_EQ(saved.Materials[0].ItemQty, 0);
        EXPECT_EQ(saved.Labor[0].QtyHrs, 0.0);
        return;
    }
    switch (c.window) {
    case PriceWindow::Summary:
        EXPECT_FLOAT_EQ(saved.SystemQuotes.TotalSalePrice, total);
        break;
    case PriceWindow::Detail:
        EXPECT_FLOAT_EQ(saved.ModelInfo[0].HTGSalePrice, 1700.0F);
        break;
    case PriceWindow::HotWater:
        EXPECT_FLOAT_EQ(saved.ModelInfo[0].WHModelDealerCost, 450.0F);
        break;
    case PriceWindow::Materials:
    case PriceWindow::Labour:
        break;
    }
    if (!line)
        return;
    const float price = c.window == PriceWindow::Materials ? saved.Materials[0].SalePrice
                                                           : saved.Labor[0].LaborPrice;
    EXPECT_GT(price, 0.0F);
    EXPECT_EQ(FormatMoney(price), linePrice);
    if (c.window == PriceWindow::Materials)
        EXPECT_EQ(saved.Materials[0].ItemQty, 2);
    else
        EXPECT_EQ(saved.Labor[0].QtyHrs, 2.0);
}

void PrintTo(const RefusedEndingCase& c, std::ostream* os)
{
    *os << c.name;
}

// A price that takes a figure of the job beyond the largest amount: the other
// units and the material or labour line of the job add up to more, and the
// water heater's list price follows its sale price by its list discount.
const QString kBeyondMessage =
    QStringLiteral("%1 would be %2.  A %3 can be at most $99,999,999.99.  The sale price is kept.");

std::vector<RefusedEndingCase> refusedEndings()
{
    std::vector<RefusedEndingCase> cases = {
        {"SummaryCloseButton", PriceWindow::Summary, "txtModelSalePrice",
         RefusedEnding::CloseButton},
        {"SummaryEscape", PriceWindow::Summary, "txtModelSalePrice", RefusedEnding::Escape},
        {"SummaryFrameClose", PriceWindow::Summary, "txtModelSalePrice", RefusedEnding::FrameClose},
        {"SummaryFileCloseYes", PriceWindow::Summary, "txtModelSalePrice",
         RefusedEnding::FileCloseYes},
        {"SummarySave", PriceWindow::Summary, "txtModelSalePrice", RefusedEnding::Save},
    };
    struct Window
    {
        const char* name;
        PriceWindow window;
        const char* box;
        QString beyond;
    };
    const QString total = QStringLiteral("The total sale price");
    const Window windows[] = {
        {"Detail", PriceWindow::Detail, "txtCLGSalePrice",
         kBeyondMessage.arg("The sale price of the Model row", "$100,004,699.00", "total")},
        {"HotWater", PriceWindow::HotWater, "txtPrice",
         kBeyondMessage.arg("The list price of the water heater of system 1", "$108,333,332.25",
                            "line")},
        {"Materials", PriceWindow::Materials, "txtSalePrice_0",
         kBeyondMessage.arg(total, "$108,258,117.67", "total")},
        {"Labour", PriceWindow::Labour, "txtLaborPrice_0",
         kBeyondMessage.arg(total, "$108,258,117.67", "total")},
    };
    const std::pair<RefusedEnding, const char*> endings[] = {
        {RefusedEnding::CloseButton, "CloseButton"},
        {RefusedEnding::Escape, "Escape"},
        {RefusedEnding::FrameClose, "FrameClose"},
        {RefusedEnding::FileCloseYes, "FileCloseYes"},
        {RefusedEnding::FileCloseNo, "FileCloseNo"},
        {RefusedEnding::Save, "Save"},
        {RefusedEnding::SaveThenExit, "SaveThenExit"},
    };
    for (const Window& w : windows) {
        for (const auto& [ending, endingName] : endings) {
            cases.push_back({std::string(w.name) + endingName, w.window, w.box, ending});
            cases.push_back({std::string(w.name) + "Beyond" + endingName, w.window, w.box, ending,
                             "99999999", w.beyond});
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Endings, RefusedPriceEndings, ::testing::ValuesIn(refusedEndings()),
                         [](const auto& info) { return info.param.name; });
