#include "DetailWindowsFixture.h"

#include "details/DetailWindows.h"
#include "details/EquipmentHelp.h"
#include "details/EquipmentNavigation.h"
#include "details/frmDetailModelData.h"
#include "details/frmMisModelData.h"
#include "details/frmWHInfo.h"
#include "dialogs/frmHelpInfo.h"
#include "equipment/ModelSelection.h"
#include "platform/MessageService.h"
#include "pricing/JobPrices.h"
#include "pricesummary/SummaryViews.h"
#include "pricesummary/frmSumModelData.h"
#include "project/ProjectStore.h"
#include "settings/Globals.h"
#include "ui/HelpContext.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <memory>

namespace {
// The system number the miscellaneous window shows after its title.
QString miscSystemShown(QWidget* misc)
{
    auto* number = misc->findChild<QLabel*>(QStringLiteral("lblTitleNumber"));
    EXPECT_NE(number, nullptr);
    return number ? number->text() : QString();
}
} // namespace

// A five-system project with water heaters in three systems, opened, every
// system shown in the detail window, the miscellaneous and water-heater
// windows opened and closed on each, the systems stepped through back again,
// then everything closed without an edit: the saved working copy holds every
// record and total exactly as before.
TEST_F(DetailWindowsTest, ShowingEverySystemInEveryWindowChangesNothing)
{
    PriceFiveSystems();
    WorkOutJobPrices();
    ASSERT_TRUE(SaveCurrentProject());
    gvProject = savedWorkingCopy(); // as opening the project reads it

    ShowSystemQuotes();
    frmSumModelData* summary = Forms::find<frmSumModelData>();
    ASSERT_NE(summary, nullptr);
    click(summary, "btnDetailedModelData");
    ASSERT_NE(detail(), nullptr);
    ASSERT_TRUE(gvDetailModelDataLoaded);
    // What the summary itself stored on the way is not the detail windows'.
    ASSERT_TRUE(SaveCurrentProject());
    const ProjectDocument before = savedWorkingCopy();
    const ProjectDocument inMemory = gvProject;
    gvProjectChanged = false;

    for (int i = 0; i < NumberOfSystems; ++i) {
        click(detail(), "btnMiscModelData");
        ASSERT_TRUE(gvMisModelDataLoaded);
        EXPECT_EQ(miscSystemShown(misc()), QString::number(i + 1));
        misc()->close();
        click(detail(), "btnWHInfo");
        ASSERT_TRUE(gvWHInfoLoaded);
        EXPECT_EQ(waterHeater()->windowTitle(),
                  QStringLiteral("Water Heater Information for System %1").arg(i + 1));
        waterHeater()->close();
        click(detail(), "btnNextSystem");
    }
    // And back, as the user steps.
    for (int i = 0; i < NumberOfSystems; ++i)
        click(detail(), "btnPreviousSystem");
    detail()->close();
    EXPECT_FALSE(gvDetailModelDataLoaded);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_EQ(DifferingRecords(savedWorkingCopy(), before), "");
    EXPECT_EQ(DifferingRecords(gvProject, inMemory), "");
    EXPECT_FALSE(gvProjectChanged);
    EXPECT_TRUE(script.shown().empty());
}

