// What a money, quantity or hours box cannot hold is refused aloud, through
// the main window: an amount above $99,999,999.99 typed into any money box, a
// quantity above 32,767 typed into any quantity box, hours above 32,767 typed
// into any hours box, and an entry that takes a line or the total beyond the
// largest amount. Each is refused with its message and the box keeps what it
// showed; while the message is on screen, no other box shows a figure worked
// out from the refused entry. A material cost typed with a fraction of a
// cent is taken to the cent, so the material window, the cost report and the
// stored totals show one figure.

#include "QStringPrinter.h"

#include "MainWindowSession.h"
#include "OldLineJob.h"
#include "ProposalOutputs.h"
#include "WindowsByTool.h"

#include "db/Database.h"
#include "labor/frmListAddDelete.h"
#include "pricing/JobPrices.h"
#include "pricing/JobTotals.h"
#include "mainwindow/frmMDI.h"
#include "platform/MessageService.h"
#include "pricing/EquipmentTotals.h"
#include "pricing/PriceLimits.h"
#include "pricing/PricingFormulas.h"
#include "pricing/PricingRecords.h"
#include "pricesummary/SummaryViews.h"
#include "project/Project.h"
#include "reportdata/ReportOptionsSettings.h"
#include "settings/Globals.h"
#include "settings/INIFileHandler.h"
#include "ui/FormBase.h"
#include "values/Values.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QRadioButton>
#include <QTableView>

#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <utility>
#include <vector>

#include <sqlite3.h>

