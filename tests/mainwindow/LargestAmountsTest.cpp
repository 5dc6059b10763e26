// The largest amount a price, line, unit or total may hold, $99,999,999.99,
// shows whole: in every money box and grid column of the windows, reached
// through the main window, measured by the box's font against its contents
// rectangle, also where a wider face stands in for the one the windows ask
// for; and on one line in every report and in the word-processor proposal,
// for one to five priced systems. So do the largest quantity and the widest
// tax rate in their boxes. A figure no box is made for (a percentage of a
// price a thousand times its cost, a sum past the largest amount) shows
// whole or as a row of '#' signs, never with digits missing.

#include "QStringPrinter.h"

#include "DocxContents.h"
#include "MainWindowSession.h"
#include "ProposalOutputs.h"
#include "ShownWhole.h"
#include "WindowsByTool.h"

#include "db/Database.h"
#include "equipment/ModelQueries.h"
#include "labor/frmListAddDelete.h"
#include "pricing/JobPrices.h"
#include "pricing/JobTotals.h"
#include "mainwindow/frmMDI.h"
#include "platform/MessageService.h"
#include "pricing/EquipmentTotals.h"
#include "pricing/PricingFormulas.h"
#include "pricing/PricingRecords.h"
#include "pricesummary/SummaryViews.h"
#include "project/Project.h"
#include "reportdata/ReportOptionsSettings.h"
#include "reports/ReportDrivers.h"
#include "settings/Globals.h"
#include "settings/INIFileHandler.h"
#include "settings/ReportStyleSettings.h"
#include "ui/FormBase.h"
#include "ui/SmallFace.h"
#include "values/Values.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFontInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <limits>
#include <ostream>
#include <utility>
#include <vector>

