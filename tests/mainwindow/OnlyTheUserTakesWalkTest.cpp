// Only the user's own leave or command takes a figure or a text into the job,
// through the main window: the autosave, a window's close and a message box
// a leave opens take nothing; a figure the job refuses puts its box back and
// changes nothing else; a choice made with the mouse is the job's at once;
// and after each take every open window shows what the job holds.

#include "MainWindowSession.h"
#include "QStringPrinter.h"
#include "UnitsJob.h"
#include "WindowsByTool.h"

#include "mainwindow/frmMDI.h"
#include "platform/MessageService.h"
#include "pricesummary/SummaryViewBase.h"
#include "project/Project.h"
#include "project/WorkingCopy.h"
#include "reportoptions/frmReportOptions.h"
#include "settings/Globals.h"
#include "settings/INIFileHandler.h"
#include "ui/FormBase.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QTest>

#include <functional>
#include <string>
#include <vector>

namespace {

// The windows of a job's units and its price summary.
enum class JobWindow
{
    Summary,    // the price summary's analysis face
    PricesOnly, // its prices-only face
    Detail,     // Detailed Model Data
    Heater,     // Water Heater Information
    Misc        // Miscellaneous Model Data
};

class UserTakes : public MainWindowWalk
{
protected:
    // A cooling unit of $150,000 (cost $100,000) and a water heater of
    // $1,000 (cost $600), untaxed, at no Profit (%), opened from the file
    // `name`; with `heating`, a heating unit of $5,000 (cost $3,000) too.
    void openJob(const QString& name, bool heating = false)
    {
        if (heating)
            OpenUnitsJob(*mdi, gvProjectsDirectory + name,
                         {{Rec::Unit::Cooling, 100000, 150000, "AC-150"},
                          {Rec::Unit::Heating, 3000, 5000, "FU-5"},
                          {Rec::Unit::WaterHeater, 600, 1000, "WH-40"}});
        else
            OpenUnitsJob(*mdi, gvProjectsDirectory + name,
                         {{Rec::Unit::Cooling, 100000, 150000, "AC-150"},
                          {Rec::Unit::WaterHeater, 600, 1000, "WH-40"}});
    }

    // The window of `place`, opened the way the user opens it: the summary by
    // its toolbar command (in the face asked for), the detail window by the
    // summary's command, the water heater by its toolbar command, the misc
    // window by the detail window's command.
    FormBase* open(JobWindow place)
    {
        FormBase* sum = OpenPriceSummary(*mdi);
        if (!sum)
            return nullptr;
        switch (place) {
        case JobWindow::Summary:
            return sum;
        case JobWindow::PricesOnly: {
            if (FormBase* prices = loadedWindow("frmSumRptData"); prices && prices->isVisible())
                return prices;
            static_cast<SummaryViewBase*>(sum)->chkHideInfo->click();
            settle();
            return loadedWindow("frmSumRptData");
        }
        case JobWindow::Detail:
            ClickAndSettle(sum, "btnDetailedModelData");
            return loadedWindow("frmDetailModelData");
        case JobWindow::Heater:
            return OpenByTool(*mdi, "ToolHotWater", "frmWHInfo");
        case JobWindow::Misc: {
            FormBase* detail = open(JobWindow::Detail);
            if (!detail)
                return nullptr;
            ClickAndSettle(detail, "btnMiscModelData");
            return loadedWindow("frmMisModelData");
        }
        }
        return nullptr;
    }

    // The user goes into the box (the focus moving there, as a click into
    // another window moves it) and types; Tab leaves it when `leave`.
    static QLineEdit* typeInto(FormBase* window, const char* box, const QString& keys,
                               bool leave = true)
    {
        QLineEdit* edit = LineBox(window, box);
        if (!edit)
            return nullptr;
        edit->setFocus(Qt::ActiveWindowFocusReason);
        settle();
        TypeInto(window, box, keys, false);
        if (leave)
            TabOutOf(edit);
        return edit;
    }
};

} // namespace