namespace {

const QString kAmount = QStringLiteral("An amount can be at most $99,999,999.99.");
const QString kLine = QStringLiteral("A line can be at most $99,999,999.99.");
const QString kTotal = QStringLiteral("A total can be at most $99,999,999.99.");
const QString kTotalWouldBe = QStringLiteral("The total sale price would be %1.  ");
const QString kQuantity = QStringLiteral("A quantity can be at most 32,767.");
const QString kSaleKept = QStringLiteral("  The sale price is kept.");
const QString kOverrideKept = QStringLiteral("  The dealer override is kept.");
const QString kUnitKeeps = QStringLiteral("  The unit keeps its quantity.");
const QString kOperatingCostKept = QStringLiteral("  The operating cost is kept.");
const QString kDealerCostKept = QStringLiteral("  The dealer cost is kept.");
const QString kRateKept = QStringLiteral("  The line keeps its rate.");
const QString kHours = QStringLiteral("Hours can be at most 32,767.");
const QString kHoursKept = QStringLiteral("  The line keeps its hours.");
const QString kRowWouldBe = QStringLiteral("The %1 of the %2 row would be %3.  ");
const QString kPercentWouldMake = QStringLiteral("A %1 of %2% would make the sale price %3.  ");
const QString kDiscountRange =
    QStringLiteral("A list discount must lie between -99,900% and 100%.");
const QString kMarginRange =
    QStringLiteral("A gross margin must be less than 100% (99.9% at most).");
const QString kMarkupRange = QStringLiteral("A price mark-up must lie between -100% and 99,900%.");
const QString kNoSalePrice =
    QStringLiteral("A sale price must be more than $0.00 while the cost is more than $0.00.");
// A line's percentage refused names the box typed, whether the percentage
// itself or the job refuses it.
const QString kMarginKept = QStringLiteral("  The line keeps its gross margin.");
const QString kMarkupKept = QStringLiteral("  The line keeps its price mark-up.");
const QString kDiscountKept = QStringLiteral("  The line keeps its list discount.");

FormBase* detail(frmMDI& mdi)
{
    FormBase* sum = OpenPriceSummary(mdi);
    if (!sum)
        return nullptr;
    ClickAndSettle(sum, "btnDetailedModelData");
    return loadedWindow("frmDetailModelData");
}

FormBase* hotWater(frmMDI& mdi)
{
    return OpenByTool(mdi, "ToolHotWater", "frmWHInfo");
}

FormBase* materials(frmMDI& mdi)
{
    return OpenByTool(mdi, "ToolMaterialCosts", "frmMatCosts");
}

FormBase* labour(frmMDI& mdi)
{
    return OpenByTool(mdi, "ToolLaborCosts", "frmLaborCosts");
}

FormBase* labourList(frmMDI& mdi)
{
    return OpenListEditor(mdi, "ToolLaborLists", "Furnace Replacement", "frmLaborList");
}

struct EntryCase
{
    const char* name;
    std::function<FormBase*(frmMDI&)> open;
    std::vector<std::pair<const char*, const char*>> before; // typed first: box, keys
    const char* box;
    const char* typed;
    QString message;
    Money unitSale = 1500; // the sale price of each unit of the job
    // The water heater's sale price, where it is not unitSale: a job whose
    // units alone would add up beyond the largest amount opens with a word.
    std::optional<Money> heaterSale = std::nullopt;
};

void PrintTo(const EntryCase& c, std::ostream* os)
{
    *os << c.name;
}

const EntryCase kEntries[] = {
    {"SummarySalePrice",
     OpenPriceSummary,
     {},
     "txtModelSalePrice",
     "100000000",
     kAmount + kSaleKept},
    {"SummaryOverride",
     OpenPriceSummary,
     {},
     "txtModelDealerOverride",
     "1000000000000000",
     kAmount + kOverrideKept},
    {"SummaryTotal",
     OpenPriceSummary,
     {},
     "txtTotalSalePrice",
     "12345678901234.56",
     kAmount + kSaleKept},
    // $99,999,999.00 of labour and the $3,000.00 of the units pass the limit.
    {"SummaryRowTakesTheTotalBeyond",
     OpenPriceSummary,
     {},
     "txtLaborSalesPrice",
     "99999999",
     kTotalWouldBe.arg("$108,253,246.42") + kTotal + kSaleKept},
    // Units of $90,000,000 in all, taxed at 8.25 %: $97,425,000.00.
    {"SummaryRowTakesTheTotalBeyondByItsTax",
     OpenPriceSummary,
     {},
     "txtLaborSalesPrice",
     "2500000",
     kTotalWouldBe.arg("$100,131,250.00") + kTotal + kSaleKept,
     45000000},
    {"SummaryTaxRateTakesTheTotalBeyond",
     OpenPriceSummary,
     {},
     "txtTaxPercentage",
     "12",
     kTotalWouldBe.arg("$100,800,000.00") + kTotal + QStringLiteral("  The tax rate is kept."),
     45000000},
    {"SummaryProfitTakesTheTotalBeyond",
     OpenPriceSummary,
     {},
     "txtTotalGrossMargin",
     "10",
     QStringLiteral("A Profit (%) of 10.0 would make the total sale price $108,250,000.00.  ") +
         kTotal + QStringLiteral("  The Profit (%) is kept."),
     45000000},
    {"SummaryQuantityTakesTheRowBeyond",
     OpenPriceSummary,
     {},
     "txtCLGModelQty",
     "2",
     QStringLiteral("The sale price of the Model row would be $135,000,000.00.  ") + kTotal +
         kUnitKeeps,
     45000000},
    {"SummaryQuantity", OpenPriceSummary, {}, "txtCLGModelQty", "40000", kQuantity + kUnitKeeps},
    {"SummaryQuantityTakesTheLineBeyond",
     OpenPriceSummary,
     {},
     "txtCLGModelQty",
     "2",
     kLine + kUnitKeeps,
     60000000,
     1500},
    {"DetailSalePrice", detail, {}, "txtCLGSalePrice", "100000000", kAmount + kSaleKept},
    {"DetailOverride",
     detail,
     {},
     "txtCLGDealerOverride",
     "1000000000000000",
     kAmount + kOverrideKept},
    {"DetailQuantity", detail, {}, "txtCLGModelQty", "40000", kQuantity + kUnitKeeps},
    {"DetailQuantityTakesTheLineBeyond",
     detail,
     {},
     "txtCLGModelQty",
     "2",
     kLine + kUnitKeeps,
     60000000,
     1500},
    {"DetailOperatingCost",
     detail,
     {},
     "txtCLGProposedOpCost",
     "1000000000000000",
     kAmount + kOperatingCostKept},
    {"HotWaterOperatingCost",
     hotWater,
     {},
     "txtWHProposedOpCost",
     "1000000000000000",
     kAmount + kOperatingCostKept},
    {"HotWaterPrice", hotWater, {}, "txtPrice", "1000000000000000", kAmount + kSaleKept},
    {"HotWaterCost", hotWater, {}, "txtCost", "100000000", kAmount + kDealerCostKept},
    // A refused amount gives way to the one typed before it in the same visit.
    {"DetailOperatingCostTypedBefore",
     detail,
     {{"txtCLGProposedOpCost", "250"}},
     "txtCLGProposedOpCost",
     "1000000000000000",
     kAmount + kOperatingCostKept},
    {"HotWaterOperatingCostTypedBefore",
     hotWater,
     {{"txtWHProposedOpCost", "250"}},
     "txtWHProposedOpCost",
     "1000000000000000",
     kAmount + kOperatingCostKept},
    {"HotWaterCostTypedBefore",
     hotWater,
     {{"txtCost", "1200"}},
     "txtCost",
     "100000000",
     kAmount + kDealerCostKept},
    {"HotWaterQuantity",
     hotWater,
     {},
     "txtWHModelQty",
     "40000",
     kQuantity + QStringLiteral("  The water heater keeps its quantity.")},
    {"MaterialPrice",
     materials,
     {{"txtItemQty_0", "1"}},
     "txtSalePrice_0",
     "100000000",
     kAmount + kSaleKept},
    {"LabourRate",
     labour,
     {{"txtQtyHrs_0", "2"}, {"txtLaborPerHour_0", "40"}},
     "txtLaborPerHour_0",
     "100000000",
     kAmount + kRateKept},
    {"LabourHoursTakeTheLineBeyond",
     labour,
     {{"txtQtyHrs_0", "1"}, {"txtLaborPerHour_0", "60000000"}},
     "txtQtyHrs_0",
     "2",
     kLine + kHoursKept},
    {"LabourHours", labour, {}, "txtQtyHrs_0", "40000", kHours + kHoursKept},
    {"LabourHoursAtOneDollar",
     labour,
     {{"txtQtyHrs_0", "2"}, {"txtLaborPerHour_0", "1"}},
     "txtQtyHrs_0",
     "1000000",
     kHours + kHoursKept},
    // Kept to the tenth, 32,767.05 hours would be 32,767.1.
    {"LabourHoursJustAboveTheLargest",
     labour,
     {{"txtQtyHrs_0", "2"}},
     "txtQtyHrs_0",
     "32767.05",
     kHours + kHoursKept},
    {"LabourListHours", labourList, {}, "txtQtyHrs_0", "40000", kHours + kHoursKept},
    {"LabourPrice",
     labour,
     {{"txtQtyHrs_0", "2"}, {"txtLaborPerHour_0", "40"}},
     "txtLaborPrice_0",
     "100000000",
     kAmount + kSaleKept},
    // What is typed in the detail, water-heater, material and labour windows
    // is checked with the whole job as the window would store it: a price or
    // quantity that takes a row or the total beyond the largest amount is
    // refused as its box is left.
    {"DetailSalePriceTakesTheRowBeyond",
     detail,
     {},
     "txtCLGSalePrice",
     "99999999.99",
     kRowWouldBe.arg("sale price", "Model", "$100,001,499.99") + kTotal + kSaleKept},
    {"DetailSalePriceTakesTheTotalBeyondByItsTax",
     detail,
     {},
     "txtCLGSalePrice",
     "95000000",
     kTotalWouldBe.arg("$102,839,123.75") + kTotal + kSaleKept},
    // Units of $45,000,000 each: a mark-up of 100 % on an override of
    // $40,000,000 prices the cooling unit at $80,000,000.
    {"DetailMarkupTakesTheRowBeyond",
     detail,
     {{"txtCLGDealerOverride", "40000000"}},
     "txtCLGPriceMarkup",
     "100",
     kRowWouldBe.arg("sale price", "Model", "$125,000,000.00") + kTotal + kSaleKept,
     45000000},
    {"DetailQuantityTakesTheRowBeyond",
     detail,
     {},
     "txtCLGModelQty",
     "2",
     kRowWouldBe.arg("sale price", "Model", "$135,000,000.00") + kTotal + kUnitKeeps,
     45000000},
    {"HotWaterPriceTakesTheRowBeyond",
     hotWater,
     {},
     "txtPrice",
     "99999999.99",
     kRowWouldBe.arg("sale price", "Model", "$100,001,499.99") + kTotal + kSaleKept},
    {"HotWaterCostTakesTheRowBeyond",
     hotWater,
     {},
     "txtCost",
     "99999999.99",
     kRowWouldBe.arg("dealer cost", "Model", "$100,000,999.99") + kTotal + kDealerCostKept},
    {"HotWaterQuantityTakesTheRowBeyond",
     hotWater,
     {},
     "txtWHModelQty",
     "2",
     kRowWouldBe.arg("sale price", "Model", "$135,000,000.00") + kTotal +
         QStringLiteral("  The water heater keeps its quantity."),
     45000000},
    // Each line within the limit, the second takes their row beyond it.
    {"MaterialLinesTakeTheRowBeyond",
     materials,
     {{"txtItemQty_0", "1"}, {"txtSalePrice_0", "60000000"}, {"txtItemQty_1", "1"}},
     "txtSalePrice_1",
     "60000000",
     kRowWouldBe.arg("sale price", "Taxable Materials", "$120,000,000.00") + kTotal + kSaleKept},
    {"MaterialQuantityTakesTheTotalBeyond",
     materials,
     {},
     "txtItemQty_0",
     "1000",
     kTotalWouldBe.arg("$100,009,457.93") + kTotal +
         QStringLiteral("  The line keeps its quantity."),
     46188000},
    {"LabourLinesTakeTheRowBeyond",
     labour,
     {{"txtQtyHrs_0", "1"}, {"txtLaborPerHour_0", "60000000"}, {"txtQtyHrs_1", "1"}},
     "txtLaborPerHour_1",
     "60000000",
     kRowWouldBe.arg("dealer cost", "Labor", "$120,000,000.00") + kTotal + kRateKept},
    {"LabourHoursTakeTheRowBeyond",
     labour,
     {{"txtQtyHrs_0", "1"}, {"txtLaborPerHour_0", "60000000"}, {"txtLaborPerHour_1", "30000000"}},
     "txtQtyHrs_1",
     "2",
     kRowWouldBe.arg("dealer cost", "Labor", "$120,000,000.00") + kTotal +
         QStringLiteral("  The line keeps its hours."),
     1500},
    {"LabourPriceTakesTheRowBeyond",
     labour,
     {{"txtQtyHrs_0", "1"}, {"txtLaborPerHour_0", "60000000"}, {"txtQtyHrs_1", "1"}},
     "txtLaborPrice_1",
     "60000000",
     kRowWouldBe.arg("sale price", "Labor", "$120,000,000.00") + kTotal + kSaleKept},
    {"MaterialListPrice",
     [](frmMDI& mdi) {
         return OpenListEditor(mdi, "ToolMaterialLists", "Split System Changeout", "frmMatList");
     },
     {},
     "txtSalePrice_0",
     "100000000",
     kAmount + kSaleKept},
    {"LabourListRate", labourList, {}, "txtLaborPerHour_0", "100000000", kAmount + kRateKept},
    {"GeneralDataLabourRate",
     [](frmMDI& mdi) { return OpenByTool(mdi, "ToolGPD", "frmGPD"); },
     {{"txtLaborRate", "45"}},
     "txtLaborRate",
     "150000000",
     kAmount + QStringLiteral("  The labor rate is kept.")},
    // A percentage whose price would pass the largest amount names that
    // price.
    {"SummaryMarkupPricesPastTheLargest",
     OpenPriceSummary,
     {{"txtModelDealerOverride", "40000000"}},
     "txtModelPriceMarkup",
     "200",
     kPercentWouldMake.arg("price mark-up", "200.0", "$120,000,000.00") + kAmount + kSaleKept},
    {"DetailMarginPricesPastTheLargest",
     detail,
     {{"txtCLGDealerOverride", "40000000"}},
     "txtCLGGrossMargin",
     "70",
     kPercentWouldMake.arg("gross margin", "70.0", "$133,333,333.33") + kAmount + kSaleKept},
    {"LabourMarkupPricesPastTheLargest",
     labour,
     {{"txtQtyHrs_0", "1"}, {"txtLaborPerHour_0", "60000000"}},
     "txtPriceMarkup_0",
     "100",
     kPercentWouldMake.arg("price mark-up", "100.0", "$120,000,000.00") + kAmount + kMarkupKept},
    // A percentage beyond its range, or one that prices the line at $0.00.
    {"LabourMarginRange",
     labour,
     {{"txtQtyHrs_0", "2"}, {"txtLaborPerHour_0", "40"}},
     "txtGrossMargin_0",
     "100",
     kMarginRange + kMarginKept},
    {"LabourMarkupRange",
     labour,
     {{"txtQtyHrs_0", "2"}, {"txtLaborPerHour_0", "40"}},
     "txtPriceMarkup_0",
     "-150",
     kMarkupRange + kMarkupKept},
    {"LabourMarkupPricesNothing",
     labour,
     {{"txtQtyHrs_0", "2"}, {"txtLaborPerHour_0", "40"}},
     "txtPriceMarkup_0",
     "-100",
     kNoSalePrice + kMarkupKept},
    {"MaterialMarginRange",
     materials,
     {{"txtItemQty_0", "1"}},
     "txtGrossMargin_0",
     "100",
     kMarginRange + kMarginKept},
    {"MaterialMarkupRange",
     materials,
     {{"txtItemQty_0", "1"}},
     "txtPriceMarkup_0",
     "100000",
     kMarkupRange + kMarkupKept},
    {"MaterialMarginPricesNothing",
     materials,
     {{"txtItemQty_0", "1"}},
     "txtGrossMargin_0",
     "-99999999",
     kNoSalePrice + kMarginKept},
    // A list discount no line could take is refused on a line without a
    // quantity as on one with a quantity.
    {"MaterialDiscountOnALineWithoutQuantity",
     materials,
     {},
     "txtListDiscount_0",
     "100000000",
     kDiscountRange + kDiscountKept},
    {"MaterialDiscount",
     materials,
     {{"txtItemQty_0", "1"}},
     "txtListDiscount_0",
     "100000000",
     kDiscountRange + kDiscountKept},
};

// The unit cost of each material as the file holds it, read with SQLite
// itself: rowid, UnitCst.
std::map<qint64, double> StoredUnitCosts(const QString& path)
{
    std::map<qint64, double> costs;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) ==
        SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT rowid, UnitCst FROM Materials", -1, &statement,
                               nullptr) == SQLITE_OK) {
            while (sqlite3_step(statement) == SQLITE_ROW)
                costs[sqlite3_column_int64(statement, 0)] = sqlite3_column_double(statement, 1);
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    EXPECT_FALSE(costs.empty()) << path.toStdString();
    return costs;
}