// Closing after a unit's price was typed derives the equipment totals of all
// five systems from the records, whichever system the window shows; closing
// without an edit leaves the totals as they stand (the summary's model row
// keeps what was typed into it).
TEST_F(DetailWindowsTest, ClosingDerivesTheTotalsWhicheverSystemIsShown)
{
    for (int shown = 0; shown < NumberOfSystems; ++shown) {
        gvProject = ProjectDocument{};
        ModelInfo[0].CLGModelDealerCost = 1000.0F;
        ModelInfo[0].CLGSalePrice = 1500.0F;
        ModelInfo[0].HTGModelDealerCost = 500.0F;
        ModelInfo[0].HTGSalePrice = 800.0F;
        CLGModelData[0].ModelNum = QStringLiteral("AC-1");
        CLGModelData[0].ModelQty = 2;
        HTGModelData[0].ModelNum = QStringLiteral("FU-1");
        HTGModelData[0].ModelQty = 1;
        SystemQuotes.ModelDealerCost = 99.0F;
        SystemQuotes.ModelSalePrice = 4000.0F; // as typed into the summary
        CurrentSystem = static_cast<qint16>(shown);
        ShowDetailedModelData();
        ASSERT_NE(detail(), nullptr);
        EXPECT_EQ(detail()->findChild<QGroupBox*>("fraMain")->title(),
                  QStringLiteral("Detailed Model Data for System %1   ").arg(shown + 1));
        click(detail(), "btnClose");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FLOAT_EQ(SystemQuotes.ModelSalePrice, 4000.0F) << shown;

        // A price typed for the shown system's water heater, of which there
        // is none: the totals are derived, and are those of system 1.
        ShowDetailedModelData();
        ASSERT_NE(detail(), nullptr);
        type(box(detail(), "txtWHSalesPrice"), QStringLiteral("10"));
        click(detail(), "btnClose");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FLOAT_EQ(SystemQuotes.ModelDealerCost, 2500.0F) << shown;
        EXPECT_FLOAT_EQ(SystemQuotes.ModelSalePrice, 3800.0F) << shown;
        EXPECT_FLOAT_EQ(savedWorkingCopy().SystemQuotes.ModelSalePrice, 3800.0F) << shown;
    }
}

// What was typed in any of the three windows is kept, the project marked
// changed and the working copy saved, however the window ends: its Close
// button, Esc, the frame's close box, or the main window unloading the
// project windows. The box still has the focus: it was never left, so a
// price typed there is worked through before it is stored.
TEST_F(DetailWindowsTest, NothingTypedIsLostHoweverTheWindowEnds)
{
    struct Window
    {
        const char* name;
        std::function<FormBase*()> open;
        const char* box;
        std::function<QString()> stored;
    };
    const Window windows[] = {
        {"detail",
         [] {
             ShowDetailedModelData();
             return detail();
         },
         "txtCLGModelDesc", [] { return CLGModelData[1].ModelDesc.trimmed(); }},
        {"detail price",
         [] {
             ShowDetailedModelData();
             return detail();
         },
         "txtHTGDealerOverride",
         [] { return QString::number(ModelInfo[1].HTGModelDealerOverride); }},
        {"misc",
         [] {
             ShowMiscModelData();
             return misc();
         },
         "txtHTGFuelType", [] { return HTGModelData[1].FuelType.trimmed(); }},
        {"water heater",
         [] {
             ShowWaterHeaterInformation();
             return waterHeater();
         },
         "txtWHModelDesc", [] { return WHModelData[1].ModelDesc.trimmed(); }},
    };
    const std::pair<const char*, std::function<void(FormBase*)>> endings[] = {
        {"Close button", [](FormBase* w) { click(w, "btnClose"); }},
        {"Esc", [](FormBase* w) { QTest::keyClick(w->focusWidget(), Qt::Key_Escape); }},
        {"frame's close box",
         [](FormBase* w) { qobject_cast<QMdiSubWindow*>(w->parentWidget())->close(); }},
        {"project windows unloaded", [](FormBase*) { UnloadProjectWindows(); }},
    };
    for (const Window& window : windows) {
        for (const auto& [ending, end] : endings) {
            gvProject = ProjectDocument{};
            PriceFiveSystems();
            CurrentSystem = 1;
            FormBase* form = window.open();
            ASSERT_NE(form, nullptr);
            QLineEdit* edit = box(form, window.box);
            focus(edit);
            edit->selectAll();
            gvProjectChanged = false;
            QTest::keyClicks(edit, "321");
            end(form);
            QApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_FALSE(Forms::isLoaded<frmDetailModelData>() ||
                         Forms::isLoaded<frmMisModelData>() || Forms::isLoaded<frmWHInfo>())
                << window.name << " / " << ending;
            // A line total of 321 for one heating unit.
            EXPECT_EQ(window.stored(), "321") << window.name << " / " << ending;
            EXPECT_TRUE(gvProjectChanged) << window.name << " / " << ending;
            const ProjectDocument saved = savedWorkingCopy();
            EXPECT_TRUE(saved.CLGModelData == CLGModelData && saved.HTGModelData == HTGModelData &&
                        saved.WHModelData == WHModelData && saved.ModelInfo == ModelInfo)
                << window.name << " / " << ending;
        }
    }
    EXPECT_TRUE(script.shown().empty());
}