// The autosave comes while a figure is half typed: the box keeps its text and
// its cursor, the working copy holds the job without it, and the figure the
// user goes on to type is the one taken as the box is left.
TEST_F(UserTakes, TheAutosaveTakesNoBox)
{
    struct Case
    {
        const char* name;
        JobWindow place;
        const char* box;
        const char* first;
        const char* second;
        std::function<Money(const ProjectDocument&)> figure;
        Money before;
        Money after;
    };
    const auto coolingPrice = [](const ProjectDocument& job) {
        return job.ModelInfo[0].CLGSalePrice;
    };
    const auto modelRow = [](const ProjectDocument& job) {
        return job.SystemQuotes.ModelSalePrice;
    };
    const Case cases[] = {
        {"detail window's cooling price", JobWindow::Detail, "txtCLGSalePrice", "15", "1000",
         coolingPrice, 150000, 151000},
        {"summary's Model row", JobWindow::Summary, "txtModelSalePrice", "16", "0000", modelRow,
         151000, 160000},
        {"prices-only Model row", JobWindow::PricesOnly, "txtModelSalePrice", "16", "0000",
         modelRow, 151000, 160000},
        {"water heater's price", JobWindow::Heater, "txtPrice", "20", "00",
         [](const ProjectDocument& job) { return job.ModelInfo[0].WHSalePrice; }, 1000, 2000},
        {"water heater's cost", JobWindow::Heater, "txtCost", "7", "00",
         [](const ProjectDocument& job) { return job.ModelInfo[0].WHModelDealerCost; }, 600, 700},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        MessageScript script;
        gvIniFileHandler().MyWriteAppProfileString("Options", "AutoSave", "1");
        gvIniFileHandler().MyWriteAppProfileString("Options", "AutoSaveInterval", "1");
        openJob(QStringLiteral("Autosave.tlw"));
        FormBase* window = open(c.place);
        ASSERT_NE(window, nullptr);
        QLineEdit* box = typeInto(window, c.box, QString::fromLatin1(c.first), false);
        ASSERT_NE(box, nullptr);
        mdi->lifeCycle().AutoSaveTick();
        settle();
        EXPECT_EQ(box->text(), QString::fromLatin1(c.first));
        EXPECT_EQ(box->cursorPosition(), int(qstrlen(c.first)));
        EXPECT_TRUE(box->hasFocus());
        EXPECT_EQ(c.figure(JobSavedIn(WorkingCopyName(gvProjectFileName))), c.before);
        EXPECT_EQ(c.figure(gvProject), c.before);
        QTest::keyClicks(box, QString::fromLatin1(c.second));
        TabOutOf(box);
        EXPECT_EQ(c.figure(SavedSilently(*mdi, script, gvProjectFileName)), c.after);
        EXPECT_EQ(script.messages(), QStringList{});
    }
}

// The water heater's price is taken, then a Model row typed in the summary;
// a window closed with nothing typed in it, however it closes, takes nothing
// and leaves the Model row as it was typed.
TEST_F(UserTakes, AWindowClosedWithNothingTypedLeavesTheRowTypedInTheSummary)
{
    enum class Closing
    {
        Button,
        Escape,
        WindowManager
    };
    struct Case
    {
        const char* name;
        JobWindow place;
        Closing closing;
    };
    const Case cases[] = {
        {"detail window, Close", JobWindow::Detail, Closing::Button},
        {"detail window, Esc", JobWindow::Detail, Closing::Escape},
        {"detail window, the window manager", JobWindow::Detail, Closing::WindowManager},
        {"water-heater window, Close", JobWindow::Heater, Closing::Button},
        {"water-heater window, Esc", JobWindow::Heater, Closing::Escape},
        {"misc window, Close", JobWindow::Misc, Closing::Button},
        {"misc window, the window manager", JobWindow::Misc, Closing::WindowManager},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        MessageScript script;
        openJob(QStringLiteral("Closed.tlw"));
        FormBase* window = open(c.place);
        ASSERT_NE(window, nullptr);
        FormBase* heater = open(JobWindow::Heater);
        ASSERT_NE(heater, nullptr);
        typeInto(heater, "txtPrice", "1200");
        FormBase* sum = open(JobWindow::Summary);
        typeInto(sum, "txtModelSalePrice", "160000");
        ASSERT_EQ(SystemQuotes.ModelSalePrice, 160000.0);
        const QByteArray name = window->objectName().toLatin1();
        window = loadedWindow(name.constData());
        ASSERT_NE(window, nullptr);
        switch (c.closing) {
        case Closing::Button:
            ClickAndSettle(window, "btnClose");
            break;
        case Closing::Escape:
            QTest::keyClick(window, Qt::Key_Escape);
            break;
        case Closing::WindowManager:
            qobject_cast<QMdiSubWindow*>(window->parentWidget())->close();
            break;
        }
        settle();
        ASSERT_EQ(loadedWindow(name.constData()), nullptr);
        const ProjectDocument saved = SavedSilently(*mdi, script, gvProjectFileName);
        EXPECT_EQ(saved.SystemQuotes.ModelSalePrice, 160000.0);
        EXPECT_EQ(saved.SystemQuotes.TotalSalePrice, 160000.0);
        EXPECT_EQ(saved.ModelInfo[0].WHSalePrice, 1200.0);
        EXPECT_EQ(BoxText(loadedWindow("frmSumModelData"), "txtModelSalePrice"), "$160,000.00");
    }
}