class EntryLimits : public MainWindowWalk
{
protected:
    MessageScript script;

    // A job with one cooling unit and one water heater in its first system,
    // each at `sale` (the heater at `heaterSale` when given); the main window
    // opens it from the file `name`.
    void openJob(Money sale = 1500, const QString& name = QStringLiteral("Limits.tlw"),
                 std::optional<Money> heaterSale = std::nullopt)
    {
        gvProject = ProjectDocument{};
        InitializeProjectDocument(gvProject);
        GPDProjectFormat.Title = QStringLiteral("Limits job");
        GPDProjectFormat.DefaultDB = gvCommonDirectory + "Frostel.mdb";
        for (Rec::Unit unit : {Rec::Unit::Cooling, Rec::Unit::WaterHeater}) {
            const Rec::UnitPrices p = Rec::prices(unit, 0);
            *p.dealerCost = 1000;
            *p.dealerOverride = 0;
            const Money price = unit == Rec::Unit::WaterHeater ? heaterSale.value_or(sale) : sale;
            *p.salePrice = price;
            *p.ldPrice = price;
            *p.grossMargin = CalcGrossMargin(1000, price).value;
            *p.priceMarkup = CalcPriceMarkup(1000, price).value;
            Rec::quantity(unit, 0) = 1;
        }
        Rec::clg(0).ModelNum = QStringLiteral("AC-1");
        Rec::clg(0).ModelType = QStringLiteral("Air Conditioner");
        Rec::wh(0).ModelNum = QStringLiteral("WH-1");
        Rec::wh(0).ModelType = QStringLiteral("Water Heater");
        RecomputeEquipmentTotals();
        WorkOutJobPrices();
        SaveToNewFileAndOpen(*mdi, gvProjectsDirectory + name);
    }

