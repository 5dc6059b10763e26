#include "DetailsTestSupport.h"

#include "details/DetailedModelData.h"
#include "platform/MessageService.h"
#include "pricing/EquipmentTotals.h"
#include "pricing/JobPrices.h"
#include "values/Values.h"

#include <utility>

namespace {
class DetailedModelDataTest : public DetailsTest
{
protected:
    DetailedModelData data;

    void type(DetailBox box, const QString& text)
    {
        data.edit(box, text);
        data.leave(box, true);
    }
};
using B = DetailBox;
} // namespace

// Showing every system, one after the other both ways, without an edit
// leaves every record and total exactly as they were, also where the
// percentages, an override of 0 or a list discount would not come back from
// the prices shown.
TEST_F(DetailedModelDataTest, ShowingChangesNothing)
{
    PriceFiveSystems();
    const ProjectDocument before = gvProject;
    for (int system : {0, 1, 2, 3, 4, 3, 2, 1, 0})
        data.show(system);
    EXPECT_FALSE(data.takePricesChanged());
    EXPECT_TRUE(gvProject == before);
}

// The money boxes show line totals and store per-unit prices as they are
// left; only the measures the user changed are stored.
TEST_F(DetailedModelDataTest, LineTotalsShowAndStorePerUnitPrices)
{
    ModelInfoRec& p = ModelInfo[0];
    p.CLGModelDealerCost = 1000.0F;
    p.CLGModelDealerOverride = 900.0F;
    p.CLGSalePrice = 1500.0F;
    p.CLGLDPrice = 1500.0F;
    CLGModelData[0].ModelNum = QStringLiteral("AC-1");
    CLGModelData[0].ModelQty = 2;
    data.show(0);
    EXPECT_EQ(data.text(B::txtCLGDealerCost), "$2,000.00");
    EXPECT_EQ(data.text(B::txtCLGDealerOverride), "$1,800.00");
    EXPECT_EQ(data.text(B::txtCLGSalePrice), "$3,000.00");
    EXPECT_EQ(data.text(B::txtCLGGrossMargin), "40.0");
    EXPECT_EQ(data.frameCaption(), "Detailed Model Data for System 1   ");

    type(B::txtCLGDealerOverride, "2000");
    EXPECT_EQ(data.text(B::txtCLGDealerOverride), "$2,000.00");
    EXPECT_EQ(data.text(B::txtCLGGrossMargin), "33.3");
    EXPECT_FLOAT_EQ(p.CLGModelDealerOverride, 1000.0F);
    EXPECT_FLOAT_EQ(p.CLGModelDealerCost, 1000.0F);
    EXPECT_FLOAT_EQ(p.CLGSalePrice, 1500.0F);
    // The margin of the prices stored, which the box shows.
    EXPECT_FLOAT_EQ(p.CLGModelGrossMargin, 100.0F / 3.0F);
    EXPECT_TRUE(data.takePricesChanged());

    // A new sale price moves the unit's list price with the list discount.
    type(B::txtCLGListDiscount, "10");
    EXPECT_EQ(data.text(B::txtCLGSalePrice), "$2,700.00");
    EXPECT_FLOAT_EQ(p.CLGSalePrice, 1350.0F);
    EXPECT_FLOAT_EQ(p.CLGModelListDiscount, 10.0F);
    EXPECT_FLOAT_EQ(p.CLGLDPrice, 1500.0F);
}

// A quantity of 0 shows $0.00 but never wipes the per-unit prices; an amount
// typed while the quantity is 0 is taken as it stands, as the price of one
// unit, and the user is told why its line stays $0.00.
TEST_F(DetailedModelDataTest, QuantityZeroKeepsThePerUnitPrices)
{
    MessageScript script;
    ModelInfoRec& p = ModelInfo[0];
    p.HTGModelDealerCost = 500.0F;
    p.HTGModelDealerOverride = 480.0F;
    p.HTGSalePrice = 800.0F;
    HTGModelData[0].ModelQty = 0;
    data.show(0);
    EXPECT_EQ(data.text(B::txtHTGModelCost), "$0.00");
    EXPECT_EQ(data.text(B::txtHTGSalesPrice), "$0.00");
    data.leave(B::txtHTGSalesPrice, false);
    EXPECT_FLOAT_EQ(p.HTGModelDealerCost, 500.0F);
    EXPECT_FLOAT_EQ(p.HTGModelDealerOverride, 480.0F);
    EXPECT_FLOAT_EQ(p.HTGSalePrice, 800.0F);

    EXPECT_EQ(script.messages(), QStringList{});

    type(B::txtHTGSalesPrice, "750");
    EXPECT_FLOAT_EQ(p.HTGSalePrice, 750.0F);
    EXPECT_EQ(script.messages(),
              QStringList{"The quantity of the heating unit is 0, so its line comes to $0.00.  "
                          "The amount typed is kept as the price of one heating unit."});
}