// A Model row typed in the summary, then a figure refused in a unit's
// window, by the box itself or by the job (the Model row or the total it
// would make beyond the largest amount): the refusal is said once, the window
// shows what the job keeps while it is read (the box a figure it refused
// itself), the box then shows what it had, and the Model row, the total and
// the file are as they were.
TEST_F(UserTakes, ARefusedFigureChangesNothingElse)
{
    const QString kAmount = QStringLiteral("An amount can be at most $99,999,999.99.");
    const QString kTotal = QStringLiteral("  A total can be at most $99,999,999.99.");
    struct Case
    {
        const char* name;
        JobWindow place;
        const char* box;
        const char* typed;
        const char* shownBack;
        QString said;
        bool byTheJob;
        const char* taxableRow = nullptr; // typed into the summary first
    };
    const Case cases[] = {
        {"detail sale price beyond the largest amount", JobWindow::Detail, "txtCLGSalePrice",
         "100000000", "$150,000.00", kAmount + "  The sale price is kept.", false},
        {"detail override beyond the largest amount", JobWindow::Detail, "txtCLGDealerOverride",
         "100000000", "$100,000.00", kAmount + "  The dealer override is kept.", false},
        {"detail sale price of nothing over a cost", JobWindow::Detail, "txtCLGSalePrice", "0",
         "$150,000.00",
         "A sale price must be more than $0.00 while the cost is more than $0.00.  The sale "
         "price is kept.",
         false},
        {"detail margin of 100 %", JobWindow::Detail, "txtCLGGrossMargin", "100", "33.3",
         "A gross margin must be less than 100% (99.9% at most).  The sale price is kept.", false},
        {"water-heater price beyond the largest amount", JobWindow::Heater, "txtPrice", "100000000",
         "$1,000.00", kAmount + "  The sale price is kept.", false},
        {"water-heater cost beyond the largest amount", JobWindow::Heater, "txtCost", "100000000",
         "$600.00", kAmount + "  The dealer cost is kept.", false},
        // $99,999,500 and the water heater's $1,000 (or $600) make a Model row
        // beyond the largest amount.
        {"detail sale price the Model row cannot hold", JobWindow::Detail, "txtCLGSalePrice",
         "99999500", "$150,000.00",
         "The sale price of the Model row would be $100,000,500.00." + kTotal +
             "  The sale price is kept.",
         true},
        {"detail override the Model row cannot hold", JobWindow::Detail, "txtCLGDealerOverride",
         "99999500", "$100,000.00",
         "The dealer override of the Model row would be $100,000,100.00." + kTotal +
             "  The dealer override is kept.",
         true},
        {"water-heater price the Model row cannot hold", JobWindow::Heater, "txtPrice", "99900000",
         "$1,000.00",
         "The sale price of the Model row would be $100,050,000.00." + kTotal +
             "  The sale price is kept.",
         true},
        // The Model row within it, the total with $50,000,000 of taxable
        // materials beyond it.
        {"detail sale price the total cannot hold", JobWindow::Detail, "txtCLGSalePrice",
         "60000000", "$150,000.00",
         "The total sale price would be $110,001,000.00." + kTotal + "  The sale price is kept.",
         true, "50000000"},
    };
    // The boxes of a window with their texts, the box `box` left out.
    const auto besides = [](QStringList texts, const char* box) {
        texts.removeIf([box](const QString& text) {
            return text.startsWith(QString::fromLatin1(box) + QLatin1Char('='));
        });
        return texts;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        MessageScript script;
        openJob(QStringLiteral("Refused.tlw"));
        FormBase* window = open(c.place);
        ASSERT_NE(window, nullptr);
        FormBase* sum = open(JobWindow::Summary);
        if (c.taxableRow)
            typeInto(sum, "txtTaxMatSalePrice", QString::fromLatin1(c.taxableRow));
        typeInto(sum, "txtModelSalePrice", "140000");
        ASSERT_EQ(SystemQuotes.ModelSalePrice, 140000.0);
        const ProjectDocument before = gvProject;
        const QStringList kept = BoxTexts(window);
        QStringList read;
        script.onMessage = [&](const ShownMessage&) { read = BoxTexts(window); };
        typeInto(window, c.box, QString::fromLatin1(c.typed));
        script.onMessage = nullptr;
        EXPECT_EQ(script.messages(), QStringList{c.said});
        if (c.byTheJob)
            EXPECT_EQ(read, kept);
        else
            EXPECT_EQ(besides(read, c.box), besides(kept, c.box));
        EXPECT_EQ(BoxText(window, c.box), QString::fromLatin1(c.shownBack));
        EXPECT_EQ(BoxTexts(window), kept);
        EXPECT_EQ(gvProject.ModelInfo, before.ModelInfo);
        EXPECT_EQ(gvProject.SystemQuotes, before.SystemQuotes);
        EXPECT_EQ(BoxText(sum, "txtModelSalePrice"), "$140,000.00");
        const ProjectDocument saved = SavedSilently(*mdi, script, gvProjectFileName);
        EXPECT_EQ(saved.SystemQuotes.ModelSalePrice, 140000.0);
        EXPECT_EQ(saved.SystemQuotes.TotalSalePrice, before.SystemQuotes.TotalSalePrice);
    }
}

