// Amounts above $131,072 keep their cents: a price, override or cost typed
// with cents into the price summary, the detail window, the water heater,
// the material or the labour window reads the same after leaving the box,
// when the window is shown again, after Save, Close and Open, on the cost
// report, on the proposal's PDF and in its .docx; a five-system job whose
// total passes $1,000,000 adds up to the cent.

#include "QStringPrinter.h"

#include "MainWindowSession.h"
#include "ProposalOutputs.h"

#include "mainwindow/frmMDI.h"
#include "platform/MessageService.h"
#include "pricing/JobPrices.h"
#include "pricing/EquipmentTotals.h"
#include "pricing/PricingFormulas.h"
#include "pricing/PricingRecords.h"
#include "pricesummary/SummaryViews.h"
#include "project/Project.h"
#include "project/ProjectSchema.h"
#include "project/ProjectStore.h"
#include "reportdata/PricedSystems.h"
#include "settings/Globals.h"
#include "ui/FormBase.h"
#include "values/Values.h"

#include <functional>
#include <ostream>
#include <utility>
#include <vector>

namespace {

// Types amounts into the job's price windows and follows each one from the box to the global
// document, the saved file and the printed outputs. Each row of kTyped names a Window, which
// openedBy turns into a toolbar command and a form, and a lambda that reads the stored amount out
// of whichever document it is given. The fixture builds its job in the global gvProject and has
// the main window save and open it, so openJob has to run before any window is opened. The
// parameterised test takes one row at a time through all the stages; the last test checks the sums
// of a five-system job.
enum class Window
{
    Summary,
    Detail,
    HotWater,
    Materials,
    Labour,
};

struct Opened
{
    const char* tool;
    const char* form;
};

// Detail gives the summary's command, because open() reaches that window through a button on the
// summary. Labour leaves the switch for the return below it, so every path yields a value.
Opened openedBy(Window window)
{
    switch (window) {
    case Window::Summary:
        return {"ToolSystemQuotes", "frmSumModelData"};
    case Window::Detail:
        return {"ToolSystemQuotes", "frmDetailModelData"};
    case Window::HotWater:
        return {"ToolHotWater", "frmWHInfo"};
    case Window::Materials:
        return {"ToolMaterialCosts", "frmMatCosts"};
    case Window::Labour:
        break;
    }
    return {"ToolLaborCosts", "frmLaborCosts"};
}

// The first material line the job holds, or an empty one.
MaterialRec firstMaterial(const ProjectDocument& d)
{
    // The line is found by its quantity, not by an index, so the check does not depend on which
    // record the window's first row is kept in. The MaterialPrice case therefore types a quantity
    // of 1 before the price.
    for (const MaterialRec& line : d.Materials)
        if (line.ItemQty > 0)
            return line;
    return {};
}

// One typed amount and where it must turn up. The boxes in typed are filled in order, and the
// checked box need not be one of them: SummaryMarkUpOnTheOverride types an override and a mark-up,
// then reads the sale price worked from both.
struct TypedCase
{
    // Ends up in the test's name, so it must be unique in the table and hold nothing but letters,
    // digits and underscores, as GoogleTest demands.
    const char* name;
    Window window;
    std::vector<std::pair<const char*, const char*>> typed; // box, keys
    const char* box;                                        // the box that is checked
    const char* shown;                                      // what it shows throughout
    std::function<Money(const ProjectDocument&)> stored;    // where the file keeps it
    const char* reported; // what the cost report prints from it, if any
    bool onProposal;      // a price the customer reads on the proposal
};

const TypedCase kTyped[] = {
    {"SummaryTaxableMaterialsPrice",
     Window::Summary,
     {{"txtTaxMatSalePrice", "241850.41"}},
     "txtTaxMatSalePrice",
     "$241,850.41",
     [](const ProjectDocument& d) { return d.SystemQuotes.TaxMatSalePrice; },
     "$241,850.41",
     false},
    // The default margin of 20 % prices the row: 199,999.99 / 0.8 = 249,999.9875.
    {"SummaryNonTaxableOverride",
     Window::Summary,
     {{"txtNonTaxDealerOverride", "199999.99"}},
     "txtNonTaxDealerOverride",
     "$199,999.99",
     [](const ProjectDocument& d) { return d.SystemQuotes.NonTaxDealerOverride; },
     "$249,999.99",
     false},
    // 199,999.99 x 1.10 = 219,999.989.
    {"SummaryMarkUpOnTheOverride",
     Window::Summary,
     {{"txtNonTaxDealerOverride", "199999.99"}, {"txtNonTaxPriceMarkup", "10"}},
     "txtNonTaxSalePrice",
     "$219,999.99",
     [](const ProjectDocument& d) { return d.SystemQuotes.NonTaxSalePrice; },
     "$219,999.99",
     false},
    {"DetailSalePrice",
     Window::Detail,
     {{"txtCLGSalePrice", "241850.41"}},
     "txtCLGSalePrice",
     "$241,850.41",
     [](const ProjectDocument& d) { return d.ModelInfo[0].CLGSalePrice; },
     "$241,850.41",
     true},
    {"DetailOverride",
     Window::Detail,
     {{"txtCLGDealerOverride", "199999.99"}},
     "txtCLGDealerOverride",
     "$199,999.99",
     [](const ProjectDocument& d) { return d.ModelInfo[0].CLGModelDealerOverride; },
     nullptr,
     false},
    {"HotWaterCost",
     Window::HotWater,
     {{"txtCost", "187654.33"}},
     "txtCost",
     "$187,654.33",
     [](const ProjectDocument& d) { return d.ModelInfo[0].WHModelDealerCost; },
     nullptr,
     false},
    {"HotWaterPrice",
     Window::HotWater,
     {{"txtPrice", "213579.11"}},
     "txtPrice",
     "$213,579.11",
     [](const ProjectDocument& d) { return d.ModelInfo[0].WHSalePrice; },
     "$213,579.11",
     true},
    {"MaterialPrice",
     Window::Materials,
     {{"txtItemQty_0", "1"}, {"txtSalePrice_0", "412345.67"}},
     "txtSalePrice_0",
     "$412,345.67",
     [](const ProjectDocument& d) { return firstMaterial(d).SalePrice; },
     "$412,345.67",
     false},
    {"LabourPrice",
     Window::Labour,
     {{"txtQtyHrs_0", "2"}, {"txtLaborPerHour_0", "40"}, {"txtLaborPrice_0", "241850.41"}},
     "txtLaborPrice_0",
     "$241,850.41",
     [](const ProjectDocument& d) { return d.Labor[0].LaborPrice; },
     "$241,850.41",
     false},
    // 2,003 hours at $65.47 is $131,136.41 of cost.
    {"LabourCost",
     Window::Labour,
     {{"txtQtyHrs_0", "2003"}, {"txtLaborPerHour_0", "65.47"}},
     "txtLaborCost_0",
     "$131,136.41",
     [](const ProjectDocument& d) { return d.Labor[0].LaborCost; },
     nullptr,
     false},
};

// GoogleTest finds this by the argument's namespace and prints the case by its name; without it a
// failure would show the struct's raw bytes.
void PrintTo(const TypedCase& c, std::ostream* os)
{
    *os << c.name;
}

class CentsAtAnySize : public MainWindowWalk
{
protected:
    // A member, not a local, so it exists before SetUp runs and until after TearDown; the tests
    // read its messages at their end to show that nothing was said on the way.
    MessageScript script;

