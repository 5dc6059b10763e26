// A project file holding a figure beyond the largest amount, opened through
// the main window: each unit or line holding an amount beyond $99,999,999.99
// (or hours beyond 32,767) comes in at $0.00, a stored row or total beyond it
// is worked out again from what was taken, the job keeping its "Profit (%)",
// and one message names each with what the file held. A job whose lines
// alone add up beyond the limit opens as it is, the message naming the sum,
// and can be lowered. The summary, the cost report, the proposal and the
// saved file then agree with each other and with the job's lines. The
// message, read from the box the user sees, shows the file's name and each
// description as plain text, quoted on one line, and fits the screen.

#include "../explorer/ExplorerFixtures.h"
#include "DerivedTotals.h"
#include "LinesBeyondKeptJob.h"
#include "MainWindowSession.h"
#include "ProposalOutputs.h"
#include "QStringPrinter.h"
#include "RowsAstrayJob.h"
#include "WindowsByTool.h"

#include "mainwindow/frmMDI.h"
#include "pricing/JobTotals.h"
#include "platform/MessageService.h"
#include "pricing/EquipmentTotals.h"
#include "pricing/PricingFormulas.h"
#include "pricesummary/SummaryViews.h"
#include "project/Project.h"
#include "project/ProjectStore.h"
#include "settings/Globals.h"

#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <functional>
#include <ostream>
#include <vector>