namespace {

// Answers each real message box once it is in front, as the user does with
// its OK, and keeps its text.
class MessageBoxAnswerer : public QObject
{
public:
    MessageBoxAnswerer() { qApp->installEventFilter(this); }
    QStringList texts;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* box = qobject_cast<QMessageBox*>(watched);
        if (event->type() == QEvent::WindowActivate && box &&
            box == QApplication::activeModalWidget()) {
            QMetaObject::invokeMethod(
                this,
                [this, shown = QPointer<QMessageBox>(box)] {
                    if (!shown || !shown->isVisible())
                        return;
                    texts << shown->text().remove(QChar(0x200B));
                    shown->button(QMessageBox::Ok) ? shown->button(QMessageBox::Ok)->click()
                                                   : shown->reject();
                },
                Qt::QueuedConnection);
        }
        return false;
    }
};

} // namespace

// A figure refused as Tab leaves its box opens a real message box: the box
// the Tab went to loses the focus to it, which is no leave, so the refusal is
// said once and it is the refusal of the box left, whose kind of figure it
// names (the box the Tab went to holds another kind).
TEST_F(UserTakes, ARefusalOpensOneMessageBoxThatNamesTheBoxLeft)
{
    const QString kAmount = QStringLiteral("An amount can be at most $99,999,999.99.");
    struct Case
    {
        const char* name;
        JobWindow place;
        const char* box;
        const char* typed;
        QString said;
    };
    const Case cases[] = {
        {"summary's Model sale price", JobWindow::Summary, "txtModelSalePrice", "100000000",
         kAmount + "  The sale price is kept."},
        {"summary's Model override", JobWindow::Summary, "txtModelDealerOverride", "100000000",
         kAmount + "  The dealer override is kept."},
        {"summary's Taxable Materials margin", JobWindow::Summary, "txtTaxMatGrossMargin", "100",
         "A gross margin must be less than 100% (99.9% at most).  The sale price is kept."},
        {"summary's tax rate", JobWindow::Summary, "txtTaxPercentage", "100",
         "A tax rate must be less than 100%.  The tax rate is kept."},
        {"summary's Profit (%)", JobWindow::Summary, "txtTotalGrossMargin", "100",
         "A Profit (%) must be less than 100% (99.9% at most).  The Profit (%) is kept."},
        {"summary's cooling quantity", JobWindow::Summary, "txtCLGModelQty", "1000",
         "A line can be at most $99,999,999.99.  The unit keeps its quantity."},
        {"detail window's cooling price", JobWindow::Detail, "txtCLGSalePrice", "100000000",
         kAmount + "  The sale price is kept."},
        {"water heater's price", JobWindow::Heater, "txtPrice", "100000000",
         kAmount + "  The sale price is kept."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        openJob(QStringLiteral("OneMessage.tlw"));
        FormBase* window = open(c.place);
        ASSERT_NE(window, nullptr);
        mdi->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(mdi.get()));
        QLineEdit* box = LineBox(window, c.box);
        ASSERT_NE(box, nullptr);
        box->setFocus(Qt::MouseFocusReason);
        box->selectAll();
        QTest::keyClicks(box, QString::fromLatin1(c.typed));
        const ProjectDocument before = gvProject;
        MessageBoxAnswerer answerer;
        QTest::keyClick(box, Qt::Key_Tab);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !answerer.texts.isEmpty(); }, kPatienceMs));
        settle();
        EXPECT_EQ(answerer.texts, QStringList{c.said});
        EXPECT_NE(QApplication::focusWidget(), box);
        EXPECT_EQ(gvProject.SystemQuotes, before.SystemQuotes);
        EXPECT_EQ(gvProject.ModelInfo, before.ModelInfo);
    }
}

