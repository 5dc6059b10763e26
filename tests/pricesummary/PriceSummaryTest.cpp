#include "../pricing/PricingTestSupport.h"

#include "settings/Globals.h"
#include "settings/INIFileHandler.h"
#include "platform/MessageService.h"
#include "pricing/JobPrices.h"
#include "pricing/JobTotals.h"
#include "pricing/EquipmentTotals.h"
#include "pricing/PriceLimits.h"
#include "values/Values.h"
#include "pricesummary/PriceSummary.h"
#include "pricing/PricingFormulas.h"
#include "pricesummary/SummaryNavigation.h"
#include "pricesummary/SummaryViews.h"

#include <QDir>
#include <QFile>

#include <functional>

namespace {
// Five systems, each with a cooling unit, a heating unit and a water heater.
void priceFiveSystems()
{
    for (int i = 0; i < NumberOfSystems; ++i) {
        ModelInfoRec& p = ModelInfo[static_cast<std::size_t>(i)];
        p.CLGModelDealerCost = 1000.0F + 100.0F * i;
        p.CLGSalePrice = 1500.0F + 100.0F * i;
        p.CLGLDPrice = 1800.0F + 100.0F * i;
        p.HTGModelDealerCost = 800.0F;
        p.HTGModelDealerOverride = 750.0F;
        p.HTGSalePrice = 1100.0F;
        p.HTGLDPrice = 1300.0F;
        p.WHModelDealerCost = 300.0F;
        p.WHSalePrice = 420.0F;
        p.WHLDPrice = 500.0F;
        CLGModelData[static_cast<std::size_t>(i)].ModelNum = QStringLiteral("AC-%1").arg(i);
        CLGModelData[static_cast<std::size_t>(i)].ModelQty = 1;
        HTGModelData[static_cast<std::size_t>(i)].ModelNum = QStringLiteral("FU-%1").arg(i);
        HTGModelData[static_cast<std::size_t>(i)].ModelType = QStringLiteral("Furnace");
        HTGModelData[static_cast<std::size_t>(i)].ModelQty = 1;
        WHModelData[static_cast<std::size_t>(i)].ModelQty = 1;
    }
    RecomputeEquipmentTotals();
    SystemQuotes.TaxMatDealerCost = 500;
    SystemQuotes.TaxMatDealerOverride = 450;
    SystemQuotes.TaxMatSalePrice = 700;
    SystemQuotes.NonTaxDealerCost = 200;
    SystemQuotes.NonTaxSalePrice = 260;
    SystemQuotes.LaborDealerCost = 1200;
    SystemQuotes.LaborSalePrice = 1600;
}
} // namespace

// A write that leaves a box's text as it was runs nothing, and a
// recalculation repeated on unchanged boxes changes nothing: no chain loops.
TEST_F(PricingTest, ChainsEnd)
{
    priceFiveSystems();
    PriceSummary sheet;
    sheet.Load();
    EXPECT_LT(sheet.deepestNesting(), 40);

    const int runs = sheet.changeRuns();
    sheet.setText(SumBox::txtSubTotalSalePrice, sheet.text(SumBox::txtSubTotalSalePrice));
    sheet.setText(SumBox::txtProfit, sheet.text(SumBox::txtProfit));
    EXPECT_EQ(sheet.changeRuns(), runs);

    // Every row derived once more from its cost and sale price: the boxes
    // already agree, so nothing changes.
    for (int row = RowModel; row <= RowTotal; ++row) {
        for (int field : {FieldDealerCost, FieldDealerOverride, FieldSalePrice}) {
            sheet.ValuesChanged = true;
            sheet.QuoteCalculations(field, row);
        }
    }
    sheet.QuoteCalculations(FieldNone, RowNone);
    sheet.RecalcSubTotalSalePrice();
    EXPECT_EQ(sheet.changeRuns(), runs);

    // A real change runs its chain to the end and leaves the sheet settled.
    sheet.editText(SumBox::txtTaxMatSalePrice, QStringLiteral("900"));
    sheet.LostFocus(SumBox::txtTaxMatSalePrice);
    const int settled = sheet.changeRuns();
    EXPECT_GT(settled, runs);
    sheet.ValuesChanged = true;
    sheet.QuoteCalculations(FieldSalePrice, RowTaxMat);
    sheet.RecalcSubTotalSalePrice();
    EXPECT_EQ(sheet.changeRuns(), settled);
}

// The grid's totals follow their definitions after a full recalculation.
TEST_F(PricingTest, OpeningPricedProjectShowsConsistentTotals)
{
    priceFiveSystems();
    SystemQuotes.TotalSalePrice = 0; // never set by the windows that priced it
    SystemQuotes.TaxPercentage = 7.75F;
    PriceSummary sheet;
    sheet.Load();

    const EquipmentTotals totals = ComputeEquipmentTotals();
    EXPECT_EQ(sheet.text(SumBox::txtModelDealerCost), FormatMoney(totals.dealerCost));
    const double subtotal = static_cast<double>(totals.salePrice) + 700 + 260 + 1600;
    EXPECT_EQ(sheet.text(SumBox::txtSubTotalSalePrice), FormatMoney(subtotal));
    const double taxable = static_cast<double>(totals.salePrice) + 700;
    const float tax = SafeSingle(FormatMoney(static_cast<float>(taxable * 0.0775)));
    EXPECT_EQ(sheet.text(SumBox::txtTaxSalePrice), FormatMoney(tax));
    EXPECT_EQ(sheet.text(SumBox::txtTotalSalePrice), FormatMoney(subtotal + tax));
    EXPECT_EQ(sheet.text(SumBox::txtSuperProfit), QStringLiteral("$0.00"));
    EXPECT_EQ(sheet.text(SumBox::txtTotalGrossMargin), QStringLiteral("0.0"));
    // Profit over the rows' costs, overrides counted where given.
    const double basis = static_cast<double>(totals.dealerOverride) + 450 + 200 + 1200;
    EXPECT_EQ(sheet.text(SumBox::txtProfit), FormatMoney(subtotal - basis));
}