namespace {

const QString Largest = LargestAmountText();
const QString WidestQuantity = QString::number(std::numeric_limits<qint16>::max());

// Set in a child process whose font configuration hides the small face the
// price summary and the equipment windows ask for: the face that stands in.
constexpr char kStandInFace[] = "TALLIX_TEST_STAND_IN_FACE";
const QString StandInFace = qEnvironmentVariable(kStandInFace);

// Where a face stands in, the box or grid is drawn in it: the check is not
// run in the face it means to replace.
void ExpectDrawnInStandIn(const QWidget* widget)
{
    if (!StandInFace.isEmpty())
        EXPECT_EQ(QFontInfo(widget->font()).family(), StandInFace)
            << widget->objectName().toStdString();
}

// The picture of a window, told apart where a face stands in.
QString PictureName(const QString& window)
{
    return QStringLiteral("Largest-%1%2.png")
        .arg(window, StandInFace.isEmpty() ? QString() : QStringLiteral("-StandIn"));
}

bool isAmount(const QString& text)
{
    static const QRegularExpression amount(QStringLiteral("^-?\\$[0-9,]+\\.[0-9]{2}$"));
    return amount.match(text).hasMatch();
}

// Checks every money box and money grid column the window shows: each can
// show the largest amount whole, and so each shows its own amount whole.
// Returns how many boxes and cells show the largest amount.
int ExpectMoneyShownWhole(QWidget* window)
{
    int largest = 0;
    for (QLineEdit* box : window->findChildren<QLineEdit*>()) {
        if (!box->isVisibleTo(window) || !isAmount(box->text()))
            continue;
        EXPECT_TRUE(ShowsWhole(box, Largest));
        EXPECT_TRUE(ShowsWhole(box, box->text()));
        ExpectDrawnInStandIn(box);
        largest += box->text() == Largest ? 1 : 0;
    }
    for (QTableView* grid : window->findChildren<QTableView*>()) {
        if (!grid->isVisibleTo(window))
            continue;
        const QAbstractItemModel* model = grid->model();
        for (int column = 0; column < model->columnCount(); ++column) {
            for (int row = 0; row < std::min(model->rowCount(), 20); ++row) {
                const QModelIndex cell = model->index(row, column);
                const QString text = cell.data().toString();
                if (!isAmount(text))
                    continue;
                EXPECT_TRUE(ShowsWhole(grid, cell, Largest));
                ExpectDrawnInStandIn(grid);
                largest += text == Largest ? 1 : 0;
            }
        }
    }
    return largest;
}

// The unit priced at the largest amount: cost, sale and list price; its
// override of 0 stands for the cost.
void priceAtLargest(Rec::Unit unit, int system)
{
    const Rec::UnitPrices p = Rec::prices(unit, system);
    *p.dealerCost = LargestAmount;
    *p.dealerOverride = 0;
    *p.salePrice = LargestAmount;
    *p.ldPrice = LargestAmount;
    Rec::quantity(unit, system) = 1;
}

void coolingAtLargest()
{
    priceAtLargest(Rec::Unit::Cooling, 0);
    Rec::clg(0).ModelNum = QStringLiteral("AC-1");
    Rec::clg(0).ModelType = QStringLiteral("Air Conditioner");
    SystemQuotes.ModelDealerCost = LargestAmount;
    SystemQuotes.ModelDealerOverride = LargestAmount;
    SystemQuotes.ModelSalePrice = LargestAmount;
    SystemQuotes.ModelLDPrice = LargestAmount;
    SystemQuotes.TotalSalePrice = LargestAmount;
}

// The cooling unit at the largest amount, untaxed, so that the total sale
// price is the largest amount too.
void untaxedCoolingAtLargest()
{
    coolingAtLargest();
    SystemQuotes.TaxPercentage = 0;
}

void waterHeaterAtLargest()
{
    priceAtLargest(Rec::Unit::WaterHeater, 0);
    Rec::wh(0).ModelNum = QStringLiteral("WH-1");
    SystemInfoRec& info = SystemInfo[0];
    info.WHOpCostforSystem = LargestAmount;
    info.WHProposedOpCost = LargestAmount;
    info.WHOpCostSavings = LargestAmount;
}

void unitsAtLargest()
{
    coolingAtLargest();
    priceAtLargest(Rec::Unit::Heating, 0);
    Rec::htg(0).ModelNum = QStringLiteral("FN-1");
    waterHeaterAtLargest();
    SystemInfoRec& info = SystemInfo[0];
    for (Money* cost : {&info.CLGOpCostforSystem, &info.CLGProposedOpCost, &info.CLGOpCostSavings,
                        &info.HTGOpCostforSystem, &info.HTGProposedOpCost, &info.HTGOpCostSavings})
        *cost = LargestAmount;
}

void labourAtLargest()
{
    LaborListItem& line = Labor[0];
    line.QtyHrs = 1;
    line.LaborDescription = QStringLiteral("Crane hire");
    line.LaborPerHour = LargestAmount;
    line.LaborCost = LargestAmount;
    line.LaborPrice = LargestAmount;
}

// Opens a window that runs modally: check runs while it is shown, then it is
// closed.
void WhileShown(const char* form, const std::function<void(FormBase*)>& check,
                const std::function<void()>& open)
{
    std::function<void()> look = [&] {
        FormBase* window = loadedWindow(form);
        if (!window || !window->isVisible()) {
            QTimer::singleShot(10, look);
            return;
        }
        check(window);
        ClickAndSettle(window, "btnClose");
    };
    QTimer::singleShot(0, look);
    open();
    settle();
}

struct WindowCase
{
    const char* name;
    std::function<void()> job;                                // sets up the project
    std::function<FormBase*(frmMDI&)> open;                   // the window, shown
    int largest;                                              // boxes showing the largest
    std::vector<std::pair<const char*, QString>> widest = {}; // box prefix, widest it takes
};

void PrintTo(const WindowCase& c, std::ostream* os)
{
    *os << c.name;
}

// The widest tax rate a box takes: below 100, with three decimals.
const std::pair<const char*, QString> kWidestRate = {"txtTaxPercentage", QStringLiteral("99.999")};

const WindowCase kWindows[] = {
    {"Summary", untaxedCoolingAtLargest, OpenPriceSummary, 5, {kWidestRate}},
    {"PricesOnlySummary",
     untaxedCoolingAtLargest,
     [](frmMDI& mdi) -> FormBase* {
         FormBase* analysis = OpenPriceSummary(mdi);
         if (!analysis)
             return nullptr;
         analysis->findChild<QCheckBox*>(QStringLiteral("chkHideInfo"))->setChecked(true);
         settle();
         return loadedWindow("frmSumRptData");
     },
     2,
     {kWidestRate}},
    {"Detail",
     unitsAtLargest,
     [](frmMDI& mdi) -> FormBase* {
         ClickAndSettle(OpenPriceSummary(mdi), "btnDetailedModelData");
         return loadedWindow("frmDetailModelData");
     },
     15,
     {{"txtCLGModelQty", WidestQuantity}, {"txtHTGModelQty", WidestQuantity}}},
    {"WaterHeater",
     waterHeaterAtLargest,
     [](frmMDI& mdi) { return OpenByTool(mdi, "ToolHotWater", "frmWHInfo"); },
     5,
     {{"txtWHModelQty", WidestQuantity}}},
    {"Materials",
     [] {},
     [](frmMDI& mdi) { return OpenByTool(mdi, "ToolMaterialCosts", "frmMatCosts"); },
     10,
     {{"txtItemQty_", QStringLiteral("32767")}}},
    {"Labour",
     labourAtLargest,
     [](frmMDI& mdi) { return OpenByTool(mdi, "ToolLaborCosts", "frmLaborCosts"); },
     3,
     {{"txtQtyHrs_", QStringLiteral("32,767.0")}}},
    {"MaterialDatabase", [] {},
     [](frmMDI& mdi) { return OpenByTool(mdi, "ToolMaterialDB", "frmEditMaterials"); }, 10},
    {"MaterialList",
     [] {},
     [](frmMDI& mdi) {
         return OpenListEditor(mdi, "ToolMaterialLists", "Split System Changeout", "frmMatList");
     },
     10,
     {{"txtItemQty_", QStringLiteral("32767")}}},
    {"LabourList",
     [] {},
     [](frmMDI& mdi) {
         return OpenListEditor(mdi, "ToolLaborLists", "Furnace Replacement", "frmLaborList");
     },
     3,
     {{"txtQtyHrs_", QStringLiteral("32,767.0")}}},
};

class LargestAmounts : public MainWindowWalk
{
protected:
    MessageScript script;
    // The report text styles, as the tests found them.
    const ReportStyleFormat styles = ReportStyleSettings;