// Where the focus goes decides whether a box typed into is taken: a pop-up
// over it (the Edit band, a menu) and another application are no leave; the
// first click back into another box is one, and so are a click into another
// window and Ctrl+Tab to it.
TEST_F(UserTakes, ABoxIsTakenOnlyWhenTheFocusLeavesIt)
{
    struct Case
    {
        const char* name;
        std::function<void(frmMDI&, QLineEdit*, FormBase* other)> go;
        bool taken;
    };
    const Case cases[] = {
        {"the Edit band pops up over it",
         [](frmMDI& mdi, QLineEdit* box, FormBase*) {
             mdi.PopUpBand(QStringLiteral("Edit"), box->mapToGlobal(box->rect().center()));
         },
         false},
        {"the File menu opens",
         [](frmMDI& mdi, QLineEdit* box, FormBase*) {
             mdi.band(QStringLiteral("File"))->popup(box->mapToGlobal(box->rect().center()));
         },
         false},
        {"another application takes the focus",
         [](frmMDI&, QLineEdit*, FormBase*) { QApplication::setActiveWindow(nullptr); }, false},
        {"a click into another window's box",
         [](frmMDI&, QLineEdit*, FormBase* other) {
             QLineEdit* there = LineBox(other, "txtModelSalePrice");
             QTest::mouseClick(there, Qt::LeftButton, {}, there->rect().center());
         },
         true},
        {"Ctrl+Tab to another window",
         [](frmMDI& mdi, QLineEdit*, FormBase*) {
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        MessageScript script;
        openJob(QStringLiteral("Focus.tlw"));
        FormBase* sum = open(JobWindow::Summary);
        FormBase* detail = open(JobWindow::Detail);
        ASSERT_NE(detail, nullptr);
        mdi->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(mdi.get()));
        QLineEdit* box = LineBox(detail, "txtCLGSalePrice");
        box->setFocus(Qt::MouseFocusReason);
        box->selectAll();
        QTest::keyClicks(box, QStringLiteral("151000"));
        settle();
        c.go(*mdi, box, sum);
        settle();
        EXPECT_EQ(ModelInfo[0].CLGSalePrice, c.taken ? 151000.0 : 150000.0);
        if (c.taken)
            continue;
        // The box is the user's still: nothing was reformatted, and going
        // back into the program and clicking into another box takes it.
        for (QWidget* popup = QApplication::activePopupWidget(); popup;
             popup = QApplication::activePopupWidget())
            popup->close();
        QApplication::setActiveWindow(mdi.get());
        settle();
        EXPECT_EQ(box->text(), "151000");
        EXPECT_EQ(ModelInfo[0].CLGSalePrice, 150000.0);
        QLineEdit* other = LineBox(detail, "txtCLGModelDesc");
        QTest::mouseClick(other, Qt::LeftButton, {}, other->rect().center());
        settle();
        EXPECT_EQ(ModelInfo[0].CLGSalePrice, 151000.0);
        EXPECT_EQ(script.messages(), QStringList{});
    }
}

// A description typed in the summary is taken as its box is left, not at
// each key, and the open detail window shows it at once, also after Save.
TEST_F(UserTakes, ADescriptionTypedInTheSummaryShowsInTheDetailWindow)
{
    for (const JobWindow face : {JobWindow::Summary, JobWindow::PricesOnly}) {
        SCOPED_TRACE(face == JobWindow::Summary ? "analysis face" : "prices-only face");
        restart();
        MessageScript script;
        openJob(QStringLiteral("Description.tlw"));
        FormBase* detail = open(JobWindow::Detail);
        ASSERT_NE(detail, nullptr);
        FormBase* sum = open(face);
        ASSERT_NE(sum, nullptr);
        typeInto(sum, "txtCLGModelDesc", "Attic unit", false);
        EXPECT_EQ(CLGModelData[0].ModelDesc.trimmed(), "");
        EXPECT_EQ(BoxText(detail, "txtCLGModelDesc"), "");
        TabOutOf(LineBox(sum, "txtCLGModelDesc"));
        EXPECT_EQ(CLGModelData[0].ModelDesc.trimmed(), "Attic unit");
        EXPECT_EQ(BoxText(detail, "txtCLGModelDesc"), "Attic unit");
        const ProjectDocument saved = SavedSilently(*mdi, script, gvProjectFileName);
        EXPECT_EQ(saved.CLGModelData[0].ModelDesc.trimmed(), "Attic unit");
        EXPECT_EQ(BoxText(detail, "txtCLGModelDesc"), "Attic unit");
    }
}

// A model database chosen with the summary's button, in either face, is the
// job's at once and shows in the detail window; one typed there afterwards
// is the one saved.
TEST_F(UserTakes, ADatabaseChosenWithTheMouseIsTheJobsAtOnce)
{
    for (const JobWindow face : {JobWindow::Summary, JobWindow::PricesOnly}) {
        SCOPED_TRACE(face == JobWindow::Summary ? "analysis face" : "prices-only face");
        restart();
        MessageScript script;
        openJob(QStringLiteral("Database.tlw"));
        FormBase* detail = open(JobWindow::Detail);
        ASSERT_NE(detail, nullptr);
        FormBase* sum = open(face);
        ASSERT_NE(sum, nullptr);
        const QString chosen = gvCommonDirectory + QStringLiteral("Chosen.mdb");
        script.file(chosen);
        ClickAndSettle(sum, "btnCLGDB");
        EXPECT_EQ(CLGModelData[0].DB.trimmed(), chosen);
        EXPECT_EQ(BoxText(detail, "txtCLGDB"), chosen);
        EXPECT_TRUE(gvProjectChanged);
        const QString typed = gvCommonDirectory + QStringLiteral("Typed.mdb");
        typeInto(detail, "txtCLGDB", typed);
        EXPECT_EQ(BoxText(sum, "txtCLGDB"), typed);
        const ProjectDocument saved = SavedSilently(*mdi, script, gvProjectFileName);
        EXPECT_EQ(saved.CLGModelData[0].DB.trimmed(), typed);
        EXPECT_EQ(BoxText(detail, "txtCLGDB"), typed);
    }
}

// A price typed for a unit of quantity 0 shows the line it makes, $0.00, as
// the window drawn again shows it, and the user is told why.
TEST_F(UserTakes, APriceTypedForNoUnitsSaysWhyItsLineIsNone)
{
    MessageScript script;
    openJob(QStringLiteral("NoUnits.tlw"));
    FormBase* detail = open(JobWindow::Detail);
    ASSERT_NE(detail, nullptr);
    typeInto(detail, "txtCLGModelQty", "0");
    ASSERT_EQ(script.messages(), QStringList{});
    typeInto(detail, "txtCLGSalePrice", "3242");
    EXPECT_EQ(BoxText(detail, "txtCLGSalePrice"), "$0.00");
    EXPECT_EQ(script.messages(),
              QStringList{"The quantity of the cooling unit is 0, so its line comes to $0.00.  "
                          "The amount typed is kept as the price of one cooling unit."});
    EXPECT_EQ(ModelInfo[0].CLGSalePrice, 3242.0);
    EXPECT_EQ(SystemQuotes.ModelSalePrice, 1000.0);
    ClickAndSettle(detail, "btnClose");
    detail = open(JobWindow::Detail);
    EXPECT_EQ(BoxText(detail, "txtCLGSalePrice"), "$0.00");
}

// A Model row typed in the summary stands while a unit's price box is only
// entered and left, before or after a price was typed there.
TEST_F(UserTakes, APriceBoxEnteredAndLeftTakesNothing)
{
    MessageScript script;
    openJob(QStringLiteral("Entered.tlw"));
    FormBase* detail = open(JobWindow::Detail);
    ASSERT_NE(detail, nullptr);
    FormBase* sum = open(JobWindow::Summary);
    const auto enterAndLeave = [&] {
        QLineEdit* box = LineBox(detail, "txtCLGSalePrice");
        box->setFocus(Qt::ActiveWindowFocusReason);
        settle();
        TabOutOf(box);
    };
    typeInto(sum, "txtModelSalePrice", "160000");
    enterAndLeave();
    EXPECT_EQ(SystemQuotes.ModelSalePrice, 160000.0);
    typeInto(detail, "txtCLGSalePrice", "151000");
    EXPECT_EQ(SystemQuotes.ModelSalePrice, 152000.0);
    typeInto(sum, "txtModelSalePrice", "160000");
    enterAndLeave();
    EXPECT_EQ(SystemQuotes.ModelSalePrice, 160000.0);
    EXPECT_EQ(SavedSilently(*mdi, script, gvProjectFileName).SystemQuotes.ModelSalePrice, 160000.0);
}

// A unit's quantity typed again as it stood is taken: the Model row typed in
// the summary gives way to the units again, for each unit and in the window
// where its quantity is typed.
TEST_F(UserTakes, AQuantityTypedAgainAsItStoodIsTaken)
{
    struct Case
    {
        const char* name;
        JobWindow place;
        const char* box;
    };
    const Case cases[] = {
        {"cooling unit", JobWindow::Detail, "txtCLGModelQty"},
        {"heating unit", JobWindow::Detail, "txtHTGModelQty"},
        {"water heater", JobWindow::Heater, "txtWHModelQty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        MessageScript script;
        openJob(QStringLiteral("Again.tlw"), true);
        FormBase* window = open(c.place);
        ASSERT_NE(window, nullptr);
        FormBase* sum = open(JobWindow::Summary);
        typeInto(sum, "txtModelSalePrice", "160000");
        ASSERT_EQ(SystemQuotes.ModelSalePrice, 160000.0);
        typeInto(window, c.box, "1");
        EXPECT_EQ(SystemQuotes.ModelSalePrice, 156000.0);
        EXPECT_EQ(BoxText(sum, "txtModelSalePrice"), "$156,000.00");
        EXPECT_EQ(SavedSilently(*mdi, script, gvProjectFileName).SystemQuotes.ModelSalePrice,
                  156000.0);
    }
}

// The water heater's "Used for both Hot Water and Space Heat" ticked is the
// job's at once, and saved.
TEST_F(UserTakes, TheSpaceHeatTickIsSaved)
{
    MessageScript script;
    openJob(QStringLiteral("SpaceHeat.tlw"));
    FormBase* heater = open(JobWindow::Heater);
    ASSERT_NE(heater, nullptr);
    auto* tick = heater->findChild<QCheckBox*>(QStringLiteral("chkWHProvidesHeat"));
    ASSERT_NE(tick, nullptr);
    ASSERT_FALSE(tick->isChecked());
    tick->click();
    settle();
    EXPECT_EQ(WHModelData[0].WHIsHydroAirComponent, 1);
    EXPECT_TRUE(gvProjectChanged);
    EXPECT_EQ(SavedSilently(*mdi, script, gvProjectFileName).WHModelData[0].WHIsHydroAirComponent,
              1);
}

// A misc value typed, left, then typed back to what the window first showed
// is stored back.
TEST_F(UserTakes, AMiscValueTypedBackToWhatItShowedIsSaved)
{
    MessageScript script;
    openJob(QStringLiteral("Misc.tlw"));
    CLGModelData[0].Electrical = QStringLiteral("208V, 1PH");
    FormBase* misc = open(JobWindow::Misc);
    ASSERT_NE(misc, nullptr);
    const QString shown = BoxText(misc, "txtCLGElectrical");
    typeInto(misc, "txtCLGElectrical", "480V, 3PH");
    EXPECT_EQ(CLGModelData[0].Electrical.trimmed(), "480V, 3PH");
    typeInto(misc, "txtCLGElectrical", shown);
    EXPECT_EQ(CLGModelData[0].Electrical.trimmed(), shown.trimmed());
    EXPECT_EQ(SavedSilently(*mdi, script, gvProjectFileName).CLGModelData[0].Electrical.trimmed(),
              shown.trimmed());
}

// A quantity left in the summary that the job refuses (its Model row beyond
// the largest amount) is put back whole: the detail and water-heater windows
// show the units as the job holds them.
TEST_F(UserTakes, ARefusedSummaryQuantityLeavesTheUnitWindowsShowingTheJob)
{
    MessageScript script;
    openJob(QStringLiteral("RefusedQuantity.tlw"));
    FormBase* detail = open(JobWindow::Detail);
    ASSERT_NE(detail, nullptr);
    FormBase* heater = open(JobWindow::Heater);
    ASSERT_NE(heater, nullptr);
    typeInto(heater, "txtPrice", "100000");
    FormBase* sum = open(JobWindow::Summary);
    // 666 units of $150,000 and the water heater of $100,000: each line
    // within the largest amount, a Model row of $100,000,000.00 beyond it.
    typeInto(sum, "txtCLGModelQty", "666");
    ASSERT_EQ(script.messages().size(), 1) << script.messages().join("|").toStdString();
    EXPECT_EQ(CLGModelData[0].ModelQty, 1);
    EXPECT_EQ(BoxText(sum, "txtCLGModelQty"), "1");
    EXPECT_EQ(BoxText(detail, "txtCLGModelQty"), "1");
    EXPECT_EQ(BoxText(detail, "txtCLGSalePrice"), "$150,000.00");
    EXPECT_EQ(BoxText(sum, "txtModelSalePrice"), "$250,000.00");
    EXPECT_EQ(BoxText(heater, "txtPrice"), "$100,000.00");
}

// A menu command run while the box typed into still has the focus takes the
// box first: Save by its menu entry.
TEST_F(UserTakes, ACommandTakesTheBoxThatStillHasTheFocus)
{
    MessageScript script;
    openJob(QStringLiteral("Command.tlw"));
    FormBase* detail = open(JobWindow::Detail);
    ASSERT_NE(detail, nullptr);
    QLineEdit* box = typeInto(detail, "txtCLGSalePrice", "151000", false);
    ASSERT_TRUE(box->hasFocus());
    mdi->action(QStringLiteral("ToolSave"))->trigger();
    settle();
    EXPECT_EQ(JobSavedIn(gvProjectFileName).ModelInfo[0].CLGSalePrice, 151000.0);
    EXPECT_EQ(script.messages(), QStringList{});
}

// A minimised window that its command brings forward comes back on the
// screen: the water heater by its toolbar command and by the summary's Hot
// Water button, the detail window by the summary's button.
TEST_F(UserTakes, AMinimisedWindowItsCommandBringsForwardIsShown)
{
    struct Case
    {
        const char* name;
        JobWindow place;
        std::function<void(frmMDI&)> bringForward;
    };
    const Case cases[] = {
        {"water heater, toolbar", JobWindow::Heater,
         [](frmMDI& mdi) { mdi.ActiveBar_Click("ToolHotWater"); }},
        {"water heater, summary's Hot Water", JobWindow::Heater,
         [](frmMDI&) { ClickAndSettle(loadedWindow("frmSumModelData"), "btnWHInfo"); }},
        {"detail window, summary's button", JobWindow::Detail,
         [](frmMDI&) { ClickAndSettle(loadedWindow("frmSumModelData"), "btnDetailedModelData"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        openJob(QStringLiteral("Minimised.tlw"));
        FormBase* window = open(c.place);
        ASSERT_NE(window, nullptr);
        auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget());
        ASSERT_NE(frame, nullptr);
        frame->showMinimized();
        settle();
        ASSERT_TRUE(frame->isMinimized());
        c.bringForward(*mdi);
        settle();
        EXPECT_FALSE(frame->isMinimized());
        EXPECT_EQ(mdi->mdiArea()->activeSubWindow(), frame);
    }
}

// The report options' preview refreshing by itself (a mouse move over it)
// takes no box: the box being typed into keeps its text, the job its figure,
// until the box is left.
TEST_F(UserTakes, APreviewRefreshTakesNoBox)
{
    MessageScript script;
    openJob(QStringLiteral("Preview.tlw"));
    mdi->ActiveBar_Click("ToolReportOptions");
    settle();
    auto* options = Forms::find<frmReportOptions>();
    ASSERT_NE(options, nullptr);
    FormBase* detail = open(JobWindow::Detail);
    ASSERT_NE(detail, nullptr);
    QLineEdit* box = typeInto(detail, "txtCLGSalePrice", "151000", false);
    ASSERT_NE(box, nullptr);
    options->RefreshPreview();
    settle();
    EXPECT_EQ(box->text(), "151000");
    EXPECT_EQ(ModelInfo[0].CLGSalePrice, 150000.0);
    TabOutOf(box);
    EXPECT_EQ(ModelInfo[0].CLGSalePrice, 151000.0);
}

// A model database chosen with the detail window's or the water-heater
// window's own button is the job's at once: the box keeps it through the
// show that follows, the summary shows it, and the file holds it.
TEST_F(UserTakes, ADatabaseChosenWithAUnitWindowsButtonIsTheJobsAtOnce)
{
    struct Case
    {
        const char* name;
        JobWindow place;
        const char* button;
        const char* box;
        const char* summaryBox; // none for the water heater
        std::function<QString(const ProjectDocument&)> stored;
    };
    const Case cases[] = {
        {"detail window, cooling", JobWindow::Detail, "btnCLGDB", "txtCLGDB", "txtCLGDB",
         [](const ProjectDocument& job) { return job.CLGModelData[0].DB.trimmed(); }},
        {"detail window, heating", JobWindow::Detail, "btnHTGDB", "txtHTGDatabase",
         "txtHTGDatabase",
         [](const ProjectDocument& job) { return job.HTGModelData[0].DB.trimmed(); }},
        {"water-heater window", JobWindow::Heater, "btnWHDatabase", "txtWHDatabase", nullptr,
         [](const ProjectDocument& job) { return job.WHModelData[0].DB.trimmed(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        MessageScript script;
        openJob(QStringLiteral("UnitDatabase.tlw"), true);
        FormBase* sum = open(JobWindow::Summary);
        ASSERT_NE(sum, nullptr);
        FormBase* window = open(c.place);
        ASSERT_NE(window, nullptr);
        gvProjectChanged = false;
        const QString chosen = gvCommonDirectory + QStringLiteral("Chosen.mdb");
        script.file(chosen);
        ClickAndSettle(window, c.button);
        EXPECT_EQ(BoxText(window, c.box), chosen);
        EXPECT_EQ(c.stored(gvProject), chosen);
        if (c.summaryBox)
            EXPECT_EQ(BoxText(sum, c.summaryBox), chosen);
        EXPECT_TRUE(gvProjectChanged);
        EXPECT_EQ(c.stored(SavedSilently(*mdi, script, gvProjectFileName)), chosen);
        EXPECT_EQ(BoxText(window, c.box), chosen);
        EXPECT_EQ(script.messages(), QStringList{});
    }
}