// Leaving a changed quantity stores it, derives the equipment totals and
// shows the line totals for it; prices typed before count for the quantity
// they were typed for. A blank quantity is 0; text that is no number is not
// read as one, and the unit keeps its quantity.
TEST_F(DetailedModelDataTest, QuantityStepDerivesTheTotals)
{
    PriceFiveSystems();
    CurrentSystem = 1;
    data.show(1);
    ASSERT_EQ(data.text(B::txtCLGModelQty), "2");
    type(B::txtCLGDealerOverride, "2200");
    type(B::txtCLGModelQty, "3");
    EXPECT_EQ(CLGModelData[1].ModelQty, 3);
    EXPECT_FLOAT_EQ(ModelInfo[1].CLGModelDealerOverride, 1100.0F);
    EXPECT_EQ(data.text(B::txtCLGDealerOverride), "$3,300.00");
    const EquipmentTotals derived = ComputeEquipmentTotals();
    EXPECT_FLOAT_EQ(SystemQuotes.ModelDealerOverride, derived.dealerOverride);
    EXPECT_FLOAT_EQ(SystemQuotes.ModelSalePrice, derived.salePrice);
    EXPECT_FLOAT_EQ(SystemQuotes.TotalLDPrice,
                    SystemQuotes.ModelLDPrice + SystemQuotes.TaxSalePrice);

    // More units than the record holds are refused aloud, and the unit keeps
    // its quantity.
    MessageScript script;
    const std::pair<const char*, const char*> quantities[] = {
        {"abc", "1"}, {"40000", "1"}, {"", "0"}, {"2.4", "2"}};
    for (const auto& [typed, shown] : quantities) {
        type(B::txtHTGModelQty, QString::fromLatin1(typed));
        const QString expected = QString::fromLatin1(shown);
        EXPECT_EQ(data.text(B::txtHTGModelQty), expected) << typed;
        EXPECT_EQ(HTGModelData[1].ModelQty, expected.toInt()) << typed;
        EXPECT_FLOAT_EQ(ModelInfo[1].HTGSalePrice, 800.0F) << typed;
    }
    ASSERT_EQ(script.messages().size(), 2);
    EXPECT_EQ(script.messages()[0], "\"abc\" is not a number.  The unit keeps its quantity.");
    EXPECT_TRUE(script.messages()[1].endsWith(QStringLiteral("  The unit keeps its quantity.")))
        << script.messages()[1].toStdString();
}

// The Delete key takes the unit's model out of the system: the prices and
// the model fields go, the database, heating capacity, warranty on the
// microprocessor and notes stay, and the totals follow.
TEST_F(DetailedModelDataTest, DeleteTakesTheModelOut)
{
    PriceFiveSystems();
    CLGModelData[0].HeatingCapacity = 33.0F;
    CLGModelData[0].WarrantyOnMicropoc = QStringLiteral("5 Years");
    data.show(0);
    type(B::txtAirHandler, "AH-9"); // stored before the model goes
    data.deleteModel(DetailUnit::Cooling);
    const CLGModelRec& r = CLGModelData[0];
    EXPECT_TRUE(r.ModelNum.isBlank());
    EXPECT_TRUE(r.AirHandler.isBlank());
    EXPECT_TRUE(r.Electrical.isBlank());
    EXPECT_EQ(r.ModelQty, 0);
    EXPECT_FLOAT_EQ(r.Height, 0.0F);
    EXPECT_EQ(r.DB.trimmed(), "/models/Acme.mdb");
    EXPECT_FLOAT_EQ(r.HeatingCapacity, 33.0F);
    EXPECT_EQ(r.WarrantyOnMicropoc.trimmed(), "5 Years");
    EXPECT_EQ(r.Notes.trimmed(), "Downstairs");
    EXPECT_FLOAT_EQ(ModelInfo[0].CLGSalePrice, 0.0F);
    EXPECT_FLOAT_EQ(SystemQuotes.ModelSalePrice, ComputeEquipmentTotals().salePrice);
    EXPECT_EQ(data.text(B::txtCLGModelNum), "");
    EXPECT_EQ(data.text(B::txtCLGSalePrice), "$0.00");
    // A unit without a model has nothing to take out.
    const ProjectDocument cleared = gvProject;
    data.deleteModel(DetailUnit::Cooling);
    EXPECT_TRUE(gvProject == cleared);
}