    // The job of openJob() as a file changed by `sql` holds it, opened again
    // by the main window.
    void openJobChangedOnDisk(const QString& sql)
    {
        openJob();
        const QString path = gvProjectFileName;
        mdi->ActiveBar_Click("ToolClose");
        settle();
        {
            auto db = Database::open(path, Database::Mode::ReadWrite);
            ASSERT_TRUE(db);
            ASSERT_TRUE(db->exec(sql));
        }
        mdi->FileToOpen() = path;
        mdi->mnuFileOpen_Click();
        settle();
        ASSERT_TRUE(gvProjectOpen);
    }

    // The material window, its first line one of $60,000,000.
    FormBase* materialsWithALineOf60Million()
    {
        FormBase* window = materials(*mdi);
        if (window) {
            TypeInto(window, "txtItemQty_0", "1");
            TypeInto(window, "txtSalePrice_0", "60000000");
        }
        return window;
    }

    // A job of one labour line, an hour at `price`, without tax unless
    // `adjust` gives it one; the main window opens it from the file `name`.
    void openLabourJob(Money price, const QString& name = QStringLiteral("Labour.tlw"),
                       const std::function<void()>& adjust = {})
    {
        gvProject = ProjectDocument{};
        InitializeProjectDocument(gvProject);
        GPDProjectFormat.Title = QStringLiteral("Labour job");
        SystemQuotes.TaxPercentage = 0;
        LaborListItem& line = Labor[0];
        line.QtyHrs = 1;
        line.LaborDescription = QStringLiteral("Install");
        line.LaborPerHour = price;
        line.LaborCost = price;
        line.LaborPrice = price;
        if (adjust)
            adjust();
        StoreLaborTotals();
        SaveToNewFileAndOpen(*mdi, gvProjectsDirectory + name);
    }
};

class RefusedEntries : public EntryLimits, public ::testing::WithParamInterface<EntryCase>
{
};

TEST_P(RefusedEntries, AreRefusedAloudAndTheBoxKeepsItsValue)
{
    const EntryCase& c = GetParam();
    openJob(c.unitSale, QStringLiteral("Limits.tlw"), c.heaterSale);
    FormBase* window = c.open(*mdi);
    ASSERT_NE(window, nullptr);
    for (const auto& [box, keys] : c.before)
        TypeInto(window, QString::fromLatin1(box), QString::fromLatin1(keys));
    ASSERT_TRUE(script.messages().isEmpty()) << script.messages().join("|").toStdString();
    const QStringList shown = BoxTexts(window);
    // The boxes beside the one typed into, as the refusal finds them on
    // screen: none shows a figure worked out from the refused entry.
    const auto besideTheBox = [&c](QStringList texts) {
        texts.removeIf([&c](const QString& text) {
            return text.startsWith(QString::fromLatin1(c.box) + QLatin1Char('='));
        });
        return texts;
    };
    QStringList behindTheRefusal;
    script.onMessage = [&](const ShownMessage&) {
        behindTheRefusal = besideTheBox(BoxTexts(window));
    };

    TypeInto(window, QString::fromLatin1(c.box), QString::fromLatin1(c.typed));
    EXPECT_EQ(script.messages(), QStringList{c.message});
    EXPECT_EQ(behindTheRefusal, besideTheBox(shown));
    EXPECT_EQ(BoxTexts(window), shown);
    // No unit took another quantity.
    EXPECT_EQ(Rec::clg(0).ModelQty, 1);
    EXPECT_EQ(Rec::wh(0).ModelQty, 1);
}

INSTANTIATE_TEST_SUITE_P(Boxes, RefusedEntries, ::testing::ValuesIn(kEntries),
                         [](const auto& info) { return std::string(info.param.name); });

// A total typed over rows of $1,000 makes a margin of 99.95 %: a labour line
// changed by a dollar in the labour window prices the new rows with the whole
// margin, and the file keeps the total and the margin.
TEST_F(EntryLimits, AMarginATypedTotalMadeIsKeptWhenALabourLineChanges)
{
    openLabourJob(1000);
    FormBase* sum = OpenPriceSummary(*mdi);
    ASSERT_NE(sum, nullptr);
    TypeInto(sum, "txtTotalSalePrice", "2000000");
    const double margin = SystemQuotes.TotalGrossMargin;
    EXPECT_NEAR(margin, 99.95, 1e-9);

    FormBase* window = labour(*mdi);
    ASSERT_NE(window, nullptr);
    TypeInto(window, "txtLaborPrice_0", "1001");
    ClickAndSettle(window, "btnClose");
    EXPECT_EQ(BoxText(sum, "txtTotalSalePrice"), QStringLiteral("$2,002,000.00"));
    EXPECT_EQ(SystemQuotes.TotalGrossMargin, margin);

    mdi->ActiveBar_Click("ToolSave");
    CloseAndOpen(*mdi, gvProjectFileName);
    EXPECT_EQ(SystemQuotes.TotalSalePrice, 2002000.0);
    EXPECT_EQ(SystemQuotes.TotalGrossMargin, margin);
    EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join("|").toStdString();
}

// The same margin of 99.95 % reads as 99.9 in Profit (%), never as 100.0; a
// Profit (%) of 100 typed then is refused by its name, and the job keeps its
// total and its margin.
TEST_F(EntryLimits, AProfitShortOf100ReadsAsSuchAndOneOf100IsRefusedByName)
{
    openLabourJob(1000);
    FormBase* sum = OpenPriceSummary(*mdi);
    ASSERT_NE(sum, nullptr);
    TypeInto(sum, "txtTotalSalePrice", "2000000");
    EXPECT_EQ(BoxText(sum, "txtTotalGrossMargin"), QStringLiteral("99.9"));
    TypeInto(sum, "txtTotalGrossMargin", "100");
    EXPECT_EQ(script.messages(), QStringList{QStringLiteral("A Profit (%) must be less than 100% "
                                                            "(99.9% at most).  The Profit (%) is "
                                                            "kept.")});
    EXPECT_EQ(BoxText(sum, "txtTotalGrossMargin"), QStringLiteral("99.9"));
    EXPECT_EQ(BoxText(sum, "txtTotalSalePrice"), QStringLiteral("$2,000,000.00"));
    EXPECT_NEAR(SystemQuotes.TotalGrossMargin, 99.95, 1e-9);
}

