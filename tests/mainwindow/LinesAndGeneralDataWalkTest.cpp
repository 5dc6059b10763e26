// The material, labour and general data windows through the main window: a
// box is taken into the job when it is left, and nothing else takes or
// changes a figure (not a timer, the autosave, a window's close); a refused
// figure puts its box back and changes nothing else; after each take every
// open window shows what the job holds.

#include "DerivedTotals.h"
#include "MainWindowSession.h"
#include "QStringPrinter.h"
#include "UnitsJob.h"
#include "WindowsByTool.h"

#include "mainwindow/frmMDI.h"
#include "platform/MessageService.h"
#include "pricing/EquipmentTotals.h"
#include "pricing/JobPrices.h"
#include "pricing/JobTotals.h"
#include "pricing/PricingRecords.h"
#include "project/Project.h"
#include "project/WorkingCopy.h"
#include "settings/Globals.h"
#include "settings/INIFileHandler.h"
#include "ui/FormBase.h"
#include "values/Values.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <array>
#include <functional>
#include <utility>
#include <vector>

namespace {

const QString kSaleKept =
    QStringLiteral("An amount can be at most $99,999,999.99.  The sale price is kept.");

using Box = std::pair<const char*, const char*>;

// A window of the job's lines: the boxes typed and left that price its first
// line, that line's price box, the summary's row the lines make and what is
// typed into that row.
struct LinesWindow
{
    const char* name;
    const char* tool;
    const char* form;
    std::vector<Box> line;
    const char* price;
    const char* row;
    Money SystemQuotesRec::*rowPrice;
    const char* rowTyped;
};

const LinesWindow kMaterials{"Materials",
                             "ToolMaterialCosts",
                             "frmMatCosts",
                             {{"txtItemQty_0", "2"}},
                             "txtSalePrice_0",
                             "txtTaxMatSalePrice",
                             &SystemQuotesRec::TaxMatSalePrice,
                             "300"};
const LinesWindow kLabour{"Labour",
                          "ToolLaborCosts",
                          "frmLaborCosts",
                          {{"txtQtyHrs_0", "4"}, {"txtLaborPerHour_0", "45"}},
                          "txtLaborPrice_0",
                          "txtLaborSalesPrice",
                          &SystemQuotesRec::LaborSalePrice,
                          "700"};

// The material lines of the job with a quantity.
long selectedLines()
{
    return std::count_if(Materials.begin(), Materials.end(),
                         [](const MaterialRec& line) { return line.ItemQty > 0; });
}

// Lets the timer fire once, at once, as it would when its time comes.
void fireOnce(QTimer* timer)
{
    bool fired = false;
    const QMetaObject::Connection tick =
        QObject::connect(timer, &QTimer::timeout, [&] { fired = true; });
    timer->start(0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return fired; }, kPatienceMs));
    QObject::disconnect(tick);
}

class LinesAndGeneralData : public MainWindowWalk
{
protected:
    MessageScript script;

    // A cooling unit of $10,000 (cost $7,000), opened from its own file;
    // with `line`, also two of the material database's first material at
    // $25.00, their percentages not worked out, as a file written elsewhere
    // holds them.
    void openJob(const char* name, bool line = false)
    {
        gvProject = ProjectDocument{};
        InitializeProjectDocument(gvProject);
        PriceFirstSystemUnit(Rec::Unit::Cooling, 7000, 10000);
        Rec::clg(0).ModelNum = QStringLiteral("AC-1");
        if (line) {
            MaterialRec& m = Materials[0];
            m.Description = QStringLiteral("Round Pipe 4\"x5' 30ga");
            m.PartNumber = QStringLiteral("RD-0001");
            m.UnitCst = 6.9;
            m.ListCst = 9.75;
            m.ItemQty = 2;
            m.Tax = 1;
            m.SalePrice = 25;
        }
        RecomputeEquipmentTotals();
        PutMaterialTotals(KeptMaterialLines(gvProject), gvProject);
        WorkOutJobPrices();
        const QString path = gvProjectsDirectory + QString::fromLatin1(name) + ".tlw";
        QFile::remove(path);
        SaveToNewFileAndOpen(*mdi, path);
    }

    // The window of lines opened, its first line priced and left.
    FormBase* openLines(const LinesWindow& w)
    {
        FormBase* window = OpenByTool(*mdi, w.tool, w.form);
        EXPECT_NE(window, nullptr) << w.form;
        if (window) {
            for (const auto& [box, keys] : w.line)
                TypeInto(window, box, QString::fromLatin1(keys));
        }
        return window;
    }

    // The summary's row typed and left: what the lines made gives way to it.
    void typeRow(const LinesWindow& w)
    {
        FormBase* sum = OpenPriceSummary(*mdi);
        ASSERT_NE(sum, nullptr);
        ASSERT_NE(SystemQuotes.*w.rowPrice, SafeSingle(w.rowTyped));
        TypeInto(sum, w.row, QString::fromLatin1(w.rowTyped));
        ASSERT_EQ(SystemQuotes.*w.rowPrice, SafeSingle(w.rowTyped));
    }