// Savings are the existing cost of the chosen baseline system minus the
// proposed cost; the existing cost is stored for the baseline system.
TEST_F(DetailedModelDataTest, OperatingCostSavings)
{
    PriceFiveSystems();
    SystemInfo[2].CLGOpCostforSystem = 1234.5F;
    data.show(0); // system 1 measures against system 3
    EXPECT_EQ(data.opCostSystem(DetailUnit::Cooling), 2);
    EXPECT_EQ(data.text(B::txtCLGOpCostforSystem), "$1,234.50");

    data.edit(B::txtCLGOpCostforSystem, "1200");
    data.leave(B::txtCLGOpCostforSystem, true);
    type(B::txtCLGProposedOpCost, "900");
    EXPECT_EQ(data.text(B::txtCLGProposedOpCost), "$900.00");
    EXPECT_EQ(data.text(B::txtCLGOpCostSavings), "$300.00");
    type(B::txtCLGProposedOpCost, "1500");
    EXPECT_EQ(data.text(B::txtCLGOpCostSavings), "-$300.00");
    type(B::txtHTGProposedOpCost, "120");
    type(B::txtHTGOpCostforSystem, "");
    EXPECT_EQ(data.text(B::txtHTGOpCostforSystem), "$0.00");
    EXPECT_EQ(data.text(B::txtHTGOpCostSavings), "-$120.00");

    // Choosing system 2 keeps the cost typed for system 3 and shows system 2's.
    data.chooseOpCostSystem(DetailUnit::Cooling, 1);
    EXPECT_FLOAT_EQ(SystemInfo[2].CLGOpCostforSystem, 1200.0F);
    EXPECT_EQ(data.text(B::txtCLGOpCostforSystem), "$1,201.00");
    type(B::txtCLGOpCostforSystem, "1000");
    EXPECT_FLOAT_EQ(SystemInfo[1].CLGOpCostforSystem, 1000.0F);
    EXPECT_EQ(SystemInfo[0].CLGSystemSelected, 1);
    EXPECT_FLOAT_EQ(SystemInfo[0].CLGProposedOpCost, 1500.0F);
    EXPECT_FLOAT_EQ(SystemInfo[0].CLGOpCostSavings, -500.0F);
}

// The window stores into the system it shows as a box is left, also when
// another window has moved the current system meanwhile.
TEST_F(DetailedModelDataTest, StoresIntoTheSystemShown)
{
    PriceFiveSystems();
    CurrentSystem = 2;
    data.show(2);
    CurrentSystem = 4; // the summary's system buttons
    type(B::txtCLGModelDesc, "Attic unit");
    EXPECT_EQ(CLGModelData[2].ModelDesc.trimmed(), "Attic unit");
    EXPECT_EQ(CLGModelData[4].ModelDesc.trimmed(), "Hi-EFF Series");
    // Read-only boxes are never typed into nor stored.
    data.edit(B::txtCLGModelType, "Boiler");
    data.leave(B::txtCLGModelType, true);
    EXPECT_EQ(CLGModelData[2].ModelType.trimmed(), "Air Conditioner");
}

// Prices are tried as their box is left: at a Profit (%) of 99.9, a cooling price that would take
// the total to $100,000,000.00 is refused and the unit keeps its prices; one
// a dollar short is stored.
TEST_F(DetailedModelDataTest, PricesBeyondTheLargestAmountAreNeverStored)
{
    ModelInfoRec& p = ModelInfo[0];
    p.CLGModelDealerCost = 40000.0F;
    p.CLGSalePrice = 50000.0F;
    p.CLGLDPrice = 50000.0F;
    CLGModelData[0].ModelNum = QStringLiteral("AC-1");
    CLGModelData[0].ModelQty = 1;
    SystemQuotes.TaxPercentage = 0;
    SystemQuotes.TotalGrossMargin = 99.9;
    RecomputeEquipmentTotals();
    WorkOutJobPrices();
    data.show(0);
    MessageScript script;
    type(B::txtCLGSalePrice, "100000");
    ASSERT_EQ(script.messages().size(), 1);
    EXPECT_TRUE(script.messages()[0].contains(QStringLiteral("$100,000,000.00")))
        << script.messages()[0].toStdString();
    EXPECT_TRUE(script.messages()[0].endsWith(QStringLiteral("  The sale price is kept.")));
    EXPECT_FLOAT_EQ(p.CLGSalePrice, 50000.0F);
    EXPECT_EQ(data.text(B::txtCLGSalePrice), "$50,000.00");

    type(B::txtCLGSalePrice, "99999");
    EXPECT_EQ(script.messages().size(), 1);
    EXPECT_FLOAT_EQ(p.CLGSalePrice, 99999.0F);
}