// Another window changing the shown system's model while the miscellaneous
// window is open: the window shows the new model; what was typed was taken
// as each box was left, and the new model's data replaces the old one's but
// the notes.
TEST_F(DetailWindowsTest, MiscWindowFollowsAModelChange)
{
    PriceFiveSystems();
    ShowMiscModelData();
    ASSERT_NE(misc(), nullptr);
    // Each box is taken into the model it was typed for as it is left.
    box(misc(), "txtCLGElectrical")->setText(QStringLiteral("480V, 3PH, 60HZ"));
    leave(box(misc(), "txtCLGElectrical"));
    auto* notes = misc()->findChild<QPlainTextEdit*>("txtCLGNotes");
    notes->setPlainText(QStringLiteral("Attic"));
    leave(notes);
    box(misc(), "txtHTGConfiguration")->setText(QStringLiteral("Upflow"));
    leave(box(misc(), "txtHTGConfiguration"));

    // A new cooling model chosen in the detail window's model selection.
    CLGModelData[0].ModelNum = QStringLiteral("XC-9");
    CLGModelData[0].Electrical = QStringLiteral("120V, 1PH, 12A");
    ShowJobInEveryWindow();
    EXPECT_EQ(box(misc(), "txtCLGModelNum")->text(), "XC-9");
    EXPECT_EQ(box(misc(), "txtCLGElectrical")->text(), "120V, 1PH, 12A");
    EXPECT_EQ(CLGModelData[0].Notes.trimmed(), "Attic");
    EXPECT_EQ(HTGModelData[0].Configuration.trimmed(), "Upflow");

    // Shown for another system, it stores into the system it showed.
    box(misc(), "txtCLGWID")->setText(QStringLiteral("30"));
    leave(box(misc(), "txtCLGWID"));
    CurrentSystem = 3;
    ShowMiscModelData();
    EXPECT_EQ(miscSystemShown(misc()), "4");
    EXPECT_FLOAT_EQ(CLGModelData[0].Width, 30.0F);
    EXPECT_FLOAT_EQ(CLGModelData[3].Width, 0.0F);
}

