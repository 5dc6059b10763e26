#include "DetailWindowsFixture.h"

#include "details/WaterHeaterData.h"
#include "pricing/JobPrices.h"
#include "settings/Globals.h"

#include <QComboBox>
#include <QPlainTextEdit>

namespace {
class WaterHeaterTest : public DetailWindowsTest
{
protected:
    // One water heater in system 1, $450 a unit, with a list discount of 10.
    static void OneWaterHeater()
    {
        ModelInfoRec& p = ModelInfo[0];
        p.WHModelDealerCost = 300.0F;
        p.WHModelDealerOverride = 300.0F;
        p.WHModelListDiscount = 10.0F;
        p.WHSalePrice = 450.0F;
        p.WHLDPrice = 500.0F;
        WHModelRec& wh = WHModelData[0];
        wh.DB = QStringLiteral("/models/Acme.mdb");
        wh.ModelNum = QStringLiteral("WH-40");
        wh.ModelType = QStringLiteral("Water Heater");
        wh.ModelQty = 1;
        wh.Notes = QStringLiteral("Basement");
        wh.WHIsHydroAirComponent = 1;
        RecomputeEquipmentTotals();
    }

    frmWHInfo* open()
    {
        ShowWaterHeaterInformation();
        EXPECT_NE(waterHeater(), nullptr);
        return waterHeater();
    }
};
} // namespace