// Rows of $40,000,000 with a total of $80,000,000 typed (Profit (%) 50): an
// entry in the labour or material window that grows the rows to $60,000,000
// would make the total $120,000,000.00 with that profit; it is refused, and
// the job keeps its price and its profit.
TEST_F(EntryLimits, AnEntryTheKeptProfitTakesBeyondTheLargestTotalIsRefused)
{
    const QString refusal = kTotalWouldBe.arg("$120,000,000.00") + kTotal + kSaleKept;
    for (const bool materialWindow : {false, true}) {
        SCOPED_TRACE(materialWindow ? "material window" : "labour window");
        restart();
        const qsizetype shownBefore = script.messages().size();
        openLabourJob(40000000, materialWindow ? QStringLiteral("Materials.tlw")
                                               : QStringLiteral("Labour.tlw"));
        FormBase* sum = OpenPriceSummary(*mdi);
        ASSERT_NE(sum, nullptr);
        TypeInto(sum, "txtTotalSalePrice", "80000000");
        ASSERT_EQ(BoxText(sum, "txtTotalGrossMargin"), QStringLiteral("50.0"));

        FormBase* window = materialWindow ? materials(*mdi) : labour(*mdi);
        ASSERT_NE(window, nullptr);
        if (materialWindow) {
            TypeInto(window, "txtItemQty_0", "1");
            TypeInto(window, "txtSalePrice_0", "20000000");
        } else {
            TypeInto(window, "txtLaborPrice_0", "60000000");
        }
        EXPECT_EQ(script.messages().mid(shownBefore), QStringList{refusal});
        ClickAndSettle(window, "btnClose");
        // The material line keeps the quantity taken and the price of it.
        const Money line = Materials[0].SalePrice;
        EXPECT_LT(line, 1000.0);
        EXPECT_EQ(SystemQuotes.TaxMatSalePrice + SystemQuotes.NonTaxSalePrice, line);
        EXPECT_EQ(SystemQuotes.LaborSalePrice, 40000000.0);
        EXPECT_EQ(BoxText(sum, "txtTotalSalePrice"), FormatMoney(2 * (40000000 + line)));
        EXPECT_EQ(BoxText(sum, "txtTotalGrossMargin"), QStringLiteral("50.0"));
        EXPECT_EQ(script.messages().mid(shownBefore), QStringList{refusal});
    }
}

// A total typed over rows of nothing is a margin of 100 %, which prices no
// rows: the labour line added afterwards keeps the total, and the user is
// told so once, when the job takes the line as its box is left.
TEST_F(EntryLimits, AProfitThatCannotPriceTheNewRowsIsToldOnce)
{
    openLabourJob(0);
    FormBase* sum = OpenPriceSummary(*mdi);
    ASSERT_NE(sum, nullptr);
    TypeInto(sum, "txtTotalSalePrice", "5000");
    FormBase* window = labour(*mdi);
    ASSERT_NE(window, nullptr);
    TypeInto(window, "txtQtyHrs_0", "10");
    TypeInto(window, "txtLaborPerHour_0", "100");
    EXPECT_EQ(script.messages().size(), 1) << script.messages().join("|").toStdString();
    ClickAndSettle(window, "btnClose");
    mdi->ActiveBar_Click("ToolSave");
    settle();
    EXPECT_EQ(script.messages(),
              QStringList{QStringLiteral("The job's Profit (%) of 100.0 cannot price its new "
                                         "figures.  The total sale price stays $5,000.00, a "
                                         "Profit (%) of 80.0.")});
    EXPECT_EQ(BoxText(sum, "txtTotalSalePrice"), QStringLiteral("$5,000.00"));
    EXPECT_EQ(SystemQuotes.TotalGrossMargin, 80.0);
}

// Lines typed in the material window and not stored yet count when the
// labour window checks its lines: together they would take the total beyond
// the largest amount.
TEST_F(EntryLimits, LinesTypedInTwoWindowsAreCheckedTogether)
{
    openJob();
    FormBase* matWindow = materialsWithALineOf60Million();
    ASSERT_NE(matWindow, nullptr);
    FormBase* labWindow = labour(*mdi);
    ASSERT_NE(labWindow, nullptr);
    TypeInto(labWindow, "txtQtyHrs_0", "1");
    ASSERT_TRUE(script.messages().isEmpty()) << script.messages().join("|").toStdString();
    const QStringList shown = BoxTexts(labWindow);
    TypeInto(labWindow, "txtLaborPerHour_0", "60000000");
    EXPECT_EQ(script.messages(),
              QStringList{kTotalWouldBe.arg("$129,903,247.50") + kTotal + kRateKept});
    EXPECT_EQ(BoxTexts(labWindow), shown);
    ClickAndSettle(labWindow, "btnClose");
    ClickAndSettle(matWindow, "btnClose");
    EXPECT_EQ(SystemQuotes.TaxMatSalePrice, 60000000.0);
    EXPECT_LT(SystemQuotes.LaborSalePrice, 1000.0);
    EXPECT_EQ(script.messages().size(), 1);
}

// The price summary counts the lines typed in an open material window too:
// typed before the labour price, the line is stored first, and a labour price
// that would take the total beyond the largest amount with it is refused; the
// labour row keeps what it had.
TEST_F(EntryLimits, ASummaryPriceCountsLinesTypedInAnOpenWindow)
{
    openJob();
    FormBase* matWindow = materialsWithALineOf60Million();
    ASSERT_NE(matWindow, nullptr);
    FormBase* sum = OpenPriceSummary(*mdi);
    ASSERT_NE(sum, nullptr);
    ASSERT_TRUE(script.messages().isEmpty()) << script.messages().join("|").toStdString();
    const QString labourRow = BoxText(sum, "txtLaborSalesPrice");
    TypeInto(sum, "txtLaborSalesPrice", "50000000");
    ASSERT_EQ(script.messages().size(), 1);
    EXPECT_TRUE(script.messages()[0].startsWith(QStringLiteral("The total sale price would be ")));
    EXPECT_TRUE(script.messages()[0].endsWith(kTotal + kSaleKept));
    EXPECT_EQ(BoxText(sum, "txtLaborSalesPrice"), labourRow);
    EXPECT_EQ(BoxText(sum, "txtTaxMatSalePrice"), QStringLiteral("$60,000,000.00"));
    EXPECT_EQ(SystemQuotes.LaborSalePrice, SafeSingle(labourRow));
    ClickAndSettle(matWindow, "btnClose");
    EXPECT_EQ(RefusedFigures(gvProject, {}), QString());
    EXPECT_EQ(script.messages().size(), 1);
}

// Ticking a line's tax, or taxing labour, that takes the tax and the total
// beyond the largest amount is refused; the line or labour stays untaxed.
TEST_F(EntryLimits, ATaxTheTotalCannotTakeIsRefused)
{
    const QString total = kTotalWouldBe.arg("$102,840,747.50") + kTotal;
    openJob();
    FormBase* matWindow = materials(*mdi);
    ASSERT_NE(matWindow, nullptr);
    TypeInto(matWindow, "txtItemQty_0", "1");
    auto* tax = matWindow->findChild<QCheckBox*>(QStringLiteral("chkTax_0"));
    ASSERT_NE(tax, nullptr);
    ASSERT_TRUE(tax->isChecked());
    tax->click();
    TypeInto(matWindow, "txtSalePrice_0", "95000000");
    ASSERT_TRUE(script.messages().isEmpty()) << script.messages().join("|").toStdString();
    tax->click();
    settle();
    EXPECT_EQ(script.messages(), QStringList{total + QStringLiteral("  The line's tax is kept.")});
    EXPECT_FALSE(tax->isChecked());
    ClickAndSettle(matWindow, "btnClose");
    EXPECT_EQ(SystemQuotes.NonTaxSalePrice, 95000000.0);

    restart();
    const qsizetype shownBefore = script.messages().size();
    openJob(1500, QStringLiteral("Labour tax.tlw"));
    FormBase* labWindow = labour(*mdi);
    ASSERT_NE(labWindow, nullptr);
    auto* taxNo = labWindow->findChild<QRadioButton*>(QStringLiteral("optTaxNo"));
    auto* taxYes = labWindow->findChild<QRadioButton*>(QStringLiteral("OptTaxYes"));
    ASSERT_TRUE(taxNo && taxYes);
    taxNo->click();
    TypeInto(labWindow, "txtQtyHrs_0", "1");
    TypeInto(labWindow, "txtLaborPerHour_0", "95000000");
    ASSERT_EQ(script.messages().size(), shownBefore);
    taxYes->click();
    settle();
    EXPECT_EQ(script.messages().mid(shownBefore),
              QStringList{total + QStringLiteral("  Labor stays untaxed.")});
    EXPECT_TRUE(taxNo->isChecked());
    EXPECT_FALSE(GPDProjectFormat.TaxLabor);
}