// The miscellaneous window's fields: number boxes take digits and one point
// and show two decimals; cooling texts keep their leading blanks, heating
// texts are trimmed; a note is cut to 250 characters.
TEST_F(DetailWindowsTest, MiscWindowFields)
{
    PriceFiveSystems();
    CLGModelData[0].Weight = 1234.567F;
    ShowMiscModelData();
    frmMisModelData* window = misc();
    EXPECT_EQ(box(window, "txtCLGWT")->text(), "1234.57");
    EXPECT_EQ(box(window, "txtCLGSoundLevel")->text(), "0.00");
    QLineEdit* height = box(window, "txtCLGHT");
    height->clear();
    QTest::keyClicks(height, "12.5.3a-,");
    EXPECT_EQ(height->text(), "12.53");
    leave(height);
    EXPECT_EQ(height->text(), "12.53");
    box(window, "txtCLGComp")->setText(QStringLiteral("  5 Years"));
    leave(box(window, "txtCLGComp"));
    box(window, "txtHTGParts")->setText(QStringLiteral("  1 Year"));
    leave(box(window, "txtHTGParts"));
    auto* notes = window->findChild<QPlainTextEdit*>("txtHTGNotes");
    notes->setPlainText(QString(300, QChar('n')));
    leave(notes);
    // A read-only box hands the focus on.
    focus(box(window, "txtCLGWarranty"), false);
    QLineEdit* comp = box(window, "txtCLGComp");
    EXPECT_TRUE(QTest::qWaitFor([comp] { return comp->hasFocus(); }));
    window->close();
    EXPECT_EQ(CLGModelData[0].CompressorWarranty.rtrimmed(), "  5 Years");
    EXPECT_EQ(HTGModelData[0].Parts.rtrimmed(), "1 Year");
    EXPECT_EQ(HTGModelData[0].Notes.text(), QString(250, QChar('n')));
    EXPECT_FLOAT_EQ(CLGModelData[0].Height, 12.53F);
}

// The detail and water-heater windows' key rules: percentages take one point
// and one minus, money, quantities and operating costs digits and one point;
// the water heater's cost and price take any key. Boxes the program fills
// hand the focus on.
TEST_F(DetailWindowsTest, DetailAndWaterHeaterBoxesFilterKeysAndHandTheFocusOn)
{
    PriceFiveSystems();
    ShowDetailedModelData();
    ShowWaterHeaterInformation();
    struct Case
    {
        FormBase* window;
        const char* box;
        const char* keys;
        const char* shown;
    };
    const Case keyCases[] = {
        {detail(), "txtCLGGrossMargin", "-1a2.5.-3", "-12.53"},
        {detail(), "txtHTGSalesPrice", "-1a2,5.5.", "125.5"},
        {detail(), "txtCLGModelQty", "2.a-", "2."},
        {detail(), "txtHTGOpCostforSystem", "-4x0.0.", "40.0"},
        {waterHeater(), "txtWHModelQty", "3.a", "3."},
        {waterHeater(), "txtWHProposedOpCost", "1a2.5.", "12.5"},
        {waterHeater(), "txtPrice", "1a-2", "1a-2"},
    };
    for (const Case& c : keyCases) {
        QLineEdit* edit = box(c.window, c.box);
        edit->clear();
        QTest::keyClicks(edit, QString::fromLatin1(c.keys));
        EXPECT_EQ(edit->text(), QString::fromLatin1(c.shown)) << c.box;
    }
    const std::pair<const char*, const char*> handOn[] = {
        {"txtCLGCap", "txtCLGModelDesc"},
        {"txtHTGModelCost", "txtHTGDealerOverride"},
        {"txtWHModelCost", "txtWHDealerOverride"},
    };
    for (const auto& [from, to] : handOn) {
        focus(box(detail(), from), false);
        QLineEdit* target = box(detail(), to);
        EXPECT_TRUE(QTest::qWaitFor([target] { return target->hasFocus(); })) << from;
    }
    focus(box(waterHeater(), "txtWHEFF"), false);
    QLineEdit* fuel = box(waterHeater(), "txtWHFuelType");
    EXPECT_TRUE(QTest::qWaitFor([fuel] { return fuel->hasFocus(); }));
}