namespace {

const QString kBeyond = QStringLiteral(
    "The project \"%1\" holds amounts beyond the largest amount, $99,999,999.99.\n\n");
const QString kKept =
    QStringLiteral("\n\nThe file keeps what it holds until you save the project.");
const QString kLower =
    QStringLiteral(".  Lower or remove units and lines until it is at most $99,999,999.99.");
// The Model row of two units, $3,000, once the one of $1,500 came in at
// $0.00, and the tax on it.
const QString kModelRowHalved = QStringLiteral(
    "\nthe dealer cost of the Model row: $2,000.00 in the file, now $1,000.00\nthe dealer "
    "override of the Model row: $2,000.00 in the file, now $1,000.00\nthe sale price of the "
    "Model row: $3,000.00 in the file, now $1,500.00\nthe list price of the Model row: "
    "$3,000.00 in the file, now $1,500.00\nthe tax: $247.50 in the file, now $123.75");
const QString kHoursHead = QStringLiteral(
    "The project \"%1\" holds labor hours beyond the largest number of hours, 32,767.\n\n");
const QString kTaxRateHead = QStringLiteral(
    "The project \"%1\" holds a tax rate that is not from 0% to less than 100%.\n\n");
const QString kAstrayBeyondHead = QStringLiteral(
    "The project \"%1\" holds rows that do not follow its units and lines, and units and lines "
    "that add up beyond the largest amount, $99,999,999.99.\n\n");

// A unit of system `system` (0 to 4) priced at cost and sale, one of it.
void putUnit(ProjectDocument& p, Rec::Unit unit, int system, const char* model, Money cost,
             Money sale)
{
    const Rec::UnitPrices prices = Rec::prices(unit, system, p);
    *prices.dealerCost = cost;
    *prices.salePrice = sale;
    Rec::quantity(unit, system, p) = 1;
    const auto s = static_cast<std::size_t>(system);
    if (unit == Rec::Unit::Cooling)
        p.CLGModelData[s].ModelNum = QString::fromLatin1(model);
    else
        p.WHModelData[s].ModelNum = QString::fromLatin1(model);
}

// The job's totals as the program stores them for its units and lines,
// with a "Profit (%)".
void priced(ProjectDocument& p, double profit = 0.0)
{
    for (ModelInfoRec& m : p.ModelInfo)
        CalcModelLDPrices(m);
    // Worked out whatever they come to, as an earlier release saved them.
    StoreJobTotals(p);
    if (profit != 0.0)
        TypeProfitPercent(p, profit);
}

// The first `count` material lines, not taxed, one each of "<name> 1",
// "<name> 2" ... at cost and sale.
void putPads(ProjectDocument& p, std::size_t count, const char* name, Money cost, Money sale)
{
    for (std::size_t k = 0; k < count; ++k) {
        MaterialRec& m = p.Materials[k];
        m.ItemQty = 1;
        m.Description = QStringLiteral("%1 %2").arg(QLatin1String(name)).arg(k + 1);
        m.UnitCst = cost;
        m.SalePrice = sale;
    }
}

// Two material pads, not taxed, each $60,000,000 sold at cost $50,000,000.
void twoPads(ProjectDocument& p)
{
    putPads(p, 2, "Chiller pad", 50000000, 60000000);
}

// As the release before saved a job whose material rows passed the limit:
// those rows written as $0.00 under two pads of $60,000,000, beside a unit
// of $59.25 taxed at 8.25 % ($64.14).
void rowsThatDoNotFollowTheLines(ProjectDocument& p)
{
    putUnit(p, Rec::Unit::Cooling, 0, "AC-1", 40, 59.25);
    priced(p);
    twoPads(p);
}

// A cooling unit of $1,500, taxed at 8.25 %: $1,623.75.
void oneUnit(ProjectDocument& p)
{
    putUnit(p, Rec::Unit::Cooling, 0, "AC-1", 1000, 1500);
    priced(p);
}

// A cooling unit and a water heater of $1,500 each, taxed at 8.25 %, with a
// "Profit (%)" of 10: $3,608.33.
void twoUnits(ProjectDocument& p)
{
    putUnit(p, Rec::Unit::Cooling, 0, "AC-1", 1000, 1500);
    putUnit(p, Rec::Unit::WaterHeater, 0, "WH-1", 1000, 1500);
    priced(p, 10);
}

struct OpenCase
{
    const char* name;
    std::function<void(ProjectDocument&)> job;
    const char* sql; // run on the saved file, or none
    QString message; // after kBeyond
    const char* total;
    bool changed;
    QString head = kBeyond; // the message's first paragraph
};

void PrintTo(const OpenCase& c, std::ostream* os)
{
    *os << c.name;
}

const OpenCase kOpenCases[] = {
    {"AStoredTotalBeyond", twoUnits, "UPDATE SystemQuotes SET TotalSalePrice = 5e8",
     "The rows and totals were worked out again from what was taken:\nthe total sale price: "
     "$500,000,000.00 in the file, now $3,608.33" +
         kKept,
     "$3,608.33", true},
    {"AUnitBeyond", twoUnits, "UPDATE ModelInfo SET CLGSalePrice = 5e8 WHERE SystemNumber = 1",
     "These units and lines came in at $0.00:\nthe cooling unit \"AC-1\" of system 1 (sale price "
     "$500,000,000.00)\n\nThe rows and totals were worked out again from what was taken:\nthe "
     "total sale price: $3,608.33 in the file, now $1,804.17" +
         kModelRowHalved + kKept,
     "$1,804.17", true},
    {"HoursBeyond",
     [](ProjectDocument& p) {
         LaborListItem& l = p.Labor[0];
         l.LaborDescription = QStringLiteral("Install");
         l.QtyHrs = 2;
         l.LaborPerHour = 40;
         l.LaborCost = l.LaborPrice = 80;
         twoUnits(p);
     },
     "UPDATE Labor SET QtyHrs = 40000",
     "These units and lines came in at $0.00:\nlabor line 1 \"Install\" (40,000.0 hours at $40.00 "
     "an hour)\n\nThe "
     "rows and totals were worked out again from what was taken:\nthe total sale price: "
     "$3,704.56 in the file, now $3,608.33\nthe dealer cost of the Labor row: $80.00 in the "
     "file, now $0.00\nthe dealer override of the Labor row: $80.00 in the file, now "
     "$0.00\nthe sale price of the Labor row: $80.00 in the file, now $0.00\nthe list price "
     "of the Labor row: $80.00 in the file, now $0.00\nthe tax: $254.10 in the file, now "
     "$247.50" +
         kKept,
     "$3,608.33", true, kHoursHead},
    // Saved so by an earlier release from the detail window: the unit within
    // the limit, the Model row and the total beyond it.
    {"LinesThatAddUpBeyond",
     [](ProjectDocument& p) {
         putUnit(p, Rec::Unit::Cooling, 0, "AC-1", 90000000, 99999999);
         putUnit(p, Rec::Unit::WaterHeater, 0, "WH-1", 1000, 1500);
         priced(p);
     },
     nullptr, "The total sale price is $108,251,622.67" + kLower, "$108,251,622.67", false},
    {"FiveAlternativesThatAddUpBeyond",
     [](ProjectDocument& p) {
         for (int s = 0; s < NumberOfSystems; ++s)
             putUnit(p, Rec::Unit::Cooling, s, "AC-5", 19000000, 19999999.99);
         priced(p);
     },
     nullptr, "The total sale price is $108,249,999.95" + kLower, "$108,249,999.95", false},
    {"FiveOfTheLargestUnits",
     [](ProjectDocument& p) {
         for (int s = 0; s < NumberOfSystems; ++s)
             putUnit(p, Rec::Unit::Cooling, s, "AC-9", 89999999.99, 99999999.99);
         priced(p);
     },
     nullptr, "The total sale price is $541,249,999.95" + kLower, "$541,249,999.95", false},
    {"MaterialLinesThatAddUpBeyond",
     [](ProjectDocument& p) {
         twoPads(p);
         priced(p);
     },
     nullptr, "The total sale price is $120,000,000.00" + kLower, "$120,000,000.00", false},
    // The largest value the file's column holds is an amount like any other.
    {"AUnitAtTheLargestReal", twoUnits,
     "UPDATE ModelInfo SET CLGSalePrice = 1.7976931348623157e308 WHERE SystemNumber = 1",
     "These units and lines came in at $0.00:\nthe cooling unit \"AC-1\" of system 1 (sale price "
     "$179,769,313,486,231,570" +
         QStringLiteral(",000").repeated(97) +
         ".00)\n\nThe rows and totals were worked out again from what was taken:\nthe "
         "total sale price: $3,608.33 in the file, now $1,804.17" +
         kModelRowHalved + kKept,
     "$1,804.17", true},
    // Every amount lies within the limit and only their sum passes it. The
    // sum is named once.
    {"RowsThatDoNotFollowLinesBeyond", rowsThatDoNotFollowTheLines, nullptr,
     "The rows and totals were worked out again from what was taken:\nthe total sale price: "
     "$64.14 in the file, now $120,000,064.14\nthe dealer cost of the Non-Tax Materials row: "
     "$0.00 in the file, now $100,000,000.00\nthe dealer override of the Non-Tax Materials row: "
     "$0.00 in the file, now $100,000,000.00\nthe sale price of the Non-Tax Materials row: $0.00 "
     "in the file, now $120,000,000.00\nthe list price of the Non-Tax Materials row: $0.00 in "
     "the file, now $120,000,000.00\n\nLower or remove units and lines until the total sale "
     "price is at most $99,999,999.99." +
         kKept,
     "$120,000,064.14", true, kAstrayBeyondHead},
    {"ATaxRateBeyond", oneUnit, "UPDATE SystemQuotes SET TaxPercentage = 1e6",
     "The tax rate, 1,000,000.0%, came in at 0%.\n\nThe rows and totals were worked out again "
     "from what was taken:\nthe total sale price: $1,623.75 in the file, now $1,500.00\nthe tax: "
     "$123.75 in the file, now $0.00" +
         kKept,
     "$1,500.00", true, kTaxRateHead},
    {"ATaxRateBelowZero", oneUnit, "UPDATE SystemQuotes SET TaxPercentage = -5",
     "The tax rate, -5.0%, came in at 0%.\n\nThe rows and totals were worked out again from "
     "what was taken:\nthe total sale price: $1,623.75 in the file, now $1,500.00\nthe tax: "
     "$123.75 in the file, now $0.00" +
         kKept,
     "$1,500.00", true, kTaxRateHead},
};

class AmountsFromFilesMend : public MainWindowWalk
{
protected:
    MessageScript script;
};

class AmountsFromFilesWalk : public AmountsFromFilesMend,
                             public ::testing::WithParamInterface<OpenCase>
{
};

// The message, then the job as the summary and the cost report show it and
// as it is saved: every total the one its lines give.
TEST_P(AmountsFromFilesWalk, AFileHoldingAFigureBeyondTheLimitOpensWithAWord)
{
    const OpenCase& c = GetParam();
    const QString path = gvProjectsDirectory + "Beyond.tlw";
    WriteProjectFile(path, c.job);
    if (c.sql)
        RunOnFile(path, QString::fromLatin1(c.sql));
    mdi->FileToOpen() = path;
    mdi->mnuFileOpen_Click();
    settle();
    ASSERT_TRUE(gvProjectOpen);
    EXPECT_EQ(script.messages(), QStringList{c.head.arg(path) + c.message});
    EXPECT_EQ(gvProjectChanged, c.changed);
    EXPECT_EQ(FormatMoney(SystemQuotes.TotalSalePrice), QLatin1String(c.total));
    ExpectTotalsDerivedFromLines(gvProject, c.name);

    // Opening the summary, the material and labour windows and the summary
    // closed untouched, refuse nothing and change nothing.
    const qsizetype shown = script.messages().size();
    const SystemQuotesRec opened = SystemQuotes;
    FormBase* summary = OpenPriceSummary(*mdi);
    ASSERT_NE(summary, nullptr);
    RenderWindow(summary, QStringLiteral("beyond_%1.png").arg(QLatin1String(c.name)));
    for (const auto& [tool, window] : {std::pair{"ToolMaterialCosts", "frmMatCosts"},
                                       std::pair{"ToolLaborCosts", "frmLaborCosts"}}) {
        FormBase* form = OpenByTool(*mdi, tool, window);
        ASSERT_NE(form, nullptr) << window;
        ClickAndSettle(form, "btnClose");
    }
    ClickAndSettle(summary, "btnClose");
    EXPECT_EQ(script.messages().size(), shown) << script.messages().join("|").toStdString();
    EXPECT_EQ(SystemQuotes, opened);
    EXPECT_TRUE(CostReportCells().contains(QLatin1String(c.total)));

    mdi->ActiveBar_Click("ToolSave");
    settle();
    ProjectDocument saved;
    InitializeProjectDocument(saved);
    ASSERT_TRUE(LoadProject(saved, path).loaded());
    EXPECT_EQ(FormatMoney(saved.SystemQuotes.TotalSalePrice), QLatin1String(c.total));
    EXPECT_GE(saved.SystemQuotes.Profit, 0.0);
    ExpectTotalsDerivedFromLines(saved, c.name);

    // Opened again: a job brought within the limit opens without a word; one
    // whose lines add up beyond it is named again.
    const qsizetype before = script.messages().size();
    const bool within = AmountInRange(SystemQuotes.TotalSalePrice);
    CloseAndOpen(*mdi, path);
    EXPECT_EQ(script.messages().size() - before, within ? 0 : 1);
    EXPECT_EQ(FormatMoney(SystemQuotes.TotalSalePrice), QLatin1String(c.total));
}

INSTANTIATE_TEST_SUITE_P(Files, AmountsFromFilesWalk, ::testing::ValuesIn(kOpenCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A job whose lines add up beyond the limit is lowered in its detail window
// without a refusal, and saved within the limit: opened again, it is named no
// more.
TEST_F(AmountsFromFilesMend, AJobThatAddsUpBeyondTheLimitCanBeLowered)
{
    const QString path = gvProjectsDirectory + "Beyond.tlw";
    WriteProjectFile(path, kOpenCases[3].job);
    mdi->FileToOpen() = path;
    mdi->mnuFileOpen_Click();
    settle();
    ASSERT_EQ(script.messages().size(), 1);
    FormBase* summary = OpenPriceSummary(*mdi);
    ASSERT_NE(summary, nullptr);
    ClickAndSettle(summary, "btnDetailedModelData");
    FormBase* detail = loadedWindow("frmDetailModelData");
    ASSERT_NE(detail, nullptr);
    // The unit's list price stays that of its model whatever it sells for:
    // the unit is taken out of the job.
    TypeInto(detail, "txtCLGModelQty", "0");
    ClickAndSettle(detail, "btnClose");
    EXPECT_EQ(script.messages().size(), 1) << script.messages().join("|").toStdString();
    // The water heater's $1,500.00 with 8.25 % tax.
    EXPECT_EQ(FormatMoney(SystemQuotes.TotalSalePrice), QStringLiteral("$1,623.75"));
    mdi->ActiveBar_Click("ToolSave");
    settle();
    CloseAndOpen(*mdi, path);
    EXPECT_EQ(script.messages().size(), 1) << script.messages().join("|").toStdString();
    EXPECT_EQ(FormatMoney(SystemQuotes.TotalSalePrice), QStringLiteral("$1,623.75"));
}

// A job whose rows did not follow its lines, worked out again as it opened:
// lowering one of its lines in the material window is taken, a step at a
// time, and the cost report's totals are those of its lines.
TEST_F(AmountsFromFilesMend, ALineOfAJobWhoseRowsWereWorkedOutAgainCanBeLowered)
{
    const QString path = gvProjectsDirectory + "Beyond.tlw";
    WriteProjectFile(path, rowsThatDoNotFollowTheLines);
    mdi->FileToOpen() = path;
    mdi->mnuFileOpen_Click();
    settle();
    ASSERT_EQ(script.messages().size(), 1);
    FormBase* window = OpenByTool(*mdi, "ToolMaterialCosts", "frmMatCosts");
    ASSERT_NE(window, nullptr);
    ClickAndSettle(window, "btnViewBoth");
    ASSERT_EQ(BoxText(window, "txtItemDesc_0").trimmed(), QStringLiteral("Chiller pad 1"));
    TypeInto(window, "txtSalePrice_0", "50000000");
    ClickAndSettle(window, "btnClose");
    EXPECT_EQ(script.messages().size(), 1) << script.messages().join("|").toStdString();
    EXPECT_EQ(FormatMoney(SystemQuotes.TotalSalePrice), QStringLiteral("$110,000,064.14"));
    ExpectTotalsDerivedFromLines(gvProject);
    const QStringList report = CostReportCells();
    const qsizetype materials = report.indexOf(QStringLiteral("Material Totals:"));
    ASSERT_GE(materials, 0);
    EXPECT_TRUE(report.mid(materials).contains(QStringLiteral("$110,000,000.00")))
        << report.join("|").toStdString();
    // The overall costs' totals, the first of the report.
    const qsizetype totals = report.indexOf(QStringLiteral("Totals:"));
    ASSERT_GE(totals, 0);
    EXPECT_EQ(report.value(totals + 1), QStringLiteral("$110,000,064.14"))
        << report.join("|").toStdString();
}

// A file holding more lines than a project keeps (LinesBeyondKeptJob.h),
// opened: the job holds the lines it keeps, priced as they are, and the
// message names the line left unread with its amount. The material and
// labour windows closed untouched change nothing, and the cost report's
// total is the job's; saved, the file holds the lines kept and opens without
// a word. A file of just the lines kept opens without a word.
TEST_F(AmountsFromFilesMend, LinesBeyondThoseAProjectKeepsAreLeftUnreadWithAWord)
{
    const QString path = gvProjectsDirectory + "Lines.tlw";
    for (const LinesBeyond kind : {LinesBeyond::Materials, LinesBeyond::Labor}) {
        const bool materials = kind == LinesBeyond::Materials;
        for (const bool oneMore : {true, false}) {
            SCOPED_TRACE(std::string(materials ? "materials" : "labour") +
                         (oneMore ? ", one line more" : ", the lines kept"));
            restart();
            QFile::remove(path);
            WriteLinesBeyondKeptJob(path, kind, oneMore);
            const qsizetype start = script.messages().size();
            mdi->FileToOpen() = path;
            mdi->mnuFileOpen_Click();
            settle();
            ASSERT_TRUE(gvProjectOpen);
            EXPECT_EQ(script.messages().mid(start),
                      oneMore ? QStringList{LinesBeyondKeptMessage(path, kind) + kKept}
                              : QStringList());
            EXPECT_EQ(gvProjectChanged, oneMore);
            const QString total = LinesBeyondKeptTotal(kind);
            EXPECT_EQ(FormatMoney(SystemQuotes.TotalSalePrice), total);
            ExpectTotalsDerivedFromLines(gvProject, "Lines.tlw");

            const SystemQuotesRec opened = SystemQuotes;
            for (const auto& [tool, window] : {std::pair{"ToolMaterialCosts", "frmMatCosts"},
                                               std::pair{"ToolLaborCosts", "frmLaborCosts"}}) {
                FormBase* form = OpenByTool(*mdi, tool, window);
                ASSERT_NE(form, nullptr) << window;
                ClickAndSettle(form, "btnClose");
            }
            EXPECT_EQ(script.messages().size() - start, oneMore ? 1 : 0)
                << script.messages().join("|").toStdString();
            EXPECT_EQ(SystemQuotes, opened);
            EXPECT_TRUE(CostReportCells().contains(total));

            mdi->ActiveBar_Click("ToolSave");
            settle();
            EXPECT_EQ(LinesInFile(path, kind),
                      materials ? SavedMaterialLineCount : SavedLaborRowCount);
            const qsizetype shown = script.messages().size();
            CloseAndOpen(*mdi, path);
            EXPECT_EQ(script.messages().size(), shown) << script.messages().join("|").toStdString();
            EXPECT_EQ(SystemQuotes, opened);
        }
    }
}

// The job a file brought within the limit is the project's until the user
// says what becomes of it: saved, the file holds it; closed or ended without
// saving, the file stays as it was; a cancelled question keeps it open.
TEST_F(AmountsFromFilesMend, AJobBroughtWithinTheLimitIsSavedOnlyWhenTheUserSaysSo)
{
    const QString question =
        QStringLiteral("The project file has changed.  Do you wish to save this project?");
    enum class Ending
    {
        CloseYes,
        CloseNo,
        CloseCancel,
        SaveThenExit,
        ExitNo
    };
    const struct
    {
        const char* name;
        Ending ending;
        bool saved;
        QStringList asked;
    } endings[] = {
        {"File > Close, Yes", Ending::CloseYes, true, {question}},
        {"File > Close, No", Ending::CloseNo, false, {question}},
        {"File > Close, Cancel", Ending::CloseCancel, false, {question}},
        {"Save, then Exit", Ending::SaveThenExit, true, {}},
        {"Exit, No", Ending::ExitNo, false, {question}},
    };
    const QString path = gvProjectsDirectory + "Beyond.tlw";
    for (const auto& e : endings) {
        SCOPED_TRACE(e.name);
        restart();
        QFile::remove(path);
        WriteProjectFile(path, kOpenCases[1].job);
        RunOnFile(path, QString::fromLatin1(kOpenCases[1].sql));
        const QByteArray held = FileBytes(path);
        mdi->FileToOpen() = path;
        mdi->mnuFileOpen_Click();
        settle();
        ASSERT_TRUE(gvProjectOpen);
        const qsizetype opened = script.messages().size();
        ASSERT_EQ(FormatMoney(SystemQuotes.TotalSalePrice), QStringLiteral("$1,804.17"));
        switch (e.ending) {
        case Ending::CloseYes:
        case Ending::CloseNo:
        case Ending::CloseCancel:
            script.answer(e.ending == Ending::CloseYes  ? MsgResult::Yes
                          : e.ending == Ending::CloseNo ? MsgResult::No
                                                        : MsgResult::Cancel);
            mdi->ActiveBar_Click("ToolClose");
            break;
        case Ending::SaveThenExit:
            mdi->ActiveBar_Click("ToolSave");
            mdi->close();
            break;
        case Ending::ExitNo:
            script.answer(MsgResult::No);
            mdi->close();
            break;
        }
        settle();
        EXPECT_EQ(script.messages().mid(opened), e.asked);
        if (e.ending == Ending::CloseYes || e.ending == Ending::CloseNo ||
            e.ending == Ending::CloseCancel)
            EXPECT_EQ(gvProjectOpen, e.ending == Ending::CloseCancel);
        if (e.saved) {
            ProjectDocument saved;
            InitializeProjectDocument(saved);
            ASSERT_TRUE(LoadProject(saved, path).loaded());
            EXPECT_EQ(FormatMoney(saved.SystemQuotes.TotalSalePrice), QStringLiteral("$1,804.17"));
            EXPECT_EQ(saved.ModelInfo[0].CLGSalePrice, 0.0);
        } else {
            EXPECT_EQ(FileBytes(path), held);
        }
    }
}

// A file of fifteen figures beyond the limits, its two labour lines the last
// of them: the message names every one, and each labour line stays in the
// job with its description, at $0.00 with the most hours a line holds, in the
// labour window, through Save and through a new File > Open.
TEST_F(AmountsFromFilesMend, EveryFigureSetAsideIsNamedAndNoLineIsLost)
{
    const QString path = gvProjectsDirectory + "Fifteen.tlw";
    WriteProjectFile(path, [](ProjectDocument& p) {
        for (int s = 0; s < NumberOfSystems; ++s) {
            putUnit(p, Rec::Unit::Cooling, s, "AC-1", 1000, 1500);
            putUnit(p, Rec::Unit::WaterHeater, s, "WH-1", 1000, 1500);
        }
        putPads(p, 3, "Pad", 100, 150);
        for (std::size_t k = 0; k < 2; ++k) {
            LaborListItem& l = p.Labor[k];
            l.QtyHrs = 2;
            l.LaborDescription = QStringLiteral("Crane %1").arg(k + 1);
            l.LaborPerHour = 40;
            l.LaborCost = l.LaborPrice = 80;
        }
        priced(p);
    });
    RunOnFile(path, QStringLiteral("UPDATE ModelInfo SET CLGSalePrice = 5e8, WHSalePrice = 5e8"));
    RunOnFile(path, QStringLiteral("UPDATE Materials SET SalePrice = 5e8"));
    RunOnFile(path, QStringLiteral("UPDATE Labor SET QtyHrs = 40000"));
    mdi->FileToOpen() = path;
    mdi->mnuFileOpen_Click();
    settle();
    ASSERT_TRUE(gvProjectOpen);
    ASSERT_EQ(script.messages().size(), 1);
    const QString held = QStringLiteral(" (sale price $500,000,000.00)");
    QStringList named;
    for (int s = 1; s <= NumberOfSystems; ++s)
        named << QStringLiteral("the cooling unit \"AC-1\" of system %1").arg(s) + held
              << QStringLiteral("the water heater \"WH-1\" of system %1").arg(s) + held;
    for (int k = 1; k <= 3; ++k)
        named << QStringLiteral("material line %1 \"Pad %1\"").arg(k) + held;
    for (int k = 1; k <= 2; ++k)
        named << QStringLiteral("labor line %1 \"Crane %1\" (40,000.0 hours at $40.00 an hour)")
                     .arg(k);
    EXPECT_TRUE(script.messages()[0].contains(QStringLiteral("came in at $0.00:\n") +
                                              named.join(QLatin1Char('\n')) + "\n\n"))
        << script.messages()[0].toStdString();

    FormBase* labour = OpenByTool(*mdi, "ToolLaborCosts", "frmLaborCosts");
    ASSERT_NE(labour, nullptr);
    for (int k = 0; k < 2; ++k) {
        EXPECT_EQ(BoxText(labour, QStringLiteral("txtLaborDesc_%1").arg(k)),
                  QStringLiteral("Crane %1").arg(k + 1));
        EXPECT_EQ(BoxText(labour, QStringLiteral("txtQtyHrs_%1").arg(k)), "32767.0");
        EXPECT_EQ(BoxText(labour, QStringLiteral("txtLaborPrice_%1").arg(k)), "$0.00");
    }
    ClickAndSettle(labour, "btnClose");
    mdi->ActiveBar_Click("ToolSave");
    settle();
    CloseAndOpen(*mdi, path);
    EXPECT_EQ(script.messages().size(), 1) << script.messages().join("|").toStdString();
    for (std::size_t k = 0; k < 2; ++k) {
        EXPECT_EQ(Labor[k].LaborDescription.trimmed(), QStringLiteral("Crane %1").arg(k + 1));
        EXPECT_EQ(Labor[k].QtyHrs, 32767.0);
        EXPECT_EQ(Labor[k].LaborPrice, 0.0);
    }
    ExpectTotalsDerivedFromLines(gvProject, "Fifteen.tlw");
}

// A file whose labour row of no hours holds a cost and price, as another
// tool or an earlier release wrote it, the cost within the largest amount or
// beyond it: File > Open names the line with both, and it comes in pricing
// nothing with its description and rate, and works the rows and totals out
// again. The labour window shows the line as the job holds it, the cost
// report's labour totals and Labor row are the sum of the lines it prints,
// the save writes the line at $0.00, and the file opens again without a word.
TEST_F(AmountsFromFilesMend, ALabourLineWithoutHoursComesInPricingNothing)
{
    const struct
    {
        const char* name;
        const char* cost;
        const char* held; // the head of the message
        const char* named;
    } cases[] = {
        {"a lump sum", "500", "labor lines without hours that hold a cost or price",
         "no hours, cost $500.00, price $620.00"},
        {"a cost beyond the largest amount", "500000000",
         "amounts beyond the largest amount, $99,999,999.99",
         "no hours, cost $500,000,000.00, price $620.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        const qsizetype said = script.messages().size();
        const QString path = gvProjectsDirectory + "Lump sum.tlw";
        QFile::remove(path);
        WriteProjectFile(path, [](ProjectDocument& p) {
            p.SystemQuotes.TaxPercentage = 0;
            const struct
            {
                const char* description;
                Money hours, rate;
            } lines[] = {{"Install", 3, 40}, {"Crane hire", 1, 500}};
            for (std::size_t k = 0; k < 2; ++k) {
                LaborListItem& l = p.Labor[k];
                l.QtyHrs = lines[k].hours;
                l.LaborDescription = QString::fromLatin1(lines[k].description);
                l.LaborPerHour = lines[k].rate;
                l.LaborCost = l.LaborPrice = lines[k].hours * lines[k].rate;
            }
            priced(p);
        });
        RunOnFile(path, QStringLiteral("UPDATE Labor SET QtyHrs = 0, LaborCost = %1, "
                                       "LaborPrice = 620 WHERE LaborPerHour = 500")
                            .arg(QLatin1String(c.cost)));
        mdi->FileToOpen() = path;
        mdi->mnuFileOpen_Click();
        settle();
        ASSERT_TRUE(gvProjectOpen);
        EXPECT_EQ(
            script.messages().mid(said),
            QStringList{QStringLiteral("The project \"%1\" holds %2.\n\nThese units and lines "
                                       "came in at $0.00:\nlabor line 2 \"Crane hire\" (%3)\n\n"
                                       "The rows and totals were worked out again from what was "
                                       "taken:\n")
                            .arg(path, QLatin1String(c.held), QLatin1String(c.named)) +
                        QStringLiteral("the total sale price: $620.00 in the file, now $120.00\n"
                                       "the dealer cost of the Labor row: $620.00 in the file, "
                                       "now $120.00\nthe dealer override of the Labor row: "
                                       "$620.00 in the file, now $120.00\nthe sale price of the "
                                       "Labor row: $620.00 in the file, now $120.00\nthe list "
                                       "price of the Labor row: $620.00 in the file, now "
                                       "$120.00") +
                        kKept});
        EXPECT_TRUE(gvProjectChanged);
        EXPECT_EQ(FormatMoney(SystemQuotes.TotalSalePrice), QStringLiteral("$120.00"));
        ExpectTotalsDerivedFromLines(gvProject, "Lump sum.tlw");

        FormBase* labour = OpenByTool(*mdi, "ToolLaborCosts", "frmLaborCosts");
        ASSERT_NE(labour, nullptr);
        EXPECT_EQ(BoxText(labour, "txtQtyHrs_1"), QStringLiteral("0.0"));
        EXPECT_EQ(BoxText(labour, "txtLaborDesc_1"), QStringLiteral("Crane hire"));
        EXPECT_EQ(BoxText(labour, "txtLaborPerHour_1"), QStringLiteral("$500.00"));
        EXPECT_EQ(BoxText(labour, "txtLaborPrice_1"), QStringLiteral("$0.00"));
        ClickAndSettle(labour, "btnClose");

        const QStringList report = CostReportCells();
        EXPECT_FALSE(report.contains(QStringLiteral("Crane hire")))
            << report.join("|").toStdString();
        for (const char* total : {"Labor Totals:", "Labor:", "Totals:"}) {
            const qsizetype at = report.indexOf(QLatin1String(total));
            ASSERT_GE(at, 0) << total;
            EXPECT_EQ(report.value(at + 1), QStringLiteral("$120.00"))
                << total << ": " << report.join("|").toStdString();
        }

        mdi->ActiveBar_Click("ToolSave");
        settle();
        ProjectDocument saved;
        InitializeProjectDocument(saved);
        ASSERT_TRUE(LoadProject(saved, path).loaded());
        EXPECT_EQ(saved.Labor[1].LaborDescription.trimmed(), QStringLiteral("Crane hire"));
        EXPECT_EQ(saved.Labor[1].LaborPerHour, 500.0);
        EXPECT_EQ(saved.Labor[1].LaborCost + saved.Labor[1].LaborPrice, 0.0);
        ExpectTotalsDerivedFromLines(saved, "saved");
        const qsizetype before = script.messages().size();
        CloseAndOpen(*mdi, path);
        EXPECT_EQ(script.messages().size(), before) << script.messages().join("|").toStdString();
        EXPECT_EQ(FormatMoney(SystemQuotes.TotalSalePrice), QStringLiteral("$120.00"));
    }
}

// A job of one labour line of $1,000, untaxed, saved with a total of
// $5,000.00 and a "Profit (%)" of 150, beside a cooling unit of $1,500 when
// withUnit; then opened.
void openGift(frmMDI& mdi, bool withUnit, const char* sql = nullptr)
{
    const QString path = gvProjectsDirectory + "Gift.tlw";
    WriteProjectFile(path, [withUnit](ProjectDocument& p) {
        p.SystemQuotes.TaxPercentage = 0;
        LaborListItem& l = p.Labor[0];
        l.LaborDescription = QStringLiteral("Install");
        l.QtyHrs = 1;
        l.LaborPerHour = l.LaborCost = l.LaborPrice = 1000;
        if (withUnit)
            putUnit(p, Rec::Unit::Cooling, 0, "AC-1", 1000, 1500);
        priced(p);
    });
    RunOnFile(path, QStringLiteral("UPDATE SystemQuotes SET TotalSalePrice = 5000, "
                                   "TotalGrossMargin = 150"));
    if (sql)
        RunOnFile(path, QString::fromLatin1(sql));
    mdi.FileToOpen() = path;
    mdi.mnuFileOpen_Click();
    settle();
}

const QString kProfitKeepsTheTotal =
    QStringLiteral("The job's Profit (%) of 150.0 cannot price its new figures.  The total sale "
                   "price stays $5,000.00, a Profit (%) of 80.0.");

// A "Profit (%)" above 100 in a file prices nothing: the job keeps its
// total, at the "Profit (%)" that total makes over its rows, and File > Open
// names the one the file held. Looking at the job (the price summary, open
// or closed again, or the Quick Preview) changes nothing, and the next
// change made outside the summary is priced with the "Profit (%)" the job
// now holds.
TEST_F(AmountsFromFilesMend, AProfitAboveAHundredKeepsTheTotalAndSaysSo)
{
    const struct
    {
        const char* name;
        std::function<void(frmMDI&)> look;
    } looks[] = {
        {"nothing looked at", [](frmMDI&) {}},
        {"the price summary open", [](frmMDI& mdi) { ASSERT_NE(OpenPriceSummary(mdi), nullptr); }},
        {"the price summary opened and closed",
         [](frmMDI& mdi) { ClickAndSettle(OpenPriceSummary(mdi), "btnClose"); }},
        {"the Quick Preview",
         [](frmMDI& mdi) { ASSERT_NE(OpenByTool(mdi, "ToolPreview", "frmPreview"), nullptr); }},
    };
    for (const auto& l : looks) {
        SCOPED_TRACE(l.name);
        restart();
        QFile::remove(gvProjectsDirectory + "Gift.tlw");
        const qsizetype before = script.messages().size();
        openGift(*mdi, false);
        EXPECT_EQ(script.messages().mid(before),
                  QStringList{QStringLiteral("The project \"%1\" holds a tax, total or profit "
                                             "that does not follow its rows.\n\nThe rows and "
                                             "totals were worked out again from what was taken:"
                                             "\nthe Profit (%): 150.0 in the file, now 80.0")
                                  .arg(gvProjectsDirectory + "Gift.tlw") +
                              kKept});
        const qsizetype opened = script.messages().size();
        l.look(*mdi);
        EXPECT_EQ(SystemQuotes.TotalGrossMargin, 80.0);
        EXPECT_EQ(SystemQuotes.TotalSalePrice, 5000.0);
        FormBase* labour = OpenByTool(*mdi, "ToolLaborCosts", "frmLaborCosts");
        ASSERT_NE(labour, nullptr);
        TypeInto(labour, "txtLaborPrice_0", "1001");
        ClickAndSettle(labour, "btnClose");
        EXPECT_EQ(script.messages().mid(opened), QStringList{});
        EXPECT_EQ(FormatMoney(SystemQuotes.TotalSalePrice), "$5,005.00");
    }
}

// The same "Profit (%)" in a file with a unit set aside: the total is worked
// out again at File > Open, and the message says why the total stays.
TEST_F(AmountsFromFilesMend, AProfitAboveAHundredIsNamedWhenAUnitIsSetAside)
{
    openGift(*mdi, true, "UPDATE ModelInfo SET CLGSalePrice = 5e8 WHERE SystemNumber = 1");
    ASSERT_TRUE(gvProjectOpen);
    ASSERT_EQ(script.messages().size(), 1);
    const QString message = script.messages()[0];
    for (const QString& part :
         {QStringLiteral("\nthe cooling unit \"AC-1\" of system 1 (sale price $500,000,000.00)\n"),
          QStringLiteral("\n\n") + kProfitKeepsTheTotal + QStringLiteral("\n\n")})
        EXPECT_TRUE(message.contains(part)) << message.toStdString();
    EXPECT_EQ(SystemQuotes.TotalSalePrice, 5000.0);
}

struct RowsAstrayCase
{
    const char* name;
    RowsAstray kind;
};

void PrintTo(const RowsAstrayCase& c, std::ostream* os)
{
    *os << c.name;
}

const RowsAstrayCase kRowsAstray[] = {{"ALoweredLine", RowsAstray::Lowered},
                                      {"ARaisedRow", RowsAstray::Raised}};

class RowsAstrayWalk : public AmountsFromFilesMend,
                       public ::testing::WithParamInterface<RowsAstrayCase>
{
};

// A file whose rows do not follow its lines (RowsAstrayJob.h), opened: the
// rows and totals are worked out again from the lines and named, the job
// keeping its "Profit (%)". The material window closed untouched then
// changes nothing, and the cost report's totals are those of the lines.
TEST_P(RowsAstrayWalk, RowsThatDoNotFollowTheLinesAreWorkedOutAgainWithAWord)
{
    const RowsAstrayCase& c = GetParam();
    const QString path = gvProjectsDirectory + "Astray.tlw";
    WriteRowsAstrayJob(path, c.kind);
    mdi->FileToOpen() = path;
    mdi->mnuFileOpen_Click();
    settle();
    ASSERT_TRUE(gvProjectOpen);
    EXPECT_EQ(script.messages(),
              QStringList{QStringLiteral("The project \"%1\" holds rows that do not follow its "
                                         "units and lines.\n\nThe rows and totals were worked out "
                                         "again from what was taken:\nthe total sale price: "
                                         "$5,555,632.38 in the file, now $137.93\n")
                              .arg(path) +
                          RowsAstrayRedone(c.kind, "$54.00", "$60.00") + kKept});
    EXPECT_TRUE(gvProjectChanged);
    EXPECT_EQ(FormatMoney(SystemQuotes.TotalSalePrice), QStringLiteral("$137.93"));
    ExpectTotalsDerivedFromLines(gvProject, c.name, 10.0);

    const SystemQuotesRec opened = SystemQuotes;
    FormBase* window = OpenByTool(*mdi, "ToolMaterialCosts", "frmMatCosts");
    ASSERT_NE(window, nullptr);
    ClickAndSettle(window, "btnClose");
    EXPECT_EQ(script.messages().size(), 1) << script.messages().join("|").toStdString();
    EXPECT_EQ(SystemQuotes, opened);
    EXPECT_EQ(SystemQuotes.TotalGrossMargin, 10.0);

    const QStringList report = CostReportCells();
    const qsizetype materials = report.indexOf(QStringLiteral("Material Totals:"));
    ASSERT_GE(materials, 0);
    EXPECT_TRUE(report.mid(materials).contains(QStringLiteral("$60.00")))
        << report.join("|").toStdString();
    const qsizetype totals = report.indexOf(QStringLiteral("Totals:"));
    ASSERT_GE(totals, 0);
    EXPECT_EQ(report.value(totals + 1), QStringLiteral("$137.93"))
        << report.join("|").toStdString();

    // Saved, the file opens without a word.
    mdi->ActiveBar_Click("ToolSave");
    settle();
    CloseAndOpen(*mdi, path);
    EXPECT_EQ(script.messages().size(), 1) << script.messages().join("|").toStdString();
    EXPECT_EQ(SystemQuotes, opened);
}

INSTANTIATE_TEST_SUITE_P(Files, RowsAstrayWalk, ::testing::ValuesIn(kRowsAstray),
                         [](const auto& info) { return std::string(info.param.name); });

// A message box as the user saw it, read from the box the program showed.
struct BoxAsShown
{
    QString text; // as its label shows it, without the breaks it may wrap at
    Qt::TextFormat format = Qt::AutoText;
    QSize size;
    bool whole = false;          // every line of the text fits the label
    bool buttonOnScreen = false; // its button lies on the screen
};

// Reads each message box the program shows for real, unscripted, and closes
// it with its default button at once, so a walk cannot hang on it.
class BoxReader : public QObject
{
public:
    BoxReader()
    {
        connect(&m_poll, &QTimer::timeout, this, [this] { read(); });
        m_poll.start(10);
    }
    std::vector<BoxAsShown> boxes;

private:
    void read()
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        const auto* label = box ? box->findChild<QLabel*>("qt_msgbox_label") : nullptr;
        if (!label || !box->isVisible())
            return;
        const QRect screen = box->screen()->availableGeometry();
        QAbstractButton* button = box->defaultButton();
        const QRect buttonArea =
            button ? QRect(button->mapToGlobal(QPoint(0, 0)), button->size()) : QRect();
        QString text = label->text();
        text.remove(QChar(0x200B));
        boxes.push_back({text, label->textFormat(), box->frameGeometry().size(),
                         label->minimumSizeHint().width() <= label->contentsRect().width() &&
                             label->heightForWidth(label->width()) <= label->height(),
                         !buttonArea.isEmpty() && screen.contains(buttonArea)});
        if (button)
            button->click();
        else
            box->reject();
    }
    QTimer m_poll;
};

// A name from a file is text to the box, quoted on one line: a file named as
// markup shows its name as it is, a description's line breaks and direction
// override neither stretch the list nor turn the figures after it around,
// and a name longer than a line is wrapped whole. Each box fits a 1280 x 1024
// screen with its button on the screen.
class FileOpenMessageWalk : public MainWindowWalk
{
};

TEST_F(FileOpenMessageWalk, NamesShowAsTheyAre)
{
    // Eleven material lines beyond the limit: the first one's description
    // turned right to left, the others' broken over eleven lines each.
    const auto lines = [](ProjectDocument& p) {
        twoUnits(p);
        p.Materials[0].Description = QString(QChar(0x202E)) + QStringLiteral("Pipe");
        for (int k = 1; k <= 10; ++k) {
            QString broken;
            for (int c = 0; c < 11; ++c)
                broken += QChar('A' + c) + QStringLiteral("\n");
            p.Materials[static_cast<std::size_t>(k)].Description = broken;
        }
        for (int k = 0; k <= 10; ++k)
            p.Materials[static_cast<std::size_t>(k)].ItemQty = 1;
    };
    const QString described =
        QStringLiteral("material line 1 \"Pipe\" (cost $500,000,000.00)\nmaterial line 2 "
                       "\"A B C D E F G H I J K\" (cost $500,000,000.00)");
    const char* unitBeyond = "UPDATE ModelInfo SET CLGSalePrice = 5e8 WHERE SystemNumber = 1";
    const QString unitShown =
        QStringLiteral("the cooling unit \"AC-1\" of system 1 (sale price $500,000,000.00)");
    const struct
    {
        const char* name;
        QString file;
        std::function<void(ProjectDocument&)> job;
        const char* sql;
        QString shows; // besides the quoted path
    } cases[] = {
        {"markup", "<b>Bold &amp; Co.tlw", twoUnits, unitBeyond, unitShown},
        {"a picture", "<img src=x.png width=3000 height=3000>.tlw", twoUnits, unitBeyond,
         unitShown},
        {"a link", "<a href=https:example.com>Smith.tlw", twoUnits, unitBeyond, unitShown},
        {"a long name", QString(200, QLatin1Char('W')) + ".tlw", twoUnits, unitBeyond, unitShown},
        {"descriptions", "Lines.tlw", lines, "UPDATE Materials SET UnitCst = 5e8", described},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        const QString path = gvProjectsDirectory + c.file;
        WriteProjectFile(path, c.job);
        RunOnFile(path, QString::fromLatin1(c.sql));
        BoxReader reader;
        mdi->FileToOpen() = path;
        mdi->mnuFileOpen_Click();
        settle();
        ASSERT_TRUE(gvProjectOpen);
        ASSERT_EQ(reader.boxes.size(), 1u);
        const BoxAsShown& box = reader.boxes.front();
        EXPECT_EQ(box.format, Qt::PlainText);
        EXPECT_TRUE(box.text.contains(" \"" + path + "\" ")) << box.text.toStdString();
        EXPECT_TRUE(box.text.contains(c.shows)) << box.text.toStdString();
        EXPECT_FALSE(box.text.contains(QChar(0x202E)));
        EXPECT_TRUE(box.whole);
        EXPECT_LE(box.size.width(), 1280);
        EXPECT_LE(box.size.height(), 1024);
        EXPECT_TRUE(box.buttonOnScreen);
    }
}

} // namespace