// A row with a cost and neither a sale price nor a margin gets the default
// margin of the options; a typed percentage is taken exactly.
TEST_F(PricingTest, DefaultMarginAndEnteredPercentages)
{
    struct Case
    {
        const char* stored; // nullptr: key missing
        QString margin;
        QString sale;
    };
    const Case cases[] = {
        {nullptr, "20.0", "$1,250.00"},
        {"35", "35.0", "$1,538.46"},
        {"abc", "0.0", "$1,000.00"},
    };
    for (const Case& c : cases) {
        gvProject = ProjectDocument{};
        QFile::remove(gvIniFileName);
        if (c.stored)
            gvIniFileHandler().MyWriteAppProfileString("Options", "DefaultTaxMatGrossMargin",
                                                       c.stored);
        SystemQuotes.TaxMatDealerCost = 1000;
        SystemQuotes.ModelLDPrice = 777;
        PriceSummary sheet;
        sheet.Load();
        EXPECT_EQ(sheet.text(SumBox::txtTaxMatGrossMargin), c.margin) << c.stored;
        EXPECT_EQ(sheet.text(SumBox::txtTaxMatSalePrice), c.sale) << c.stored;
        EXPECT_EQ(sheet.text(SumBox::txtSubTotalSalePrice), c.sale) << c.stored;
        EXPECT_EQ(sheet.text(SumBox::txtTaxMatListDiscount), QStringLiteral("0.0"));
        // The model's list price is the derived total, never the sale price.
        EXPECT_EQ(SystemQuotes.ModelLDPrice, 777.0F);
    }

    gvProject = ProjectDocument{};
    SystemQuotes.TaxMatDealerCost = 1000;
    SystemQuotes.TaxMatSalePrice = 1250;
    PriceSummary sheet;
    sheet.Load();
    EXPECT_EQ(sheet.entry(RowTaxMat, FieldGrossMargin), 20.0F);
    // The program's own rewrite within 0.1 keeps the entry ...
    sheet.setText(SumBox::txtTaxMatGrossMargin, QStringLiteral("20.1"));
    EXPECT_EQ(sheet.entry(RowTaxMat, FieldGrossMargin), 20.0F);
    sheet.setText(SumBox::txtTaxMatGrossMargin, QStringLiteral("20.2"));
    EXPECT_EQ(sheet.entry(RowTaxMat, FieldGrossMargin), 20.2);
    // ... but what the user types is taken exactly.
    sheet.editText(SumBox::txtTaxMatGrossMargin, QStringLiteral("20.25"));
    EXPECT_EQ(sheet.entry(RowTaxMat, FieldGrossMargin), 20.25F);
    sheet.editText(SumBox::txtTaxMatGrossMargin, QStringLiteral("-"));
    EXPECT_EQ(sheet.entry(RowTaxMat, FieldGrossMargin), 20.25F);
    sheet.editText(SumBox::txtTaxMatGrossMargin, QStringLiteral("25.05"));
    sheet.LostFocus(SumBox::txtTaxMatGrossMargin);
    EXPECT_EQ(sheet.text(SumBox::txtTaxMatSalePrice), QStringLiteral("$1,334.22"));
}

// The total row: "Profit (%)" is the margin of the total over subtotal plus
// tax, both when typed and when derived.
TEST_F(PricingTest, ProfitPercentHasOneMeaning)
{
    SystemQuotes.TaxMatSalePrice = 1000;
    PriceSummary sheet;
    sheet.Load();
    EXPECT_EQ(sheet.text(SumBox::txtTotalSalePrice), QStringLiteral("$1,082.50"));
    EXPECT_EQ(sheet.text(SumBox::txtTotalGrossMargin), QStringLiteral("0.0"));

    sheet.editText(SumBox::txtTotalSalePrice, QStringLiteral("1203"));
    sheet.LostFocus(SumBox::txtTotalSalePrice);
    EXPECT_EQ(sheet.text(SumBox::txtTotalSalePrice), QStringLiteral("$1,203.00"));
    EXPECT_EQ(sheet.text(SumBox::txtTotalGrossMargin), QStringLiteral("10.0"));
    EXPECT_EQ(sheet.text(SumBox::txtSuperProfit), QStringLiteral("$120.50"));
    // Typing the shown percentage back gives the same total.
    sheet.editText(SumBox::txtTotalGrossMargin, QStringLiteral("10"));
    sheet.LostFocus(SumBox::txtTotalGrossMargin);
    EXPECT_EQ(sheet.text(SumBox::txtTotalSalePrice), QStringLiteral("$1,202.78"));
}