    void TearDown() override
    {
        MainWindowWalk::TearDown();
        ReportStyleSettings = styles;
    }

    // Every material of the price database and every line of its lists costs
    // the largest amount, a list line once; every model of the model
    // database costs it and lists at it.
    void SetUp() override
    {
        MainWindowWalk::SetUp();
        {
            auto db = Database::open(gvMaterialDatabasePath, Database::Mode::ReadWrite);
            ASSERT_NE(db, nullptr);
            ASSERT_TRUE(db->exec("UPDATE Materials SET UnitCst = ?, ListCst = ?",
                                 {LargestAmount, LargestAmount}));
            ASSERT_TRUE(db->exec("UPDATE [Material Lists] SET ItemQty = 1, UnitCst = ?, "
                                 "ListCst = ?, SalePrice = ?",
                                 {LargestAmount, LargestAmount, LargestAmount}));
            ASSERT_TRUE(db->exec("UPDATE [Labor Lists] SET Qtyhrs = 1, LaborPerHour = ?, "
                                 "GrossMargin = 0, PriceMarkup = 0, LaborPrice = ?",
                                 {LargestAmount, LargestAmount}));
        }
        auto models = Database::open(gvCommonDirectory + "Frostel.mdb", Database::Mode::ReadWrite);
        ASSERT_NE(models, nullptr);
        for (int tab = 0; tab < ModelTabs::Count; ++tab)
            ASSERT_TRUE(models->exec(QStringLiteral("UPDATE [%1] SET DealerCost = ?, ListPrice = ?")
                                         .arg(ModelDb::tableName(ModelTabs::tableOf(tab))),
                                     {LargestAmount, LargestAmount}));
    }

    // The messages File > Open showed: at most the one naming the sum of a
    // job whose lines add up beyond the largest amount.
    qsizetype opened = 0;

    // A new project in the programme's records, adjusted, saved to a file
    // and opened through the main window.
    void openJob(const std::function<void()>& adjust)
    {
        gvProject = ProjectDocument{};
        InitializeProjectDocument(gvProject);
        GPDProjectFormat.Title = QStringLiteral("Largest job");
        GPDProjectFormat.DefaultDB = gvCommonDirectory + "Frostel.mdb";
        for (int s = 0; s < NumberOfSystems; ++s)
            CLGModelData[static_cast<std::size_t>(s)].DB = GPDProjectFormat.DefaultDB;
        adjust();
        SaveToNewFileAndOpen(*mdi, gvProjectsDirectory + QStringLiteral("Largest.tlw"));
        opened = script.messages().size();
        EXPECT_LE(opened, 1) << script.messages().join("|").toStdString();
    }