// A named material or labour list whose lines would take the total beyond
// the largest amount is not applied: the lines stay as they were.
TEST_F(EntryLimits, AListTheTotalCannotTakeIsNotApplied)
{
    // Units of $92,378,752.00 in all, taxed: a total of $99,999,999.04.
    const struct
    {
        const char* window;
        const char* combo;
        const char* list;
        QString message;
    } lists[] = {
        {"frmMatCosts", "ComboSelectMatList", "Split System Changeout",
         kTotalWouldBe.arg("$100,000,478.78") + kTotal +
             QStringLiteral("  The material list is not applied.")},
        {"frmLaborCosts", "ComboSelectList", "Furnace Replacement",
         kTotalWouldBe.arg("$100,000,698.04") + kTotal +
             QStringLiteral("  The labor list is not applied.")},
    };
    for (const auto& l : lists) {
        SCOPED_TRACE(l.list);
        restart();
        const qsizetype shownBefore = script.messages().size();
        openJob(46189376, QString::fromLatin1(l.list) + QStringLiteral(".tlw"));
        FormBase* window = QLatin1String(l.window) == QLatin1String("frmMatCosts") ? materials(*mdi)
                                                                                   : labour(*mdi);
        ASSERT_NE(window, nullptr);
        const QStringList shown = BoxTexts(window);
        auto* combo = window->findChild<QComboBox*>(QString::fromLatin1(l.combo));
        ASSERT_NE(combo, nullptr);
        const int index = combo->findText(QString::fromLatin1(l.list));
        ASSERT_GE(index, 0);
        emit combo->activated(index);
        settle();
        EXPECT_EQ(script.messages().mid(shownBefore), QStringList{l.message});
        EXPECT_EQ(BoxTexts(window), shown);
        ClickAndSettle(window, "btnClose");
        EXPECT_EQ(SystemQuotes.TotalSalePrice, 99999999.04);
    }
}

// The material database window's cost cells take no amount above the largest
// and keep the cost they had, saying so (not that the change could not be
// stored, as a failing disk would); a cost typed with a fraction of a cent is
// kept to the cent.
TEST_F(EntryLimits, MaterialDatabaseCostsAreRefusedAboveTheLargestAndKeptToTheCent)
{
    FormBase* editor = OpenByTool(*mdi, "ToolMaterialDB", "frmEditMaterials");
    ASSERT_NE(editor, nullptr);
    QTableView* grid = editor->findChild<QTableView*>();
    ASSERT_NE(grid, nullptr);
    QAbstractItemModel* model = grid->model();
    // The unit cost is the fourth column.
    const QModelIndex cost = model->index(0, 3);
    const QString before = cost.data().toString();
    EXPECT_FALSE(model->setData(cost, QStringLiteral("100000000"), Qt::EditRole));
    EXPECT_EQ(script.messages(), QStringList{kAmount + QStringLiteral("  The cost is kept.")});
    EXPECT_EQ(cost.data().toString(), before);
    const std::map<qint64, double> stored = StoredUnitCosts(gvMaterialDatabasePath);
    EXPECT_TRUE(model->setData(cost, QStringLiteral("1.005"), Qt::EditRole));
    EXPECT_EQ(cost.data().toString(), QStringLiteral("$1.01"));
    // The file holds the cent, not the fraction typed.
    std::vector<double> changed;
    for (const auto& [rowid, unitCost] : StoredUnitCosts(gvMaterialDatabasePath))
        if (!stored.contains(rowid) || stored.at(rowid) != unitCost)
            changed.push_back(unitCost);
    EXPECT_EQ(changed, std::vector<double>{1.01});
}

// A cost of 1.005 typed in the material database window is $1.01 everywhere:
// three of the material cost $3.03 in the material window, on the dealer's
// cost report and in the stored taxable materials cost.
TEST_F(EntryLimits, AFractionOfACentIsOneFigureInEveryWindowAndReport)
{
    mdi->ActiveBar_Click("ToolNew");
    settle();
    FormBase* window = materials(*mdi);
    ASSERT_NE(window, nullptr);
    const QString description = LineBox(window, "txtItemDesc_0")->text();
    ASSERT_FALSE(description.isEmpty());
    ClickAndSettle(window, "btnClose");

    FormBase* editor = OpenByTool(*mdi, "ToolMaterialDB", "frmEditMaterials");
    ASSERT_NE(editor, nullptr);
    QAbstractItemModel* model = editor->findChild<QTableView*>()->model();
    int row = 0;
    // The window shows the first 22 characters of a description.
    while (row < model->rowCount() &&
           model->index(row, 1).data().toString().left(22).trimmed() != description.trimmed())
        ++row;
    ASSERT_LT(row, model->rowCount()) << description.toStdString();
    ASSERT_TRUE(model->setData(model->index(row, 3), QStringLiteral("1.005"), Qt::EditRole));
    ClickAndSettle(editor, "btnClose");

    window = materials(*mdi);
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(LineBox(window, "txtItemDesc_0")->text(), description);
    TypeInto(window, "txtItemQty_0", QStringLiteral("3"));
    EXPECT_EQ(LineBox(window, "txtUnitCost_0")->text(), QStringLiteral("$1.01"));
    EXPECT_EQ(LineBox(window, "txtQtyCost_0")->text(), QStringLiteral("$3.03"));
    ClickAndSettle(window, "btnClose");

    EXPECT_EQ(gvProject.Materials[0].UnitCst, 1.01);
    const SystemQuotesRec& q = gvProject.SystemQuotes;
    EXPECT_EQ(q.TaxMatDealerCost + q.NonTaxDealerCost, 3.03);
    EXPECT_EQ(q.TaxDealerCost, RoundMoney(q.TaxDealerCost));

    ReportOptions options;
    options.ShowDealersCost = 1;
    ASSERT_TRUE(WriteReportOptions(gvIniFileHandler(), options));
    const QStringList cells = CostReportCells();
    EXPECT_TRUE(cells.contains(QStringLiteral("$3.03"))) << cells.join("|").toStdString();
    EXPECT_FALSE(cells.contains(QStringLiteral("$3.02")));
    EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join("|").toStdString();
}

