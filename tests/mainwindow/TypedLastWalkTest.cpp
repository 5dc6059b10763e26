// Two figures that make one another, typed into two windows and not stored
// yet, through the main window: whatever takes them (Save, Close, Exit, a
// window's own Close, Esc or step to another system, leaving a quantity in
// the price summary) takes them in the order they were typed, so the figure
// typed last stands. A Model row typed in the summary over a unit
// price typed in the detail or water-heater window, a material row over a
// material line typed in the material window, each typed first and last.

#include "DerivedTotals.h"
#include "MainWindowSession.h"
#include "QStringPrinter.h"
#include "UnitsJob.h"
#include "WindowsByTool.h"

#include "mainwindow/frmMDI.h"
#include "platform/MessageService.h"
#include "pricing/JobPrices.h"
#include "pricing/EquipmentTotals.h"
#include "pricing/PricingRecords.h"
#include "pricesummary/SummaryBoxes.h"
#include "pricesummary/frmSumModelData.h"
#include "pricesummary/PriceSummary.h"
#include "pricesummary/SummaryViewBase.h"
#include "pricesummary/SummaryViews.h"
#include "project/Project.h"
#include "project/ProjectStore.h"
#include "settings/Globals.h"
#include "ui/FormBase.h"
#include "values/Values.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QTextEdit>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// The window whose typed figure the summary's box is made of, and the figure.
enum class Maker
{
    Detail,         // the cooling unit's sale price, $151,000: a Model row of $152,000
    DetailQuantity, // the cooling unit's quantity, 2, left: a Model row of $301,000
    WaterHeater,    // the water heater's price, $2,000: a Model row of $152,000
    Materials,      // a material line of $1,000: the material rows
    Labour          // a labour line of $1,000: the Labor row
};

// The summary's box typed before the other window's figure, after it, or only
// clicked into before it.
enum class Order
{
    SummaryFirst,
    SummaryLast,
    OnlyClicked
};

// What takes the two typed figures.
enum class Taker
{
    Save,
    CloseSaving,     // Close, answering Yes to saving the changes
    CloseDiscarding, // Close, answering No: the file keeps what it held
    ExitSaving,      // Exit, answering Yes to saving the changes
    // The other window lets go of them, then Save.
    WindowClose,    // its Close button
    WindowEscape,   // Esc
    WindowNext,     // its "Next System >>" (the detail window's)
    WindowPrevious, // its "<< Previous System"
    SummaryNext     // the summary's "Next System >>"
};

// Whether the taker is one of the other window's own commands, and whether
// the window has it.
bool windowLetsGo(Taker taker)
{
    return taker == Taker::WindowClose || taker == Taker::WindowEscape ||
           taker == Taker::WindowNext || taker == Taker::WindowPrevious;
}
bool makerHas(Maker maker, Taker taker)
{
    const bool steps = maker == Maker::Detail || maker == Maker::DetailQuantity;
    return steps || (taker != Taker::WindowNext && taker != Taker::WindowPrevious);
}

// The job the table opens: taxed, at a Profit (%), so that a figure worked
// out by two rules cannot agree by chance.
constexpr double kTableTaxRate = 7.25;
constexpr double kTableProfit = 20;

struct TypedCase
{
    std::string name;
    bool pricesOnly; // the prices-only face of the summary, else the analysis face
    Maker maker;
    Order order;
    Taker taker;
};

void PrintTo(const TypedCase& c, std::ostream* os)
{
    *os << c.name;
}

std::vector<TypedCase> typedCases()
{
    const std::pair<Maker, const char*> makers[] = {{Maker::Detail, "DetailPrice"},
                                                    {Maker::DetailQuantity, "DetailQuantity"},
                                                    {Maker::WaterHeater, "WaterHeater"},
                                                    {Maker::Materials, "MaterialLine"},
                                                    {Maker::Labour, "LabourLine"}};
    const std::pair<Order, const char*> orders[] = {{Order::SummaryFirst, "SummaryFirst"},
                                                    {Order::SummaryLast, "SummaryLast"},
                                                    {Order::OnlyClicked, "OnlyClicked"}};
    const std::pair<Taker, const char*> takers[] = {{Taker::Save, "Save"},
                                                    {Taker::CloseSaving, "CloseYes"},
                                                    {Taker::CloseDiscarding, "CloseNo"},
                                                    {Taker::ExitSaving, "Exit"},
                                                    {Taker::WindowClose, "WindowClose"},
                                                    {Taker::WindowEscape, "WindowEsc"},
                                                    {Taker::WindowNext, "WindowNext"},
                                                    {Taker::WindowPrevious, "WindowPrevious"},
                                                    {Taker::SummaryNext, "SummaryNext"}};
    std::vector<TypedCase> cases;
    for (const bool pricesOnly : {false, true}) {
        for (const auto& [maker, makerName] : makers) {
            for (const auto& [order, orderName] : orders) {
                for (const auto& [taker, takerName] : takers) {
                    if (!makerHas(maker, taker))
                        continue;
                    cases.push_back({std::string(pricesOnly ? "PricesOnly_" : "Analysis_") +
                                         makerName + "_" + orderName + "_" + takerName,
                                     pricesOnly, maker, order, taker});
                }
            }
        }
    }
    return cases;
}

// What a job the tests open holds beside its units: its tax rate and Profit
// (%), whether it has a heating unit, and its cooling unit's sale price.
struct JobOptions
{
    double rate = 0;
    double profit = 0;
    bool heating = false;
    Money coolingSale = 150000;
    // Labour lines named but without hours, which price nothing.
    bool linesWithoutHours = false;
};

class TypedLast : public MainWindowWalk
{
protected:
    MessageScript script;

    // A cooling unit of $150,000 (cost $100,000) and a water heater of
    // $1,000 (cost $600), taxed at the options' rate and at their Profit (%),
    // opened from the file `name`; the price summary is shown. With
    // `heating`, a heating unit of $5,000 (cost $3,000) too.
    FormBase* openJob(const QString& name, const JobOptions& options = {})
    {
        const auto [rate, profit, heating, coolingSale, linesWithoutHours] = options;
        gvProject = ProjectDocument{};
        InitializeProjectDocument(gvProject);
        GPDProjectFormat.Title = QStringLiteral("Typed last");
        SystemQuotes.TaxPercentage = rate;
        SystemQuotes.TotalGrossMargin = profit;
        PriceFirstSystemUnit(Rec::Unit::Cooling, RoundMoney(coolingSale * 2 / 3), coolingSale);
        PriceFirstSystemUnit(Rec::Unit::WaterHeater, 600, 1000);
        Rec::clg(0).ModelNum = QStringLiteral("AC-150");
        Rec::clg(0).ModelType = QStringLiteral("Air Conditioner");
        Rec::wh(0).ModelNum = QStringLiteral("WH-40");
        if (heating) {
            PriceFirstSystemUnit(Rec::Unit::Heating, 3000, 5000);
            Rec::htg(0).ModelNum = QStringLiteral("FU-5");
        }
        if (linesWithoutHours) {
            Labor[0].LaborDescription = QStringLiteral("Start-up and check-out");
            Labor[1].LaborDescription = QStringLiteral("Duct sealing");
        }
        RecomputeEquipmentTotals();
        WorkOutJobPrices();
        QFile::remove(gvProjectsDirectory + name);
        SaveToNewFileAndOpen(*mdi, gvProjectsDirectory + name);
        const Money rows = coolingSale + (heating ? 6000 : 1000);
        EXPECT_EQ(SystemQuotes.TotalSalePrice,
                  TotalWithProfit(RoundMoney(rows * (1 + rate / 100)), profit));
        return OpenPriceSummary(*mdi);
    }

    // The other window, opened; for the material window, whether its first
    // line is taxed.
    FormBase* openMaker(Maker maker, FormBase* sum, bool* taxed)
    {
        switch (maker) {
        case Maker::Detail:
        case Maker::DetailQuantity:
            ClickAndSettle(sum, "btnDetailedModelData");
            return loadedWindow("frmDetailModelData");
        case Maker::WaterHeater:
            return OpenByTool(*mdi, "ToolHotWater", "frmWHInfo");
        case Maker::Labour:
            return OpenByTool(*mdi, "ToolLaborCosts", "frmLaborCosts");
        case Maker::Materials:
            break;
        }
        FormBase* materials = OpenByTool(*mdi, "ToolMaterialCosts", "frmMatCosts");
        if (auto* tax =
                materials ? materials->findChild<QCheckBox*>(QStringLiteral("chkTax_0")) : nullptr)
            *taxed = tax->isChecked();
        return materials;
    }

    // The other window's figure typed and left: a quantity is stored as it
    // is left, the others are held until the window stores them.
    static void typeMakersFigure(Maker maker, FormBase* window)
    {
        switch (maker) {
        case Maker::Detail:
            TypeInto(window, "txtCLGSalePrice", "151000");
            break;
        case Maker::DetailQuantity:
            TypeInto(window, "txtCLGModelQty", "2");
            break;
        case Maker::WaterHeater:
            TypeInto(window, "txtPrice", "2000");
            break;
        case Maker::Materials:
            TypeInto(window, "txtItemQty_0", "1");
            TypeInto(window, "txtSalePrice_0", "1000");
            break;
        case Maker::Labour:
            TypeInto(window, "txtQtyHrs_0", "1");
            TypeInto(window, "txtLaborPrice_0", "1000");
            break;
        }
    }

    // The summary's box the other window's figure makes, and what is typed
    // into it.
    static const char* summaryBox(Maker maker, bool taxed)
    {
        switch (maker) {
        case Maker::Detail:
        case Maker::WaterHeater:
            return "txtModelSalePrice";
        case Maker::DetailQuantity:
            return "txtCLGModelQty";
        case Maker::Labour:
            return "txtLaborSalesPrice";
        case Maker::Materials:
            break;
        }
        return taxed ? "txtTaxMatSalePrice" : "txtNonTaxSalePrice";
    }
    static const char* summaryFigure(Maker maker)
    {
        switch (maker) {
        case Maker::Detail:
        case Maker::WaterHeater:
            return "160000";
        case Maker::DetailQuantity:
            return "3";
        case Maker::Materials:
        case Maker::Labour:
            break;
        }
        return "5000";
    }