    // Types into a box the user goes to, its old text selected, and leaves
    // it with Tab, as the user does in the main window.
    void typeAndTab(QWidget* window, const char* name, const QString& keys)
    {
        mdi->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(mdi.get()));
        QLineEdit* box = LineBox(window, name);
        ASSERT_NE(box, nullptr);
        box->setFocus(Qt::MouseFocusReason);
        box->selectAll();
        QTest::keyClicks(box, keys);
        QTest::keyClick(box, Qt::Key_Tab);
        settle();
        EXPECT_FALSE(box->hasFocus());
    }

    // The labour window of a job whose rate, $45.00 an hour, was taken in
    // the general data window.
    FormBase* labourAtTheProjectsRate()
    {
        FormBase* general = OpenByTool(*mdi, "ToolGPD", "frmGPD");
        EXPECT_NE(general, nullptr);
        if (!general)
            return nullptr;
        typeAndTab(general, "txtLaborRate", QStringLiteral("45"));
        EXPECT_EQ(GPDProjectFormat.LaborRate, 45.0);
        return OpenByTool(*mdi, kLabour.tool, kLabour.form);
    }

    // Save through the menu command; the job the file then holds.
    ProjectDocument save()
    {
        mdi->action(QStringLiteral("ToolSave"))->trigger();
        settle();
        return JobSavedIn(gvProjectFileName);
    }

    // The main window's autosave, on with a tick of its own, as the Options
    // dialog leaves it; its timer fires once.
    void autosave()
    {
        gvIniFileHandler().MyWriteAppProfileString(QStringLiteral("Options"),
                                                   QStringLiteral("AutoSave"), QStringLiteral("1"));
        gvIniFileHandler().MyWriteAppProfileString(
            QStringLiteral("Options"), QStringLiteral("AutoSaveInterval"), QStringLiteral("1"));
        auto* timer = mdi->findChild<QTimer*>(QStringLiteral("tmrAutoSave"));
        ASSERT_NE(timer, nullptr);
        const int interval = timer->interval();
        fireOnce(timer);
        timer->start(interval);
        // The autosave wrote the job's lines into the working copy.
        EXPECT_TRUE(JobSavedIn(gvWorkingFileName).Labor == Labor);
    }
};

// An entry the material or the labour window refuses, after the summary's
// row was typed: a price beyond the largest amount, a line the job's total
// cannot take, hours, a rate or a quantity beyond what a line holds, and a
// price or percentage on a line that prices nothing. The refusal is said
// once, the window shows again what it showed, and the row, the total and
// the file keep what they held: nothing of the entry is taken as its box is
// left.
TEST_F(LinesAndGeneralData, ARefusedLineEntryLeavesTheRowTypedInTheSummary)
{
    const QString noQuantity = QStringLiteral("The quantity of this material is 0, so the job "
                                              "holds no line for it and its price is $0.00.  The "
                                              "%1 typed is not kept.");
    const QString noHours = QStringLiteral("The hours of this labor line are 0, so it prices "
                                           "nothing and its price is $0.00.  The %1 typed is not "
                                           "kept.");
    const struct
    {
        const char* name;
        const LinesWindow* window;
        const char* box;
        const char* typed;
        QString said;
    } cases[] = {
        {"material price", &kMaterials, "txtSalePrice_0", "100000000", kSaleKept},
        {"labour price", &kLabour, "txtLaborPrice_0", "100000000", kSaleKept},
        {"labour price the total cannot take", &kLabour, "txtLaborPrice_0", "99999000",
         QStringLiteral("The total sale price would be $108,259,742.50.  A total can be at most "
                        "$99,999,999.99.  The sale price is kept.")},
        {"labour hours", &kLabour, "txtQtyHrs_0", "40000",
         QStringLiteral("Hours can be at most 32,767.  The line keeps its hours.")},
        {"labour rate", &kLabour, "txtLaborPerHour_0", "100000000",
         QStringLiteral("An amount can be at most $99,999,999.99.  The line keeps its rate.")},
        {"material quantity", &kMaterials, "txtItemQty_0", "40000",
         QStringLiteral("A quantity can be at most 32,767.  The line keeps its quantity.")},
        {"price of a material of no quantity", &kMaterials, "txtSalePrice_1", "50",
         noQuantity.arg("price")},
        {"list discount of a material of no quantity", &kMaterials, "txtListDiscount_1", "40",
         noQuantity.arg("list discount")},
        {"price of a labour line without hours", &kLabour, "txtLaborPrice_1", "500",
         noHours.arg("price")},
        {"margin of a labour line without hours", &kLabour, "txtGrossMargin_1", "40",
         noHours.arg("gross margin")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        openJob(c.name);
        FormBase* window = openLines(*c.window);
        ASSERT_NE(window, nullptr);
        typeRow(*c.window);
        const SystemQuotesRec quotes = SystemQuotes;
        const QStringList shown = BoxTexts(window);
        const qsizetype said = script.messages().size();

        typeAndTab(window, c.box, QString::fromLatin1(c.typed));
        EXPECT_EQ(script.messages().mid(said), QStringList{c.said});
        EXPECT_EQ(BoxTexts(window), shown);
        EXPECT_EQ(SystemQuotes, quotes);
        FormBase* sum = loadedWindow("frmSumModelData");
        ASSERT_NE(sum, nullptr);
        EXPECT_EQ(BoxText(sum, c.window->row), MoneyText(SafeSingle(c.window->rowTyped)));
        const ProjectDocument saved = save();
        EXPECT_EQ(saved.SystemQuotes.*c.window->rowPrice, SafeSingle(c.window->rowTyped));
        EXPECT_EQ(saved.SystemQuotes.TotalSalePrice, quotes.TotalSalePrice);
        EXPECT_EQ(script.messages().size(), said + 1);
    }
}

// A gross margin or mark-up typed on a material or labour line that gives it
// a price the job's total cannot take: the refusal names the box typed, and
// the line shows again what it showed.
TEST_F(LinesAndGeneralData, APercentageTheJobRefusesIsNamedInItsRefusal)
{
    const QString total = QStringLiteral("The total sale price would be %1.  A total can be at "
                                         "most $99,999,999.99.  The line keeps its %2.");
    const struct
    {
        const LinesWindow* window;
        std::vector<Box> line; // typed into line 0 first
        const char* box;
        const char* typed;
        QString said;
    } cases[] = {
        {&kMaterials,
         {{"txtItemQty_0", "1"}},
         "txtGrossMargin_0",
         "80",
         total.arg("$100,000,022.00", "gross margin")},
        {&kMaterials,
         {{"txtItemQty_0", "1"}},
         "txtPriceMarkup_0",
         "400",
         total.arg("$100,000,022.00", "price mark-up")},
        {&kLabour,
         {{"txtQtyHrs_0", "1"}, {"txtLaborPerHour_0", "5"}},
         "txtGrossMargin_0",
         "80",
         total.arg("$100,000,005.00", "gross margin")},
        {&kLabour,
         {{"txtQtyHrs_0", "1"}, {"txtLaborPerHour_0", "5"}},
         "txtPriceMarkup_0",
         "400",
         total.arg("$100,000,005.00", "price mark-up")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.window->name, c.box).toStdString());
        restart();
        OpenUnitsJob(*mdi, gvProjectsDirectory + "Near the limit.tlw",
                     {{Rec::Unit::Cooling, 70000000, 99999980, "AC-1"}});
        FormBase* window = OpenByTool(*mdi, c.window->tool, c.window->form);
        ASSERT_NE(window, nullptr);
        for (const auto& [box, keys] : c.line)
            typeAndTab(window, box, QString::fromLatin1(keys));
        const SystemQuotesRec quotes = SystemQuotes;
        const QStringList shown = BoxTexts(window);
        const qsizetype said = script.messages().size();
        typeAndTab(window, c.box, QString::fromLatin1(c.typed));
        EXPECT_EQ(script.messages().mid(said), QStringList{c.said});
        EXPECT_EQ(BoxTexts(window), shown);
        EXPECT_EQ(SystemQuotes, quotes);
    }
}