namespace {
// "Profit (%)" as the subtotal, tax and total shown give it.
QString profitPercentOf(const PriceSummary& sheet)
{
    const double withTax =
        static_cast<double>(SafeSingle(sheet.text(SumBox::txtSubTotalSalePrice))) +
        SafeSingle(sheet.text(SumBox::txtTaxSalePrice));
    const FormulaResult margin = CalcGrossMargin(static_cast<float>(withTax),
                                                 SafeSingle(sheet.text(SumBox::txtTotalSalePrice)));
    return FormatPercent(margin.value);
}
} // namespace

// "Profit (%)" follows the subtotal, tax and total as they stand after every
// change, and the project stores that value.
TEST_F(PricingTest, ProfitPercentFollowsCurrentTotals)
{
    ModelInfo[0].CLGModelDealerCost = 1000;
    ModelInfo[0].CLGSalePrice = 1500;
    CLGModelData[0].ModelNum = QStringLiteral("AC-0");
    CLGModelData[0].ModelQty = 1;
    RecomputeEquipmentTotals();
    SystemQuotes.TaxMatDealerCost = 700;
    SystemQuotes.TaxMatSalePrice = 1000;
    // Saved with a profit on top of subtotal plus tax ($2,706.25).
    SystemQuotes.TotalSalePrice = 3006.25F;
    SystemQuotes.Profit = 800;
    PriceSummary sheet;
    sheet.Load();

    auto typeAndLeave = [&](SumBox box, const char* text) {
        sheet.editText(box, QString::fromLatin1(text));
        sheet.LostFocus(box);
    };
    struct Step
    {
        const char* what;
        std::function<void()> act;
        const char* percent; // nullptr: a typed total, any margin
    };
    const Step steps[] = {
        {"opened", [] {}, "10.0"},
        {"row margin", [&] { typeAndLeave(SumBox::txtTaxMatGrossMargin, "40"); }, "0.0"},
        {"total typed", [&] { typeAndLeave(SumBox::txtTotalSalePrice, "3500"); }, nullptr},
        {"quantity", [&] { typeAndLeave(SumBox::txtCLGModelQty, "2"); }, "0.0"},
        {"total typed again", [&] { typeAndLeave(SumBox::txtTotalSalePrice, "5000"); }, nullptr},
        {"tax rate", [&] { typeAndLeave(SumBox::txtTaxPercentage, "10"); }, "0.0"},
        {"total typed once more", [&] { typeAndLeave(SumBox::txtTotalSalePrice, "6000"); },
         nullptr},
        {"row sale price", [&] { typeAndLeave(SumBox::txtTaxMatSalePrice, "1500"); }, "0.0"},
    };
    for (const Step& step : steps) {
        step.act();
        const QString shown = sheet.text(SumBox::txtTotalGrossMargin);
        EXPECT_EQ(shown, profitPercentOf(sheet)) << step.what;
        if (step.percent) {
            EXPECT_EQ(shown, QString::fromLatin1(step.percent)) << step.what;
            if (QLatin1String(step.percent) == QLatin1String("0.0"))
                EXPECT_EQ(sheet.text(SumBox::txtSuperProfit), QStringLiteral("$0.00")) << step.what;
        }
        sheet.GetSystemQuotes();
        // The job keeps the margin as worked out; the box shows its one decimal.
        EXPECT_EQ(FormatPercent(SystemQuotes.TotalGrossMargin), shown) << step.what;
    }
}

// Passing through a percentage box without typing leaves every price as it
// is; a percentage typed is still taken exactly.
TEST_F(PricingTest, PassingThroughPercentageKeepsPrices)
{
    SystemQuotes.TaxMatDealerCost = 1000;
    SystemQuotes.TaxMatSalePrice = 1250;
    SystemQuotes.TaxMatLDPrice = 2000;
    SystemQuotes.NonTaxDealerCost = 4000;
    SystemQuotes.NonTaxSalePrice = 5000;
    SystemQuotes.NonTaxLDPrice = 7000;
    PriceSummary sheet;
    sheet.Load();
    sheet.editText(SumBox::txtNonTaxSalePrice, QStringLiteral("6099.96"));
    sheet.LostFocus(SumBox::txtNonTaxSalePrice);
    sheet.editText(SumBox::txtTaxMatGrossMargin, QStringLiteral("30"));
    sheet.LostFocus(SumBox::txtTaxMatGrossMargin);
    ASSERT_EQ(sheet.text(SumBox::txtTaxMatSalePrice), QStringLiteral("$1,428.57"));
    ASSERT_EQ(sheet.text(SumBox::txtTaxMatPriceMarkup), QStringLiteral("42.9"));
    ASSERT_EQ(sheet.text(SumBox::txtNonTaxSalePrice), QStringLiteral("$6,099.96"));
    const QString total = sheet.text(SumBox::txtTotalSalePrice);

    for (int pass = 0; pass < 2; ++pass) {
        for (int row : {RowTaxMat, RowNonTax}) {
            for (int field : {FieldPriceMarkup, FieldListDiscount, FieldGrossMargin}) {
                sheet.LostFocus(GridBox(row, field));
                EXPECT_EQ(sheet.text(SumBox::txtTaxMatSalePrice), QStringLiteral("$1,428.57"))
                    << row << ' ' << field;
                EXPECT_EQ(sheet.text(SumBox::txtNonTaxSalePrice), QStringLiteral("$6,099.96"))
                    << row << ' ' << field;
                EXPECT_EQ(sheet.text(SumBox::txtTotalSalePrice), total) << row << ' ' << field;
            }
        }
    }

    // The total's "Profit (%)" likewise, even with other changes pending.
    sheet.editText(SumBox::txtTotalSalePrice, QStringLiteral("9000"));
    sheet.LostFocus(SumBox::txtTotalSalePrice);
    sheet.ValuesChanged = true;
    sheet.LostFocus(SumBox::txtTotalGrossMargin);
    EXPECT_EQ(sheet.text(SumBox::txtTotalSalePrice), QStringLiteral("$9,000.00"));

    // Typed percentages are taken exactly.
    sheet.editText(SumBox::txtTaxMatPriceMarkup, QStringLiteral("42.86"));
    sheet.LostFocus(SumBox::txtTaxMatPriceMarkup);
    EXPECT_EQ(sheet.text(SumBox::txtTaxMatSalePrice), QStringLiteral("$1,428.60"));
    sheet.editText(SumBox::txtNonTaxListDiscount, QStringLiteral("12.86"));
    sheet.LostFocus(SumBox::txtNonTaxListDiscount);
    EXPECT_EQ(sheet.text(SumBox::txtNonTaxSalePrice), QStringLiteral("$6,099.80"));
}