    // The jobs are written as brace lists, so the order of cost, sale and list matters: {2400,
    // 3000, 3389.99} is a cost of 2,400 sold at 3,000.
    struct UnitPrice
    {
        Money cost;
        Money sale;
        Money list;
    };

    // A job of as many systems as prices, each with one cooling unit; the
    // first system also has a water heater. The main window opens it.
    void openJob(const std::vector<UnitPrice>& cooling, double taxRate = 0.0)
    {
        // The whole global document is replaced first, so no price from an earlier case can reach
        // this job's totals.
        gvProject = ProjectDocument{};
        InitializeProjectDocument(gvProject);
        GPDProjectFormat.Title = QStringLiteral("Commercial job");
        GPDProjectFormat.DefaultDB = gvCommonDirectory + "Frostel.mdb";
        // The record is passed by value but holds pointers, so the writes land in the job itself.
        // Margin, mark-up and discount are worked from the same three amounts, which keeps each
        // unit's percentages in step with its prices.
        const auto price = [](Rec::UnitPrices p, const UnitPrice& u) {
            *p.dealerCost = u.cost;
            *p.dealerOverride = 0;
            *p.salePrice = u.sale;
            *p.ldPrice = u.list;
            *p.grossMargin = CalcGrossMargin(u.cost, u.sale).value;
            *p.priceMarkup = CalcPriceMarkup(u.cost, u.sale).value;
            *p.listDiscount = CalcListDiscount(u.list, u.sale).value;
        };
        for (int s = 0; s < static_cast<int>(cooling.size()); ++s) {
            price(Rec::prices(Rec::Unit::Cooling, s), cooling[static_cast<std::size_t>(s)]);
            Rec::quantity(Rec::Unit::Cooling, s) = 1;
            Rec::clg(s).ModelNum = QStringLiteral("AC-%1").arg(s + 1);
            Rec::clg(s).ModelType = QStringLiteral("Air Conditioner");
        }
        // Gives the HotWater cases a unit to type on, and puts 600.00 into the model total of
        // every job built here.
        price(Rec::prices(Rec::Unit::WaterHeater, 0), {400, 600, 650});
        Rec::quantity(Rec::Unit::WaterHeater, 0) = 1;
        Rec::wh(0).ModelNum = QStringLiteral("WH-1");
        Rec::wh(0).ModelType = QStringLiteral("Water Heater");
        SystemQuotes.TaxPercentage = taxRate;
        // Both take no arguments and work on the global job, so they have to come after the
        // prices, quantities and tax rate are set.
        RecomputeEquipmentTotals();
        WorkOutJobPrices();
        const QString path = gvProjectsDirectory + QStringLiteral("Commercial.tlw");
        SaveToNewFileAndOpen(*mdi, path);
    }