// The material, labour or general data window closed with nothing typed
// since it was opened or since its line and its rate were taken, after the
// summary's row was typed: the close takes nothing, the file keeps the row.
// The material window shows the selected line of the file, whose
// percentages it works out afresh.
TEST_F(LinesAndGeneralData, AWindowClosedWithNothingTypedKeepsTheRowTypedInTheSummary)
{
    const struct
    {
        const LinesWindow* lines;
        bool typed;         // the window's first line typed and taken
        const char* closed; // the window closed: the lines' window or the general data's
    } cases[] = {{&kMaterials, false, "frmMatCosts"},
                 {&kLabour, true, "frmLaborCosts"},
                 {&kLabour, true, "frmGPD"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.closed);
        restart();
        openJob(c.closed, !c.typed);
        FormBase* lines =
            c.typed ? openLines(*c.lines) : OpenByTool(*mdi, c.lines->tool, c.lines->form);
        ASSERT_NE(lines, nullptr);
        if (!c.typed)
            ClickAndSettle(lines, "btnViewMaterials");
        FormBase* general = OpenByTool(*mdi, "ToolGPD", "frmGPD");
        ASSERT_NE(general, nullptr);
        TypeInto(general, "txtLaborRate", QStringLiteral("45"));
        typeRow(*c.lines);
        const SystemQuotesRec quotes = SystemQuotes;

        ClickAndSettle(loadedWindow(c.closed), "btnClose");
        ASSERT_EQ(loadedWindow(c.closed), nullptr);
        EXPECT_EQ(SystemQuotes, quotes);
        const ProjectDocument saved = save();
        EXPECT_EQ(saved.SystemQuotes.*c.lines->rowPrice, SafeSingle(c.lines->rowTyped));
        EXPECT_EQ(saved.SystemQuotes.TotalSalePrice, quotes.TotalSalePrice);
        EXPECT_EQ(script.messages(), QStringList{});
    }
}