// What the view shows of the records, and what it reads back.
TEST_F(PricingTest, ShowsAndReadsBackRecords)
{
    QDir().mkpath(dataRoot.file("Common"));
    gvCommonDirectory = dataRoot.file("Common/");
    QFile db(gvCommonDirectory + "Acme.mdb");
    ASSERT_TRUE(db.open(QIODevice::WriteOnly));
    db.close();

    SystemQuotes.TaxMatDealerCost = 100;
    SystemQuotes.TaxMatDealerOverride = 100;
    SystemQuotes.NonTaxDealerCost = 100;
    SystemQuotes.NonTaxDealerOverride = 90;
    SystemQuotes.ModelSalePrice = 1234.567F;
    SystemQuotes.ModelListDiscount = 12.5F;
    SystemQuotes.TaxPercentage = 8;
    CurrentSystem = 4;
    CLGModelRec& clg = CLGModelData[4];
    clg.DB = QStringLiteral("Acme");
    clg.ModelNum = QStringLiteral("AC-100");
    clg.ModelQty = 2;
    clg.Cap = 36;
    clg.EFF = 13;
    HTGModelRec& htg = HTGModelData[4];
    htg.DB = QStringLiteral("Nowhere");
    htg.ModelType = QStringLiteral("Boiler ");
    htg.EFF = 80;

    PriceSummary sheet;
    sheet.Load();
    const std::pair<SumBox, QString> shown[] = {
        {SumBox::txtTaxMatDealerOverride, "same"},
        {SumBox::txtNonTaxDealerOverride, "$90.00"},
        {SumBox::txtModelDealerOverride, "same"},
        {SumBox::txtModelSalePrice, "$1,234.57"},
        {SumBox::txtTaxPercentage, "8.0"},
        {SumBox::txtCLGDB, gvCommonDirectory + "Acme.mdb"},
        {SumBox::txtCLGModelQty, "2"},
        {SumBox::txtCLGCap, "36.0 MBH"},
        {SumBox::txtCLGEFF, "13.00 SEER"},
        {SumBox::txtHTGDatabase, "Nowhere"},
        {SumBox::txtHTGEFF, "80.00 AFUE"},
    };
    for (const auto& [box, text] : shown)
        EXPECT_EQ(sheet.text(box), text) << SumBoxName(box).toStdString();
    EXPECT_EQ(sheet.fraBottomCaption(), QStringLiteral("Model Information for System 5  "));

    struct ReadBack
    {
        SumBox box;
        QString text;
        std::function<bool()> check;
    };
    const ReadBack cases[] = {
        {SumBox::txtNonTaxDealerOverride, "same",
         [] { return SystemQuotes.NonTaxDealerOverride == 100.0F; }},
        // No override stands for the cost, as the job keeps it.
        {SumBox::txtNonTaxDealerOverride, "",
         [] { return SystemQuotes.NonTaxDealerOverride == 100.0F; }},
        {SumBox::txtLaborSalesPrice, "$1,234.50",
         [] { return SystemQuotes.LaborSalePrice == 1234.5F; }},
        {SumBox::txtCLGCap, "36.0 MBH", [] { return CLGModelData[4].Cap == 36.0F; }},
        {SumBox::txtHTGEFF, "92.50 AFUE", [] { return HTGModelData[4].EFF == 92.5F; }},
        {SumBox::txtHTGEFF, "0.00", [] { return HTGModelData[4].EFF == 0.0F; }},
        {SumBox::txtCLGModelQty, "2.5", [] { return CLGModelData[4].ModelQty == 2; }},
        {SumBox::txtCLGModelQty, "3.5", [] { return CLGModelData[4].ModelQty == 4; }},
        {SumBox::txtCLGModelQty, "", [] { return CLGModelData[4].ModelQty == 4; }},
        {SumBox::txtCLGModelDesc, "  Hi-EFF",
         [] { return CLGModelData[4].ModelDesc.rtrimmed() == "  Hi-EFF"; }},
        {SumBox::txtCLGModelType, QString(40, 'x'),
         [] { return CLGModelData[4].ModelType.text() == QString(40, 'x') + QString(10, ' '); }},
        {SumBox::txtHTGDatabase, "Acme",
         [] { return HTGModelData[4].DB.trimmed() == gvCommonDirectory + "Acme.mdb"; }},
        {SumBox::txtCLGDB, "Missing", [] { return CLGModelData[4].DB.trimmed() == "Acme"; }},
    };
    for (const ReadBack& c : cases) {
        sheet.setText(c.box, c.text);
        sheet.GetSystemQuotes();
        EXPECT_TRUE(c.check()) << SumBoxName(c.box).toStdString() << " " << c.text.toStdString();
    }

    // With nothing armed, showing changes nothing.
    sheet.ValuesChanged = false;
    SystemQuotes.ModelSalePrice = 5;
    CurrentSystem = 0;
    sheet.SetSystemQuotes();
    EXPECT_EQ(sheet.text(SumBox::txtModelSalePrice), QStringLiteral("$1,234.57"));
    EXPECT_EQ(sheet.fraBottomCaption(), QStringLiteral("Model Information for System 5  "));
}

