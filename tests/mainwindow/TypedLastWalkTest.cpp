// Two figures that make one another, typed into two windows and not stored
// yet, through the main window: whatever takes them (Save, Close, leaving a
// quantity in the price summary) takes them in the order they were typed, so
// the figure typed last stands. A Model row typed in the summary over a unit
// price typed in the detail or water-heater window, a material row over a
// material line typed in the material window, each typed first and last.

#include "DerivedTotals.h"
#include "MainWindowSession.h"
#include "QStringPrinter.h"
#include "WindowsByTool.h"

#include "mainwindow/frmMDI.h"
#include "platform/MessageService.h"
#include "pricing/JobPrices.h"
#include "pricing/EquipmentTotals.h"
#include "pricing/PricingRecords.h"
#include "pricing/SummaryViewBase.h"
#include "pricing/SummaryViews.h"
#include "project/Project.h"
#include "project/ProjectStore.h"
#include "settings/Globals.h"
#include "ui/FormBase.h"
#include "values/Values.h"

#include <QCheckBox>
#include <QFile>
#include <QStringList>

#include <ostream>
#include <vector>

namespace {

// The window whose typed figure the summary's row is made of.
enum class Maker
{
    Detail,      // the cooling unit's sale price, $151,000: a Model row of $151,000
    WaterHeater, // the water heater's price, $2,000: a Model row of $152,000
    Materials    // a material line of $1,000: the material rows
};

// What takes the two typed figures.
enum class Taker
{
    Save,
    CloseSaving,    // Close, answering Yes to saving the changes
    CloseDiscarding // Close, answering No: the file keeps what it held
};

struct TypedCase
{
    const char* name;
    Maker maker;
    bool summaryLast; // the summary's row typed after the other window's figure
    Taker taker;
};

void PrintTo(const TypedCase& c, std::ostream* os)
{
    *os << c.name;
}

const TypedCase kTypedCases[] = {
    {"ModelRowLastOverDetailSave", Maker::Detail, true, Taker::Save},
    {"DetailLastUnderModelRowSave", Maker::Detail, false, Taker::Save},
    {"ModelRowLastOverWaterHeaterSave", Maker::WaterHeater, true, Taker::Save},
    {"WaterHeaterLastUnderModelRowSave", Maker::WaterHeater, false, Taker::Save},
    {"MaterialRowLastOverLineSave", Maker::Materials, true, Taker::Save},
    {"LineLastUnderMaterialRowSave", Maker::Materials, false, Taker::Save},
    {"ModelRowLastOverDetailClose", Maker::Detail, true, Taker::CloseSaving},
    {"DetailLastUnderModelRowClose", Maker::Detail, false, Taker::CloseSaving},
    {"ModelRowLastOverWaterHeaterClose", Maker::WaterHeater, true, Taker::CloseSaving},
    {"WaterHeaterLastUnderModelRowClose", Maker::WaterHeater, false, Taker::CloseSaving},
    {"MaterialRowLastOverLineClose", Maker::Materials, true, Taker::CloseSaving},
    {"LineLastUnderMaterialRowClose", Maker::Materials, false, Taker::CloseSaving},
    {"ModelRowLastOverDetailDiscarded", Maker::Detail, true, Taker::CloseDiscarding},
    {"MaterialRowLastOverLineDiscarded", Maker::Materials, true, Taker::CloseDiscarding},
};

ProjectDocument jobSavedIn(const QString& path)
{
    ProjectDocument saved;
    InitializeProjectDocument(saved);
    EXPECT_TRUE(LoadProject(saved, path).loaded()) << path.toStdString();
    return saved;
}

class TypedLast : public MainWindowWalk
{
protected:
    MessageScript script;