// A named material list is read to the cent and within the largest amount:
// a unit cost of 1.005 loads as $1.01, three of it as $3.03, and one of
// $100,000,000 as $0.00.
TEST_F(EntryLimits, ANamedListsCostsLoadToTheCentAndWithinTheLargest)
{
    mdi->ActiveBar_Click("ToolNew");
    settle();
    FormBase* window = materials(*mdi);
    ASSERT_NE(window, nullptr);
    const QString first = BoxText(window, "txtItemDesc_0");
    const QString second = BoxText(window, "txtItemDesc_1");
    ASSERT_FALSE(first.isEmpty());
    ASSERT_FALSE(second.isEmpty());
    ClickAndSettle(window, "btnClose");
    {
        auto db = Database::open(gvMaterialDatabasePath, Database::Mode::ReadWrite);
        ASSERT_TRUE(db);
        const QString insert = QStringLiteral(
            "INSERT INTO [Material Lists] ([List Name], Description, Accessory, Tax, UnitCst, "
            "ListCst, ItemQty, SalePrice) VALUES ('Cents', ?, 0, -1, ?, 0, ?, 0)");
        ASSERT_TRUE(db->exec(insert, {first, 1.005, 3}));
        ASSERT_TRUE(db->exec(insert, {second, 100000000.0, 1}));
    }

    window = materials(*mdi);
    ASSERT_NE(window, nullptr);
    auto* lists = window->findChild<QComboBox*>(QStringLiteral("ComboSelectMatList"));
    ASSERT_NE(lists, nullptr);
    const int cents = lists->findText(QStringLiteral("Cents"));
    ASSERT_GE(cents, 0);
    lists->setCurrentIndex(cents);
    emit lists->activated(cents);
    settle();
    EXPECT_EQ(BoxText(window, "txtItemDesc_0"), first);
    EXPECT_EQ(BoxText(window, "txtUnitCost_0"), QStringLiteral("$1.01"));
    EXPECT_EQ(BoxText(window, "txtQtyCost_0"), QStringLiteral("$3.03"));
    EXPECT_EQ(BoxText(window, "txtItemDesc_1"), second);
    EXPECT_EQ(BoxText(window, "txtUnitCost_1"), QStringLiteral("$0.00"));
    ClickAndSettle(window, "btnClose");

    EXPECT_EQ(gvProject.Materials[0].UnitCst, 1.01);
    EXPECT_EQ(gvProject.Materials[1].UnitCst, 0.0);
    const SystemQuotesRec& q = gvProject.SystemQuotes;
    EXPECT_EQ(q.TaxMatDealerCost + q.NonTaxDealerCost, 3.03);
    EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join("|").toStdString();
}

// "Tax Labor?" chosen in the general data window is checked as the labour
// window's choice is: Yes on $95,000,000 of untaxed labour at 8.25 % would
// make the total $102,837,500.00; it is refused, both windows show No and the
// job keeps its figures.
TEST_F(EntryLimits, TheGeneralDataWindowsTaxChoiceIsCheckedAsTheLabourWindowsIs)
{
    openLabourJob(95000000, QStringLiteral("Labour.tlw"), [] {
        GPDProjectFormat.TaxLabor = false;
        SystemQuotes.TaxPercentage = 8.25F;
    });
    FormBase* general = loadedWindow("frmGPD");
    ASSERT_NE(general, nullptr);
    FormBase* labWindow = labour(*mdi);
    ASSERT_NE(labWindow, nullptr);
    const SystemQuotesRec quotes = SystemQuotes;
    // While the refusal is read, both windows show the choice the job keeps.
    bool shownWhileRead = false;
    script.onMessage = [&](const ShownMessage&) {
        shownWhileRead =
            general->findChild<QRadioButton*>(QStringLiteral("OptTaxNo"))->isChecked() &&
            labWindow->findChild<QRadioButton*>(QStringLiteral("optTaxNo"))->isChecked();
    };
    ClickAndSettle(general, "OptTaxYes");
    script.onMessage = nullptr;
    EXPECT_TRUE(shownWhileRead);
    EXPECT_EQ(script.messages(), QStringList{kTotalWouldBe.arg("$102,837,500.00") + kTotal +
                                             QStringLiteral("  Labor stays untaxed.")});
    EXPECT_FALSE(GPDProjectFormat.TaxLabor);
    EXPECT_TRUE(general->findChild<QRadioButton*>(QStringLiteral("OptTaxNo"))->isChecked());
    EXPECT_TRUE(labWindow->findChild<QRadioButton*>(QStringLiteral("optTaxNo"))->isChecked());
    EXPECT_EQ(SystemQuotes, quotes);
    ClickAndSettle(labWindow, "btnClose");
    EXPECT_EQ(FormatMoney(SystemQuotes.TotalSalePrice), QStringLiteral("$95,000,000.00"));
    EXPECT_EQ(script.messages().size(), 1);
}

// A labour rate beyond the largest amount never reaches the job's file:
// refused as its box is left, and not taken by a Save that comes while the
// box still holds it. Saved and opened again, the job has the rate it had.
TEST_F(EntryLimits, TheGeneralDataWindowsLabourRateBeyondTheLargestIsNotSaved)
{
    openJob();
    const QString path = gvProjectFileName;
    FormBase* general = OpenByTool(*mdi, "ToolGPD", "frmGPD");
    ASSERT_NE(general, nullptr);
    TypeInto(general, "txtLaborRate", "45");
    TypeInto(general, "txtLaborRate", "150000000");
    EXPECT_EQ(script.messages(),
              QStringList{kAmount + QStringLiteral("  The labor rate is kept.")});
    EXPECT_EQ(BoxText(general, "txtLaborRate"), QStringLiteral("$45.00"));
    // Typed and not left, the rate is refused aloud by the Save as well.
    TypeInto(general, "txtLaborRate", "150000000", false);
    mdi->ActiveBar_Click("ToolSave");
    settle();
    EXPECT_EQ(script.messages().size(), 2) << script.messages().join("|").toStdString();
    EXPECT_EQ(script.messages().back(), kAmount + QStringLiteral("  The labor rate is kept."));
    EXPECT_EQ(BoxText(general, "txtLaborRate"), QStringLiteral("$45.00"));
    CloseAndOpen(*mdi, path);
    EXPECT_EQ(GPDProjectFormat.LaborRate, 45.0);
    general = loadedWindow("frmGPD");
    ASSERT_NE(general, nullptr);
    EXPECT_EQ(BoxText(general, "txtLaborRate"), QStringLiteral("$45.00"));
}