// A changed quantity changes the equipment totals as soon as its box is left.
TEST_F(PricingTest, QuantityLeaveRecomputesEquipmentTotals)
{
    priceFiveSystems();
    PriceSummary sheet;
    sheet.Load();
    const float cost = SystemQuotes.ModelDealerCost;
    sheet.editText(SumBox::txtCLGModelQty, QStringLiteral("3"));
    sheet.LostFocus(SumBox::txtCLGModelQty);
    EXPECT_EQ(CLGModelData[0].ModelQty, 3);
    EXPECT_EQ(SystemQuotes.ModelDealerCost, cost + 2000.0F);
    EXPECT_EQ(sheet.text(SumBox::txtModelDealerCost), FormatMoney(cost + 2000.0F));
    EXPECT_EQ(sheet.text(SumBox::txtModelSalePrice), FormatMoney(SystemQuotes.ModelSalePrice));
    EXPECT_EQ(SystemQuotes.ModelSalePrice, ComputeEquipmentTotals().salePrice);
}

// The equipment totals: each unit's price times its quantity; an override of
// 0 stands for the unit's dealer cost.
TEST_F(PricingTest, EquipmentTotals)
{
    ModelInfo[0].CLGModelDealerCost = 2000;
    ModelInfo[0].CLGModelDealerOverride = 1800;
    ModelInfo[0].CLGSalePrice = 2600;
    ModelInfo[0].CLGLDPrice = 3000;
    CLGModelData[0].ModelQty = 2;
    ModelInfo[0].HTGModelDealerCost = 1500;
    ModelInfo[0].HTGSalePrice = 1900;
    HTGModelData[0].ModelQty = 1;
    ModelInfo[2].WHModelDealerCost = 400;
    ModelInfo[2].WHSalePrice = 500;
    ModelInfo[2].WHLDPrice = 550;
    WHModelData[2].ModelQty = 1;
    ModelInfo[3].CLGModelDealerCost = 999; // quantity 0: adds nothing
    RecomputeEquipmentTotals();
    EXPECT_EQ(SystemQuotes.ModelDealerCost, 5900.0F);
    EXPECT_EQ(SystemQuotes.ModelDealerOverride, 3600.0F + 1500.0F + 400.0F);
    EXPECT_EQ(SystemQuotes.ModelSalePrice, 5200.0F + 1900.0F + 500.0F);
    EXPECT_EQ(SystemQuotes.ModelLDPrice, 6000.0F + 550.0F);
}

// Keys: the filters of the numeric boxes and a sample of the navigation maps.
TEST_F(PricingTest, KeyboardNavigation)
{
    struct Move
    {
        SummaryView view;
        SumBox from;
        int direction;
        std::optional<SumBox> to;
    };
    const Move moves[] = {
        {SummaryView::Analysis, SumBox::txtModelDealerOverride, NavigateUp,
         SumBox::txtTotalDealerOverride},
        {SummaryView::Analysis, SumBox::txtTaxPercentage, NavigateUp, SumBox::txtLaborPriceMarkup},
        {SummaryView::Analysis, SumBox::txtLaborSalesPrice, NavigateDown,
         SumBox::txtTotalSalePrice},
        {SummaryView::Analysis, SumBox::txtLaborGrossMargin, NavigateDown,
         SumBox::txtTaxPercentage},
        {SummaryView::Analysis, SumBox::txtHTGModelDesc, NavigateEnter,
         SumBox::txtModelDealerOverride},
        {SummaryView::PricesOnly, SumBox::txtHTGModelDesc, NavigateEnter,
         SumBox::txtModelSalePrice},
        {SummaryView::PricesOnly, SumBox::txtLaborSalesPrice, NavigateEnter,
         SumBox::txtTotalSalePrice},
        {SummaryView::PricesOnly, SumBox::txtModelSalePrice, NavigateUp, SumBox::txtCLGModelDesc},
        {SummaryView::Analysis, SumBox::txtCLGCap, NavigateDown, std::nullopt},
        {SummaryView::Analysis, SumBox::txtModelSalePrice, NavigateNone, std::nullopt},
    };
    for (const Move& m : moves)
        EXPECT_EQ(NavigationTarget(m.view, m.from, m.direction), m.to)
            << SumBoxName(m.from).toStdString() << " " << m.direction;
}