// A right click on a box the user edits pops up the "Edit" band, on the
// windows' panels the "Project" band; a box the program fills and a left
// click pop up nothing.
TEST_F(DetailWindowsTest, RightClickPopsUpTheMainWindowsBands)
{
    PriceFiveSystems();
    ShowDetailedModelData();
    ShowMiscModelData();
    ShowWaterHeaterInformation();
    QStringList popped;
    FormBase::setPopupBandHandler(
        [&popped](QWidget*, const QString& band, const QPoint&) { popped << band; });
    struct Case
    {
        FormBase* window;
        const char* control;
        Qt::MouseButton button;
        QStringList bands;
    };
    const Case cases[] = {
        {detail(), "txtHTGGrossMargin", Qt::RightButton, {"Edit"}},
        {detail(), "txtCLGModelNum", Qt::RightButton, {"Edit"}},
        {detail(), "txtHTGGrossMargin", Qt::LeftButton, {}},
        {detail(), "txtCLGCap", Qt::RightButton, {}},
        {detail(), "TotalPanel", Qt::RightButton, {"Project"}},
        {detail(), "fraMain", Qt::RightButton, {"Project"}},
        {misc(), "txtHTGFuelType", Qt::RightButton, {"Edit"}},
        {misc(), "pnlFormPanel", Qt::RightButton, {"Project"}},
        {misc(), "pnlFormPanel", Qt::LeftButton, {}},
        {waterHeater(), "txtPrice", Qt::RightButton, {"Edit"}},
        {waterHeater(), "txtWHStorVol", Qt::RightButton, {}},
        {waterHeater(), "DataPanel", Qt::RightButton, {"Project"}},
    };
    for (const Case& c : cases) {
        auto* control = c.window->findChild<QWidget*>(QString::fromLatin1(c.control));
        ASSERT_NE(control, nullptr) << c.control;
        popped.clear();
        QTest::mousePress(control, c.button, {}, QPoint(2, 2));
        QTest::mouseRelease(control, c.button, {}, QPoint(2, 2));
        EXPECT_EQ(popped, c.bands) << c.control << " " << c.button;
    }
    FormBase::setPopupBandHandler({});
}

// Help buttons offer the box's text under their caption and prompt, the
// suggested values, or the notes; OK writes the answer into the box.
TEST_F(DetailWindowsTest, HelpButtonsFillTheDialog)
{
    PriceFiveSystems();
    ShowDetailedModelData();
    click(detail(), "btnCLGGrossMargin");
    ASSERT_TRUE(gvHelpInfoLoaded);
    frmHelpInfo* dialog = frmHelpInfo::instance();
    EXPECT_EQ(dialog->windowTitle(), "Gross Margin Help");
    EXPECT_EQ(dialog->model().prompt(), "Please Enter Gross Margin:");
    auto* value = dialog->findChild<QLineEdit*>("txtAmountCaption");
    EXPECT_EQ(value->text(), box(detail(), "txtCLGGrossMargin")->text());
    value->setText(QStringLiteral("20"));
    dialog->btnOk_Click();
    leave(box(detail(), "txtCLGGrossMargin"));
    // 1000 / (1 - 0.2) per unit, one unit.
    EXPECT_EQ(box(detail(), "txtCLGSalePrice")->text(), "$1,187.50");
    click(detail(), "btnsysnum");
    EXPECT_EQ(frmHelpInfo::instance()->windowTitle(), "System Number Help");
    EXPECT_FALSE(frmHelpInfo::instance()->model().valueVisible);
    CloseHelpInfoWindow();

    ShowMiscModelData();
    click(misc(), "btnHTGFuelType");
    dialog = frmHelpInfo::instance();
    EXPECT_EQ(dialog->windowTitle(), "Fuel Type");
    int options = 0;
    for (const HelpOption& option : dialog->model().options)
        options += option.visible ? 1 : 0;
    EXPECT_EQ(options, 5);
    EXPECT_EQ(dialog->model().options[2].caption, "Natural Gas or Propane");
    CloseHelpInfoWindow();
    misc()->findChild<QLineEdit*>("txtCLGCoil")->clear();
    click(misc(), "btnCLGCoil");
    frmHelpInfo::instance()->btnOk_Click();
    EXPECT_EQ(box(misc(), "txtCLGCoil")->text(), "1 Year");

    ShowWaterHeaterInformation();
    click(waterHeater(), "btnWHNotes");
    dialog = frmHelpInfo::instance();
    EXPECT_TRUE(dialog->model().notesVisible);
    EXPECT_FALSE(dialog->model().valueVisible);
    dialog->findChild<QPlainTextEdit*>("txtNotes")->setPlainText(QStringLiteral("Garage"));
    dialog->btnOk_Click();
    EXPECT_EQ(waterHeater()->findChild<QPlainTextEdit*>("txtWHNotes")->toPlainText(), "Garage");
    // Every help button of the three windows reaches its box.
    for (const auto* list : {&DetailedModelDataHelp(), &MiscModelDataHelp(), &WaterHeaterHelp()}) {
        for (const EquipmentHelpEntry& entry : *list) {
            QWidget* target = nullptr;
            for (QWidget* window : {static_cast<QWidget*>(detail()), static_cast<QWidget*>(misc()),
                                    static_cast<QWidget*>(waterHeater())}) {
                if (window->findChild<QToolButton*>(entry.button))
                    target = window->findChild<QWidget*>(entry.target);
            }
            EXPECT_NE(target, nullptr) << entry.button.toStdString();
        }
    }
    CloseHelpInfoWindow();
}