    // A cooling unit of $150,000 (cost $100,000) and a water heater of
    // $1,000 (cost $600) without tax or profit, opened from the file `name`;
    // the price summary is shown.
    FormBase* openJob(const QString& name)
    {
        gvProject = ProjectDocument{};
        InitializeProjectDocument(gvProject);
        GPDProjectFormat.Title = QStringLiteral("Typed last");
        SystemQuotes.TaxPercentage = 0;
        PriceFirstSystemUnit(Rec::Unit::Cooling, 100000, 150000);
        PriceFirstSystemUnit(Rec::Unit::WaterHeater, 600, 1000);
        Rec::clg(0).ModelNum = QStringLiteral("AC-150");
        Rec::clg(0).ModelType = QStringLiteral("Air Conditioner");
        Rec::wh(0).ModelNum = QStringLiteral("WH-40");
        RecomputeEquipmentTotals();
        WorkOutJobPrices();
        QFile::remove(gvProjectsDirectory + name);
        SaveToNewFileAndOpen(*mdi, gvProjectsDirectory + name);
        EXPECT_EQ(SystemQuotes.TotalSalePrice, 151000.0);
        return OpenPriceSummary(*mdi);
    }

    // The other window, opened; for the material window, whether its first
    // line is taxed.
    FormBase* openMaker(Maker maker, FormBase* sum, bool* taxed)
    {
        switch (maker) {
        case Maker::Detail:
            ClickAndSettle(sum, "btnDetailedModelData");
            return loadedWindow("frmDetailModelData");
        case Maker::WaterHeater:
            return OpenByTool(*mdi, "ToolHotWater", "frmWHInfo");
        case Maker::Materials:
            break;
        }
        FormBase* materials = OpenByTool(*mdi, "ToolMaterialCosts", "frmMatCosts");
        if (auto* tax =
                materials ? materials->findChild<QCheckBox*>(QStringLiteral("chkTax_0")) : nullptr)
            *taxed = tax->isChecked();
        return materials;
    }

    // The other window's figure typed and left, not stored.
    static void typeMakersFigure(Maker maker, FormBase* window)
    {
        switch (maker) {
        case Maker::Detail:
            TypeInto(window, "txtCLGSalePrice", "151000");
            break;
        case Maker::WaterHeater:
            TypeInto(window, "txtPrice", "2000");
            break;
        case Maker::Materials:
            TypeInto(window, "txtItemQty_0", "1");
            TypeInto(window, "txtSalePrice_0", "1000");
            break;
        }
    }

    static const char* summaryBox(Maker maker, bool taxed)
    {
        if (maker != Maker::Materials)
            return "txtModelSalePrice";
        return taxed ? "txtTaxMatSalePrice" : "txtNonTaxSalePrice";
    }

    // The user goes to another window, the summary's box not left: a window
    // switch is no leave.
    static void switchAway(FormBase* sum)
    {
        static_cast<SummaryViewBase*>(sum)->chkHideInfo->setFocus(Qt::ActiveWindowFocusReason);
        settle();
    }