    // Fails for each message shown after the job was opened.
    void expectNoMessageSinceOpened() { EXPECT_EQ(script.messages().mid(opened), QStringList()); }
};

class LargestAmountsInWindows : public LargestAmounts,
                                public ::testing::WithParamInterface<WindowCase>
{
};

TEST_P(LargestAmountsInWindows, ShowWhole)
{
    const WindowCase& c = GetParam();
    openJob(c.job);
    FormBase* window = c.open(*mdi);
    ASSERT_NE(window, nullptr);
    settle();
    RenderWindow(window, PictureName(QString::fromLatin1(c.name)));
    EXPECT_GE(ExpectMoneyShownWhole(window), c.largest);
    for (const auto& [prefix, widest] : c.widest) {
        int boxes = 0;
        for (QLineEdit* box : window->findChildren<QLineEdit*>()) {
            if (!box->objectName().startsWith(QLatin1String(prefix)))
                continue;
            EXPECT_TRUE(ShowsWhole(box, widest));
            ExpectDrawnInStandIn(box);
            ++boxes;
        }
        EXPECT_GT(boxes, 0) << prefix;
    }
    expectNoMessageSinceOpened();
}

INSTANTIATE_TEST_SUITE_P(Windows, LargestAmountsInWindows, ::testing::ValuesIn(kWindows),
                         [](const auto& info) { return std::string(info.param.name); });

// The model selection grid's prices, opened from the price summary.
// A list price a model database holds past the largest amount shows whole
// or as the mark.
TEST_F(LargestAmounts, ShowWholeInTheModelSelectionGrid)
{
    {
        auto models = Database::open(gvCommonDirectory + "Frostel.mdb", Database::Mode::ReadWrite);
        ASSERT_NE(models, nullptr);
        const QString table = ModelDb::tableName(ModelTabs::tableOf(0));
        ASSERT_TRUE(models->exec(QStringLiteral("UPDATE [%1] SET ListPrice = 449999999.96 WHERE "
                                                "rowid = (SELECT MIN(rowid) FROM [%1])")
                                     .arg(table)));
    }
    openJob(coolingAtLargest);
    FormBase* sum = OpenPriceSummary(*mdi);
    ASSERT_NE(sum, nullptr);
    int largest = 0;
    int pastTheLargest = 0;
    WhileShown(
        "frmModelSelection",
        [&largest, &pastTheLargest](FormBase* selection) {
            RenderWindow(selection, PictureName(QStringLiteral("ModelSelection")));
            largest = ExpectMoneyShownWhole(selection);
            for (QTableView* grid : selection->findChildren<QTableView*>()) {
                const QAbstractItemModel* model = grid->model();
                for (int row = 0; grid->isVisibleTo(selection) && row < model->rowCount(); ++row) {
                    for (int column = 0; column < model->columnCount(); ++column) {
                        const QModelIndex cell = model->index(row, column);
                        if (!isAmount(cell.data().toString()))
                            continue;
                        EXPECT_TRUE(ShowsWholeOrMarked(grid, cell));
                        pastTheLargest += cell.data().toString() == "$449,999,999.96" ? 1 : 0;
                    }
                }
            }
        },
        [sum] { ClickAndSettle(sum, "btnSelectCLGModel"); });
    EXPECT_GE(largest, 2);
    EXPECT_EQ(pastTheLargest, 1);
}

// ---------------------------------------------------------------------------
// Figures wider than their boxes

// A unit of the first system at its cost, sale and list price.
void priceUnit(Rec::Unit unit, Money cost, Money sale, Money list)
{
    const Rec::UnitPrices p = Rec::prices(unit, 0);
    *p.dealerCost = cost;
    *p.dealerOverride = 0;
    *p.salePrice = sale;
    *p.ldPrice = list;
    *p.grossMargin = CalcGrossMargin(cost, sale).value;
    *p.priceMarkup = CalcPriceMarkup(cost, sale).value;
    *p.listDiscount = CalcListDiscount(list, sale).value;
    Rec::quantity(unit, 0) = 1;
}

// Prices far from their costs, each within the largest amount, untaxed: a
// cooling unit of $14.00 sold at $99,990,000.00 (a mark-up of 714 million
// per cent, a margin a hair under 100, which shows as 99.9, never as 100.0),
// a water heater of $1.00 sold at $999.00 from a list price of $1.00 and an
// hour of labour costing $2,400.00 sold at $1.00 (a margin of -239,900 %, a
// mark-up a hair over -100, which shows as -99.9).
void pricesFarFromCosts()
{
    SystemQuotes.TaxPercentage = 0;
    priceUnit(Rec::Unit::Cooling, 14, 99990000, 99990000);
    Rec::clg(0).ModelNum = QStringLiteral("AC-1");
    Rec::clg(0).ModelType = QStringLiteral("Air Conditioner");
    priceUnit(Rec::Unit::WaterHeater, 1, 999, 1);
    Rec::wh(0).ModelNum = QStringLiteral("WH-1");
    LaborListItem& line = Labor[0];
    line.QtyHrs = 1;
    line.LaborDescription = QStringLiteral("Crane hire");
    line.LaborPerHour = 2400;
    line.LaborCost = 2400;
    line.LaborPrice = 1;
    RecomputeEquipmentTotals();
    StoreLaborTotals();
    WorkOutJobPrices();
}

// The materials of the price database cost $12.50.
void materialsAtTwelveFifty()
{
    auto db = Database::open(gvMaterialDatabasePath, Database::Mode::ReadWrite);
    ASSERT_NE(db, nullptr);
    ASSERT_TRUE(db->exec("UPDATE Materials SET UnitCst = 12.5, ListCst = 0"));
}

struct FigureCase
{
    const char* name;
    std::function<void()> job;
    std::function<FormBase*(frmMDI&)> open;
    std::vector<std::pair<const char*, const char*>> typed; // box, keys
    std::vector<std::pair<const char*, QString>> shown;     // box, the figure it holds
    bool told = false; // the job is told of (a sum past the largest amount)
};

void PrintTo(const FigureCase& c, std::ostream* os)
{
    *os << c.name;
}

const FigureCase kFigureCases[] = {
    {"Summary",
     pricesFarFromCosts,
     OpenPriceSummary,
     {},
     {{"txtModelPriceMarkup", QStringLiteral("666606560.0")},
      {"txtModelGrossMargin", QStringLiteral("99.9")},
      {"txtLaborGrossMargin", QStringLiteral("-239900.0")},
      {"txtLaborPriceMarkup", QStringLiteral("-99.9")}}},
    {"Detail",
     pricesFarFromCosts,
     [](frmMDI& mdi) -> FormBase* {
         ClickAndSettle(OpenPriceSummary(mdi), "btnDetailedModelData");
         return loadedWindow("frmDetailModelData");
     },
     {},
     {{"txtCLGPriceMarkup", QStringLiteral("714214185.7")},
      {"txtCLGGrossMargin", QStringLiteral("99.9")},
      {"txtWHPriceMarkup", QStringLiteral("99800.0")},
      {"txtWHListDiscount", QStringLiteral("-99800.0")}}},
    // A mark-up of 99,900 % typed, and a price of a cent typed for a line
    // of $12.50.
    {"Materials",
     materialsAtTwelveFifty,
     [](frmMDI& mdi) { return OpenByTool(mdi, "ToolMaterialCosts", "frmMatCosts"); },
     {{"txtItemQty_0", "1"},
      {"txtPriceMarkup_0", "99900"},
      {"txtItemQty_1", "1"},
      {"txtSalePrice_1", "0.01"}},
     {{"txtPriceMarkup_0", QStringLiteral("99900.0")},
      {"txtGrossMargin_1", QStringLiteral("-124900.0")}}},
    {"Labour",
     [] {},
     [](frmMDI& mdi) { return OpenByTool(mdi, "ToolLaborCosts", "frmLaborCosts"); },
     {{"txtQtyHrs_0", "1"},
      {"txtLaborPerHour_0", "2400"},
      {"txtLaborPrice_0", "1"},
      {"txtQtyHrs_1", "1"},
      {"txtLaborPerHour_1", "1"},
      {"txtPriceMarkup_1", "99900"}},
     {{"txtGrossMargin_0", QStringLiteral("-239900.0")},
      {"txtPriceMarkup_1", QStringLiteral("99900.0")}}},
    // Five systems whose cooling units cost and sell at the largest amount,
    // as an old file can hold them: the rows and totals past it.
    {"SummaryOfSumsPastTheLargest",
     [] {
         SystemQuotes.TaxPercentage = 0;
         for (int s = 0; s < NumberOfSystems; ++s) {
             priceAtLargest(Rec::Unit::Cooling, s);
             Rec::clg(s).ModelNum = QStringLiteral("AC-%1").arg(s + 1);
         }
         RecomputeEquipmentTotals();
         WorkOutJobPrices();
     },
     OpenPriceSummary,
     {},
     {{"txtModelDealerCost", QStringLiteral("$499,999,999.95")}},
     true},
};

class FiguresTooWideForTheirBoxes : public LargestAmounts,
                                    public ::testing::WithParamInterface<FigureCase>
{
};

// Each figure box of the window shows its figure whole or the mark; the
// figures named are there, and at least one is too wide for its box.
TEST_P(FiguresTooWideForTheirBoxes, ShowWholeOrAsTheMark)
{
    const FigureCase& c = GetParam();
    openJob(c.job);
    FormBase* window = c.open(*mdi);
    ASSERT_NE(window, nullptr);
    for (const auto& [box, keys] : c.typed)
        TypeInto(window, QString::fromLatin1(box), QString::fromLatin1(keys));
    if (QWidget* focused = QApplication::focusWidget())
        focused->clearFocus();
    settle();
    RenderWindow(window, PictureName(QStringLiteral("Figures-") + QString::fromLatin1(c.name)));
    for (const auto& [box, figure] : c.shown) {
        QLineEdit* edit = LineBox(window, QString::fromLatin1(box));
        ASSERT_NE(edit, nullptr) << box;
        EXPECT_EQ(edit->text(), figure) << box;
    }
    static const QRegularExpression figure(QStringLiteral("^-?\\$?[0-9][0-9,]*(\\.[0-9]+)?$"));
    int tooWide = 0;
    for (QLineEdit* box : window->findChildren<QLineEdit*>()) {
        if (!box->isVisibleTo(window) || !figure.match(box->text()).hasMatch())
            continue;
        EXPECT_TRUE(ShowsWholeOrMarked(box));
        ExpectDrawnInStandIn(box);
        tooWide += ShowsWhole(box, box->text()) ? 0 : 1;
    }
    EXPECT_GE(tooWide, 1);
    if (!c.told)
        EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join("|").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Figures, FiguresTooWideForTheirBoxes, ::testing::ValuesIn(kFigureCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The widget Tab (forward) or Shift+Tab moves the focus from to `box`.
QWidget* TabbingInto(QLineEdit* box, bool forward)
{
    for (QWidget* w = forward ? box->previousInFocusChain() : box->nextInFocusChain(); w != box;
         w = forward ? w->previousInFocusChain() : w->nextInFocusChain()) {
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled())
            return w;
    }
    return nullptr;
}

// Clicked, tabbed or shift-tabbed into, a summary box that shows the mark
// in place of its figure shows the figure from its first digit, all of it
// selected, as the detail and labour windows do.
TEST_F(LargestAmounts, AMarkedSummaryBoxEnteredShowsItsFigureFromTheFirstDigit)
{
    openJob(pricesFarFromCosts);
    FormBase* summary = OpenPriceSummary(*mdi);
    ASSERT_NE(summary, nullptr);
    QLineEdit* box = LineBox(summary, "txtModelPriceMarkup");
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->text(), QStringLiteral("666606560.0"));
    ASSERT_FALSE(ShowsWhole(box, box->text()));
    ExpectDrawnInStandIn(box);
    QWidget* before = TabbingInto(box, true);
    QWidget* after = TabbingInto(box, false);
    ASSERT_NE(before, nullptr);
    ASSERT_NE(after, nullptr);
    const struct
    {
        const char* name;
        QWidget* from;
        std::function<void()> enter;
    } ways[] = {
        {"clicked", before,
         [box] { QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center()); }},
        {"tabbed into", before, [before] { QTest::keyClick(before, Qt::Key_Tab); }},
        {"shift-tabbed into", after,
         [after] { QTest::keyClick(after, Qt::Key_Backtab, Qt::ShiftModifier); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        way.from->setFocus(Qt::OtherFocusReason);
        settle();
        ASSERT_TRUE(way.from->hasFocus());
        ASSERT_EQ(box->text(), QStringLiteral("666606560.0"));
        way.enter();
        settle();
        ASSERT_TRUE(box->hasFocus());
        EXPECT_EQ(box->selectedText(), box->text());
        // Drawn as the screen shows it, the box's left edge holds the first
        // digit.
        box->grab();
        EXPECT_EQ(box->cursorPositionAt(QPoint(box->contentsRect().left() + 4, box->height() / 2)),
                  0);
    }
}

// A machine without the small face the price summary and the equipment
// windows ask for draws them in its sans-serif face, which is wider: the
// window checks above run again in a child process whose font configuration
// hides the small face and makes DejaVu Sans the sans-serif face.
TEST(LargestAmountsInAStandInFace, ShowWhole)
{
    if (!StandInFace.isEmpty())
        GTEST_SKIP() << "runs the window checks in a child process of its own";
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString config = folder.filePath(QStringLiteral("fonts.conf"));
    QFile file(config);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(
        QStringLiteral("<?xml version=\"1.0\"?>\n"
                       "<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
                       "<fontconfig>\n"
                       "  <include ignore_missing=\"yes\">/etc/fonts/fonts.conf</include>\n"
                       "  <selectfont><rejectfont><pattern><patelt name=\"family\"><string>%1"
                       "</string></patelt></pattern></rejectfont></selectfont>\n"
                       "  <alias binding=\"same\"><family>sans-serif</family>"
                       "<prefer><family>DejaVu Sans</family></prefer></alias>\n"
                       "</fontconfig>\n")
            .arg(SmallFaceFamily())
            .toUtf8());
    file.close();

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("FONTCONFIG_FILE"), config);
    environment.insert(QString::fromLatin1(kStandInFace), QStringLiteral("DejaVu Sans"));
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(
        QCoreApplication::applicationFilePath(),
        {QStringLiteral("--gtest_filter=Windows/LargestAmountsInWindows.*:"
                        "LargestAmounts.ShowWholeInTheModelSelectionGrid:"
                        "LargestAmounts.AMarkedSummaryBoxEnteredShowsItsFigureFromTheFirstDigit:"
                        "Figures/FiguresTooWideForTheirBoxes.*")});
    ASSERT_TRUE(child.waitForStarted(10000));
    const bool ended = child.waitForFinished(300000);
    if (!ended) {
        child.kill();
        child.waitForFinished(5000);
    }
    const std::string output = QString::fromLocal8Bit(child.readAll()).toStdString();
    ASSERT_TRUE(ended) << output;
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << output;
    EXPECT_EQ(child.exitCode(), 0) << output;
    const QString passed = QStringLiteral("[  PASSED  ] %1 tests")
                               .arg(std::size(kWindows) + 2 + std::size(kFigureCases));
    EXPECT_NE(output.find(passed.toStdString()), std::string::npos) << output;
}

// ---------------------------------------------------------------------------
// Reports and the word-processor proposal

// Fails for every amount the text breaks (read back with the layout kept, an
// amount broken over two lines leaves a piece on each); returns how many
// times the largest amount stands whole. The graphs' scales ("$20000000")
// are no amounts.
int ExpectAmountsWhole(const QString& text, const std::string& what)
{
    static const QRegularExpression figure(QStringLiteral("\\$[0-9][0-9,.]*"));
    static const QRegularExpression scale(QStringLiteral("^\\$[0-9]+$"));
    int largest = 0;
    for (auto it = figure.globalMatch(text); it.hasNext();) {
        const QString amount = it.next().captured();
        if (scale.match(amount).hasMatch())
            continue;
        EXPECT_TRUE(isAmount(amount)) << what << ": " << amount.toStdString();
        largest += amount == Largest ? 1 : 0;
    }
    return largest;
}

struct DocumentCase
{
    int systems;
    qint16 bodyPoints; // the report options' body text
    bool bodyBold;
};

void PrintTo(const DocumentCase& c, std::ostream* os)
{
    *os << c.systems << " systems, " << c.bodyPoints << (c.bodyBold ? " pt bold" : " pt");
}

class LargestAmountsInDocuments : public LargestAmounts,
                                  public ::testing::WithParamInterface<DocumentCase>
{
};

// A job of that many systems whose every figure is the largest amount: each
// unit's cost and prices and its operating costs, a material line, an
// accessory and a labour line; the model totals are the largest amount too.
TEST_P(LargestAmountsInDocuments, PrintOnOneLine)
{
    const int systems = GetParam().systems;
    ReportStyleSettings.BodyFontSize = GetParam().bodyPoints;
    ReportStyleSettings.BodyFontBold = GetParam().bodyBold;
    openJob([systems] {
        for (int s = 0; s < systems; ++s) {
            for (Rec::Unit unit : {Rec::Unit::Cooling, Rec::Unit::Heating, Rec::Unit::WaterHeater})
                priceAtLargest(unit, s);
            Rec::clg(s).ModelNum = QStringLiteral("AC-%1").arg(s + 1);
            Rec::htg(s).ModelNum = QStringLiteral("FN-%1").arg(s + 1);
            Rec::wh(s).ModelNum = QStringLiteral("WH-%1").arg(s + 1);
            SystemInfoRec& info = SystemInfo[static_cast<std::size_t>(s)];
            for (Money* cost :
                 {&info.CLGOpCostforSystem, &info.CLGProposedOpCost, &info.CLGOpCostSavings,
                  &info.HTGOpCostforSystem, &info.HTGProposedOpCost, &info.HTGOpCostSavings,
                  &info.WHOpCostforSystem, &info.WHProposedOpCost, &info.WHOpCostSavings})
                *cost = LargestAmount;
        }
        coolingAtLargest();
        for (int i : {0, 1}) {
            MaterialRec& line = Materials[static_cast<std::size_t>(i)];
            line.ItemQty = 1;
            line.Description = i == 0 ? QStringLiteral("Chiller") : QStringLiteral("Air cleaner");
            line.Accessory = static_cast<qint16>(i);
            line.Tax = 1;
            line.UnitCst = LargestAmount;
            line.SalePrice = LargestAmount;
        }
        labourAtLargest();
    });

    const int units = 3 * systems;
    for (const bool dealer : {false, true}) {
        ReportOptions options;
        options.ShowDealersCost = dealer ? 1 : 0;
        ASSERT_TRUE(WriteReportOptions(gvIniFileHandler(), options));
        const std::string what = dealer ? "dealer's cost report" : "detailed cost report";
        EXPECT_GE(ExpectAmountsWhole(ReportPdfText(PreviewDetailedCostReport, true), what), units);
    }
    EXPECT_GE(ExpectAmountsWhole(ReportPdfText(PreviewOptionalAccessoriesReport, true),
                                 "optional accessories report"),
              1);
    ExpectAmountsWhole(ReportPdfText(PreviewInstallersReport, true), "installer's report");
    EXPECT_GE(ExpectAmountsWhole(ProposalPdfText(true), "proposal"), units);

    const QString docx = gvProjectsDirectory + QStringLiteral("Largest.docx");
    ProposalDocxText(docx);
    QString error;
    const std::optional<RenderedPdf> rendered =
        RenderWithLibreOffice(docx, dataRoot.file(QStringLiteral("render")), &error);
    ASSERT_TRUE(rendered.has_value()) << error.toStdString();
    EXPECT_GE(ExpectAmountsWhole(rendered->pages.join(QLatin1Char('\n')), "proposal .docx"), units);
    expectNoMessageSinceOpened();
}

// Fails for every quantity or hours figure the text breaks (read back with
// the layout kept, a figure broken over two lines leaves its first digits
// alone); returns how many times the largest quantity and the widest hours,
// "32767" and "32766.9", stand whole.
int ExpectQuantitiesWhole(const QString& text, const std::string& what)
{
    static const QRegularExpression figure(QStringLiteral("(?<![0-9.,$])3276[0-9.]*"));
    int whole = 0;
    for (auto it = figure.globalMatch(text); it.hasNext();) {
        const QString quantity = it.next().captured();
        const bool shown =
            quantity == QLatin1String("32767") || quantity == QLatin1String("32766.9");
        EXPECT_TRUE(shown) << what << ": " << quantity.toStdString();
        whole += shown ? 1 : 0;
    }
    return whole;
}

// A material line, an accessory and a labour line of the largest quantity
// and hours print on one line in every column that shows them: the cost
// report's item quantity and hours in both views, the accessories report's
// quantity and the installer's estimates; in the shipped body text and in a
// larger bold one.
TEST_F(LargestAmounts, QuantitiesAndHoursPrintOnOneLine)
{
    openJob([] {
        for (int i : {0, 1}) {
            MaterialRec& line = Materials[static_cast<std::size_t>(i)];
            line.ItemQty = LargestQuantity;
            line.Description = i == 0 ? QStringLiteral("Hangers") : QStringLiteral("Filters");
            line.Accessory = static_cast<qint16>(i);
            line.Tax = 1;
            line.UnitCst = 1;
            line.SalePrice = LargestQuantity;
        }
        // The most hours with a tenth print widest.
        LaborListItem& labour = Labor[0];
        labour.QtyHrs = 32766.9;
        labour.LaborDescription = QStringLiteral("Duct work");
        labour.LaborPerHour = 1;
        labour.LaborCost = 32766.9;
        labour.LaborPrice = 32766.9;
        // The totals as the program stores them for these lines.
        StoreJobTotals(gvProject);
    });
    for (const auto& [points, bold] : {std::pair<qint16, bool>{10, false}, {12, true}}) {
        SCOPED_TRACE(points);
        ReportStyleSettings.BodyFontSize = points;
        ReportStyleSettings.BodyFontBold = bold;
        for (const bool dealer : {false, true}) {
            ReportOptions options;
            options.ShowDealersCost = dealer ? 1 : 0;
            ASSERT_TRUE(WriteReportOptions(gvIniFileHandler(), options));
            EXPECT_EQ(ExpectQuantitiesWhole(ReportPdfText(PreviewDetailedCostReport, true),
                                            dealer ? "dealer's cost report" : "cost report"),
                      3);
        }
        EXPECT_EQ(ExpectQuantitiesWhole(ReportPdfText(PreviewOptionalAccessoriesReport, true),
                                        "optional accessories report"),
                  1);
        EXPECT_EQ(ExpectQuantitiesWhole(ReportPdfText(PreviewInstallersReport, true),
                                        "installer's report"),
                  2);
    }
    EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join("|").toStdString();
}

// One to five systems in the shipped body text, and the narrowest columns,
// those of five systems, in a larger bold one.
INSTANTIATE_TEST_SUITE_P(Systems, LargestAmountsInDocuments,
                         ::testing::Values(DocumentCase{1, 10, false}, DocumentCase{2, 10, false},
                                           DocumentCase{3, 10, false}, DocumentCase{4, 10, false},
                                           DocumentCase{5, 10, false}, DocumentCase{5, 12, true}));

} // namespace