    // Opens the window as a user would and returns null, with a failure recorded, when it is not
    // loaded. The checks are EXPECT because ASSERT cannot be used in a function that returns a
    // value; callers assert on the result.
    FormBase* open(Window window)
    {
        const Opened how = openedBy(window);
        mdi->ActiveBar_Click(how.tool);
        settle();
        if (window == Window::Detail) {
            FormBase* sum = loadedWindow("frmSumModelData");
            EXPECT_NE(sum, nullptr);
            ClickAndSettle(sum, "btnDetailedModelData");
        }
        FormBase* form = loadedWindow(how.form);
        EXPECT_NE(form, nullptr) << how.form;
        return form;
    }

    // The detail window goes first, then the summary it was opened from, if that is still loaded,
    // so the next open() starts without either.
    void close(Window window, FormBase* form)
    {
        ClickAndSettle(form, "btnClose");
        if (window == Window::Detail) {
            if (FormBase* sum = loadedWindow("frmSumModelData"))
                ClickAndSettle(sum, "btnClose");
        }
    }

    // Reads the file into a document of its own, so the checks see what is on disk and not what
    // gvProject still holds in memory.
    static ProjectDocument load(const QString& path)
    {
        ProjectDocument document;
        InitializeProjectDocument(document);
        EXPECT_TRUE(LoadProject(document, path).loaded()) << path.toStdString();
        return document;
    }
};

class TypedAmounts : public CentsAtAnySize, public ::testing::WithParamInterface<TypedCase>
{
};

TEST_P(TypedAmounts, KeepTheirCentsEverywhere)
{
    const TypedCase& c = GetParam();
    const QString shown = QString::fromLatin1(c.shown);
    // The unit sells at 3,000 and the water heater at 600, so any amount above $131,072 in this
    // job comes from the typed case.
    openJob({{2400, 3000, 3389.99}});
    FormBase* window = open(c.window);
    ASSERT_NE(window, nullptr);
    for (const auto& [box, keys] : c.typed)
        TypeInto(window, QString::fromLatin1(box), QString::fromLatin1(keys));
    EXPECT_EQ(LineBox(window, c.box)->text(), shown) << "after leaving the box";
    close(c.window, window);

    window = open(c.window);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(LineBox(window, c.box)->text(), shown) << "shown again";
    close(c.window, window);
    EXPECT_EQ(FormatMoney(c.stored(gvProject)), shown);

    // Copied before the project is closed, since the global name belongs to the project that is
    // open.
    const QString path = gvProjectFileName;
    mdi->ActiveBar_Click("ToolSave");
    CloseAndOpen(*mdi, path);
    const Money saved = c.stored(load(path));
    EXPECT_EQ(FormatMoney(saved), shown);
    // The formatted text alone would not show a stray fraction: 219,999.989 also reads
    // $219,999.99, but it differs from its rounded value.
    EXPECT_EQ(saved, RoundMoney(saved)) << "the file keeps whole cents";
    window = open(c.window);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(LineBox(window, c.box)->text(), shown) << "after Save, Close and Open";
    close(c.window, window);

    // This figure can differ from the box's: the non-taxable override shows $199,999.99, while the
    // report prints the price made from it, $249,999.99. Cases with a null figure skip the check.
    if (c.reported)
        EXPECT_TRUE(CostReportCells().contains(QString::fromLatin1(c.reported)));
    if (c.onProposal) {
        EXPECT_TRUE(ProposalPdfText().contains(shown));
        EXPECT_TRUE(ProposalDocxText(gvProjectsDirectory + "Commercial.docx").contains(shown));
    }
    EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join("|").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Windows, TypedAmounts, ::testing::ValuesIn(kTyped),
                         [](const auto& info) { return std::string(info.param.name); });

// Five systems of commercial units, a taxable materials price typed into the
// summary and a tax rate with three decimals: the subtotal, the tax and a
// total above $1,000,000 are the sums a customer works out by hand.
TEST_F(CentsAtAnySize, AFiveSystemTotalAboveAMillionAddsUpToTheCent)
{
    openJob({{150000.00, 241850.41, 260000.00},
             {160000.00, 199999.99, 220000.00},
             {140000.00, 187654.33, 200000.00},
             {170000.00, 213579.11, 230000.00},
             {180000.00, 222222.27, 240000.00}},
            8.875);
    FormBase* sum = open(Window::Summary);
    ASSERT_NE(sum, nullptr);
    // From 131,072 up a 32-bit float moves in steps of 1/64, wider than a cent: this amount would
    // become 131,072.0625 and read $131,072.06.
    TypeInto(sum, "txtTaxMatSalePrice", "131072.07");
    // Units 1,065,306.11 and the water heater 600.00; with the materials
    // 1,196,978.18 taxable; 8.875 % of it is 106,231.813475 -> 106,231.81.
    const QString model = QStringLiteral("$1,065,906.11");
    const QString tax = QStringLiteral("$106,231.81");
    // 1,196,978.18 and the rounded tax of 106,231.81 make 1,303,209.99.
    const QString total = QStringLiteral("$1,303,209.99");
    EXPECT_EQ(LineBox(sum, "txtModelSalePrice")->text(), model);
    EXPECT_EQ(LineBox(sum, "txtSubTotalSalePrice")->text(), QStringLiteral("$1,196,978.18"));
    EXPECT_EQ(LineBox(sum, "txtTaxSalePrice")->text(), tax);
    EXPECT_EQ(LineBox(sum, "txtTotalSalePrice")->text(), total);
    close(Window::Summary, sum);

    const QString path = gvProjectFileName;
    mdi->ActiveBar_Click("ToolSave");
    CloseAndOpen(*mdi, path);
    const ProjectDocument saved = load(path);
    EXPECT_EQ(FormatMoney(saved.SystemQuotes.ModelSalePrice), model);
    EXPECT_EQ(FormatMoney(saved.SystemQuotes.TaxSalePrice), tax);
    EXPECT_EQ(FormatMoney(saved.SystemQuotes.TotalSalePrice), total);
    // With the tax left unrounded the total would be 1,303,209.993475, which still reads as the
    // expected text; comparing it with its rounded value brings that out.
    EXPECT_EQ(saved.SystemQuotes.TotalSalePrice, RoundMoney(saved.SystemQuotes.TotalSalePrice));
    sum = open(Window::Summary);
    ASSERT_NE(sum, nullptr);
    EXPECT_EQ(LineBox(sum, "txtTotalSalePrice")->text(), total);
    close(Window::Summary, sum);

    // The report is a list of cells, so each figure has to fill a cell exactly, not just occur
    // within a longer text.
    const QStringList report = CostReportCells();
    for (const QString& figure : {model, tax, total})
        EXPECT_TRUE(report.contains(figure)) << figure.toStdString();
    const QString pdf = ProposalPdfText();
    const QString docx = ProposalDocxText(gvProjectsDirectory + "Commercial.docx");
    // The five cooling units' sale prices, one for each system, have to appear in both forms of
    // the proposal.
    for (const char* unit :
         {"$241,850.41", "$199,999.99", "$187,654.33", "$213,579.11", "$222,222.27"}) {
        EXPECT_TRUE(pdf.contains(QString::fromLatin1(unit))) << unit;
        EXPECT_TRUE(docx.contains(QString::fromLatin1(unit))) << unit;
    }
    EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join("|").toStdString();
}

} // namespace
