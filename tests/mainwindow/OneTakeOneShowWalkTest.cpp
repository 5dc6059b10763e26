// Each command of the job's windows, and each import, through the main
// window, is one take and ends in one show: the box typed and not left is
// taken where the command starts, with what the command itself changes, and
// every open window then shows the job once. What the user is told of the
// job's "Profit (%)" follows that show, never a store within the command.

#include "../energyimport/OmberlyFixture.h"
#include "../loadimport/HalvornFixture.h"
#include "MainWindowSession.h"
#include "PricedJob.h"
#include "ShowCounter.h"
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
#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

class OneTakeOneShow : public MainWindowWalk
{
public:
    // For the cases' commands.
    using MainWindowWalk::mdi;
    using TallixTest::dataRoot;

    MessageScript script;

    // A job of a cooling unit of $9,000 and a water heater of $1,000 in
    // system 1 (or the units given), opened from its file; the summary,
    // detail, water-heater and general data windows open.
    void openJob(std::initializer_list<JobUnit> units = {
                     {Rec::Unit::Cooling, 6000, 9000, "AC-1"},
                     {Rec::Unit::WaterHeater, 600, 1000, "WH-1"}})
    {
        OpenUnitsJob(*mdi, gvProjectsDirectory + QStringLiteral("OneShow.tlw"), units, 7.25);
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

    // Runs "Import from OMBERLY" on the comparison `file` and hands its modal
    // dialog to `respond` once the dialog is up.
    void importFromOmberly(const QString& file, const std::function<void(FormBase*)>& respond)
    {
        RecordOmberlyLastProject(dataRoot.file("Omberly"), dataRoot.file("c/"), file);
        std::function<void()> answer = [&] {
            FormBase* dialog = loadedWindow("frmImportFromOmberly6or7");
            if (!dialog || !dialog->isVisible()) {
                QTimer::singleShot(10, answer);
                return;
            }
            respond(dialog);
        };
        QTimer::singleShot(0, answer);
        mdi->ActiveBar_Click("ToolImportFromOmberly");
        settle();
    }

    // "Import from OMBERLY" of a comparison of one system (a heat pump of
    // $2,100 and a furnace of $1,300) into system 1.
    void importOneSystemFromOmberly()
    {
        RecordWriter w = OmberlyProjectFile(700);
        OmberlyTestSystem upstairs;
        upstairs.name = QStringLiteral("Upstairs");
        upstairs.coolingCode = 1;
        upstairs.coolingModel = QStringLiteral("HP-36");
        upstairs.heatingModel = QStringLiteral("FN-60");
        WriteOmberlySystem(w, 1, upstairs);
        ASSERT_TRUE(QDir().mkpath(dataRoot.file("c")));
        const QString file = dataRoot.file("c/Upstairs.omb");
        ASSERT_TRUE(w.save(file));
        importFromOmberly(file, [](FormBase* dialog) { ClickAndSettle(dialog, "cmdMain_0"); });
    }

    // "Import from TALLIX" of the priced job (PricedJob.h): every part but
    // those whose choices are `cleared`.
    void importPricedJob(std::initializer_list<const char*> cleared = {})
    {
        const QString source = gvProjectsDirectory + QStringLiteral("Source.tlw");
        QFile::remove(source);
        WritePricedJob(source);
        FormBase* dialog = OpenByTool(*mdi, "ToolImportFromTallix", "frmImportFromTallix");
        ASSERT_NE(dialog, nullptr);
        script.file(source);
        ClickAndSettle(dialog, "btnSelectProject");
        for (const char* choice : cleared)
            ClickAndSettle(dialog, choice);
        ClickAndSettle(dialog, "btnImport");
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

// Each import into the open job, with a window open that no command closes:
// the window is shown the job once, as the import left it. A refused import
// shows it the job as it was.
TEST_F(OneTakeOneShow, EachImportShowsTheJobOnceAtItsEnd)
{
    struct Case
    {
        std::string name;
        std::function<void(OneTakeOneShow&)> import;
        bool refused = false;
    };
    const std::vector<Case> cases = {
        {"Import from OMBERLY", [](OneTakeOneShow& t) { t.importOneSystemFromOmberly(); }},
        {"Import from OMBERLY refused",
         [](OneTakeOneShow& t) {
             // Two systems of $60,000,000 each take the total beyond the
             // largest amount.
             RecordWriter w = OmberlyProjectFile(700);
             for (int system : {1, 2}) {
                 OmberlyTestSystem big;
                 big.name = QStringLiteral("Wing %1").arg(system);
                 big.coolingModel = QStringLiteral("AC-%1").arg(system);
                 big.coolingSalePrice = 60000000.0F;
                 WriteOmberlySystem(w, system, big);
             }
             ASSERT_TRUE(QDir().mkpath(t.dataRoot.file("c")));
             const QString file = t.dataRoot.file("c/Wings.omb");
             ASSERT_TRUE(w.save(file));
             t.importFromOmberly(file, [](FormBase* dialog) {
                 ClickAndSettle(dialog, "cmdMain_0");
                 ClickAndSettle(dialog, "cmdMain_1");
             });
         },
         true},
        {"Import from HALVORN",
         [](OneTakeOneShow& t) {
             InstallHalvorn(t.dataRoot.file("halvorn"), t.dataRoot.file("c"),
                            "C:\\Jobs\\House.hlv");
             ASSERT_TRUE(houseFile(2).save(t.dataRoot.file("c/Jobs/House.hlv")));
             FormBase* dialog = OpenByTool(*t.mdi, "ToolImportFromHalvorn", "frmImportFromHalvorn");
             ASSERT_NE(dialog, nullptr);
             ClickAndSettle(dialog, "cmdImport");
         }},
        {"Import from TALLIX", [](OneTakeOneShow& t) { t.importPricedJob(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        openJob();
        ASSERT_FALSE(HasFatalFailure());
        const ProjectDocument before = gvProject;
        const qsizetype told = script.messages().size();
        auto* counter = new ShowCounter;
        c.import(*this);
        const int shows = counter->shows;
        const ProjectDocument shown = counter->shown;
        delete counter;
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(shows, 1);
        EXPECT_TRUE(shown == gvProject) << "the window shows the job as the import left it";
        EXPECT_EQ(gvProject == before, c.refused);
        EXPECT_EQ(script.messages().size(), told + 1) << script.messages().join('|').toStdString();
    }
}

// A job of units priced at nothing whose total was typed over those rows of
// nothing: a "Profit (%)" of 100, which prices no rows. Each command that
// brings the job figures keeps its total and says so once, outside any take,
// when every open window shows the job as the command left it, marked
// changed.
TEST_F(OneTakeOneShow, AProfitThatPricesNothingIsToldOnceTheWindowsShowTheJob)
{
    struct Case
    {
        std::string name;
        std::function<void(OneTakeOneShow&)> command;
    };
    const std::vector<Case> cases = {
        {"model chosen in the selection",
         [](OneTakeOneShow& t) {
             ChooseModel([&] { ClickAndSettle(t.sum, "btnSelectCLGModel"); }, 0);
         }},
        {"detail window's sale price",
         [](OneTakeOneShow& t) { TypeInto(t.detail, "txtCLGSalePrice", "9500"); }},
        {"water-heater window's price",
         [](OneTakeOneShow& t) { TypeInto(t.heater, "txtPrice", "1200"); }},
        {"labour window's line",
         [](OneTakeOneShow& t) {
             FormBase* labour = OpenByTool(*t.mdi, "ToolLaborCosts", "frmLaborCosts");
             ASSERT_NE(labour, nullptr);
             TypeInto(labour, "txtQtyHrs_0", "10");
             TypeInto(labour, "txtLaborPerHour_0", "100");
         }},
        {"material window's line",
         [](OneTakeOneShow& t) {
             FormBase* materials = OpenByTool(*t.mdi, "ToolMaterialCosts", "frmMatCosts");
             ASSERT_NE(materials, nullptr);
             TypeInto(materials, "txtItemQty_0", "1");
             TypeInto(materials, "txtSalePrice_0", "100");
         }},
        {"Import from OMBERLY", [](OneTakeOneShow& t) { t.importOneSystemFromOmberly(); }},
        // The systems would bring the source's "Profit (%)".
        {"Import from TALLIX",
         [](OneTakeOneShow& t) {
             t.importPricedJob({"chkProject", "chkClient", "chkCompany", "chkSystems",
                                "chkFootnotes", "chkAccessoryFootnotes"});
         }},
    };
    const QString note = QStringLiteral(
        "The job's Profit (%) of 100.0 cannot price its new figures.  The total sale price stays "
        "$50,000.00");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        openJob({{Rec::Unit::Cooling, 0, 0, "AC-1"}, {Rec::Unit::WaterHeater, 0, 0, "WH-1"}});
        ASSERT_FALSE(HasFatalFailure());
        TypeInto(sum, "txtTotalSalePrice", "50000");
        ASSERT_EQ(SystemQuotes.TotalGrossMargin, 100.0);
        mdi->ActiveBar_Click("ToolSave");
        settle();
        ASSERT_FALSE(gvProjectChanged);
        auto* counter = new ShowCounter;
        int notes = 0;
        script.onMessage = [&](const ShownMessage& message) {
            if (!message.text.startsWith(note))
                return;
            ++notes;
            EXPECT_FALSE(TakeRunning());
            EXPECT_TRUE(counter->shown == gvProject) << "the windows show the job told of";
            EXPECT_TRUE(gvProjectChanged);
        };
        c.command(*this);
        script.onMessage = nullptr;
        delete counter;
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(notes, 1) << script.messages().join('|').toStdString();
    }
}