    // The user goes to another window, the summary's box not left: a window
    // switch is no leave.
    static void switchAway(FormBase* sum)
    {
        static_cast<SummaryViewBase*>(sum)->chkHideInfo->setFocus(Qt::ActiveWindowFocusReason);
        settle();
    }
    // The same, the box keeping the focus within the summary's window: the
    // other window is activated.
    static void switchTo(FormBase* window)
    {
        ASSERT_NE(window, nullptr);
        QLineEdit* box = nullptr;
        for (QLineEdit* edit : window->findChildren<QLineEdit*>()) {
            if (edit->isVisible() && edit->isEnabled() && !edit->isReadOnly()) {
                box = edit;
                break;
            }
        }
        ASSERT_NE(box, nullptr);
        box->setFocus(Qt::ActiveWindowFocusReason);
        settle();
        ASSERT_TRUE(window->isAncestorOf(QApplication::focusWidget()));
    }

    // The user clicks into the summary's box and types nothing.
    static void clickInto(FormBase* sum, const char* box)
    {
        QLineEdit* edit = LineBox(sum, QString::fromLatin1(box));
        ASSERT_NE(edit, nullptr) << box;
        QTest::mouseClick(edit, Qt::LeftButton, {}, edit->rect().center());
        settle();
    }

    // Save, which says nothing; what the file then holds.
    SystemQuotesRec saveSilently()
    {
        const qsizetype before = script.messages().size();
        mdi->ActiveBar_Click("ToolSave");
        settle();
        EXPECT_EQ(script.messages().mid(before), QStringList{});
        return JobSavedIn(gvProjectFileName).SystemQuotes;
    }

    // A job of one cooling unit of `sale` (cost `cost`) taxed at `rate`,
    // opened from the file `name`.
    void openUnitJob(const QString& name, Money cost, Money sale, double rate = 0)
    {
        OpenUnitsJob(*mdi, gvProjectsDirectory + name, {{Rec::Unit::Cooling, cost, sale, "AC-1"}},
                     rate);
    }

    // Takes the typed figures: `maker` is the other window, `sum` the face
    // of the summary shown.
    void take(Taker taker, FormBase* maker, FormBase* sum)
    {
        switch (taker) {
        case Taker::Save:
            mdi->ActiveBar_Click("ToolSave");
            break;
        case Taker::CloseSaving:
        case Taker::CloseDiscarding:
            script.answer(taker == Taker::CloseSaving ? MsgResult::Yes : MsgResult::No);
            mdi->ActiveBar_Click("ToolClose");
            break;
        case Taker::ExitSaving:
            script.answer(MsgResult::Yes);
            mdi->close();
            break;
        case Taker::WindowClose:
            ClickAndSettle(maker, "btnClose");
            break;
        case Taker::WindowEscape: {
            QWidget* focused = maker->focusWidget();
            QTest::keyClick(focused && maker->isAncestorOf(focused) ? focused : maker,
                            Qt::Key_Escape);
            break;
        }
        case Taker::WindowNext:
            ClickAndSettle(maker, "btnNextSystem");
            break;
        case Taker::WindowPrevious:
            ClickAndSettle(maker, "btnPreviousSystem");
            break;
        case Taker::SummaryNext:
            ClickAndSettle(sum, "btnNextSystem");
            break;
        }
        settle();
        if (windowLetsGo(taker) || taker == Taker::SummaryNext)
            mdi->ActiveBar_Click("ToolSave");
        settle();
    }
};

class TypedInTwoWindows : public TypedLast, public ::testing::WithParamInterface<TypedCase>
{
};