// The autosave comes between two halves of a figure typed into the general
// data window's labour rate, a labour line's price and its hours: the box
// keeps its text and its cursor, and once the figure is whole and left the
// file holds it.
TEST_F(LinesAndGeneralData, TheAutosaveBetweenTwoHalvesOfAFigureLeavesTheBoxAsItWas)
{
    const struct
    {
        const char* form;
        const char* box;
        const char* first;
        const char* second;
        double (*saved)(const ProjectDocument&);
        double whole;
    } cases[] = {
        {"frmGPD", "txtLaborRate", "15", "1000",
         [](const ProjectDocument& job) -> double { return job.GPDProjectFormat.LaborRate; },
         151000},
        {"frmLaborCosts", "txtLaborPrice_0", "15", "1000",
         [](const ProjectDocument& job) -> double { return job.Labor[0].LaborPrice; }, 151000},
        {"frmLaborCosts", "txtQtyHrs_0", "1", "2",
         [](const ProjectDocument& job) -> double { return job.Labor[0].QtyHrs; }, 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        restart();
        openJob(c.box);
        ASSERT_NE(openLines(kLabour), nullptr);
        FormBase* window = OpenByTool(
            *mdi, c.form == QLatin1String("frmGPD") ? "ToolGPD" : "ToolLaborCosts", c.form);
        ASSERT_NE(window, nullptr);
        TypeInto(window, c.box, QString::fromLatin1(c.first), false);
        QLineEdit* box = LineBox(window, c.box);
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(box->hasFocus());

        autosave();
        EXPECT_EQ(box->text(), QString::fromLatin1(c.first));
        EXPECT_EQ(box->cursorPosition(), int(qstrlen(c.first)));
        EXPECT_TRUE(box->hasFocus());
        QTest::keyClicks(box, QString::fromLatin1(c.second));
        TabOutOf(box);
        EXPECT_EQ(c.saved(save()), c.whole);
        EXPECT_EQ(script.messages(), QStringList{});
    }
}

// The labour window open beside the general data window: the rate taken
// there shows at once in every empty labour line, and prices the hours typed
// into one.
TEST_F(LinesAndGeneralData, TheLabourWindowShowsTheRateTakenInTheGeneralDataWindow)
{
    openJob("Rate");
    FormBase* labour = openLines(kLabour);
    ASSERT_NE(labour, nullptr);
    FormBase* general = OpenByTool(*mdi, "ToolGPD", "frmGPD");
    ASSERT_NE(general, nullptr);
    TypeInto(general, "txtLaborRate", QStringLiteral("55"));
    ASSERT_EQ(GPDProjectFormat.LaborRate, 55.0);
    EXPECT_EQ(BoxText(labour, "txtLaborPerHour_0"), QStringLiteral("$45.00"));
    for (int k = 1; k < 15; ++k)
        EXPECT_EQ(BoxText(labour, QStringLiteral("txtLaborPerHour_%1").arg(k)),
                  QStringLiteral("$55.00"))
            << k;
    TypeInto(labour, "txtQtyHrs_1", QStringLiteral("2"));
    EXPECT_EQ(BoxText(labour, "txtLaborCost_1"), QStringLiteral("$110.00"));
    EXPECT_EQ(Labor[1].LaborCost, 110.0);
    EXPECT_EQ(script.messages(), QStringList{});
}

// The general data window stores nothing while the user types, whatever its
// timers do; the field typed and not left is taken by Save, and a tick of its
// check box is the job's at once.
TEST_F(LinesAndGeneralData, TheGeneralDataWindowStoresATextOnlyWhenTaken)
{
    openJob("General");
    FormBase* general = OpenByTool(*mdi, "ToolGPD", "frmGPD");
    ASSERT_NE(general, nullptr);
    gvProjectChanged = false;
    TypeInto(general, "txtProjectTitle", QStringLiteral("Smith residence"), false);
    for (QTimer* timer : general->findChildren<QTimer*>()) {
        if (timer->isActive())
            fireOnce(timer);
    }
    EXPECT_EQ(GPDProjectFormat.Title.trimmed(), QString());
    EXPECT_FALSE(gvProjectChanged);

    EXPECT_EQ(save().GPDProjectFormat.Title.trimmed(), QStringLiteral("Smith residence"));
    EXPECT_EQ(BoxText(general, "txtProjectTitle"), QStringLiteral("Smith residence"));
    auto* print = general->findChild<QCheckBox*>(QStringLiteral("chkProjectPrintComment"));
    ASSERT_NE(print, nullptr);
    QTest::mouseClick(print, Qt::LeftButton);
    settle();
    EXPECT_EQ(GPDProjectFormat.ProjectPrintComment, 1);
    EXPECT_TRUE(gvProjectChanged);
    EXPECT_EQ(script.messages(), QStringList{});
}

// A new project's general data typed as the user does, page by page, every
// box its own text, every check box ticked: the saved file holds each in its
// own field, and the window opened on the file again shows each.
TEST_F(LinesAndGeneralData, EveryGeneralDataBoxIsSavedInItsOwnField)
{
    using Saved = QString (*)(const ProjectDocument&);
    const struct
    {
        int page;
        const char* box;
        const char* typed;
        const char* shown; // as the window shows it again; null: as typed
        Saved saved;
    } boxes[] = {
        {0, "txtProjectTitle", "Smith residence", nullptr,
         [](const ProjectDocument& d) { return d.GPDProjectFormat.Title.trimmed(); }},
        {0, "txtProjectDesignedBy", "A. Designer", nullptr,
         [](const ProjectDocument& d) { return d.GPDProjectFormat.DesignedBy.trimmed(); }},
        {0, "txtProjectDate", "June 01, 2026", nullptr,
         [](const ProjectDocument& d) { return d.GPDProjectFormat.Date.trimmed(); }},
        {0, "txtDefDB", "/data/Own.mdb", nullptr,
         [](const ProjectDocument& d) { return d.GPDProjectFormat.DefaultDB.trimmed(); }},
        {0, "txtLaborRate", "47.5", "$47.50",
         [](const ProjectDocument& d) { return QString::number(d.GPDProjectFormat.LaborRate); }},
        {0, "txtProjectComment", "Project note", nullptr,
         [](const ProjectDocument& d) { return d.GPDProjectFormat.Comment.trimmed(); }},
        {1, "txtClientName", "Client name", nullptr,
         [](const ProjectDocument& d) { return d.GPDClientFormat.Name.trimmed(); }},
        {1, "txtClientAddress", "Client street", nullptr,
         [](const ProjectDocument& d) { return d.GPDClientFormat.Address.trimmed(); }},
        {1, "txtClientCityStateZip", "Client town", nullptr,
         [](const ProjectDocument& d) { return d.GPDClientFormat.CityStateZip.trimmed(); }},
        {1, "txtClientPhone", "555-0101", nullptr,
         [](const ProjectDocument& d) { return d.GPDClientFormat.Phone.trimmed(); }},
        {1, "txtClientFax", "555-0102", nullptr,
         [](const ProjectDocument& d) { return d.GPDClientFormat.Fax.trimmed(); }},
        {1, "txtClientComment", "Client note", nullptr,
         [](const ProjectDocument& d) { return d.GPDClientFormat.Comment.trimmed(); }},
        {2, "txtCompanyName", "Company name", nullptr,
         [](const ProjectDocument& d) { return d.GPDCompanyFormat.Name.trimmed(); }},
        {2, "txtCompanyRepresentative", "Company agent", nullptr,
         [](const ProjectDocument& d) { return d.GPDCompanyFormat.Representative.trimmed(); }},
        {2, "txtCompanyID", "ID-77", nullptr,
         [](const ProjectDocument& d) { return d.GPDCompanyFormat.CompanyIDNumber.trimmed(); }},
        {2, "txtCompanyAddress", "Company street", nullptr,
         [](const ProjectDocument& d) { return d.GPDCompanyFormat.Address.trimmed(); }},
        {2, "txtCompanyCityStateZip", "Company town", nullptr,
         [](const ProjectDocument& d) { return d.GPDCompanyFormat.CityStateZip.trimmed(); }},
        {2, "txtCompanyPhone", "555-0201", nullptr,
         [](const ProjectDocument& d) { return d.GPDCompanyFormat.Phone.trimmed(); }},
        {2, "txtCompanyFax", "555-0202", nullptr,
         [](const ProjectDocument& d) { return d.GPDCompanyFormat.Fax.trimmed(); }},
        {2, "txtCompanyComment", "Company note", nullptr,
         [](const ProjectDocument& d) { return d.GPDCompanyFormat.Comment.trimmed(); }},
    };
    using Flag = qint16 (*)(const ProjectDocument&);
    const struct
    {
        int page;
        const char* box;
        Flag saved;
    } checks[] = {
        {0, "chkProjectPrintComment",
         [](const ProjectDocument& d) { return d.GPDProjectFormat.ProjectPrintComment; }},
        {1, "chkClientPrintComment",
         [](const ProjectDocument& d) { return d.GPDClientFormat.ClientPrintComment; }},
        {2, "chkCompanyPrintComment",
         [](const ProjectDocument& d) { return d.GPDCompanyFormat.CompanyPrintComment; }},
    };

    mdi->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(mdi.get()));
    mdi->action(QStringLiteral("ToolNew"))->trigger();
    settle();
    FormBase* general = loadedWindow("frmGPD");
    ASSERT_NE(general, nullptr);
    auto* pages = general->findChild<QTabWidget*>(QStringLiteral("tabMain"));
    ASSERT_NE(pages, nullptr);
    // The user goes to a page by its tab.
    const auto showPage = [pages](int page) {
        QTabBar* bar = pages->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(page).center());
        settle();
        ASSERT_EQ(pages->currentIndex(), page);
    };
    for (const auto& b : boxes) {
        SCOPED_TRACE(b.box);
        showPage(b.page);
        const QString typed = QString::fromLatin1(b.typed);
        if (auto* comment = general->findChild<QPlainTextEdit*>(QString::fromLatin1(b.box))) {
            comment->setFocus(Qt::OtherFocusReason);
            comment->selectAll();
            QTest::keyClicks(comment, typed);
            TabOutOf(comment);
        } else {
            TypeInto(general, b.box, typed);
        }
    }
    for (const auto& c : checks) {
        showPage(c.page);
        auto* check = general->findChild<QCheckBox*>(QString::fromLatin1(c.box));
        ASSERT_NE(check, nullptr) << c.box;
        // On its box: the row reaches past its caption.
        const int middle = check->height() / 2;
        QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(middle, middle));
        settle();
    }

    const QString path = SaveCloseAndReopen(*mdi, script, QStringLiteral("EveryBox"));
    const ProjectDocument saved = JobSavedIn(path);
    general = OpenByTool(*mdi, "ToolGPD", "frmGPD");
    ASSERT_NE(general, nullptr);
    for (const auto& b : boxes) {
        SCOPED_TRACE(b.box);
        const QString typed = QString::fromLatin1(b.typed);
        EXPECT_EQ(b.saved(saved), typed);
        const QString shown = b.shown ? QString::fromLatin1(b.shown) : typed;
        if (auto* comment = general->findChild<QPlainTextEdit*>(QString::fromLatin1(b.box)))
            EXPECT_EQ(comment->toPlainText(), shown);
        else
            EXPECT_EQ(BoxText(general, b.box), shown);
    }
    for (const auto& c : checks) {
        EXPECT_EQ(c.saved(saved), 1) << c.box;
        auto* check = general->findChild<QCheckBox*>(QString::fromLatin1(c.box));
        ASSERT_NE(check, nullptr) << c.box;
        EXPECT_TRUE(check->isChecked()) << c.box;
    }
    // The save question alone.
    EXPECT_EQ(script.messages().size(), 1) << script.messages().join(u'|').toStdString();
}

