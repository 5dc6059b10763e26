// Each command of the job's windows, through the main window, is one take
// and ends in one show: the box typed and not left is taken where the
// command starts, with what the command itself changes, and every open
// window then shows the job once.

#include "MainWindowSession.h"
#include "UnitsJob.h"
#include "WindowsByTool.h"

#include "mainwindow/frmMDI.h"
#include "platform/MessageService.h"
#include "pricing/PricingRecords.h"
#include "project/Project.h"
#include "settings/Globals.h"
#include "settings/IniFunctions.h"
#include "ui/FormBase.h"
#include "values/Values.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <functional>
#include <string>
#include <vector>

namespace {

// A window of the program loaded beside the job's windows that counts the
// shows of the job it is asked for.
class ShowCounter : public FormBase
{
public:
    ShowCounter() { setObjectName(QStringLiteral("zzShowCounter")); }
    int shows = 0;
    void showJob() override { ++shows; }
};

class OneTakeOneShow : public MainWindowWalk
{
public:
    MessageScript script;

    // A job of a cooling unit of $9,000 and a water heater of $1,000 in
    // system 1, opened from its file; the summary, detail, water-heater and
    // general data windows open.
    void openJob()
    {
        OpenUnitsJob(
            *mdi, gvProjectsDirectory + QStringLiteral("OneShow.tlw"),
            {{Rec::Unit::Cooling, 6000, 9000, "AC-1"}, {Rec::Unit::WaterHeater, 600, 1000, "WH-1"}},
            7.25);
        sum = OpenPriceSummary(*mdi);
        ASSERT_NE(sum, nullptr);
        ClickAndSettle(sum, "btnDetailedModelData");
        detail = loadedWindow("frmDetailModelData");
        heater = OpenByTool(*mdi, "ToolHotWater", "frmWHInfo");
        general = OpenByTool(*mdi, "ToolGPD", "frmGPD");
        ASSERT_NE(detail, nullptr);
        ASSERT_NE(heater, nullptr);
        ASSERT_NE(general, nullptr);
    }

    // Types into the box and stays in it.
    static void typeAndStay(FormBase* window, const char* box, const char* keys)
    {
        TypeInto(window, box, QString::fromLatin1(keys), false);
    }

    FormBase* sum = nullptr;
    FormBase* detail = nullptr;
    FormBase* heater = nullptr;
    FormBase* general = nullptr;
};

} // namespace

// Each command, with a box typed and not left where it has one: the figure
// typed is the job's once the command has run, and every open window was
// shown the job once. The user first goes to where the command is (a box
// typed into and kept, the button to be left), which leaves the box the
// focus was in before: that leave is a take of its own, before the command.
TEST_F(OneTakeOneShow, EachCommandTakesOnceAndShowsOnce)
{
    using Step = std::function<void(OneTakeOneShow&)>;
    struct Case
    {
        std::string name;
        Step before;
        Step command;
        // What the job holds once the box typed is taken, when one was typed.
        std::function<bool()> taken;
    };
    const auto coolingPrice = [] { return RoundMoney(ModelInfo[0].CLGSalePrice) == 9500; };
    const auto heaterPrice = [] { return ModelInfo[0].WHSalePrice == 1200; };
    const auto typed = [](FormBase* OneTakeOneShow::*window, const char* box, const char* keys) {
        return [=](OneTakeOneShow& t) { typeAndStay(t.*window, box, keys); };
    };
    const auto click = [](FormBase* OneTakeOneShow::*window, const char* button) {
        return [=](OneTakeOneShow& t) { ClickAndSettle(t.*window, button); };
    };
    const std::vector<Case> cases = {
        // The mouse pressed on the button gives it the focus; the click,
        // as the button is let go, is the command.
        {"model chosen in the selection",
         [](OneTakeOneShow& t) {
             auto* button = t.sum->findChild<QAbstractButton*>(QStringLiteral("btnSelectCLGModel"));
             ASSERT_NE(button, nullptr);
             button->setFocus(Qt::MouseFocusReason);
             settle();
         },
         [](OneTakeOneShow& t) {
             ChooseModel([&] { ClickAndSettle(t.sum, "btnSelectCLGModel"); }, 0);
         },
         nullptr},
        {"summary's Next System", typed(&OneTakeOneShow::sum, "txtCLGModelQty", "2"),
         click(&OneTakeOneShow::sum, "btnNextSystem"),
         [] { return CLGModelData[0].ModelQty == 2 && CurrentSystem == 1; }},
        {"detail window's Next System", typed(&OneTakeOneShow::detail, "txtCLGSalePrice", "9500"),
         click(&OneTakeOneShow::detail, "btnNextSystem"),
         [&] { return coolingPrice() && CurrentSystem == 1; }},
        {"detail window's Previous System",
         typed(&OneTakeOneShow::detail, "txtCLGSalePrice", "9500"),
         click(&OneTakeOneShow::detail, "btnPreviousSystem"),
         [&] { return coolingPrice() && CurrentSystem == 4; }},
        {"detail window's cooling database",
         typed(&OneTakeOneShow::detail, "txtCLGSalePrice", "9500"),
         [](OneTakeOneShow& t) {
             t.script.file(DefaultEquipmentDatabase());
             ClickAndSettle(t.detail, "btnCLGDB");
         },
         [&] {
             return coolingPrice() && CLGModelData[0].DB.trimmed() == DefaultEquipmentDatabase();
         }},
        {"water-heater window's database", typed(&OneTakeOneShow::heater, "txtPrice", "1200"),
         [](OneTakeOneShow& t) {
             t.script.file(DefaultEquipmentDatabase());
             ClickAndSettle(t.heater, "btnWHDatabase");
         },
         [&] {
             return heaterPrice() && WHModelData[0].DB.trimmed() == DefaultEquipmentDatabase();
         }},
        {"summary's cooling database", typed(&OneTakeOneShow::sum, "txtCLGModelQty", "2"),
         [](OneTakeOneShow& t) {
             t.script.file(DefaultEquipmentDatabase());
             ClickAndSettle(t.sum, "btnCLGDB");
         },
         [] {
             return CLGModelData[0].ModelQty == 2 &&
                    CLGModelData[0].DB.trimmed() == DefaultEquipmentDatabase();
         }},
        {"general data window's tax choice", typed(&OneTakeOneShow::heater, "txtPrice", "1200"),
         click(&OneTakeOneShow::general, "OptTaxYes"),
         [&] { return heaterPrice() && GPDProjectFormat.TaxLabor; }},
        // The user comes to the summary's labour button with Tab and leaves
        // it with Tab.
        {"summary's Labor Costs button left",
         [](OneTakeOneShow& t) {
             auto* button = t.sum->findChild<QAbstractButton*>(QStringLiteral("btnLaborCosts"));
             ASSERT_NE(button, nullptr);
             button->setFocus(Qt::TabFocusReason);
             settle();
         },
         [](OneTakeOneShow& t) {
             TabOutOf(t.sum->findChild<QAbstractButton*>(QStringLiteral("btnLaborCosts")));
         },
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        openJob();
        ASSERT_FALSE(HasFatalFailure());
        c.before(*this);
        ASSERT_FALSE(HasFatalFailure());
        auto* counter = new ShowCounter;
        counter->Load();
        c.command(*this);
        const int shows = counter->shows;
        delete counter;
        ASSERT_FALSE(HasFatalFailure());
        if (c.taken)
            EXPECT_TRUE(c.taken());
        EXPECT_EQ(shows, 1);
        EXPECT_EQ(script.messages(), QStringList{});
    }
}