    void take(Taker taker)
    {
        if (taker == Taker::Save) {
            mdi->ActiveBar_Click("ToolSave");
        } else {
            script.answer(taker == Taker::CloseSaving ? MsgResult::Yes : MsgResult::No);
            mdi->ActiveBar_Click("ToolClose");
        }
        settle();
    }
};

class TypedInTwoWindows : public TypedLast, public ::testing::WithParamInterface<TypedCase>
{
};

TEST_P(TypedInTwoWindows, TheFigureTypedLastStands)
{
    const TypedCase& c = GetParam();
    FormBase* sum = openJob(QStringLiteral("TypedLast.tlw"));
    ASSERT_NE(sum, nullptr);
    const QString path = gvProjectFileName;
    bool taxed = false;
    FormBase* maker = openMaker(c.maker, sum, &taxed);
    ASSERT_NE(maker, nullptr);
    const char* box = summaryBox(c.maker, taxed);
    const char* row = c.maker == Maker::Materials ? "5000" : "160000";
    if (c.summaryLast) {
        typeMakersFigure(c.maker, maker);
        TypeInto(sum, box, row, false);
    } else {
        TypeInto(sum, box, row, false);
        switchAway(sum);
        typeMakersFigure(c.maker, maker);
    }
    ASSERT_TRUE(script.messages().isEmpty()) << script.messages().join("|").toStdString();
    take(c.taker);
    // Close asks whether to save the changes, and nothing else is said.
    ASSERT_EQ(script.messages().size(), c.taker == Taker::Save ? 0u : 1u)
        << script.messages().join("|").toStdString();
    if (c.taker != Taker::Save)
        EXPECT_FALSE(gvProjectOpen);

    const SystemQuotesRec q = jobSavedIn(path).SystemQuotes;
    if (c.taker == Taker::CloseDiscarding) {
        EXPECT_EQ(q.ModelSalePrice, 151000.0);
        EXPECT_EQ(RoundMoney(q.TaxMatSalePrice + q.NonTaxSalePrice), 0.0);
    } else {
        switch (c.maker) {
        case Maker::Detail:
        case Maker::WaterHeater:
            EXPECT_EQ(q.ModelSalePrice, c.summaryLast ? 160000.0 : 152000.0);
            break;
        case Maker::Materials:
            if (c.summaryLast)
                EXPECT_EQ(taxed ? q.TaxMatSalePrice : q.NonTaxSalePrice, 5000.0);
            else
                EXPECT_EQ(RoundMoney(q.TaxMatSalePrice + q.NonTaxSalePrice), 1000.0);
            EXPECT_EQ(q.ModelSalePrice, 151000.0);
            break;
        }
    }
    EXPECT_EQ(q.TotalSalePrice, RoundMoney(q.ModelSalePrice + q.TaxMatSalePrice +
                                           q.NonTaxSalePrice + q.LaborSalePrice));
    // The file opens again as it was saved, without a word.
    const qsizetype told = script.messages().size();
    if (c.taker == Taker::Save)
        CloseAndOpen(*mdi, path);
    else {
        mdi->FileToOpen() = path;
        mdi->mnuFileOpen_Click();
        settle();
    }
    EXPECT_EQ(script.messages().mid(told), QStringList{});
    EXPECT_EQ(SystemQuotes, q);
}

INSTANTIATE_TEST_SUITE_P(Windows, TypedInTwoWindows, ::testing::ValuesIn(kTypedCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A quantity left in the summary prices the Model row typed before it and the
// unit price typed in the detail window by the same rule: the one typed
// last stands, the new quantity multiplying it.
TEST_F(TypedLast, AQuantityLeftInTheSummaryKeepsTheFigureTypedLast)
{
    for (const bool modelRowLast : {false, true}) {
        SCOPED_TRACE(modelRowLast ? "Model row typed last" : "unit price typed last");
        restart();
        FormBase* sum = openJob(QStringLiteral("Quantity.tlw"));
        ASSERT_NE(sum, nullptr);
        bool taxed = false;
        FormBase* detail = openMaker(Maker::Detail, sum, &taxed);
        ASSERT_NE(detail, nullptr);
        if (modelRowLast) {
            TypeInto(detail, "txtCLGSalePrice", "151000");
            TypeInto(sum, "txtModelSalePrice", "160000");
        } else {
            TypeInto(sum, "txtModelSalePrice", "160000");
            TypeInto(detail, "txtCLGSalePrice", "151000");
        }
        TypeInto(sum, "txtCLGModelQty", "2");
        ASSERT_TRUE(script.messages().isEmpty()) << script.messages().join("|").toStdString();
        // The Model row of $160,000 over units of $151,000 and $1,000 is
        // spread over them in proportion.
        const Money unit = modelRowLast ? RoundMoney(160000.0 * 151000.0 / 152000.0) : 151000.0;
        EXPECT_EQ(*Rec::prices(Rec::Unit::Cooling, 0).salePrice, unit);
        EXPECT_EQ(Rec::quantity(Rec::Unit::Cooling, 0), 2);
        EXPECT_EQ(SystemQuotes.ModelSalePrice, ComputeEquipmentTotals().salePrice);
        EXPECT_EQ(BoxText(sum, "txtModelSalePrice"), FormatMoney(SystemQuotes.ModelSalePrice));
    }
}

// The write-back order is the windows' own, not their names': the price
// summary's views, the unit windows, the material and the labour windows,
// then the rest. Figures typed into them do not change it: they are taken
// before, in the order typed.
TEST_F(TypedLast, TheWindowsAreWrittenBackInTheirOrder)
{
    FormBase* sum = openJob(QStringLiteral("Order.tlw"));
    ASSERT_NE(sum, nullptr);
    bool taxed = false;
    FormBase* detail = openMaker(Maker::Detail, sum, &taxed);
    ASSERT_NE(detail, nullptr);
    ClickAndSettle(detail, "btnMiscModelData");
    ASSERT_NE(loadedWindow("frmMisModelData"), nullptr);
    FormBase* materials = openMaker(Maker::Materials, sum, &taxed);
    ASSERT_NE(materials, nullptr);
    ASSERT_NE(OpenByTool(*mdi, "ToolHotWater", "frmWHInfo"), nullptr);
    FormBase* labour = OpenByTool(*mdi, "ToolLaborCosts", "frmLaborCosts");
    ASSERT_NE(labour, nullptr);
    ASSERT_NE(OpenByTool(*mdi, "ToolGPD", "frmGPD"), nullptr);
    // The windows opened here, in the order the write-back takes them.
    const auto order = [] {
        static const QStringList opened = {
            "frmSumRptData", "frmSumModelData", "frmDetailModelData", "frmMisModelData",
            "frmWHInfo",     "frmMatCosts",     "frmLaborCosts",      "frmGPD"};
        QStringList names;
        for (const FormBase* form : ProjectWindowsInWriteBackOrder()) {
            if (opened.contains(form->objectName()))
                names << form->objectName();
        }
        return names;
    };
    const QStringList ranked = {"frmSumRptData", "frmSumModelData", "frmDetailModelData",
                                "frmMisModelData", "frmWHInfo", "frmMatCosts", "frmLaborCosts",
                                "frmGPD"};
    EXPECT_EQ(order(), ranked);
    TypeInto(labour, "txtQtyHrs_0", "1");
    TypeInto(detail, "txtCLGSalePrice", "151000");
    EXPECT_EQ(order(), ranked);
}

// A Profit (%) refused names the total the same write-back would store:
// with the material line typed after it in the material window.
TEST_F(TypedLast, ARefusedProfitNamesTheTotalWithTheLinesTypedElsewhere)
{
    FormBase* sum = openJob(QStringLiteral("Profit.tlw"));
    ASSERT_NE(sum, nullptr);
    bool taxed = false;
    FormBase* materials = openMaker(Maker::Materials, sum, &taxed);
    ASSERT_NE(materials, nullptr);
    TypeInto(sum, "txtTotalGrossMargin", "99.9", false);
    switchAway(sum);
    typeMakersFigure(Maker::Materials, materials);
    mdi->ActiveBar_Click("ToolSave");
    settle();
    // Rows of $151,000 and the line of $1,000: $152,000 at 99.9 %.
    ASSERT_EQ(script.messages().size(), 1) << script.messages().join("|").toStdString();
    EXPECT_TRUE(script.messages()[0].startsWith(
        QStringLiteral("A Profit (%) of 99.9 would make the total sale price $152,000,000.00.")))
        << script.messages()[0].toStdString();
    EXPECT_EQ(jobSavedIn(gvProjectFileName).SystemQuotes.TotalSalePrice, 152000.0);
}

// The tax rate retyped as the job holds it, "7.250" for 7.25, is no change:
// Close asks nothing. The labour rate left untouched shows as money.
TEST_F(TypedLast, BoxesLeftAsTheJobHoldsThemChangeNothing)
{
    gvProject = ProjectDocument{};
    InitializeProjectDocument(gvProject);
    SystemQuotes.TaxPercentage = 7.25;
    GPDProjectFormat.LaborRate = 1234.5;
    SaveToNewFileAndOpen(*mdi, gvProjectsDirectory + QStringLiteral("Unchanged.tlw"));
    FormBase* general = OpenByTool(*mdi, "ToolGPD", "frmGPD");
    ASSERT_NE(general, nullptr);
    TypeInto(general, "txtLaborRate", "");
    EXPECT_EQ(BoxText(general, "txtLaborRate"), QStringLiteral("$1,234.50"));
    FormBase* sum = OpenPriceSummary(*mdi);
    ASSERT_NE(sum, nullptr);
    TypeInto(sum, "txtTaxPercentage", "7.250");
    EXPECT_EQ(SystemQuotes.TaxPercentage, 7.25);
    mdi->ActiveBar_Click("ToolClose");
    settle();
    EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join("|").toStdString();
    EXPECT_FALSE(gvProjectOpen);
}

} // namespace