// Unticking Accessory on a $60,000,000 line beside a $60,000,000 material
// line would make the taxable materials $120,000,000.00: it is refused, and
// the line stays an accessory, as the job stores it.
TEST_F(EntryLimits, UntickingAnAccessoryTheRowCannotTakeIsRefused)
{
    openJob();
    FormBase* matWindow = materialsWithALineOf60Million();
    ASSERT_NE(matWindow, nullptr);
    TypeInto(matWindow, "txtItemQty_1", "1");
    auto* accessory = matWindow->findChild<QCheckBox*>(QStringLiteral("chkAccessory_1"));
    ASSERT_NE(accessory, nullptr);
    accessory->click();
    settle();
    TypeInto(matWindow, "txtSalePrice_1", "60000000");
    ASSERT_TRUE(script.messages().isEmpty()) << script.messages().join("|").toStdString();
    accessory->click();
    settle();
    EXPECT_EQ(script.messages(),
              QStringList{kRowWouldBe.arg("sale price", "Taxable Materials", "$120,000,000.00") +
                          kTotal + QStringLiteral("  The line's accessory box is kept.")});
    EXPECT_TRUE(accessory->isChecked());
    ClickAndSettle(matWindow, "btnClose");
    EXPECT_EQ(SystemQuotes.TaxMatSalePrice, 60000000.0);
    EXPECT_EQ(Materials[1].Accessory, 1);
    EXPECT_EQ(script.messages().size(), 1);
}

// Closing the labour or material window takes the line the user is still
// in and the totals that follow, a step that holds the largest amount
// itself: when a path no entry sees (here the tax rate set straight in the
// records) would make the stored total $102,837,500.00 or more, the take is
// refused aloud once, nothing is stored, also not the line typed, and the
// window closes (the material window refuses the quantity as its field is
// left); opened again, a line the job can take is stored as the window
// closes, and the saved file holds no figure beyond the limit.
TEST_F(EntryLimits, AClosingWindowStoresNoFigureBeyondTheLargest)
{
    const struct
    {
        const char* window;
        std::function<FormBase*(frmMDI&)> open;
        const char* kept;
        const char* box; // a line typed before the close
        const char* typed;
        const char* total;       // the total the close would store
        const char* atLastClose; // the box at the close that is taken
    } windows[] = {
        {"frmLaborCosts", labour, "  The labor lines are not stored.", "txtQtyHrs_1", "2",
         "$102,837,500.00", "2"},
        // The material window refuses the quantity as its field is left.
        {"frmMatCosts", materials, "  The line keeps its quantity.", "txtItemQty_1", "1",
         "$102,837,563.32", "0"},
    };
    for (const auto& w : windows) {
        SCOPED_TRACE(w.window);
        restart();
        const qsizetype shownBefore = script.messages().size();
        openLabourJob(95000000, QString::fromLatin1(w.window) + QStringLiteral(".tlw"));
        FormBase* window = w.open(*mdi);
        ASSERT_NE(window, nullptr);
        const auto materialLines = Materials;
        const auto labourLines = Labor;
        TypeInto(window, w.box, w.typed, false);
        ASSERT_EQ(script.messages().mid(shownBefore), QStringList());
        const SystemQuotesRec quotes = SystemQuotes;
        SystemQuotes.TaxPercentage = 8.25F;
        ClickAndSettle(window, "btnClose");
        EXPECT_EQ(script.messages().mid(shownBefore),
                  QStringList{kTotalWouldBe.arg(QLatin1String(w.total)) + kTotal +
                              QString::fromLatin1(w.kept)});
        EXPECT_EQ(SystemQuotes.TotalSalePrice, quotes.TotalSalePrice);
        EXPECT_TRUE(Materials == materialLines) << "the material lines are not stored";
        EXPECT_TRUE(Labor == labourLines) << "the labour lines are not stored";
        // What was refused was put back: nothing is left to take, and the
        // window closes.
        ASSERT_EQ(loadedWindow(w.window), nullptr);
        window = w.open(*mdi);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(SafeSingle(BoxText(window, w.box)), 0.0);

        SystemQuotes.TaxPercentage = 0;
        TypeInto(window, w.box, w.atLastClose);
        ClickAndSettle(window, "btnClose");
        EXPECT_EQ(loadedWindow(w.window), nullptr);
        mdi->ActiveBar_Click("ToolSave");
        settle();
        CloseAndOpen(*mdi, gvProjectFileName);
        EXPECT_EQ(RefusedFigures(gvProject, {}), QString());
        EXPECT_EQ(SystemQuotes.TotalSalePrice, 95000000.0);
        EXPECT_EQ(script.messages().size(), shownBefore + 1);
    }
}

// A job read with a material line beyond the largest amount (two of
// $60,000,000, an accessory): taking out the small line above it, which
// moves it up, is no reason to refuse; the job keeps the old line.
TEST_F(EntryLimits, TakingOutALineAboveAnOldLineBeyondTheLargestIsTaken)
{
    gvProject = ProjectDocument{};
    InitializeProjectDocument(gvProject);
    PutSmallLineAboveAnOldLine(gvProject);
    StoreMaterialTotals(std::span<const MaterialRec>(Materials));
    SaveToNewFileAndOpen(*mdi, gvProjectsDirectory + "Old line.tlw");
    const qsizetype shownBefore = script.messages().size();

    FormBase* matWindow = materials(*mdi);
    ASSERT_NE(matWindow, nullptr);
    ClickAndSettle(matWindow, "btnViewBoth");
    ASSERT_EQ(BoxText(matWindow, "txtItemDesc_0").trimmed(), QStringLiteral("Small"));
    TypeInto(matWindow, "txtItemQty_0", "0");
    EXPECT_EQ(script.messages().mid(shownBefore), QStringList());
    ClickAndSettle(matWindow, "btnClose");
    EXPECT_EQ(Materials[0].Description.trimmed(), QStringLiteral("Big"));
    EXPECT_EQ(Materials[1].ItemQty, 0);
    EXPECT_EQ(SystemQuotes.TaxMatSalePrice, 0.0);
    EXPECT_EQ(script.messages().mid(shownBefore), QStringList());
}

// A job read with a labour line beyond the largest amount, the labour
// window open: leaving price summary boxes unchanged, or lowering the tax
// rate, refuses nothing, since no leave takes a figure further beyond the
// limit.
TEST_F(EntryLimits, SummaryLeavesBesideAnOldLabourLineBeyondTheLargestRefuseNothing)
{
    openJobChangedOnDisk(QStringLiteral(
        "INSERT INTO Labor VALUES (2, 'Crane', 60000000, 120000000, 0, 0, 120000000)"));
    const qsizetype shownBefore = script.messages().size();
    FormBase* labWindow = labour(*mdi);
    ASSERT_NE(labWindow, nullptr);
    FormBase* sum = OpenPriceSummary(*mdi);
    ASSERT_NE(sum, nullptr);
    for (const char* box : {"txtModelDealerCost", "txtModelSalePrice", "txtTaxPercentage"})
        TypeInto(sum, box, BoxText(sum, box));
    TypeInto(sum, "txtTaxPercentage", "8");
    EXPECT_EQ(script.messages().mid(shownBefore), QStringList());
    EXPECT_EQ(SystemQuotes.TaxPercentage, 8.0);
}

} // namespace