// A window that changed prices while the summary is closed still leaves the
// project's totals consistent.
TEST_F(PricingTest, RefreshWithoutOpenViews)
{
    SystemQuotes.TaxMatDealerCost = 500;
    SystemQuotes.TaxMatSalePrice = 700;
    SystemQuotes.TotalSalePrice = 757.75F;
    // The material window raised the taxable materials' price.
    SystemQuotes.TaxMatSalePrice = 800;
    WorkOutJobPrices();
    EXPECT_EQ(SystemQuotes.TaxSalePrice, 66.0F);
    EXPECT_EQ(SystemQuotes.TotalSalePrice, 866.0F);
    EXPECT_EQ(SystemQuotes.Profit, 300.0F);
    EXPECT_EQ(SystemQuotes.TaxMatGrossMargin, 37.5F);
}

// A change made outside the summary (a material window closed, an import,
// the explorer) while the summary is closed: the job keeps its "Profit (%)",
// and the total over the new rows and tax is the one that percentage typed
// into the summary gives; a job without one totals rows plus tax. The job's
// taxable materials cost 500 and sell for 700, with 8.25 % tax: 757.75.
TEST_F(PricingTest, AChangeOutsideTheSummaryKeepsTheProfitPercent)
{
    struct Case
    {
        const char* what;
        const char* typed; // into "Profit (%)", else into the total
        Money newCost;
        Money newSalePrice;
        Money total;
        const char* profitPercent;
    };
    const Case cases[] = {
        // 800 with 66.00 tax: 866.00 / 0.9 = 962.22.
        {"Profit (%) 10", "10", 450, 800, 962.22, "10.0"},
        {"Profit (%) 12.5, every percent taken", "12.5", 450, 800, 989.71, "12.5"},
        {"no profit", "0", 450, 800, 866.00, "0.0"},
        // A typed total is kept while the rows and the tax stay.
        {"a typed total, only a cost changed", "$900.00", 450, 700, 900.00, "15.8"},
        // The margin the typed total made (142.25 / 900) prices new rows in
        // full, not as its one decimal: 866.00 / 0.8419444 (0.842 gives 1,028.50).
        {"a typed total, the rows changed", "$900.00", 450, 800, 1028.57, "15.8"},
        // No rows left: nothing to price, the percentage stays for later.
        {"Profit (%) 10, rows gone", "10", 0, 0, 0.00, "10.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gvProject = ProjectDocument{};
        SystemQuotes.TaxPercentage = 8.25F;
        SystemQuotes.TaxMatDealerCost = 500;
        SystemQuotes.TaxMatSalePrice = 700;
        SystemQuotes.TotalSalePrice = 757.75;
        {
            PriceSummary sheet;
            sheet.Load();
            const SumBox box = QString::fromLatin1(c.typed).startsWith('$')
                                   ? SumBox::txtTotalSalePrice
                                   : SumBox::txtTotalGrossMargin;
            sheet.editText(box, QString::fromLatin1(c.typed));
            sheet.LostFocus(box);
            sheet.GetSystemQuotes();
        }
        // What a material window's closing stores.
        SystemQuotes.TaxMatDealerCost = c.newCost;
        SystemQuotes.TaxMatDealerOverride = c.newCost;
        SystemQuotes.TaxMatSalePrice = c.newSalePrice;
        SystemQuotes.TaxMatLDPrice = c.newSalePrice;
        WorkOutJobPrices();
        EXPECT_EQ(FormatMoney(SystemQuotes.TotalSalePrice), FormatMoney(c.total));
        EXPECT_EQ(FormatPercent(SystemQuotes.TotalGrossMargin), c.profitPercent);
        EXPECT_EQ(FormatMoney(SystemQuotes.Profit), FormatMoney(c.newSalePrice - c.newCost));
    }
    // A "Profit (%)" of 100 read from a file prices nothing: rows plus tax,
    // and no message.
    MessageScript script;
    SystemQuotes.TotalGrossMargin = 100;
    SystemQuotes.TaxMatDealerCost = SystemQuotes.TaxMatDealerOverride = 450;
    SystemQuotes.TaxMatSalePrice = SystemQuotes.TaxMatLDPrice = 800;
    EXPECT_EQ(WorkOutJobPrices(), QString());
    EXPECT_EQ(FormatMoney(SystemQuotes.TotalSalePrice), "$866.00");
    EXPECT_EQ(FormatPercent(SystemQuotes.TotalGrossMargin), "0.0");
    EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join('|').toStdString();
}

namespace {
// A job of one taxable-materials row at `rows`, no tax, whose total the user
// typed into the summary.
void typeTotalOverRows(Money rows, const char* total)
{
    gvProject = ProjectDocument{};
    SystemQuotes.TaxPercentage = 0;
    SystemQuotes.TaxMatDealerCost = SystemQuotes.TaxMatDealerOverride = rows;
    SystemQuotes.TaxMatSalePrice = SystemQuotes.TaxMatLDPrice = rows;
    PriceSummary sheet;
    sheet.Load();
    sheet.editText(SumBox::txtTotalSalePrice, QString::fromLatin1(total));
    sheet.LostFocus(SumBox::txtTotalSalePrice);
    sheet.GetSystemQuotes();
}

// What closing a labour window with one line of `price` stores.
void laborRowBecomes(ProjectDocument& project, Money price)
{
    SystemQuotesRec& q = project.SystemQuotes;
    q.LaborDealerCost = q.LaborDealerOverride = q.LaborSalePrice = q.LaborLDPrice = price;
}

// What closing a labour window stores for one line of two hours at
// $40,000,000 an hour, priced with a mark-up of 100 %: the line's cost stays
// within the limit, its price does not.
void markedUpLaborLine(ProjectDocument& project)
{
    LaborListItem& line = project.Labor[0];
    line.QtyHrs = 2;
    line.LaborPerHour = 40000000;
    line.LaborCost = 80000000;
    line.PriceMarkup = 100;
    line.GrossMargin = 50;
    line.LaborPrice = 2 * line.LaborCost;
    SystemQuotesRec& q = project.SystemQuotes;
    q.LaborDealerCost = q.LaborDealerOverride = line.LaborCost;
    q.LaborSalePrice = q.LaborLDPrice = line.LaborPrice;
}
} // namespace

// Whatever margin a typed total makes, a change made outside the summary
// prices the new rows with it in full: a margin of 99.95 % is not dropped for
// showing as 100.0, and one of 100 % (a total typed over rows of nothing)
// keeps the job's total, and the user is told.
TEST_F(PricingTest, AMarginATypedTotalMadeIsAppliedAgain)
{
    struct Case
    {
        const char* what;
        Money rows;
        const char* total;
        Money labor;
        const char* newTotal;
        const char* profit;
        QString note;
    };
    const Case cases[] = {
        // 1,001.00 / (1 - 0.9995); a margin short of 100 shows as 99.9.
        {"99.95 %", 1000, "2000000", 1, "$2,002,000.00", "99.9", QString()},
        {"100 %", 0, "5000", 1000, "$5,000.00", "80.0",
         QStringLiteral("The job's Profit (%) of 100.0 cannot price its new figures.  The total "
                        "sale price stays $5,000.00, a Profit (%) of 80.0.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Checked first, and as the labour window's store of the line, which
        // gives the note for the window to tell and tells nothing itself.
        for (bool stored : {false, true}) {
            typeTotalOverRows(c.rows, c.total);
            MessageScript script;
            if (stored) {
                const PriceChangeCheck check = StoreDerivedFigures(
                    gvProject, [&](ProjectDocument& p) { laborRowBecomes(p, c.labor); });
                EXPECT_FALSE(check.refused()) << check.refusal.toStdString();
                EXPECT_EQ(check.note, c.note);
            } else {
                const PriceChangeCheck check = TryPriceChange(
                    gvProject, [&](ProjectDocument& p) { laborRowBecomes(p, c.labor); });
                EXPECT_FALSE(check.refused()) << check.refusal.toStdString();
                EXPECT_EQ(check.note, c.note);
                laborRowBecomes(gvProject, c.labor);
                EXPECT_EQ(WorkOutJobPrices(), c.note);
            }
            EXPECT_EQ(FormatMoney(SystemQuotes.TotalSalePrice), c.newTotal);
            EXPECT_EQ(FormatPercent(SystemQuotes.TotalGrossMargin), c.profit);
            EXPECT_EQ(script.messages(), QStringList{});
        }
    }
}

// A change made outside the summary that would take a figure of the job
// beyond the largest amount is refused before anything changes, naming the
// figure and the limit, a line before the row it takes with it; the job's
// "Profit (%)" counts in the total it would make.
TEST_F(PricingTest, AChangeThatWouldPassTheLargestAmountIsRefused)
{
    struct Case
    {
        const char* what;
        Money rows;
        const char* total; // typed into the summary first
        std::function<void(ProjectDocument&)> change;
        QString refusal;
    };
    const auto labor = [](Money price) {
        return [price](ProjectDocument& p) { laborRowBecomes(p, price); };
    };
    const Case cases[] = {
        {"the kept profit passes the limit", 40000000, "80000000", labor(20000000),
         QStringLiteral("The total sale price would be $120,000,000.00.  A total can be at most "
                        "$99,999,999.99.")},
        {"a row passes the limit", 1000, "1000", labor(100000000),
         QStringLiteral("The dealer cost of the Labor row would be $100,000,000.00.  A total can "
                        "be at most $99,999,999.99.")},
        {"the rows pass it together", 60000000, "60000000", labor(60000000),
         QStringLiteral("The total sale price would be $120,000,000.00.  A total can be at most "
                        "$99,999,999.99.")},
        {"a labour line's price passes the limit", 1000, "1000", markedUpLaborLine,
         QStringLiteral("The price of labor line 1 would be $160,000,000.00.  A line can be at "
                        "most $99,999,999.99.")},
        {"within the limit", 40000000, "80000000", labor(9999999.99), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        typeTotalOverRows(c.rows, c.total);
        const ProjectDocument before = gvProject;
        const PriceChangeCheck check = TryPriceChange(gvProject, c.change);
        EXPECT_EQ(check.refusal, c.refusal);
        EXPECT_TRUE(gvProject == before);
    }
}

// A figure a job already holds beyond the limit (read from an old file) is
// no reason to refuse a change that leaves it, or brings it nearer; one that
// takes it further is refused.
TEST_F(PricingTest, AFigureBeyondTheLimitCanBeMended)
{
    SystemQuotes.TotalSalePrice = 500000000;
    const std::vector<Money> before = JobFigures(gvProject);
    EXPECT_EQ(RefusedFigures(gvProject, before), QString());
    SystemQuotes.TotalSalePrice = 400000000;
    EXPECT_EQ(RefusedFigures(gvProject, before), QString());
    SystemQuotes.TotalSalePrice = 600000000;
    EXPECT_EQ(RefusedFigures(gvProject, before),
              QStringLiteral("The total sale price would be $600,000,000.00.  A total can be at "
                             "most $99,999,999.99."));
    // A line names its own limit.
    SystemQuotes.TotalSalePrice = 400000000;
    Materials[2].ItemQty = 2;
    Materials[2].UnitCst = 60000000;
    EXPECT_EQ(RefusedFigures(gvProject, before),
              QStringLiteral("The cost of material line 3 would be $120,000,000.00.  A line can be "
                             "at most $99,999,999.99."));
}

// A step that stores derived figures holds the largest amount itself: with
// $95,000,000 of taxed labour, a tax rate of 8.25 % set straight in the
// records (by no entry) would make the stored total $102,837,500.00. Deriving
// the equipment totals is refused and leaves the records as they were.
TEST_F(PricingTest, AStoreStepStoresNoFigureBeyondTheLargest)
{
    GPDProjectFormat.TaxLabor = true;
    SystemQuotes.TaxPercentage = 0;
    SystemQuotes.LaborDealerCost = SystemQuotes.LaborSalePrice = 95000000;
    WorkOutJobPrices();
    ASSERT_EQ(SystemQuotes.TotalSalePrice, 95000000.0);
    SystemQuotes.TaxPercentage = 8.25F;
    const ProjectDocument before = gvProject;
    EXPECT_EQ(StoreEquipmentTotals().refusal,
              QStringLiteral("The total sale price would be $102,837,500.00.  A total can be at "
                             "most $99,999,999.99."));
    EXPECT_TRUE(gvProject == before);
}

// A change is compared line by line with the job as it was, each line with
// itself wherever the change moved it: an old material line beyond the limit
// that moves up or down is no reason to refuse; one that grows, or a new one,
// is.
TEST_F(PricingTest, AMovedLineIsComparedWithItselfBefore)
{
    const auto line = [](const char* description, qint16 quantity, Money unitCost) {
        MaterialRec m;
        m.ItemQty = quantity;
        m.Description = QString::fromLatin1(description);
        m.UnitCst = unitCost;
        m.Accessory = 1;
        return m;
    };
    const MaterialRec small = line("Small", 1, 10);
    const MaterialRec big = line("Big", 2, 60000000);
    Materials[0] = small;
    Materials[1] = big;
    const ProjectDocument before = gvProject;
    const auto bigger = line("Big", 3, 60000000);
    const struct
    {
        const char* what;
        std::vector<MaterialRec> lines;
        QString refusal;
    } cases[] = {
        {"the line above removed", {big}, QString()},
        {"a line put above", {small, small, big}, QString()},
        {"the moved line grows",
         {bigger},
         QStringLiteral("The cost of material line 1 would be $180,000,000.00.  A line can be at "
                        "most $99,999,999.99.")},
        {"a new line beyond the limit",
         {small, big, big},
         QStringLiteral("The cost of material line 3 would be $120,000,000.00.  A line can be at "
                        "most $99,999,999.99.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ProjectDocument after = before;
        after.Materials = {};
        std::ranges::copy(c.lines, after.Materials.begin());
        EXPECT_EQ(CheckPriceChange(before, after).refusal, c.refusal);
    }
}

// Material lines of one description are told apart by their unit cost, and
// labour lines by their description and rate: the old line beyond the limit
// that moves up is still compared with itself, and grown it is refused.
TEST_F(PricingTest, MovedLinesOfOneDescriptionAndLabourLinesAreComparedWithThemselves)
{
    const auto material = [](qint16 quantity, Money unitCost) {
        MaterialRec m;
        m.ItemQty = quantity;
        m.Description = QStringLiteral("Pipe");
        m.UnitCst = unitCost;
        m.Accessory = 1;
        return m;
    };
    const auto labour = [](Money hours, Money rate) {
        LaborListItem l;
        l.QtyHrs = hours;
        l.LaborDescription = QStringLiteral("Install");
        l.LaborPerHour = rate;
        l.LaborCost = hours * rate;
        return l;
    };
    struct Lines
    {
        std::vector<MaterialRec> materials;
        std::vector<LaborListItem> labour;
    };
    const struct
    {
        const char* what;
        Lines before;
        Lines after;
        QString refusal;
    } cases[] = {
        {"a material line above one of its description removed",
         {{material(1, 10), material(2, 60000000)}, {}},
         {{material(2, 60000000)}, {}},
         QString()},
        {"a labour line above one of its description removed",
         {{}, {labour(1, 10), labour(2, 60000000)}},
         {{}, {labour(2, 60000000)}},
         QString()},
        {"the moved labour line grows",
         {{}, {labour(1, 10), labour(2, 60000000)}},
         {{}, {labour(3, 60000000)}},
         QStringLiteral("The cost of labor line 1 would be $180,000,000.00.  A line can be at "
                        "most $99,999,999.99.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ProjectDocument before = gvProject;
        std::ranges::copy(c.before.materials, before.Materials.begin());
        std::ranges::copy(c.before.labour, before.Labor.begin());
        ProjectDocument after = gvProject;
        std::ranges::copy(c.after.materials, after.Materials.begin());
        std::ranges::copy(c.after.labour, after.Labor.begin());
        EXPECT_EQ(CheckPriceChange(before, after).refusal, c.refusal);
    }
}