// Both faces of the price summary, each window whose figure makes one of its
// boxes, the box typed before, after or only clicked into, and every way the
// two are taken, in a taxed job at a Profit (%): the file holds the figure
// typed last and agrees with itself, and it opens again without a word.
TEST_P(TypedInTwoWindows, TheFigureTypedLastStands)
{
    const TypedCase& c = GetParam();
    FormBase* sum = openJob(QStringLiteral("TypedLast.tlw"), {kTableTaxRate, kTableProfit});
    ASSERT_NE(sum, nullptr);
    const QString path = gvProjectFileName;
    bool taxed = false;
    FormBase* maker = openMaker(c.maker, sum, &taxed);
    ASSERT_NE(maker, nullptr);
    const QString makerName = maker->objectName();
    if (c.pricesOnly) {
        ClickAndSettle(sum, "chkHideInfo");
        sum = loadedWindow("frmSumRptData");
        ASSERT_NE(sum, nullptr);
        ASSERT_TRUE(sum->isVisible());
    }
    const char* box = summaryBox(c.maker, taxed);
    switch (c.order) {
    case Order::SummaryFirst:
        TypeInto(sum, box, summaryFigure(c.maker), false);
        switchTo(maker);
        typeMakersFigure(c.maker, maker);
        break;
    case Order::SummaryLast:
        typeMakersFigure(c.maker, maker);
        TypeInto(sum, box, summaryFigure(c.maker), false);
        break;
    case Order::OnlyClicked:
        clickInto(sum, box);
        switchTo(maker);
        typeMakersFigure(c.maker, maker);
        break;
    }
    ASSERT_TRUE(script.messages().isEmpty()) << script.messages().join("|").toStdString();
    take(c.taker, maker, sum);
    // Close and Exit ask whether to save the changes, and nothing else is
    // said.
    const bool asks = c.taker == Taker::CloseSaving || c.taker == Taker::CloseDiscarding ||
                      c.taker == Taker::ExitSaving;
    ASSERT_EQ(script.messages().size(), asks ? 1u : 0u)
        << script.messages().join("|").toStdString();
    if (c.taker == Taker::WindowClose || c.taker == Taker::WindowEscape)
        EXPECT_EQ(loadedWindow(makerName.toLatin1().constData()), nullptr);

    const ProjectDocument saved = JobSavedIn(path);
    const SystemQuotesRec& q = saved.SystemQuotes;
    const bool summaryStands = c.order == Order::SummaryLast;
    // A figure typed into the summary sets its Profit (%) to 0; one made in
    // another window keeps it.
    const bool summaryTyped = c.order != Order::OnlyClicked;
    if (c.taker == Taker::CloseDiscarding) {
        EXPECT_EQ(q.TotalGrossMargin, kTableProfit);
        EXPECT_EQ(q.ModelSalePrice, 151000.0);
        EXPECT_EQ(saved.CLGModelData[0].ModelQty, 1);
        EXPECT_EQ(RoundMoney(q.TaxMatSalePrice + q.NonTaxSalePrice + q.LaborSalePrice), 0.0);
    } else {
        EXPECT_EQ(q.TotalGrossMargin, summaryTyped ? 0.0 : kTableProfit);
        switch (c.maker) {
        case Maker::Detail:
        case Maker::WaterHeater:
            EXPECT_EQ(q.ModelSalePrice, summaryStands ? 160000.0 : 152000.0);
            break;
        case Maker::DetailQuantity:
            EXPECT_EQ(saved.CLGModelData[0].ModelQty, summaryStands ? 3 : 2);
            EXPECT_EQ(q.ModelSalePrice, ComputeEquipmentTotals(saved).salePrice);
            break;
        case Maker::Materials:
            if (summaryStands)
                EXPECT_EQ(taxed ? q.TaxMatSalePrice : q.NonTaxSalePrice, 5000.0);
            else
                EXPECT_EQ(RoundMoney(q.TaxMatSalePrice + q.NonTaxSalePrice), 1000.0);
            EXPECT_EQ(q.ModelSalePrice, 151000.0);
            break;
        case Maker::Labour:
            EXPECT_EQ(q.LaborSalePrice, summaryStands ? 5000.0 : 1000.0);
            EXPECT_EQ(q.ModelSalePrice, 151000.0);
            break;
        }
    }
    // The file agrees with itself: every figure is the one its units, lines
    // and typed rows make.
    ProjectDocument worked = saved;
    WorkOutJobPrices(worked);
    EXPECT_EQ(worked.SystemQuotes, q);
    EXPECT_EQ(q.TaxPercentage, kTableTaxRate);
    EXPECT_NE(q.TaxSalePrice, 0.0);
    const Money rows =
        RoundMoney(q.ModelSalePrice + q.TaxMatSalePrice + q.NonTaxSalePrice + q.LaborSalePrice);
    EXPECT_EQ(q.TotalSalePrice,
              TotalWithProfit(RoundMoney(rows + q.TaxSalePrice), q.TotalGrossMargin));
    // The file opens again as it was saved, without a word.
    const qsizetype told = script.messages().size();
    if (c.taker == Taker::ExitSaving)
        restart();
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

INSTANTIATE_TEST_SUITE_P(Windows, TypedInTwoWindows, ::testing::ValuesIn(typedCases()),
                         [](const auto& info) { return info.param.name; });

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

// A Profit (%) refused names the total the job would store: with the
// material line taken as the user left the material window.
TEST_F(TypedLast, ARefusedProfitNamesTheTotalWithTheLinesTypedElsewhere)
{
    FormBase* sum = openJob(QStringLiteral("Profit.tlw"));
    ASSERT_NE(sum, nullptr);
    bool taxed = false;
    FormBase* materials = openMaker(Maker::Materials, sum, &taxed);
    ASSERT_NE(materials, nullptr);
    typeMakersFigure(Maker::Materials, materials);
    switchTo(sum);
    TypeInto(sum, "txtTotalGrossMargin", "99.9");
    // Rows of $151,000 and the line of $1,000: $152,000 at 99.9 %.
    ASSERT_EQ(script.messages().size(), 1) << script.messages().join("|").toStdString();
    EXPECT_TRUE(script.messages()[0].startsWith(
        QStringLiteral("A Profit (%) of 99.9 would make the total sale price $152,000,000.00.")))
        << script.messages()[0].toStdString();
    EXPECT_EQ(saveSilently().TotalSalePrice, 152000.0);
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

// A new tax rate typed into the summary is a change of the job: Close asks
// whether to save it, and Yes saves it.
TEST_F(TypedLast, ANewTaxRateIsAChangeCloseAsksAbout)
{
    openUnitJob(QStringLiteral("Rate.tlw"), 0, 0, 7.25);
    const QString path = gvProjectFileName;
    FormBase* sum = OpenPriceSummary(*mdi);
    ASSERT_NE(sum, nullptr);
    TypeInto(sum, "txtTaxPercentage", "8.25");
    script.answer(MsgResult::Yes);
    mdi->ActiveBar_Click("ToolClose");
    settle();
    EXPECT_EQ(script.messages().size(), 1) << script.messages().join("|").toStdString();
    EXPECT_FALSE(gvProjectOpen);
    EXPECT_EQ(JobSavedIn(path).SystemQuotes.TaxPercentage, 8.25);
}

// The detail window and the water-heater window both hold the water heater's
// price: typed into both, the one typed last is the one a Profit (%) typed
// into the summary afterwards is refused with, and the one Save stores.
TEST_F(TypedLast, OneFigureTypedInTwoWindowsIsTakenInTheOrderTyped)
{
    for (const bool waterHeaterWindowLast : {false, true}) {
        SCOPED_TRACE(waterHeaterWindowLast ? "water-heater window last" : "detail window last");
        restart();
        const qsizetype before = script.messages().size();
        FormBase* sum = openJob(QStringLiteral("Heater.tlw"));
        ASSERT_NE(sum, nullptr);
        bool taxed = false;
        FormBase* detail = openMaker(Maker::Detail, sum, &taxed);
        FormBase* heater = openMaker(Maker::WaterHeater, sum, &taxed);
        ASSERT_NE(detail, nullptr);
        ASSERT_NE(heater, nullptr);
        if (waterHeaterWindowLast) {
            switchTo(detail);
            TypeInto(detail, "txtWHSalesPrice", "2000", false);
            switchTo(heater);
            TypeInto(heater, "txtPrice", "3000", false);
        } else {
            switchTo(heater);
            TypeInto(heater, "txtPrice", "3000", false);
            switchTo(detail);
            TypeInto(detail, "txtWHSalesPrice", "2000", false);
        }
        switchTo(sum);
        TypeInto(sum, "txtTotalGrossMargin", "99.9");
        const Money heaterPrice = waterHeaterWindowLast ? 3000 : 2000;
        // A Profit (%) of 99.9 over rows of $150,000 and the price typed last.
        const QStringList told = script.messages().mid(before);
        ASSERT_EQ(told.size(), 1) << told.join("|").toStdString();
        EXPECT_TRUE(told[0].startsWith(
            QStringLiteral("A Profit (%) of 99.9 would make the total sale price %1.")
                .arg(FormatMoney(1000 * (150000 + heaterPrice)))))
            << told[0].toStdString();
        saveSilently();
        const ProjectDocument saved = JobSavedIn(gvProjectFileName);
        EXPECT_EQ(saved.ModelInfo[0].WHSalePrice, heaterPrice);
        EXPECT_EQ(saved.SystemQuotes.ModelSalePrice, 150000 + heaterPrice);
    }
}

// The water heater's price typed into the detail window and the water-heater
// window, in either order: the window typed into last closed (its Close
// button, Esc, or as the window manager closes it) takes the other window's
// price first, and the Save keeps the one typed last.
TEST_F(TypedLast, AWindowClosedTakesTheFigureTypedBeforeInAnotherFirst)
{
    enum class Closing
    {
        Button,
        Escape,
        WindowManager
    };
    for (const bool waterHeaterWindowLast : {false, true}) {
        for (const Closing closing : {Closing::Button, Closing::Escape, Closing::WindowManager}) {
            SCOPED_TRACE(waterHeaterWindowLast ? "water-heater window last" : "detail window last");
            SCOPED_TRACE(static_cast<int>(closing));
            restart();
            FormBase* sum = openJob(QStringLiteral("Closed.tlw"), {.rate = 7.25, .profit = 20});
            ASSERT_NE(sum, nullptr);
            bool taxed = false;
            FormBase* detail = openMaker(Maker::Detail, sum, &taxed);
            FormBase* heater = openMaker(Maker::WaterHeater, sum, &taxed);
            ASSERT_NE(detail, nullptr);
            ASSERT_NE(heater, nullptr);
            if (waterHeaterWindowLast) {
                switchTo(detail);
                TypeInto(detail, "txtWHSalesPrice", "2000");
                switchTo(heater);
                TypeInto(heater, "txtPrice", "3000");
            } else {
                switchTo(heater);
                TypeInto(heater, "txtPrice", "3000");
                switchTo(detail);
                TypeInto(detail, "txtWHSalesPrice", "2000");
            }
            FormBase* last = waterHeaterWindowLast ? heater : detail;
            const QString name = last->objectName();
            switch (closing) {
            case Closing::Button:
                ClickAndSettle(last, "btnClose");
                break;
            case Closing::Escape:
                QTest::keyClick(last->focusWidget() ? last->focusWidget() : last, Qt::Key_Escape);
                break;
            case Closing::WindowManager:
                last->close();
                break;
            }
            settle();
            ASSERT_EQ(loadedWindow(name.toLatin1().constData()), nullptr);
            const Money heaterPrice = waterHeaterWindowLast ? 3000 : 2000;
            const SystemQuotesRec q = saveSilently();
            EXPECT_EQ(JobSavedIn(gvProjectFileName).ModelInfo[0].WHSalePrice, heaterPrice);
            EXPECT_EQ(q.ModelSalePrice, 150000 + heaterPrice);
            EXPECT_EQ(q.TotalGrossMargin, 20.0);
        }
    }
}

// Two boxes of the summary typed, the first left as the user goes to the
// second: a total typed after the Profit (%) stands, and a Profit (%) typed
// after the total prices the total.
TEST_F(TypedLast, TwoSummaryBoxesAreTakenInTheOrderTyped)
{
    for (const bool totalLast : {false, true}) {
        SCOPED_TRACE(totalLast ? "total last" : "Profit (%) last");
        restart();
        const qsizetype before = script.messages().size();
        FormBase* sum = openJob(QStringLiteral("Boxes.tlw"));
        ASSERT_NE(sum, nullptr);
        if (totalLast) {
            TypeInto(sum, "txtTotalGrossMargin", "10", false);
            TypeInto(sum, "txtTotalSalePrice", "200000", false);
        } else {
            TypeInto(sum, "txtTotalSalePrice", "200000", false);
            TypeInto(sum, "txtTotalGrossMargin", "10", false);
        }
        EXPECT_EQ(script.messages().size(), before);
        // Rows of $151,000: at 10 %, $167,777.78.
        EXPECT_EQ(FormatMoney(saveSilently().TotalSalePrice),
                  totalLast ? QStringLiteral("$200,000.00") : QStringLiteral("$167,777.78"));
    }
}

// A Model row typed into the summary and left as the user goes to the
// detail window gives way to the unit price typed there after it; a change
// made elsewhere (labour taxed in the labour window) shows the summary as
// the job holds it, and a line typed in the labour window is taken with it.
TEST_F(TypedLast, AChangeMadeElsewhereShowsTheFigureTypedLast)
{
    for (const bool closeLabour : {false, true}) {
        SCOPED_TRACE(closeLabour ? "labour window closed" : "Save");
        restart();
        FormBase* sum = openJob(QStringLiteral("Refresh.tlw"));
        ASSERT_NE(sum, nullptr);
        bool taxed = false;
        FormBase* detail = openMaker(Maker::Detail, sum, &taxed);
        ASSERT_NE(detail, nullptr);
        switchTo(sum);
        TypeInto(sum, "txtModelSalePrice", "160000", false);
        switchTo(detail);
        TypeInto(detail, "txtCLGSalePrice", "151000");
        FormBase* labour = openMaker(Maker::Labour, sum, &taxed);
        ASSERT_NE(labour, nullptr);
        ClickAndSettle(labour, "OptTaxYes");
        ASSERT_TRUE(GPDProjectFormat.TaxLabor);
        EXPECT_EQ(BoxText(sum, "txtModelSalePrice"), QStringLiteral("$152,000.00"));
        if (closeLabour) {
            typeMakersFigure(Maker::Labour, labour);
            ClickAndSettle(labour, "btnClose");
            ASSERT_EQ(loadedWindow("frmLaborCosts"), nullptr);
            EXPECT_EQ(BoxText(sum, "txtModelSalePrice"), QStringLiteral("$152,000.00"));
        }
        const SystemQuotesRec q = saveSilently();
        EXPECT_EQ(q.ModelSalePrice, 152000.0);
        EXPECT_EQ(q.LaborSalePrice, closeLabour ? 1000.0 : 0.0);
    }
}

// A quantity typed into the detail window is taken as the user goes on to
// the summary: a Model row typed there after it stands over the units it
// multiplies.
TEST_F(TypedLast, AQuantityTypedBeforeAModelRowIsTakenFirst)
{
    FormBase* sum = openJob(QStringLiteral("NotLeft.tlw"));
    ASSERT_NE(sum, nullptr);
    bool taxed = false;
    FormBase* detail = openMaker(Maker::DetailQuantity, sum, &taxed);
    ASSERT_NE(detail, nullptr);
    TypeInto(detail, "txtCLGModelQty", "2", false);
    switchTo(sum);
    TypeInto(sum, "txtModelSalePrice", "160000", false);
    EXPECT_EQ(saveSilently().ModelSalePrice, 160000.0);
    EXPECT_EQ(JobSavedIn(gvProjectFileName).CLGModelData[0].ModelQty, 2);
}

// The material window shows the job's lines in the order of the material
// database, the job may hold them in another: the same lines leave a
// material row typed in the summary after them as typed.
TEST_F(TypedLast, TheSameLinesInAnotherOrderLeaveATypedRow)
{
    FormBase* sum = openJob(QStringLiteral("Order.tlw"));
    ASSERT_NE(sum, nullptr);
    bool taxed = false;
    FormBase* materials = openMaker(Maker::Materials, sum, &taxed);
    ASSERT_NE(materials, nullptr);
    TypeInto(materials, "txtItemQty_0", "1");
    TypeInto(materials, "txtItemQty_1", "1");
    ClickAndSettle(materials, "btnClose");
    ASSERT_EQ(loadedWindow("frmMatCosts"), nullptr);
    ASSERT_FALSE(Materials[1].Description.isBlank());
    // The job holds the two lines the other way round.
    std::swap(Materials[0], Materials[1]);
    materials = openMaker(Maker::Materials, sum, &taxed);
    ASSERT_NE(materials, nullptr);
    switchTo(sum);
    TypeInto(sum, "txtTaxMatSalePrice", "5000", false);
    TypeInto(sum, "txtNonTaxSalePrice", "6000", false);
    const SystemQuotesRec q = saveSilently();
    EXPECT_EQ(q.TaxMatSalePrice, 5000.0);
    EXPECT_EQ(q.NonTaxSalePrice, 6000.0);
}

// A row priced from a margin typed into the summary keeps its price: a cost
// of $1.00 at 45.5 % sells for $1.83, whose margin shows as 45.4, and the
// file opens again without a word, the row as it was typed.
TEST_F(TypedLast, ARowPricedFromATypedMarginOpensAgainAsTyped)
{
    openUnitJob(QStringLiteral("Margin.tlw"), 1, 2);
    const QString path = gvProjectFileName;
    FormBase* sum = OpenPriceSummary(*mdi);
    ASSERT_NE(sum, nullptr);
    TypeInto(sum, "txtModelGrossMargin", "45.5");
    ASSERT_EQ(BoxText(sum, "txtModelSalePrice"), QStringLiteral("$1.83"));
    mdi->ActiveBar_Click("ToolSave");
    settle();
    CloseAndOpen(*mdi, path);
    EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join("|").toStdString();
    EXPECT_EQ(SystemQuotes.ModelSalePrice, 1.83);
    EXPECT_EQ(SystemQuotes.TotalSalePrice, 1.83);
}

// A total beyond the largest amount shows as the mark in its box; entered
// and left untouched, in either face of the summary, it says nothing and
// changes nothing: nothing was typed.
TEST_F(TypedLast, ATotalBeyondTheLimitLeftUntouchedSaysNothing)
{
    for (const bool pricesOnly : {false, true}) {
        SCOPED_TRACE(pricesOnly ? "prices-only face" : "analysis face");
        restart();
        gvProject = ProjectDocument{};
        InitializeProjectDocument(gvProject);
        SystemQuotes.TaxPercentage = 0;
        PriceFirstSystemUnit(Rec::Unit::Cooling, 90000000, 99999999);
        PriceFirstSystemUnit(Rec::Unit::WaterHeater, 600, 1000);
        RecomputeEquipmentTotals();
        WorkOutJobPrices();
        const QString path = gvProjectsDirectory + QStringLiteral("Beyond.tlw");
        QFile::remove(path);
        SaveToNewFileAndOpen(*mdi, path);
        FormBase* sum = OpenPriceSummary(*mdi);
        ASSERT_NE(sum, nullptr);
        if (pricesOnly) {
            ClickAndSettle(sum, "chkHideInfo");
            sum = loadedWindow("frmSumRptData");
            ASSERT_NE(sum, nullptr);
        }
        ASSERT_EQ(BoxText(sum, "txtTotalSalePrice"), QStringLiteral("$100,000,999.00"));
        const qsizetype before = script.messages().size();
        const bool changed = gvProjectChanged;
        for (int round = 0; round < 3; ++round) {
            clickInto(sum, "txtTotalSalePrice");
            TabOutOf(LineBox(sum, "txtTotalSalePrice"));
        }
        EXPECT_EQ(script.messages().mid(before), QStringList{});
        EXPECT_EQ(gvProjectChanged, changed);
        EXPECT_EQ(SystemQuotes.TotalSalePrice, 100000999.0);
        EXPECT_EQ(BoxText(sum, "txtTotalSalePrice"), QStringLiteral("$100,000,999.00"));
    }
}

// A figure typed again takes its new place in the order typed: the Model row
// typed, a unit's price typed, the Model row typed again, then Save: the row
// typed last stands. The water heater's price typed again in the detail
// window, after the one typed in between in the water-heater window, is the
// one a Profit (%) typed afterwards is tried with, and the one Save stores.
TEST_F(TypedLast, AFigureTypedAgainTakesItsNewPlace)
{
    FormBase* sum = openJob(QStringLiteral("Again.tlw"));
    ASSERT_NE(sum, nullptr);
    bool taxed = false;
    FormBase* detail = openMaker(Maker::Detail, sum, &taxed);
    ASSERT_NE(detail, nullptr);
    switchTo(sum);
    TypeInto(sum, "txtModelSalePrice", "160000", false);
    switchTo(detail);
    TypeInto(detail, "txtCLGSalePrice", "151000");
    switchTo(sum);
    TypeInto(sum, "txtModelSalePrice", "170000", false);
    EXPECT_EQ(saveSilently().ModelSalePrice, 170000.0);

    restart();
    const qsizetype before = script.messages().size();
    sum = openJob(QStringLiteral("AgainTried.tlw"));
    ASSERT_NE(sum, nullptr);
    detail = openMaker(Maker::Detail, sum, &taxed);
    FormBase* heater = openMaker(Maker::WaterHeater, sum, &taxed);
    ASSERT_NE(detail, nullptr);
    ASSERT_NE(heater, nullptr);
    switchTo(detail);
    TypeInto(detail, "txtWHSalesPrice", "2000");
    switchTo(heater);
    TypeInto(heater, "txtPrice", "3000");
    switchTo(detail);
    TypeInto(detail, "txtWHSalesPrice", "2500");
    switchTo(sum);
    TypeInto(sum, "txtTotalGrossMargin", "99.9", false);
    mdi->ActiveBar_Click("ToolSave");
    settle();
    const QStringList told = script.messages().mid(before);
    ASSERT_EQ(told.size(), 1) << told.join("|").toStdString();
    EXPECT_TRUE(told[0].startsWith(
        QStringLiteral("A Profit (%) of 99.9 would make the total sale price $152,500,000.00.")))
        << told[0].toStdString();
    const ProjectDocument saved = JobSavedIn(gvProjectFileName);
    EXPECT_EQ(saved.ModelInfo[0].WHSalePrice, 2500.0);
    EXPECT_EQ(saved.SystemQuotes.ModelSalePrice, 152500.0);
}

// A quantity typed in a unit's window is a figure of that unit, taken in its
// own place: the heating unit's in the detail window, the water heater's in
// its window, typed after a Model row typed into the summary (left, or not)
// or before it. The one typed last stands: the quantity's units, or the row.
TEST_F(TypedLast, AUnitsQuantityIsTakenInItsOwnPlace)
{
    struct QuantityCase
    {
        const char* name;
        bool waterHeater;
        bool quantityLast;
        bool left;
    };
    const QuantityCase cases[] = {
        {"heating quantity after the row, left", false, true, true},
        {"heating quantity after the row, not left", false, true, false},
        {"heating quantity before the row", false, false, false},
        {"water-heater quantity after the row, left", true, true, true},
        {"water-heater quantity after the row, not left", true, true, false},
        {"water-heater quantity before the row", true, false, false},
    };
    for (const QuantityCase& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        FormBase* sum = openJob(QStringLiteral("UnitQuantity.tlw"), {.heating = true});
        ASSERT_NE(sum, nullptr);
        bool taxed = false;
        FormBase* window =
            openMaker(c.waterHeater ? Maker::WaterHeater : Maker::Detail, sum, &taxed);
        ASSERT_NE(window, nullptr);
        const char* quantity = c.waterHeater ? "txtWHModelQty" : "txtHTGModelQty";
        if (c.quantityLast) {
            switchTo(sum);
            TypeInto(sum, "txtModelSalePrice", "160000", false);
            switchTo(window);
            TypeInto(window, quantity, "2", c.left);
        } else {
            switchTo(window);
            TypeInto(window, quantity, "2", false);
            switchTo(sum);
            TypeInto(sum, "txtModelSalePrice", "160000", false);
        }
        const SystemQuotesRec q = saveSilently();
        const ProjectDocument saved = JobSavedIn(gvProjectFileName);
        EXPECT_EQ(c.waterHeater ? saved.WHModelData[0].ModelQty : saved.HTGModelData[0].ModelQty,
                  2);
        // Units of $150,000, $5,000 and $1,000, the one typed for twice.
        EXPECT_EQ(q.ModelSalePrice,
                  c.quantityLast ? (c.waterHeater ? 157000.0 : 161000.0) : 160000.0);
    }
}

// A unit price, material or labour line that would take the total to
// $100,000,000.00 at a Profit (%) of 99.9, with what was taken before it, is
// refused as it is left; one that would not is taken. The Save then stores what was taken, without
// a word, and the file stays within the largest amount.
TEST_F(TypedLast, ATrialAtTheLimitsEdgeTakesWhatWasTypedInOrder)
{
    struct EdgeCase
    {
        const char* name;
        Money coolingSale;
        // What the case types, in order, and what the file's Model row then
        // holds.
        std::function<void(FormBase* sum, FormBase* detail, FormBase* heater)> type;
        bool refused;
        Money modelRow;
    };
    bool taxed = false;
    const auto lineAfterCoolingPrice = [&](const char* name, Maker maker) {
        return EdgeCase{name, 50000,
                        [&, maker](FormBase* sum, FormBase* detail, FormBase*) {
                            switchTo(detail);
                            TypeInto(detail, "txtCLGSalePrice", "98000");
                            FormBase* lines = openMaker(maker, sum, &taxed);
                            ASSERT_NE(lines, nullptr);
                            typeMakersFigure(maker, lines);
                        },
                        true, 99000};
    };
    const EdgeCase cases[] = {
        // The water heater's price typed in the detail window, then in its
        // own; the cooling price after both: $97,000 and $3,000.
        {"detail window", 50000,
         [&](FormBase*, FormBase* detail, FormBase* heater) {
             switchTo(detail);
             TypeInto(detail, "txtWHSalesPrice", "2000");
             switchTo(heater);
             TypeInto(heater, "txtPrice", "3000");
             switchTo(detail);
             TypeInto(detail, "txtCLGSalePrice", "97000");
         },
         true, 53000},
        // The price typed in the water-heater window is left as the user
        // goes to the detail window, and refused then; the one typed there
        // after it is taken: $97,000 and $2,000.
        {"water-heater window", 97000,
         [&](FormBase*, FormBase* detail, FormBase* heater) {
             switchTo(heater);
             TypeInto(heater, "txtPrice", "3000", false);
             switchTo(detail);
             TypeInto(detail, "txtWHSalesPrice", "2000");
         },
         true, 99000},
        // A material or labour line of $1,000 after a cooling price of
        // $98,000.
        lineAfterCoolingPrice("material window", Maker::Materials),
        lineAfterCoolingPrice("labour window", Maker::Labour),
    };
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        const qsizetype before = script.messages().size();
        FormBase* sum =
            openJob(QStringLiteral("Edge.tlw"), {.profit = 99.9, .coolingSale = c.coolingSale});
        ASSERT_NE(sum, nullptr);
        FormBase* detail = openMaker(Maker::Detail, sum, &taxed);
        FormBase* heater = openMaker(Maker::WaterHeater, sum, &taxed);
        ASSERT_NE(detail, nullptr);
        ASSERT_NE(heater, nullptr);
        c.type(sum, detail, heater);
        const QStringList told = script.messages().mid(before);
        if (c.refused) {
            EXPECT_EQ(told.size(), 1) << told.join("|").toStdString();
            EXPECT_TRUE(told.join("|").contains(QStringLiteral("$100,000,000.00")))
                << told.join("|").toStdString();
        } else {
            EXPECT_EQ(told, QStringList{});
        }
        const SystemQuotesRec q = saveSilently();
        EXPECT_EQ(q.ModelSalePrice, c.modelRow);
        const Money rows =
            RoundMoney(q.ModelSalePrice + q.TaxMatSalePrice + q.NonTaxSalePrice + q.LaborSalePrice);
        EXPECT_LT(rows, 100000.0);
        EXPECT_EQ(q.TotalSalePrice, TotalWithProfit(rows, 99.9));
        EXPECT_LT(q.TotalSalePrice, 100000000.0);
    }
}

// The figures of the Model row typed in three windows: the summary's Model
// row and cooling quantity, the detail window's cooling price, quantity and
// water-heater price, the water-heater window's price.
enum class Figure
{
    SummaryRow,      // the summary's Model row, $160,000
    SummaryQuantity, // the summary's cooling quantity, 2
    DetailPrice,     // the detail window's cooling line, $151,000
    DetailQuantity,  // the detail window's cooling quantity, 3
    DetailHeater,    // the detail window's water-heater line, $2,000
    HeaterWindow     // the water-heater window's price, $1,200
};

struct ThreeWindowCase
{
    std::string name;
    bool pricesOnly;
    std::vector<Figure> figures; // in the order typed
    bool left;                   // each box left by Tab, else by going to the next window
    // What takes the last figure typed: SummaryNext stands for the last
    // window's own "Next System >>", the summary's when it has none.
    Taker taker;
};

void PrintTo(const ThreeWindowCase& c, std::ostream* os)
{
    *os << c.name;
}

std::vector<ThreeWindowCase> threeWindowCases()
{
    const std::vector<std::vector<Figure>> sets = {
        {Figure::HeaterWindow, Figure::SummaryRow, Figure::DetailPrice},
        {Figure::SummaryQuantity, Figure::HeaterWindow, Figure::DetailHeater},
        {Figure::SummaryRow, Figure::DetailPrice, Figure::DetailQuantity},
        {Figure::DetailQuantity, Figure::SummaryQuantity, Figure::SummaryRow},
    };
    const char* figureNames[] = {"Row", "Qty", "Price", "DetailQty", "DetailHeater", "Heater"};
    const std::pair<Taker, const char*> takers[] = {{Taker::Save, "Save"},
                                                    {Taker::CloseSaving, "CloseYes"},
                                                    {Taker::ExitSaving, "Exit"},
                                                    {Taker::WindowClose, "WindowClose"},
                                                    {Taker::WindowEscape, "WindowEsc"},
                                                    {Taker::SummaryNext, "Next"}};
    std::vector<ThreeWindowCase> cases;
    int index = 0;
    for (const bool pricesOnly : {false, true}) {
        for (const bool left : {true, false}) {
            for (std::vector<Figure> order : sets) {
                std::ranges::sort(order);
                do {
                    const auto& [taker, takerName] = takers[index++ % std::size(takers)];
                    std::string name = pricesOnly ? "PricesOnly" : "Analysis";
                    for (Figure f : order)
                        name += std::string("_") + figureNames[static_cast<int>(f)];
                    name += left ? "_Left_" : "_NotLeft_";
                    name += takerName;
                    cases.push_back({name, pricesOnly, order, left, taker});
                } while (std::ranges::next_permutation(order).found);
            }
        }
    }
    return cases;
}

// What the file holds once the figures are taken in the order typed, worked
// out independently: the cooling unit's and water heater's prices, the
// cooling quantity and the Model row typed, while it stands.
struct UnitsReckoning
{
    Money cooling = 150000; // per unit
    qint16 coolingQty = 1;
    Money heater = 1000;
    std::optional<Money> typedRow;
    // A quantity typed under a typed Model row spreads the row over the
    // units first: their prices are then reckoned to within the cents the
    // spread rounds each unit to.
    bool spread = false;

    void take(Figure figure, Money value)
    {
        switch (figure) {
        case Figure::SummaryRow:
            typedRow = value;
            return;
        case Figure::SummaryQuantity:
            // The row typed is spread over the units' prices, alike, before
            // the quantity multiplies them.
            if (typedRow) {
                const double scale = *typedRow / (cooling * coolingQty + heater);
                cooling *= scale;
                heater *= scale;
                spread = true;
            }
            coolingQty = static_cast<qint16>(value);
            break;
        case Figure::DetailPrice:
            cooling = value / coolingQty;
            break;
        case Figure::DetailQuantity:
            coolingQty = static_cast<qint16>(value);
            break;
        case Figure::DetailHeater:
        case Figure::HeaterWindow:
            heater = value;
            break;
        }
        typedRow.reset();
    }
    Money modelRow() const
    {
        return typedRow ? *typedRow : RoundMoney(cooling * coolingQty + heater);
    }
};

// The figure each kind of box is typed with in the table.
Money tableFigure(Figure figure)
{
    switch (figure) {
    case Figure::SummaryRow:
        return 160000;
    case Figure::SummaryQuantity:
        return 2;
    case Figure::DetailPrice:
        return 151000;
    case Figure::DetailQuantity:
        return 3;
    case Figure::DetailHeater:
        return 2000;
    case Figure::HeaterWindow:
        break;
    }
    return 1200;
}

// What a step of a random session does besides typing a figure of the Model
// row: a price typed on a material row of quantity 0, a rate typed on a
// labour line without hours, the client's comment ticked or cleared in the
// general data window. None of them moves a figure of the job's totals.
enum class SideStep
{
    MaterialPriceWithoutQuantity,
    LabourRateWithoutHours,
    ClientCommentTick
};

// The parts of two jobs that differ, by name.
QStringList differingParts(const ProjectDocument& a, const ProjectDocument& b)
{
    QStringList parts;
    const auto differs = [&parts](bool same, const char* name) {
        if (!same)
            parts << QString::fromLatin1(name);
    };
    differs(a.GPDProjectFormat == b.GPDProjectFormat, "GPDProjectFormat");
    differs(a.GPDClientFormat == b.GPDClientFormat, "GPDClientFormat");
    differs(a.GPDCompanyFormat == b.GPDCompanyFormat, "GPDCompanyFormat");
    differs(a.SystemQuotes == b.SystemQuotes, "SystemQuotes");
    differs(a.SystemInfo == b.SystemInfo, "SystemInfo");
    differs(a.ModelInfo == b.ModelInfo, "ModelInfo");
    differs(a.CLGModelData == b.CLGModelData, "CLGModelData");
    differs(a.HTGModelData == b.HTGModelData, "HTGModelData");
    differs(a.WHModelData == b.WHModelData, "WHModelData");
    differs(a.Materials == b.Materials, "Materials");
    differs(a.Labor == b.Labor, "Labor");
    differs(a.FootNotes == b.FootNotes && a.NumOfFootnotes == b.NumOfFootnotes, "FootNotes");
    differs(a.AccRptFootNotes == b.AccRptFootNotes &&
                a.NumOfAccRptFootnotes == b.NumOfAccRptFootnotes,
            "AccRptFootNotes");
    return parts;
}

// The windows of the job beside the summary, the detail and water-heater
// windows, by toolbar command and object name: the general data window,
// Report Options, the footnote windows (the project's footnotes and the
// editor of a new one) and the material and labour windows.
constexpr std::pair<const char*, const char*> kOtherJobWindows[] = {
    {"ToolGPD", "frmGPD"},
    {"ToolReportOptions", "frmReportOptions"},
    {"ToolFootnotes", "frmFootnotes"},
    {"ToolMaterialCosts", "frmMatCosts"},
    {"ToolLaborCosts", "frmLaborCosts"}};

class ThreeWindows : public TypedLast
{
protected:
    FormBase* sum = nullptr;
    FormBase* detail = nullptr;
    FormBase* heater = nullptr;
    // Whether every window of the job is open, not only the three.
    bool everyWindow = false;

    // Every other window of the job opened by its command (kOtherJobWindows),
    // the footnote editor by the footnote window's "Add New".
    void openOtherWindows()
    {
        for (const auto& [tool, form] : kOtherJobWindows)
            ASSERT_NE(OpenByTool(*mdi, tool, form), nullptr) << form;
        // "Add New" is the user's command for one more footnote: the job has
        // it at the end of its list, empty, from the editor's opening on.
        const qint16 footnotes = gvProject.NumOfFootnotes;
        ClickAndSettle(loadedWindow("frmFootnotes"), "btnSelectedNew");
        ASSERT_NE(loadedWindow("frmFootnoteNew"), nullptr);
        ASSERT_EQ(gvProject.NumOfFootnotes, footnotes + 1);
        // The footnote editor is a window of its own: the user comes back to
        // the main window's.
        QApplication::setActiveWindow(mdi.get());
        settle();
    }

    // The job of the table, its summary, detail and water-heater windows
    // open; the summary in its prices-only face with `pricesOnly`. With
    // `every`, the job also has labour lines without hours, and every other
    // window of the job is open too.
    void openWindows(bool pricesOnly, bool every = false)
    {
        everyWindow = every;
        sum = openJob(QStringLiteral("ThreeWindows.tlw"),
                      {.rate = kTableTaxRate, .profit = kTableProfit, .linesWithoutHours = every});
        ASSERT_NE(sum, nullptr);
        bool taxed = false;
        detail = openMaker(Maker::Detail, sum, &taxed);
        heater = openMaker(Maker::WaterHeater, sum, &taxed);
        ASSERT_NE(detail, nullptr);
        ASSERT_NE(heater, nullptr);
        if (every)
            openOtherWindows();
        ASSERT_FALSE(HasFatalFailure());
        // The summary opens in the face it was last left in.
        FormBase* prices = loadedWindow("frmSumRptData");
        FormBase* shown = prices && prices->isVisible() ? prices : sum;
        if (pricesOnly != (shown == prices)) {
            switchTo(shown);
            ClickAndSettle(shown, "chkHideInfo");
        }
        sum = loadedWindow(pricesOnly ? "frmSumRptData" : "frmSumModelData");
        ASSERT_NE(sum, nullptr);
        ASSERT_TRUE(sum->isVisible());
    }
    FormBase* windowOf(Figure figure) const
    {
        switch (figure) {
        case Figure::SummaryRow:
        case Figure::SummaryQuantity:
            return sum;
        case Figure::HeaterWindow:
            return heater;
        default:
            return detail;
        }
    }
    static const char* boxOf(Figure figure)
    {
        switch (figure) {
        case Figure::SummaryRow:
            return "txtModelSalePrice";
        case Figure::SummaryQuantity:
        case Figure::DetailQuantity:
            return "txtCLGModelQty";
        case Figure::DetailPrice:
            return "txtCLGSalePrice";
        case Figure::DetailHeater:
            return "txtWHSalesPrice";
        case Figure::HeaterWindow:
            break;
        }
        return "txtPrice";
    }
    // The user goes to the figure's box (into another window, by that
    // window's own focus change, as a click there makes it) and types it;
    // the box is left by Tab when `left`. Returns the window typed into.
    FormBase* typeFigure(Figure figure, Money value, bool left)
    {
        FormBase* window = windowOf(figure);
        const char* box = boxOf(figure);
        LineBox(window, box)->setFocus(Qt::ActiveWindowFocusReason);
        settle();
        const bool quantity = figure == Figure::SummaryQuantity || figure == Figure::DetailQuantity;
        TypeInto(window, box,
                 quantity ? QString::number(static_cast<int>(value))
                          : QString::number(value, 'f', 2),
                 left);
        return window;
    }
    // A side step of a random session (SideStep), the user going to its box
    // as to a figure's; `left` as for a figure.
    void takeSideStep(SideStep side, Money value, bool left)
    {
        const QString price = QString::number(value, 'f', 2);
        switch (side) {
        case SideStep::MaterialPriceWithoutQuantity: {
            FormBase* materials = loadedWindow("frmMatCosts");
            ASSERT_NE(materials, nullptr);
            // The job has no material line: every row is of quantity 0.
            ASSERT_TRUE(
                std::ranges::all_of(KeptMaterialLines(gvProject),
                                    [](const MaterialRec& line) { return line.ItemQty == 0; }));
            LineBox(materials, "txtSalePrice_0")->setFocus(Qt::ActiveWindowFocusReason);
            settle();
            TypeInto(materials, "txtSalePrice_0", price, left);
            return;
        }
        case SideStep::LabourRateWithoutHours: {
            FormBase* labour = loadedWindow("frmLaborCosts");
            ASSERT_NE(labour, nullptr);
            LineBox(labour, "txtLaborPerHour_1")->setFocus(Qt::ActiveWindowFocusReason);
            settle();
            TypeInto(labour, "txtLaborPerHour_1", price, left);
            return;
        }
        case SideStep::ClientCommentTick: {
            FormBase* general = loadedWindow("frmGPD");
            ASSERT_NE(general, nullptr);
            auto* tick = general->findChild<QCheckBox*>(QStringLiteral("chkClientPrintComment"));
            ASSERT_NE(tick, nullptr);
            tick->setFocus(Qt::ActiveWindowFocusReason);
            settle();
            tick->click();
            settle();
            return;
        }
        }
    }
    // The object names of the open windows compared: the summary's two
    // faces, the detail and water-heater windows, and with everyWindow every
    // other window of the job.
    std::vector<const char*> comparedWindows() const
    {
        std::vector<const char*> names = {"frmSumModelData", "frmSumRptData", "frmDetailModelData",
                                          "frmWHInfo"};
        if (everyWindow) {
            for (const auto& [tool, form] : kOtherJobWindows)
                names.push_back(form);
            names.push_back("frmFootnoteNew");
        }
        return names;
    }
    // What every box of the compared windows shows (the texts of the text
    // boxes, the ticks of the check boxes and option buttons), by window and
    // box, but the box the user is in.
    std::map<QString, QString> shownTexts() const
    {
        std::map<QString, QString> texts;
        QWidget* focused = QApplication::focusWidget();
        for (const char* name : comparedWindows()) {
            const FormBase* window = loadedWindow(name);
            if (!window)
                continue;
            const QString prefix = QString::fromLatin1(name) + '.';
            for (const QLineEdit* box : window->findChildren<QLineEdit*>()) {
                if (box != focused && !box->objectName().isEmpty())
                    texts[prefix + box->objectName()] = box->text();
            }
            for (const QPlainTextEdit* box : window->findChildren<QPlainTextEdit*>()) {
                if (box != focused && !box->objectName().isEmpty())
                    texts[prefix + box->objectName()] = box->toPlainText();
            }
            for (const QTextEdit* box : window->findChildren<QTextEdit*>()) {
                if (box != focused && !box->objectName().isEmpty())
                    texts[prefix + box->objectName()] = box->toPlainText();
            }
            for (const QAbstractButton* tick : window->findChildren<QAbstractButton*>()) {
                if (tick->isCheckable() && !tick->objectName().isEmpty())
                    texts[prefix + tick->objectName()] =
                        tick->isChecked() ? QStringLiteral("ticked") : QStringLiteral("clear");
            }
        }
        return texts;
    }
    // Every box of every open window shows what the job holds: what each
    // shows is what it shows drawn again from the job, the windows closed
    // and opened again in the face they were in (the user's box aside).
    void expectEveryWindowShowsTheJob(const QString& step)
    {
        const std::map<QString, QString> shown = shownTexts();
        const bool pricesOnly = sum->objectName() == QLatin1String("frmSumRptData");
        const ProjectDocument job = gvProject;
        // Showing the job again changes neither the job nor a box.
        ShowJobInEveryWindow();
        ASSERT_EQ(gvProject, job) << step.toStdString() << ": a show changed the job";
        EXPECT_EQ(shownTexts(), shown) << step.toStdString();
        std::vector<const char*> closed = {"frmWHInfo", "frmDetailModelData", "frmSumModelData"};
        if (everyWindow) {
            closed.push_back("frmFootnoteNew");
            for (const auto& [tool, form] : kOtherJobWindows)
                closed.push_back(form);
        }
        for (const char* name : closed) {
            const ProjectDocument beforeClose = gvProject;
            if (FormBase* window = loadedWindow(name))
                window->close();
            settle();
            EXPECT_TRUE(gvProject == beforeClose)
                << step.toStdString() << ": closing " << name << " changed the job's "
                << differingParts(gvProject, beforeClose).join(", ").toStdString();
        }
        ASSERT_TRUE(gvProject == job)
            << step.toStdString() << ": the windows' closes changed the job";
        sum = OpenPriceSummary(*mdi);
        ASSERT_NE(sum, nullptr);
        ClickAndSettle(sum, "btnDetailedModelData");
        detail = loadedWindow("frmDetailModelData");
        heater = OpenByTool(*mdi, "ToolHotWater", "frmWHInfo");
        ASSERT_NE(detail, nullptr);
        ASSERT_NE(heater, nullptr);
        if (everyWindow)
            openOtherWindows();
        ASSERT_FALSE(HasFatalFailure());
        sum = loadedWindow(pricesOnly ? "frmSumRptData" : "frmSumModelData");
        ASSERT_NE(sum, nullptr);
        ASSERT_TRUE(sum->isVisible());
        const std::map<QString, QString> drawnAgain = shownTexts();
        for (const auto& [box, text] : shown) {
            const auto again = drawnAgain.find(box);
            if (again != drawnAgain.end())
                EXPECT_EQ(text, again->second) << step.toStdString() << ": " << box.toStdString();
        }
        // Opening the windows again changed nothing but the footnote that
        // "Add New" adds.
        ProjectDocument opened = gvProject;
        if (everyWindow) {
            ASSERT_EQ(opened.NumOfFootnotes, job.NumOfFootnotes + 1) << step.toStdString();
            for (qint16 i = 0; i < job.NumOfFootnotes; ++i)
                ASSERT_TRUE(opened.FootNotes.at(i) == job.FootNotes.at(i))
                    << step.toStdString() << ": footnote " << i;
            opened.NumOfFootnotes = job.NumOfFootnotes;
            opened.FootNotes = job.FootNotes;
        }
        ASSERT_EQ(opened, job) << step.toStdString() << ": opening a window changed the job's "
                               << differingParts(opened, job).join(", ").toStdString();
    }
    // No box of the three windows but the one the user is in shows other
    // than the job holds: every other was taken as it was left.
    void expectNothingUntaken(const QString& step) const
    {
        QWidget* focused = QApplication::focusWidget();
        const Money coolingLine = RoundMoney(ModelInfo[0].CLGSalePrice * CLGModelData[0].ModelQty);
        const std::vector<std::tuple<FormBase*, const char*, QString>> shown = {
            {sum, "txtModelSalePrice", FormatMoney(SystemQuotes.ModelSalePrice)},
            {sum, "txtCLGModelQty", QString::number(CLGModelData[0].ModelQty)},
            {detail, "txtCLGSalePrice", FormatMoney(coolingLine)},
            {detail, "txtCLGModelQty", QString::number(CLGModelData[0].ModelQty)},
            {detail, "txtWHSalesPrice",
             FormatMoney(RoundMoney(ModelInfo[0].WHSalePrice * WHModelData[0].ModelQty))},
            {heater, "txtPrice", FormatMoney(ModelInfo[0].WHSalePrice)},
        };
        for (const auto& [window, name, expected] : shown) {
            QLineEdit* box = LineBox(window, name);
            if (box && box != focused)
                EXPECT_EQ(box->text(), expected)
                    << step.toStdString() << ": " << window->objectName().toStdString() << "."
                    << name;
        }
    }
};

class TakenWhenLeft : public ThreeWindows, public ::testing::WithParamInterface<ThreeWindowCase>
{
};

// Three figures of the Model row typed in three windows, in every order,
// each box left or the user going on to the next window, then taken by
// Save, Close, Exit, the last window's Close button, Esc or Next System, in
// both faces of the summary, in a taxed job at a Profit (%): each figure was
// the job's as its box was left, so the one typed last stands, the file
// agrees with itself and no box holds a figure the job has not taken.
TEST_P(TakenWhenLeft, TheFigureTypedLastStandsInThreeWindows)
{
    const ThreeWindowCase& c = GetParam();
    openWindows(c.pricesOnly);
    ASSERT_FALSE(HasFatalFailure());
    const QString path = gvProjectFileName;
    UnitsReckoning reckoning;
    bool summaryTyped = false;
    FormBase* last = nullptr;
    for (const Figure figure : c.figures) {
        last = typeFigure(figure, tableFigure(figure), c.left);
        reckoning.take(figure, tableFigure(figure));
        summaryTyped = summaryTyped || last == sum;
    }
    ASSERT_TRUE(script.messages().isEmpty()) << script.messages().join("|").toStdString();
    const Taker taker =
        c.taker == Taker::SummaryNext && last == detail ? Taker::WindowNext : c.taker;
    take(taker, last, sum);
    const bool asks = c.taker == Taker::CloseSaving || c.taker == Taker::ExitSaving;
    ASSERT_EQ(script.messages().size(), asks ? 1u : 0u)
        << script.messages().join("|").toStdString();

    const ProjectDocument saved = JobSavedIn(path);
    const SystemQuotesRec& q = saved.SystemQuotes;
    if (reckoning.spread)
        EXPECT_NEAR(q.ModelSalePrice, reckoning.modelRow(), 0.05);
    else
        EXPECT_EQ(q.ModelSalePrice, reckoning.modelRow());
    EXPECT_EQ(saved.CLGModelData[0].ModelQty, reckoning.coolingQty);
    if (!reckoning.spread) {
        EXPECT_EQ(RoundMoney(saved.ModelInfo[0].CLGSalePrice * reckoning.coolingQty),
                  RoundMoney(reckoning.cooling * reckoning.coolingQty));
        EXPECT_EQ(saved.ModelInfo[0].WHSalePrice, reckoning.heater);
    }
    if (!reckoning.typedRow)
        EXPECT_EQ(q.ModelSalePrice, ComputeEquipmentTotals(saved).salePrice);
    EXPECT_EQ(q.TotalGrossMargin, summaryTyped ? 0.0 : kTableProfit);
    ProjectDocument worked = saved;
    WorkOutJobPrices(worked);
    EXPECT_EQ(worked.SystemQuotes, q);
}

INSTANTIATE_TEST_SUITE_P(Orders, TakenWhenLeft, ::testing::ValuesIn(threeWindowCases()),
                         [](const auto& info) { return info.param.name; });

// Random editing sessions over every window of the job (the summary, detail
// and water-heater windows, the general data window, Report Options, the
// footnote windows, the material window with rows of quantity 0 and the
// labour window with lines without hours), each figure typed and left by Tab
// or by going on to another window: after every step no box but the one the
// user is in shows a figure the job has not taken, every box of every open
// window (texts, ticks, percentages, both faces of the summary) shows what
// the windows drawn again from the job show, and the file saved at the end
// holds what the figures make, reckoned independently.
TEST_F(ThreeWindows, RandomSessionsLeaveNothingUntaken)
{
    std::mt19937 random(20261217);
    const auto cents = [&random](int low, int high) {
        return Money(std::uniform_int_distribution<int>(low * 100, high * 100)(random)) / 100;
    };
    for (int session = 0; session < 8; ++session) {
        SCOPED_TRACE(session);
        restart();
        openWindows(session % 2 == 1, true);
        ASSERT_FALSE(HasFatalFailure());
        UnitsReckoning reckoning;
        bool summaryTyped = false;
        int pricesWithoutQuantity = 0;
        const qsizetype messagesBefore = script.messages().size();
        for (int step = 0; step < 10; ++step) {
            const int kind = std::uniform_int_distribution<int>(0, 8)(random);
            if (kind > 5) {
                const auto side = static_cast<SideStep>(kind - 6);
                if (side == SideStep::MaterialPriceWithoutQuantity)
                    ++pricesWithoutQuantity;
                const bool left = std::uniform_int_distribution<int>(0, 1)(random) == 1;
                takeSideStep(side, cents(10, 900), left);
                const QString name = QStringLiteral("step %1 (%2)").arg(step).arg(kind);
                expectNothingUntaken(name);
                if (left)
                    expectEveryWindowShowsTheJob(name);
                ASSERT_FALSE(HasFatalFailure());
                continue;
            }
            auto figure = static_cast<Figure>(kind);
            // A quantity typed under a typed Model row spreads the row over
            // the units, which this reckoning does not follow.
            if (figure == Figure::SummaryQuantity && reckoning.typedRow)
                figure = Figure::DetailQuantity;
            const bool quantity =
                figure == Figure::SummaryQuantity || figure == Figure::DetailQuantity;
            const Money value = quantity ? std::uniform_int_distribution<int>(1, 4)(random)
                                : figure == Figure::HeaterWindow || figure == Figure::DetailHeater
                                    ? cents(500, 3000)
                                    : cents(100000, 200000);
            const bool left = std::uniform_int_distribution<int>(0, 1)(random) == 1;
            // A figure typed into the summary that changes its box makes the
            // Profit (%) 0.
            summaryTyped = summaryTyped ||
                           (figure == Figure::SummaryRow && value != SystemQuotes.ModelSalePrice) ||
                           (figure == Figure::SummaryQuantity && value != reckoning.coolingQty);
            typeFigure(figure, value, left);
            reckoning.take(figure, value);
            expectNothingUntaken(QStringLiteral("step %1").arg(step));
            // With no figure typed and not left, every box of every window
            // shows what the job holds.
            if (left)
                expectEveryWindowShowsTheJob(QStringLiteral("step %1").arg(step));
            ASSERT_FALSE(HasFatalFailure());
        }
        // The one message of the sessions: a price typed on a material row
        // of quantity 0 is said to price nothing as its box is left (once a
        // price, the box left then or at a later step).
        const QStringList messages = script.messages().mid(messagesBefore);
        EXPECT_LE(messages.size(), pricesWithoutQuantity) << messages.join("|").toStdString();
        for (const QString& message : messages)
            EXPECT_TRUE(message.startsWith(
                QStringLiteral("The quantity of this material is 0, so the job holds no line")))
                << message.toStdString();
        const SystemQuotesRec q = saveSilently();
        const ProjectDocument saved = JobSavedIn(gvProjectFileName);
        EXPECT_EQ(q.ModelSalePrice, reckoning.modelRow());
        EXPECT_EQ(saved.CLGModelData[0].ModelQty, reckoning.coolingQty);
        EXPECT_EQ(saved.ModelInfo[0].WHSalePrice, reckoning.heater);
        EXPECT_EQ(q.TotalGrossMargin, summaryTyped ? 0.0 : kTableProfit);
        ProjectDocument worked = saved;
        WorkOutJobPrices(worked);
        EXPECT_EQ(worked.SystemQuotes, q);
    }
}

// A box typed again with the figure it already shows is taken again: the
// unit's price (the detail or water-heater window), a material or labour
// line, or the summary's quantity, typed again after a figure typed in
// another window that it makes, takes its place back.
TEST_F(ThreeWindows, AFigureTypedAgainAsItShowsIsTaken)
{
    struct AgainCase
    {
        const char* name;
        Maker maker;
        const char* box; // typed first and last, with `figure`
        const char* figure;
        const char* summaryBox; // typed in between in the summary
        const char* summaryFigure;
    };
    const AgainCase cases[] = {
        {"detail price", Maker::Detail, "txtCLGSalePrice", "151000", "txtModelSalePrice", "160000"},
        {"water-heater price", Maker::WaterHeater, "txtPrice", "2000", "txtModelSalePrice",
         "160000"},
        {"material line", Maker::Materials, "txtSalePrice_0", "1000", nullptr, "5000"},
        {"labour line", Maker::Labour, "txtLaborPrice_0", "1000", "txtLaborSalesPrice", "5000"},
        {"summary quantity", Maker::DetailQuantity, "txtCLGModelQty", "3", "txtCLGModelQty", "2"},
    };
    for (const AgainCase& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        FormBase* summary = openJob(QStringLiteral("Again.tlw"), {kTableTaxRate, kTableProfit});
        ASSERT_NE(summary, nullptr);
        bool taxed = false;
        FormBase* window = openMaker(c.maker, summary, &taxed);
        ASSERT_NE(window, nullptr);
        const char* summaryBox = c.summaryBox ? c.summaryBox
                                 : taxed      ? "txtTaxMatSalePrice"
                                              : "txtNonTaxSalePrice";
        const bool summaryQuantity = c.maker == Maker::DetailQuantity;
        // The summary's quantity is the figure typed again; the detail
        // window's comes in between.
        FormBase* again = summaryQuantity ? summary : window;
        FormBase* between = summaryQuantity ? window : summary;
        const char* againBox = summaryQuantity ? c.summaryBox : c.box;
        const char* againFigure = summaryQuantity ? c.summaryFigure : c.figure;
        const char* betweenBox = summaryQuantity ? c.box : summaryBox;
        const char* betweenFigure = summaryQuantity ? c.figure : c.summaryFigure;
        if (c.maker == Maker::Materials || c.maker == Maker::Labour)
            TypeInto(window, c.maker == Maker::Materials ? "txtItemQty_0" : "txtQtyHrs_0", "1");
        for (const auto& [w, box, figure] : {std::tuple{again, againBox, againFigure},
                                             std::tuple{between, betweenBox, betweenFigure},
                                             std::tuple{again, againBox, againFigure}}) {
            LineBox(w, box)->setFocus(Qt::ActiveWindowFocusReason);
            settle();
            TypeInto(w, box, figure);
        }
        const SystemQuotesRec q = saveSilently();
        const ProjectDocument saved = JobSavedIn(gvProjectFileName);
        switch (c.maker) {
        case Maker::Detail:
        case Maker::WaterHeater:
            EXPECT_EQ(q.ModelSalePrice, 152000.0);
            break;
        case Maker::Materials:
            EXPECT_EQ(RoundMoney(q.TaxMatSalePrice + q.NonTaxSalePrice), 1000.0);
            break;
        case Maker::Labour:
            EXPECT_EQ(q.LaborSalePrice, 1000.0);
            break;
        case Maker::DetailQuantity:
            EXPECT_EQ(saved.CLGModelData[0].ModelQty, 2);
            EXPECT_EQ(q.ModelSalePrice, ComputeEquipmentTotals(saved).salePrice);
            break;
        }
    }
}

// At the limit's edge, prices are taken in the order typed: the water
// heater's price typed $1,000.01 in its window, then $999.99 in the detail
// window, then a cooling price that with the later one makes a total of
// $99,999,999.99: each is taken as it is left, nothing is refused, and the
// Save stores them without a word.
TEST_F(ThreeWindows, PricesAtTheLimitsEdgeAreTakenInTheOrderTyped)
{
    openWindows(false);
    ASSERT_FALSE(HasFatalFailure());
    typeFigure(Figure::HeaterWindow, 1000.01, false);
    typeFigure(Figure::DetailHeater, 999.99, false);
    LineBox(detail, "txtCLGSalePrice")->setFocus(Qt::OtherFocusReason);
    TypeInto(detail, "txtCLGSalePrice", "74591074.59");
    EXPECT_EQ(script.messages(), QStringList{});
    const SystemQuotesRec q = saveSilently();
    const ProjectDocument saved = JobSavedIn(gvProjectFileName);
    EXPECT_EQ(saved.ModelInfo[0].CLGSalePrice, 74591074.59);
    EXPECT_EQ(saved.ModelInfo[0].WHSalePrice, 999.99);
    EXPECT_EQ(q.TotalSalePrice, 99999999.99);
}

// Labour hours typed and not left, then a figure typed in the summary: the
// hours were left as the user went to the summary, so the file holds the
// line as leaving the hours by Tab makes it, its cost and price following
// the hours, and the Labor row following the line.
TEST_F(ThreeWindows, LabourHoursAreTakenWithTheirPriceAsTheWindowIsLeft)
{
    const std::pair<const char*, const char*> summaryFigures[] = {
        {"txtCLGModelQty", "2"}, {"txtTotalGrossMargin", "10"}, {"txtTaxPercentage", "8"}};
    for (const auto& [box, figure] : summaryFigures) {
        LaborListItem lines[2];
        Money rows[2] = {};
        for (const bool left : {true, false}) {
            SCOPED_TRACE(box);
            SCOPED_TRACE(left ? "hours left by Tab" : "hours left for the summary");
            restart();
            FormBase* summary = openJob(QStringLiteral("Hours.tlw"), {kTableTaxRate, kTableProfit});
            ASSERT_NE(summary, nullptr);
            bool taxed = false;
            FormBase* labour = openMaker(Maker::Labour, summary, &taxed);
            ASSERT_NE(labour, nullptr);
            // A line of 4 hours at $45.00 selling for $260.00.
            TypeInto(labour, "txtQtyHrs_0", "4");
            TypeInto(labour, "txtLaborPerHour_0", "45");
            TypeInto(labour, "txtLaborPrice_0", "260");
            ASSERT_EQ(Labor[0].LaborCost, 180.0);
            ASSERT_EQ(Labor[0].LaborPrice, 260.0);
            TypeInto(labour, "txtQtyHrs_0", "1", left);
            LineBox(summary, box)->setFocus(Qt::ActiveWindowFocusReason);
            settle();
            TypeInto(summary, box, figure, false);
            rows[left ? 0 : 1] = saveSilently().LaborSalePrice;
            lines[left ? 0 : 1] = JobSavedIn(gvProjectFileName).Labor[0];
        }
        EXPECT_EQ(lines[1].QtyHrs, 1.0);
        EXPECT_EQ(lines[1].LaborCost, 45.0);
        EXPECT_TRUE(lines[1] == lines[0]);
        EXPECT_EQ(rows[1], rows[0]);
        EXPECT_EQ(rows[1], lines[1].LaborPrice);
    }
}

// The analysis face's commands that open another window, pressed (by a key,
// with no focus change) while a quantity typed into the summary keeps the
// focus, take it as leaving its box would: the Model row follows the two
// units.
TEST_F(ThreeWindows, ACommandTakesAQuantityTypedAndNotLeft)
{
    for (const char* command :
         {"btnDetailedModelData", "btnWHInfo", "btnMaterialCosts", "btnLaborCosts"}) {
        SCOPED_TRACE(command);
        restart();
        FormBase* summary = openJob(QStringLiteral("Command.tlw"), {kTableTaxRate, kTableProfit});
        ASSERT_NE(summary, nullptr);
        TypeInto(summary, "txtCLGModelQty", "2", false);
        auto* button = summary->findChild<QPushButton*>(QString::fromLatin1(command));
        ASSERT_NE(button, nullptr);
        button->click();
        settle();
        const SystemQuotesRec q = saveSilently();
        const ProjectDocument saved = JobSavedIn(gvProjectFileName);
        EXPECT_EQ(saved.CLGModelData[0].ModelQty, 2);
        EXPECT_EQ(q.ModelSalePrice, 301000.0);
    }
}

// A description typed in the detail window and one typed in the summary,
// either order, each left or not: the one typed last is saved.
TEST_F(ThreeWindows, TheDescriptionTypedLastIsSaved)
{
    for (const bool summaryLast : {false, true}) {
        for (const bool left : {false, true}) {
            SCOPED_TRACE(summaryLast ? "summary last" : "detail window last");
            SCOPED_TRACE(left ? "left" : "not left");
            restart();
            openWindows(false);
            ASSERT_FALSE(HasFatalFailure());
            const std::pair<FormBase*, const char*> typed[] = {{detail, "Typed in detail"},
                                                               {sum, "Typed in summary"}};
            for (int i = 0; i < 2; ++i) {
                const auto& [window, text] = typed[summaryLast ? i : 1 - i];
                LineBox(window, "txtCLGModelDesc")->setFocus(Qt::ActiveWindowFocusReason);
                settle();
                TypeInto(window, "txtCLGModelDesc", QString::fromLatin1(text), left);
            }
            saveSilently();
            EXPECT_EQ(JobSavedIn(gvProjectFileName).CLGModelData[0].ModelDesc.trimmed(),
                      summaryLast ? QStringLiteral("Typed in summary")
                                  : QStringLiteral("Typed in detail"));
        }
    }
}

// A key that takes a unit out stores no figure of its own: Delete in the
// detail window's heating model number after the Model row and a cooling
// price typed keeps the units' row; Delete in the summary's heating model
// number after the water heater's price typed in both windows keeps the
// price typed last.
TEST_F(ThreeWindows, AModelTakenOutKeepsTheFiguresTypedLast)
{
    for (const bool inSummary : {false, true}) {
        SCOPED_TRACE(inSummary ? "summary" : "detail window");
        restart();
        sum = openJob(QStringLiteral("Delete.tlw"),
                      {.rate = kTableTaxRate, .profit = kTableProfit, .heating = true});
        ASSERT_NE(sum, nullptr);
        bool taxed = false;
        detail = openMaker(Maker::Detail, sum, &taxed);
        heater = openMaker(Maker::WaterHeater, sum, &taxed);
        ASSERT_NE(detail, nullptr);
        ASSERT_NE(heater, nullptr);
        if (inSummary) {
            typeFigure(Figure::HeaterWindow, 3000, false);
            typeFigure(Figure::DetailHeater, 2000, true);
            QLineEdit* number = LineBox(sum, "txtHTGModelNum");
            number->setFocus(Qt::ActiveWindowFocusReason);
            settle();
            QTest::keyClick(number, Qt::Key_Delete);
            TabOutOf(number);
        } else {
            typeFigure(Figure::SummaryRow, 160000, true);
            typeFigure(Figure::DetailPrice, 151000, true);
            QLineEdit* number = LineBox(detail, "txtHTGModelNum");
            number->setFocus(Qt::OtherFocusReason);
            QTest::keyClick(number, Qt::Key_Delete);
        }
        settle();
        const SystemQuotesRec q = saveSilently();
        const ProjectDocument saved = JobSavedIn(gvProjectFileName);
        EXPECT_TRUE(saved.HTGModelData[0].ModelNum.isBlank());
        EXPECT_EQ(q.ModelSalePrice, ComputeEquipmentTotals(saved).salePrice);
        if (inSummary)
            EXPECT_EQ(saved.ModelInfo[0].WHSalePrice, 2000.0);
        else
            EXPECT_EQ(q.ModelSalePrice, 152000.0);
    }
}

// A margin typed with more decimals than the job keeps prices alike in the
// detail window and in the summary's Model row.
TEST_F(TypedLast, AMarginTypedWithMoreDecimalsPricesAlikeInEveryWindow)
{
    Money prices[2] = {};
    for (const bool inSummary : {false, true}) {
        SCOPED_TRACE(inSummary ? "summary" : "detail window");
        restart();
        openUnitJob(QStringLiteral("Decimals.tlw"), 100000, 150000);
        FormBase* summary = OpenPriceSummary(*mdi);
        ASSERT_NE(summary, nullptr);
        if (inSummary) {
            TypeInto(summary, "txtModelGrossMargin", "12.345");
        } else {
            ClickAndSettle(summary, "btnDetailedModelData");
            FormBase* window = loadedWindow("frmDetailModelData");
            ASSERT_NE(window, nullptr);
            TypeInto(window, "txtCLGGrossMargin", "12.345");
        }
        prices[inSummary ? 1 : 0] = saveSilently().ModelSalePrice;
    }
    // $100,000 / (1 - 0.12345), to the cent.
    EXPECT_EQ(prices[0], 114083.62);
    EXPECT_EQ(prices[1], 114083.62);
}

// A text typed in the water-heater window after a Save, and not left, is
// taken as the window lets go of it, however it closes: its Close button
// pressed by a key, Esc, or the window manager.
TEST_F(ThreeWindows, ATextTypedAfterASaveIsTakenAsTheWindowCloses)
{
    enum class Closing
    {
        Button,
        Escape,
        WindowManager
    };
    for (const Closing closing : {Closing::Button, Closing::Escape, Closing::WindowManager}) {
        SCOPED_TRACE(static_cast<int>(closing));
        restart();
        openWindows(false);
        ASSERT_FALSE(HasFatalFailure());
        LineBox(heater, "txtWHModelDesc")->setFocus(Qt::ActiveWindowFocusReason);
        settle();
        TypeInto(heater, "txtWHModelDesc", "First words", false);
        saveSilently();
        TypeInto(heater, "txtWHModelDesc", "Second words", false);
        switch (closing) {
        case Closing::Button:
            heater->findChild<QPushButton*>(QStringLiteral("btnClose"))->click();
            break;
        case Closing::Escape:
            QTest::keyClick(LineBox(heater, "txtWHModelDesc"), Qt::Key_Escape);
            break;
        case Closing::WindowManager:
            heater->close();
            break;
        }
        settle();
        ASSERT_EQ(loadedWindow("frmWHInfo"), nullptr);
        saveSilently();
        EXPECT_EQ(JobSavedIn(gvProjectFileName).WHModelData[0].ModelDesc.trimmed(),
                  QStringLiteral("Second words"));
    }
}

// A Profit (%) typed over a job whose total is $0.00 prices no total: the
// job keeps a Profit (%) of 0, in the box and in the file.
TEST_F(TypedLast, AProfitTypedOverNoTotalIsNone)
{
    openUnitJob(QStringLiteral("Nothing.tlw"), 0, 0);
    FormBase* sum = OpenPriceSummary(*mdi);
    ASSERT_NE(sum, nullptr);
    TypeInto(sum, "txtTotalGrossMargin", "20");
    EXPECT_EQ(saveSilently().TotalGrossMargin, 0.0);
    EXPECT_EQ(BoxText(sum, "txtTotalGrossMargin"), QStringLiteral("0.0"));
}

} // namespace
