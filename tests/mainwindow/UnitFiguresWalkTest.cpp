// A unit's quantity or price typed into the equipment windows, through the
// main window: the job then holds the figures its own rules work out from
// its units, the tax, the list prices and the totals with them, and the file
// holds the same.

#include "DerivedTotals.h"
#include "MainWindowSession.h"
#include "UnitsJob.h"
#include "WindowsByTool.h"

#include "pricing/EquipmentTotals.h"
#include "pricing/JobPrices.h"
#include "pricing/PricingFormulas.h"
#include "pricing/PricingRecords.h"
#include "project/Project.h"
#include "settings/Globals.h"
#include "ui/FormBase.h"
#include "values/Values.h"

#include <QFile>
#include <QStringList>

namespace {

class UnitFiguresWalk : public MainWindowWalk
{
protected:
    MessageScript script;
};

// The water heater's quantity left in its window, at a tax rate of 8.875 %
// and a "Profit (%)" of 17.3 over prices in odd cents: the tax, Profit and
// total the summary shows, and the file holds, are those the job works out.
TEST_F(UnitFiguresWalk, AWaterHeaterQuantityLeavesTheJobWithItsOwnFigures)
{
    const QString path = gvProjectsDirectory + "Quantity.tlw";
    OpenUnitsJob(*mdi, path,
                 {{Rec::Unit::Cooling, 1234.56, 1702.33, "AC-17"},
                  {Rec::Unit::WaterHeater, 800.37, 1000.33, "WH-40"}},
                 8.875, 17.3);
    FormBase* sum = OpenPriceSummary(*mdi);
    ASSERT_NE(sum, nullptr);
    FormBase* heater = OpenByTool(*mdi, "ToolHotWater", "frmWHInfo");
    ASSERT_NE(heater, nullptr);
    TypeInto(heater, "txtWHModelQty", "3");
    EXPECT_EQ(script.messages(), QStringList{});
    const SystemQuotesRec& q = SystemQuotes;
    EXPECT_EQ(q.ModelSalePrice, RoundMoney(1702.33 + 3 * 1000.33));
    ProjectDocument worked = gvProject;
    WorkOutJobPrices(worked);
    EXPECT_EQ(q, worked.SystemQuotes);
    EXPECT_EQ(BoxText(sum, "txtTaxSalePrice"), FormatMoney(worked.SystemQuotes.TaxSalePrice));
    EXPECT_EQ(BoxText(sum, "txtTotalSalePrice"), FormatMoney(worked.SystemQuotes.TotalSalePrice));

    const SystemQuotesRec shown = q;
    const ProjectDocument saved = SavedSilently(*mdi, script, path);
    EXPECT_EQ(saved.WHModelData[0].ModelQty, 3);
    EXPECT_EQ(saved.SystemQuotes, shown);
}

// A sale price typed in the detail window for a unit that has none, and so
// no list price, lists the unit at that price, and the Model row with it:
// $151,000, not $0.00.
TEST_F(UnitFiguresWalk, AUnitWithoutAListPriceIsListedAtTheSalePriceTyped)
{
    gvProject = ProjectDocument{};
    InitializeProjectDocument(gvProject);
    SystemQuotes.TaxPercentage = 8.875;
    PriceFirstSystemUnit(Rec::Unit::Cooling, 100000, 0);
    Rec::clg(0).ModelNum = QStringLiteral("AC-150");
    RecomputeEquipmentTotals();
    WorkOutJobPrices();
    const QString path = gvProjectsDirectory + "Unlisted.tlw";
    QFile::remove(path);
    SaveToNewFileAndOpen(*mdi, path);
    ASSERT_EQ(*Rec::prices(Rec::Unit::Cooling, 0).ldPrice, 0.0);
    FormBase* sum = OpenPriceSummary(*mdi);
    ASSERT_NE(sum, nullptr);
    ClickAndSettle(sum, "btnDetailedModelData");
    FormBase* detail = loadedWindow("frmDetailModelData");
    ASSERT_NE(detail, nullptr);
    TypeInto(detail, "txtCLGSalePrice", "151000");

    const ProjectDocument saved = SavedSilently(*mdi, script, path);
    const SystemQuotesRec& q = saved.SystemQuotes;
    EXPECT_EQ(saved.ModelInfo[0].CLGLDPrice, 151000.0);
    EXPECT_EQ(q.ModelSalePrice, 151000.0);
    EXPECT_EQ(q.ModelLDPrice, 151000.0);
    EXPECT_EQ(q.TotalLDPrice, RoundMoney(151000.0 + q.TaxSalePrice));
}

} // namespace