// The arrow and Enter keys walk each window by its map without marking the
// project changed; Left and Right move the caret until it reaches an edge.
TEST_F(DetailWindowsTest, KeyMapsMoveTheFocus)
{
    PriceFiveSystems();
    ShowDetailedModelData();
    ShowMiscModelData();
    ShowWaterHeaterInformation();
    const std::pair<QWidget*, const std::vector<NavigationEntry>*> maps[] = {
        {detail(), &DetailedModelDataKeyMap()},
        {misc(), &MiscModelDataKeyMap()},
        {waterHeater(), &WaterHeaterKeyMap()}};
    for (const auto& [window, map] : maps) {
        qobject_cast<QMdiSubWindow*>(window->parentWidget())->showMaximized();
        area->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(window->parentWidget()));
        QTest::qWait(50);
        for (const NavigationEntry& entry : *map) {
            auto* from = window->findChild<QWidget*>(QString::fromLatin1(entry.box));
            ASSERT_NE(from, nullptr) << entry.box;
            focus(from);
            gvProjectChanged = false;
            QTest::keyClick(from, Qt::Key_Return);
            const QString enter = QString::fromLatin1(entry.enter);
            // The checks below say where the focus went when it did not arrive.
            (void)QTest::qWaitFor([&enter] {
                return QApplication::focusWidget() &&
                       QApplication::focusWidget()->objectName() == enter;
            });
            ASSERT_NE(QApplication::focusWidget(), nullptr);
            EXPECT_EQ(QApplication::focusWidget()->objectName(), enter) << entry.box;
            // Walking through the boxes changes nothing.
            EXPECT_FALSE(gvProjectChanged);
        }
    }
    QLineEdit* sound = box(misc(), "txtCLGSoundLevel");
    area->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(misc()->parentWidget()));
    focus(sound);
    sound->setText(QStringLiteral("55.00"));
    sound->setCursorPosition(2);
    QTest::keyClick(sound, Qt::Key_Right);
    EXPECT_EQ(QApplication::focusWidget(), sound);
    sound->end(false);
    QTest::keyClick(sound, Qt::Key_Right);
    EXPECT_EQ(QApplication::focusWidget(), box(misc(), "txtHTGConfiguration"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(QApplication::focusWidget(), box(misc(), "txtHTGConfiguration"));
}

// F1 in each window opens its help topic.
TEST_F(DetailWindowsTest, HelpTopics)
{
    ShowDetailedModelData();
    ShowMiscModelData();
    ShowWaterHeaterInformation();
    EXPECT_EQ(HelpContextID(box(detail(), "txtCLGSalePrice")), 19);
    EXPECT_EQ(HelpContextID(box(misc(), "txtCLGCoil")), 39);
    EXPECT_EQ(HelpContextID(box(waterHeater(), "txtWHModelDesc")), 20);
}

// Pictures of the three windows for a priced system.
TEST_F(DetailWindowsTest, RendersTheWindows)
{
    PriceFiveSystems();
    CurrentSystem = 2;
    ShowDetailedModelData();
    ShowMiscModelData();
    ShowWaterHeaterInformation();
    const QString folder = TestPngDirectory();
    QDir().mkpath(folder);
    QTest::qWait(20);
    for (FormBase* window : {static_cast<FormBase*>(detail()), static_cast<FormBase*>(misc()),
                             static_cast<FormBase*>(waterHeater())}) {
        const QPixmap shot = window->grab();
        EXPECT_TRUE(shot.save(folder + window->objectName() + ".png"))
            << shot.width() << "x" << shot.height() << " " << folder.toStdString();
    }
}

// Each number box of the miscellaneous window shows what it holds with two
// decimals once the user leaves it; a box left empty shows 0.00.
TEST_F(DetailWindowsTest, MiscNumberBoxesFormatTheirValueWhenLeft)
{
    PriceFiveSystems();
    ShowMiscModelData();
    struct Case
    {
        const char* typed;
        const char* shown;
    };
    const Case cases[] = {{"7", "7.00"}, {"", "0.00"}, {"12.5", "12.50"}, {"1234.567", "1234.57"}};
    for (const char* name :
         {"txtCLGSoundLevel", "txtCLGRefrigTubing", "txtCLGHT", "txtCLGLen", "txtCLGWID",
          "txtCLGWT", "txtHTGCFMRate", "txtHTGHT", "txtHTGLen", "txtHTGWID", "txtHTGWT"}) {
        QLineEdit* number = box(misc(), name);
        for (const Case& c : cases) {
            number->setText(QString::fromLatin1(c.typed));
            leave(number);
            EXPECT_EQ(number->text(), QLatin1String(c.shown)) << name << " " << c.typed;
        }
    }
    // Text boxes keep what they hold.
    QLineEdit* coil = box(misc(), "txtCLGCoil");
    coil->setText(QStringLiteral("7"));
    leave(coil);
    EXPECT_EQ(coil->text(), "7");
}

// Delete in a model number box takes out that box's unit and no other.
TEST_F(DetailWindowsTest, DeleteInAModelNumberBoxClearsItsOwnUnit)
{
    struct Case
    {
        const char* box;
        bool cooling;
    };
    for (const Case c : {Case{"txtCLGModelNum", true}, Case{"txtHTGModelNum", false}}) {
        SCOPED_TRACE(c.box);
        gvProject = ProjectDocument{};
        PriceFiveSystems();
        CurrentSystem = 2;
        ShowDetailedModelData();
        const ProjectDocument before = gvProject;
        QLineEdit* number = box(detail(), c.box);
        focus(number, false);
        QTest::keyClick(number, Qt::Key_Delete);
        EXPECT_EQ(CLGModelData[2].ModelNum.isBlank(), c.cooling);
        EXPECT_EQ(HTGModelData[2].ModelNum.isBlank(), !c.cooling);
        EXPECT_EQ(ModelInfo[2].CLGSalePrice == 0.0F, c.cooling);
        EXPECT_EQ(ModelInfo[2].HTGSalePrice == 0.0F, !c.cooling);
        EXPECT_EQ(box(detail(), "txtCLGModelNum")->text().isEmpty(), c.cooling);
        EXPECT_EQ(box(detail(), "txtHTGModelNum")->text().isEmpty(), !c.cooling);
        // No other system changes.
        for (const int s : {0, 1, 3, 4}) {
            EXPECT_EQ(CLGModelData[s], before.CLGModelData[s]) << s;
            EXPECT_EQ(HTGModelData[s], before.HTGModelData[s]) << s;
            EXPECT_EQ(ModelInfo[s], before.ModelInfo[s]) << s;
        }
        Forms::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