// Leaving the quantity stores it and derives the equipment totals, the tax
// (labour taxed or not) and the total list price at once; a negative one
// becomes 0; a text that is no number is not read as one and a quantity
// above 32,767 is refused: the water heater keeps its own.
TEST_F(WaterHeaterTest, QuantityDerivesTotalsAndTax)
{
    struct Case
    {
        bool taxLabor;
        const char* typed;
        const char* shown;
        float tax;
    };
    const Case cases[] = {
        {true, "2", "2", 123.75F}, {false, "2", "2", 99.0F},   {true, "40000", "1", 82.5F},
        {false, "-1", "0", 16.5F}, {false, "abc", "1", 82.5F},
    };
    for (const Case& c : cases) {
        gvProject = ProjectDocument{};
        OneWaterHeater();
        ModelInfo[0].WHSalePrice = 500.0F;
        GPDProjectFormat.TaxLabor = c.taxLabor;
        SystemQuotes.TaxPercentage = 8.25F;
        SystemQuotes.TaxMatSalePrice = 200.0F;
        SystemQuotes.LaborSalePrice = 300.0F;
        SystemQuotes.TaxMatLDPrice = 220.0F;
        frmWHInfo* window = open();
        QLineEdit* quantity = box(window, "txtWHModelQty");
        quantity->setText(QString::fromLatin1(c.typed));
        leave(quantity);
        EXPECT_EQ(quantity->text(), QString::fromLatin1(c.shown)) << c.typed;
        EXPECT_EQ(WHModelData[0].ModelQty, QString::fromLatin1(c.shown).toInt()) << c.typed;
        // A refused quantity changes nothing, so nothing is derived again.
        const bool refused = QLatin1String(c.typed) == QLatin1String("40000") ||
                             QLatin1String(c.typed) == QLatin1String("abc");
        if (!refused)
            EXPECT_FLOAT_EQ(SystemQuotes.ModelSalePrice, 500.0F * quantity->text().toInt());
        if (!refused) {
            EXPECT_FLOAT_EQ(SystemQuotes.TaxSalePrice, c.tax) << c.typed;
            EXPECT_FLOAT_EQ(SystemQuotes.TaxDealerCost, c.tax) << c.typed;
            EXPECT_FLOAT_EQ(SystemQuotes.TotalLDPrice,
                            SystemQuotes.ModelLDPrice + 220.0F + SystemQuotes.TaxSalePrice);
        }
        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A model number shown or typed never counts the water heater in the totals
// again; emptying the box and leaving it takes the water heater out.
TEST_F(WaterHeaterTest, ModelNumberTypedOrEmptied)
{
    OneWaterHeater();
    const SystemQuotesRec totals = SystemQuotes;
    frmWHInfo* window = open();
    QLineEdit* number = box(window, "txtWHModelNum");
    number->selectAll();
    QTest::keyClicks(number, "WH-50");
    leave(number);
    EXPECT_TRUE(SystemQuotes == totals);
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(WHModelData[0].ModelNum.trimmed(), "WH-50");
    EXPECT_FLOAT_EQ(SystemQuotes.ModelSalePrice, totals.ModelSalePrice);

    // Erasing the number on the way to another one wipes nothing.
    window = open();
    number = box(window, "txtWHModelNum");
    number->clear();
    QTest::keyClicks(number, "WH-60");
    leave(number);
    EXPECT_FLOAT_EQ(ModelInfo[0].WHSalePrice, 450.0F);

    number->clear();
    leave(number);
    const WHModelRec& wh = WHModelData[0];
    EXPECT_TRUE(wh.ModelNum.isBlank());
    EXPECT_TRUE(wh.Notes.isBlank());
    EXPECT_EQ(wh.ModelQty, 0);
    EXPECT_EQ(wh.DB.trimmed(), "/models/Acme.mdb");
    EXPECT_EQ(wh.WHIsHydroAirComponent, 1);
    EXPECT_FLOAT_EQ(ModelInfo[0].WHSalePrice, 0.0F);
    EXPECT_FLOAT_EQ(SystemQuotes.ModelSalePrice, 0.0F);
    EXPECT_EQ(box(window, "txtPrice")->text(), "$0.00");
    EXPECT_EQ(window->findChild<QPlainTextEdit*>("txtWHNotes")->toPlainText(), "");
}

// The cost and price of one unit are stored when changed, the list price
// following the sale price and the list discount as for the other units;
// the totals, the summary and an open detail window follow when the window
// closes.
TEST_F(WaterHeaterTest, PriceChangesReachTotalsAndTheDetailWindow)
{
    OneWaterHeater();
    WHModelData[0].ModelQty = 2;
    RecomputeEquipmentTotals();
    ShowDetailedModelData();
    frmWHInfo* window = open();
    QLineEdit* price = box(window, "txtPrice");
    type(price, "600");
    EXPECT_EQ(price->text(), "$600.00");
    // Text that is no number is not read as one: it is refused, naming what
    // the box keeps, and the box shows what it had.
    const QString height = box(window, "txtWHHT")->text();
    const qsizetype said = script.messages().size();
    type(box(window, "txtWHHT"), "abc");
    EXPECT_EQ(box(window, "txtWHHT")->text(), height);
    type(box(window, "txtCost"), "x");
    EXPECT_EQ(box(window, "txtCost")->text(), "$300.00");
    EXPECT_EQ(script.messages().mid(said),
              (QStringList{"\"abc\" is not a number.  The water heater keeps its height.",
                           "\"x\" is not a number.  The dealer cost is kept."}));
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const ModelInfoRec& p = ModelInfo[0];
    EXPECT_FLOAT_EQ(p.WHSalePrice, 600.0F);
    EXPECT_FLOAT_EQ(p.WHLDPrice, *CalcLDPrice(600.0F, 10.0F));
    EXPECT_FLOAT_EQ(p.WHModelDealerCost, 300.0F);
    EXPECT_FLOAT_EQ(p.WHModelDealerOverride, 300.0F);
    // The percentages are those of the override and the new price.
    EXPECT_FLOAT_EQ(p.WHModelGrossMargin, 50.0F);
    EXPECT_FLOAT_EQ(p.WHModelPriceMarkup, 100.0F);
    EXPECT_FLOAT_EQ(p.WHModelListDiscount, 10.0F);
    EXPECT_FLOAT_EQ(SystemQuotes.ModelSalePrice, 1200.0F);
    EXPECT_EQ(box(detail(), "txtWHSalesPrice")->text(), "$1,200.00");
    EXPECT_FLOAT_EQ(savedWorkingCopy().ModelInfo[0].WHSalePrice, 600.0F);
}

// Operating costs: the existing cost of the baseline system chosen in the
// list, the proposed cost and the savings between them.
TEST_F(WaterHeaterTest, OperatingCosts)
{
    PriceFiveSystems();
    SystemInfo[3].WHOpCostforSystem = 410.0F;
    CurrentSystem = 2;
    frmWHInfo* window = open();
    box(window, "txtWHOpCostforSystem")->clear();
    leave(box(window, "txtWHOpCostforSystem"));
    type(box(window, "txtWHProposedOpCost"), "120");
    EXPECT_EQ(box(window, "txtWHOpCostforSystem")->text(), "$0.00");
    EXPECT_EQ(box(window, "txtWHOpCostSavings")->text(), "-$120.00");

    window->cmbWHOpCostforSystem->setCurrentIndex(3);
    EXPECT_EQ(box(window, "txtWHOpCostforSystem")->text(), "$410.00");
    EXPECT_EQ(box(window, "txtWHOpCostSavings")->text(), "$290.00");
    EXPECT_EQ(SystemInfo[2].WHSystemSelected, 3); // a choice is taken at once
    window->close();
    EXPECT_EQ(SystemInfo[2].WHSystemSelected, 3);
    EXPECT_FLOAT_EQ(SystemInfo[2].WHProposedOpCost, 120.0F);
    EXPECT_FLOAT_EQ(SystemInfo[2].WHOpCostSavings, 290.0F);
    EXPECT_FLOAT_EQ(SystemInfo[2].WHOpCostforSystem, 0.0F); // typed for system 3
    EXPECT_FLOAT_EQ(SystemInfo[3].WHOpCostforSystem, 410.0F);
}

// The detail window's water-heater row follows the same price chain as the
// other rows, measured against the water heater's own list price.
TEST_F(WaterHeaterTest, DetailWindowRowFollowsThePriceChain)
{
    OneWaterHeater();
    ModelInfo[0].WHModelDealerOverride = 200.0F;
    ShowDetailedModelData();
    frmDetailModelData* window = detail();
    EXPECT_EQ(box(window, "txtWHListDiscount")->text(), "10.0");
    type(box(window, "txtWHPriceMarkup"), "50");
    EXPECT_EQ(box(window, "txtWHSalesPrice")->text(), "$300.00");
    EXPECT_EQ(box(window, "txtWHGrossMargin")->text(), "33.3");
    type(box(window, "txtWHListDiscount"), "10");
    EXPECT_EQ(box(window, "txtWHSalesPrice")->text(), "$450.00");
    // A margin of 100 has no price: refused, the row keeps its price.
    type(box(window, "txtWHGrossMargin"), "100");
    EXPECT_EQ(box(window, "txtWHSalesPrice")->text(), "$450.00");
    EXPECT_EQ(box(window, "txtWHGrossMargin")->text(), "55.6");
    EXPECT_EQ(script.messages().size(), 1);
    type(box(window, "txtWHSalesPrice"), "400");
    window->close();
    EXPECT_FLOAT_EQ(ModelInfo[0].WHSalePrice, 400.0F);
    EXPECT_FLOAT_EQ(ModelInfo[0].WHModelGrossMargin, 50.0F);
    EXPECT_FLOAT_EQ(ModelInfo[0].WHModelPriceMarkup, 100.0F);
    EXPECT_FLOAT_EQ(ModelInfo[0].WHModelListDiscount, 20.0F);
    EXPECT_FLOAT_EQ(ModelInfo[0].WHLDPrice, 500.0F);
}

// Tab follows the rows: the system whose existing cost is used comes before
// that cost, the notes and the check box last, then the two buttons (the
// display-only boxes pass the focus on and take none from Tab).
TEST_F(WaterHeaterTest, TabFollowsTheRows)
{
    frmWHInfo* window = open();
    const QStringList rows = {"txtWHDatabase",
                              "txtWHModelNum",
                              "txtWHModelQty",
                              "txtWHModelDesc",
                              "txtWHFuelType",
                              "txtCost",
                              "txtPrice",
                              "txtWHHT",
                              "txtWHLen",
                              "txtWHWID",
                              "txtWHWT",
                              "txtWHParts",
                              "txtWHLabor",
                              "cmbWHOpCostforSystem",
                              "txtWHOpCostforSystem",
                              "txtWHProposedOpCost",
                              "txtWHOpCostSavings",
                              "txtWHNotes",
                              "chkWHProvidesHeat",
                              "btnClose",
                              "btnSelectWHModel"};
    QWidget* first = window->findChild<QWidget*>(rows.front());
    ASSERT_NE(first, nullptr);
    QStringList order{rows.front()};
    for (QWidget* w = first->nextInFocusChain(); w && w != first; w = w->nextInFocusChain()) {
        if (rows.contains(w->objectName()) && (w->focusPolicy() & Qt::TabFocus) &&
            !order.contains(w->objectName()))
            order << w->objectName();
    }
    EXPECT_EQ(order, rows);
}

// A price typed is tried as it is taken, as its box is left or a command
// takes the box the user is in: at a Profit (%) of 99.9, one that would take
// the total to $100,000,000.00 is refused and the water heater keeps its
// price.
TEST_F(WaterHeaterTest, APriceBeyondTheLargestAmountIsNeverStored)
{
    OneWaterHeater();
    SystemQuotes.TaxPercentage = 0;
    SystemQuotes.TotalGrossMargin = 99.9;
    WorkOutJobPrices();
    frmWHInfo* window = open();
    ASSERT_NE(window, nullptr);
    focus(box(window, "txtPrice"));
    box(window, "txtPrice")->setText(QStringLiteral("100000"));
    TakeTypedBox();
    ASSERT_EQ(script.messages().size(), 1);
    EXPECT_TRUE(script.messages()[0].contains(QStringLiteral("$100,000,000.00")))
        << script.messages()[0].toStdString();
    EXPECT_TRUE(script.messages()[0].endsWith(QStringLiteral("  The sale price is kept.")));
    EXPECT_FLOAT_EQ(ModelInfo[0].WHSalePrice, 450.0F);
    EXPECT_EQ(box(window, "txtPrice")->text(), "$450.00");
}