// A price or a percentage typed into a material row of quantity 0: the row
// shows what the job holds for it, a price of $0.00, while the user reads why,
// and so does the window opened again.
TEST_F(LinesAndGeneralData, AFigureTypedOnAMaterialRowOfNoQuantityIsSaidToPriceNothing)
{
    openJob("NoQuantity");
    FormBase* window = OpenByTool(*mdi, kMaterials.tool, kMaterials.form);
    ASSERT_NE(window, nullptr);
    const QStringList row = BoxTexts(window);
    const auto figures = [&] {
        return QStringList{BoxText(window, "txtSalePrice_0"), BoxText(window, "txtGrossMargin_0"),
                           BoxText(window, "txtPriceMarkup_0")};
    };
    const QStringList none{"$0.00", "0.0", "0.0"};
    ASSERT_EQ(figures(), none);
    QStringList shownWhileRead;
    script.onMessage = [&](const ShownMessage&) { shownWhileRead = figures(); };
    const QString said = QStringLiteral("The quantity of this material is 0, so the job holds no "
                                        "line for it and its price is $0.00.  The %1 typed is "
                                        "not kept.");
    const struct
    {
        const char* box;
        const char* typed;
        const char* figure;
    } cases[] = {{"txtSalePrice_0", "357.93", "price"},
                 {"txtPriceMarkup_0", "25", "price mark-up"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        const qsizetype before = script.messages().size();
        shownWhileRead.clear();
        typeAndTab(window, c.box, QString::fromLatin1(c.typed));
        EXPECT_EQ(script.messages().mid(before), QStringList{said.arg(c.figure)});
        EXPECT_EQ(shownWhileRead, none);
        EXPECT_EQ(BoxTexts(window), row);
    }
    script.onMessage = nullptr;
    EXPECT_EQ(selectedLines(), 0);
    ClickAndSettle(window, "btnClose");
    window = OpenByTool(*mdi, kMaterials.tool, kMaterials.form);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(BoxTexts(window), row);
}

// A rate typed on a labour line before its hours is the line's, in the job:
// after the window is closed, Close All, or Save and the project opened
// again, the line shows it and prices the hours typed afterwards at it.
TEST_F(LinesAndGeneralData, ARateTypedBeforeTheHoursIsKeptWithTheLine)
{
    const struct
    {
        const char* name;
        std::function<void()> away;
    } ways[] = {
        {"window closed", [&] { ClickAndSettle(loadedWindow(kLabour.form), "btnClose"); }},
        {"Close All",
         [&] {
             mdi->ActiveBar_Click("ToolCloseAllProjectWindows");
             settle();
         }},
        {"saved and opened again",
         [&] {
             const ProjectDocument saved = save();
             EXPECT_EQ(saved.Labor[1].QtyHrs, 0.0);
             EXPECT_EQ(saved.Labor[1].LaborPerHour, 55.0);
             CloseAndOpen(*mdi, gvProjectFileName);
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        restart();
        openJob(way.name);
        ASSERT_EQ(GPDProjectFormat.LaborRate, 0.0);
        FormBase* labour = openLines(kLabour);
        ASSERT_NE(labour, nullptr);
        const SystemQuotesRec quotes = SystemQuotes;
        typeAndTab(labour, "txtLaborPerHour_1", QStringLiteral("55"));
        EXPECT_EQ(BoxText(labour, "txtLaborPerHour_1"), QStringLiteral("$55.00"));
        EXPECT_EQ(SystemQuotes, quotes);

        way.away();
        ASSERT_EQ(loadedWindow(kLabour.form), nullptr);
        labour = OpenByTool(*mdi, kLabour.tool, kLabour.form);
        ASSERT_NE(labour, nullptr);
        EXPECT_EQ(BoxText(labour, "txtLaborPerHour_1"), QStringLiteral("$55.00"));
        EXPECT_EQ(BoxText(labour, "txtLaborPerHour_2"), QStringLiteral("$0.00"));
        typeAndTab(labour, "txtQtyHrs_1", QStringLiteral("3"));
        EXPECT_EQ(BoxText(labour, "txtLaborCost_1"), QStringLiteral("$165.00"));
        const ProjectDocument saved = save();
        EXPECT_EQ(saved.Labor[1].QtyHrs, 3.0);
        EXPECT_EQ(saved.Labor[1].LaborCost, 165.0);
        EXPECT_EQ(saved.SystemQuotes.LaborDealerCost, 180.0 + 165.0);
        EXPECT_EQ(script.messages(), QStringList{});
    }
}

// A price, gross margin or mark-up typed on a labour line without hours that
// holds a description: the line shows what the job holds for it, a price of
// $0.00, while the user reads why, and so does the window opened again. The
// hours typed afterwards price the line as hours typed first do.
TEST_F(LinesAndGeneralData, AFigureTypedOnALabourLineWithoutHoursIsSaidToPriceNothing)
{
    const struct
    {
        const char* box;
        const char* typed;
        const char* figure;
    } cases[] = {{"txtLaborPrice_0", "500", "price"},
                 {"txtGrossMargin_0", "40", "gross margin"},
                 {"txtPriceMarkup_0", "40", "price mark-up"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        restart();
        openJob("NoHours");
        FormBase* window = labourAtTheProjectsRate();
        ASSERT_NE(window, nullptr);
        typeAndTab(window, "txtLaborDesc_0", QStringLiteral("Crane hire"));
        const QStringList line = BoxTexts(window);
        const std::array<LaborListItem, LaborRowCount> lines = Labor;
        const auto figures = [&] {
            return QStringList{BoxText(window, "txtLaborPrice_0"),
                               BoxText(window, "txtGrossMargin_0"),
                               BoxText(window, "txtPriceMarkup_0")};
        };
        QStringList shownWhileRead;
        script.onMessage = [&](const ShownMessage&) { shownWhileRead = figures(); };
        const qsizetype before = script.messages().size();
        typeAndTab(window, c.box, QString::fromLatin1(c.typed));
        script.onMessage = nullptr;
        EXPECT_EQ(script.messages().mid(before),
                  QStringList{QStringLiteral("The hours of this labor line are 0, so it prices "
                                             "nothing and its price is $0.00.  The %1 typed is "
                                             "not kept.")
                                  .arg(QLatin1String(c.figure))});
        EXPECT_EQ(shownWhileRead, (QStringList{"$0.00", "0.0", "0.0"}));
        EXPECT_EQ(BoxTexts(window), line);
        EXPECT_TRUE(Labor == lines);
        ClickAndSettle(window, "btnClose");
        window = OpenByTool(*mdi, kLabour.tool, kLabour.form);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(BoxTexts(window), line);

        typeAndTab(window, "txtQtyHrs_0", QStringLiteral("3"));
        EXPECT_EQ(BoxText(window, "txtLaborCost_0"), QStringLiteral("$135.00"));
        EXPECT_EQ(BoxText(window, "txtLaborPrice_0"), QStringLiteral("$135.00"));
        const ProjectDocument saved = save();
        EXPECT_EQ(saved.Labor[0].LaborDescription.trimmed(), QStringLiteral("Crane hire"));
        EXPECT_EQ(saved.Labor[0].LaborPrice, 135.0);
        EXPECT_EQ(saved.SystemQuotes.LaborSalePrice, 135.0);
        EXPECT_EQ(script.messages().size(), before + 1);
    }
}

// What a labour line without hours keeps is what it shows, through hours
// typed and taken back and a rate typed back to the project's: the hours
// typed next are priced at the rate the line shows, in the window and in the
// job.
TEST_F(LinesAndGeneralData, ALabourLineWithoutHoursKeepsWhatItShows)
{
    const struct
    {
        const char* name;
        std::vector<Box> typed; // each typed into line 1 and left
        const char* description;
        const char* rate;
        bool kept;          // the job keeps the line without hours
        const char* priced; // the cost of 2 hours typed afterwards
    } cases[] = {
        {"a rate, hours and the hours taken back",
         {{"txtLaborPerHour_1", "55"}, {"txtQtyHrs_1", "3"}, {"txtQtyHrs_1", "0"}},
         "",
         "$55.00",
         true,
         "$110.00"},
        {"a description and rate, hours and the hours taken back",
         {{"txtLaborDesc_1", "Crane hire"},
          {"txtLaborPerHour_1", "55"},
          {"txtQtyHrs_1", "3"},
          {"txtQtyHrs_1", "0"}},
         "Crane hire",
         "$55.00",
         true,
         "$110.00"},
        {"a rate typed back to the project's",
         {{"txtLaborPerHour_1", "55"}, {"txtLaborPerHour_1", "45"}},
         "",
         "$45.00",
         false,
         "$90.00"},
        {"a rate typed back to the project's after hours",
         {{"txtLaborPerHour_1", "55"},
          {"txtQtyHrs_1", "3"},
          {"txtQtyHrs_1", "0"},
          {"txtLaborPerHour_1", "45"}},
         "",
         "$45.00",
         false,
         "$90.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        openJob("Kept");
        FormBase* window = labourAtTheProjectsRate();
        ASSERT_NE(window, nullptr);
        for (const auto& [box, keys] : c.typed)
            typeAndTab(window, box, QString::fromLatin1(keys));
        EXPECT_EQ(BoxText(window, "txtQtyHrs_1"), QStringLiteral("0.0"));
        EXPECT_EQ(BoxText(window, "txtLaborDesc_1"), QLatin1String(c.description));
        EXPECT_EQ(BoxText(window, "txtLaborPerHour_1"), QLatin1String(c.rate));
        EXPECT_EQ(BoxText(window, "txtLaborPrice_1"), QStringLiteral("$0.00"));
        EXPECT_EQ(Labor[1].QtyHrs, 0.0);
        EXPECT_EQ(Labor[1].KeptWithoutHours, c.kept);
        if (c.kept) {
            EXPECT_EQ(FormatMoney(Labor[1].LaborPerHour), QLatin1String(c.rate));
            EXPECT_EQ(Labor[1].LaborDescription.trimmed(), QLatin1String(c.description));
        }
        EXPECT_EQ(Labor[1].LaborPrice, 0.0);

        typeAndTab(window, "txtQtyHrs_1", QStringLiteral("2"));
        EXPECT_EQ(BoxText(window, "txtLaborCost_1"), QLatin1String(c.priced));
        EXPECT_EQ(FormatMoney(Labor[1].LaborCost), QLatin1String(c.priced));
        EXPECT_EQ(script.messages(), QStringList{});
    }
}

// A labour list chosen while a line holds what was typed on it, hours or,
// without hours, a rate or a description, asks before it overwrites the
// lines; No keeps them. With nothing typed the list is applied at once.
TEST_F(LinesAndGeneralData, ALabourListAsksBeforeItOverwritesALineWithoutHours)
{
    const QString asked = QStringLiteral("Selecting a Labor list will overwrite all of your "
                                         "current labor entries.  Are you sure you want to do "
                                         "this?");
    const struct
    {
        const char* name;
        std::vector<Box> typed; // into line 0, each left
    } cases[] = {
        {"nothing", {}},
        {"hours", {{"txtQtyHrs_0", "2"}}},
        {"a rate", {{"txtLaborPerHour_0", "55"}}},
        {"a description", {{"txtLaborDesc_0", "Crane hire"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        openJob("Listed");
        FormBase* window = labourAtTheProjectsRate();
        ASSERT_NE(window, nullptr);
        for (const auto& [box, keys] : c.typed)
            typeAndTab(window, box, QString::fromLatin1(keys));
        const std::array<LaborListItem, LaborRowCount> lines = Labor;
        const QStringList shown = BoxTexts(window);
        const qsizetype before = script.messages().size();
        auto* combo = window->findChild<QComboBox*>(QStringLiteral("ComboSelectList"));
        ASSERT_NE(combo, nullptr);
        const int list = combo->findText(QStringLiteral("Furnace Replacement"));
        ASSERT_GE(list, 0);
        script.answer(MsgResult::No);
        emit combo->activated(list);
        settle();
        if (c.typed.empty()) {
            EXPECT_EQ(script.messages().mid(before), QStringList{});
            EXPECT_GT(Labor[0].QtyHrs, 0.0);
            EXPECT_EQ(BoxText(window, "txtLaborDesc_0"), Labor[0].LaborDescription.trimmed());
        } else {
            EXPECT_EQ(script.messages().mid(before), QStringList{asked});
            EXPECT_TRUE(Labor == lines);
            EXPECT_EQ(BoxTexts(window), shown);
        }
    }
}

// A quantity typed on the material window's bottom row is taken as Down
// leaves the row for the next line; the job refuses it for the total it
// would make. While the refusal is read the window shows the lines the job
// keeps, not the quantity refused, and the focus goes on to the bottom row.
TEST_F(LinesAndGeneralData, ALinesTakeTheJobRefusesShowsWhatTheJobKeepsWhileItIsRead)
{
    const QString path = gvProjectsDirectory + "Carried.tlw";
    OpenUnitsJob(*mdi, path, {{Rec::Unit::Cooling, 70000000, 99999000, "AC-1"}});
    FormBase* window = OpenByTool(*mdi, kMaterials.tool, kMaterials.form);
    ASSERT_NE(window, nullptr);
    mdi->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(mdi.get()));
    QLineEdit* bottom = LineBox(window, "txtItemQty_14");
    ASSERT_NE(bottom, nullptr);
    bottom->setFocus(Qt::MouseFocusReason);
    bottom->selectAll();
    QTest::keyClicks(bottom, QStringLiteral("32767"));

    QStringList shownWhileRead;
    script.onMessage = [&](const ShownMessage&) { shownWhileRead = BoxTexts(window); };
    QTest::keyClick(bottom, Qt::Key_Down);
    settle();
    script.onMessage = nullptr;
    ASSERT_EQ(script.messages().size(), 1);
    EXPECT_TRUE(script.messages()[0].endsWith(QStringLiteral("The line keeps its quantity.")))
        << script.messages()[0].toStdString();
    EXPECT_EQ(selectedLines(), 0);
    EXPECT_EQ(BoxText(window, "txtItemQty_13"), QStringLiteral("0"));
    EXPECT_TRUE(LineBox(window, "txtItemQty_14")->hasFocus());
    EXPECT_EQ(shownWhileRead, BoxTexts(window));
}

} // namespace
