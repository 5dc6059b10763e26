#include "../pricing/PricingTestSupport.h"
#include "UserTyping.h"

#include "ui/HelpContext.h"
#include "settings/Globals.h"
#include "platform/MessageService.h"
#include "settings/ProgramRegistrySettings.h"
#include "values/Values.h"
#include "dialogs/frmHelpInfo.h"
#include "pricing/EquipmentTotals.h"
#include "pricing/PricingFormulas.h"
#include "pricesummary/SummaryViews.h"
#include "pricesummary/frmSumModelData.h"
#include "pricesummary/frmSumRptData.h"
#include "project/ProjectSchema.h"
#include "project/ProjectStore.h"
#include "project/WorkingCopy.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {
class SummaryViewsTest : public PricingTest
{
protected:
    SummaryViewsTest()
    {
        gvWorkingFileName = dataRoot.file("Job.tmp");
        QString error;
        EXPECT_EQ(CreateProjectFile(gvWorkingFileName, &error), CreateProjectResult::Created)
            << error.toStdString();
        for (int i = 0; i < NumberOfSystems; ++i) {
            ModelInfoRec& p = ModelInfo[static_cast<std::size_t>(i)];
            p.CLGModelDealerCost = 2000.0F + 250.0F * i;
            p.CLGSalePrice = 2599.99F + 250.0F * i;
            p.CLGLDPrice = 3100.0F + 250.0F * i;
            p.HTGModelDealerCost = 900.0F;
            p.HTGSalePrice = 1250.0F;
            p.HTGLDPrice = 1400.0F;
            CLGModelRec& clg = CLGModelData[static_cast<std::size_t>(i)];
            clg.ModelNum = QStringLiteral("AC-%1").arg(100 + i);
            clg.ModelType = QStringLiteral("Air Conditioner");
            clg.ModelDesc = QStringLiteral("Hi-EFF Series");
            clg.ModelQty = 1;
            clg.Cap = 36.0F;
            clg.EFF = 14.5F;
            HTGModelRec& htg = HTGModelData[static_cast<std::size_t>(i)];
            htg.ModelNum = QStringLiteral("FU-%1").arg(80 + i);
            htg.ModelType = QStringLiteral("Furnace");
            htg.ModelDesc = QStringLiteral("Upflow");
            htg.ModelQty = 1;
            htg.Cap = 80.0F;
            htg.EFF = 95.0F;
        }
        RecomputeEquipmentTotals();
        SystemQuotes.TaxPercentage = 7.75F;
        SystemQuotes.TaxMatDealerCost = 300;
        SystemQuotes.TaxMatSalePrice = 412.37F;
        SystemQuotes.NonTaxDealerCost = 120;
        SystemQuotes.NonTaxSalePrice = 150;
        SystemQuotes.LaborDealerCost = 640;
        SystemQuotes.LaborSalePrice = 850;
    }

    ~SummaryViewsTest() override
    {
        Forms::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Leaves the box as the user does, with Tab from its active window.
    static void leave(QWidget* box)
    {
        if (!box->hasFocus())
            GoToBox(box);
        TabFromBox(box);
    }

    static void type(QLineEdit* box, const QString& keys) { TypeIntoBox(box, keys); }

    static void click(QWidget* window, const char* name)
    {
        auto* button = window->findChild<QPushButton*>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        button->click();
    }

    MessageScript script;
};
} // namespace

// A description longer than its box shows from its start; one typed takes no
// more than the project keeps, so what the box shows is what is stored.
TEST_F(SummaryViewsTest, ALongDescriptionShowsItsStartAndIsKeptAsShown)
{
    CLGModelData[1].ModelDesc = QStringLiteral("12.0 SEER standard split air conditioner, 1.5 ton");
    ShowSystemQuotes();
    frmSumModelData* analysis = Forms::find<frmSumModelData>();
    ASSERT_NE(analysis, nullptr);
    click(analysis, "btnNextSystem");
    QLineEdit* description = analysis->box(SumBox::txtCLGModelDesc);
    ASSERT_EQ(description->text().trimmed(), CLGModelData[1].ModelDesc.trimmed());
    EXPECT_EQ(description->cursorPosition(), 0);

    type(description, QString("Two-stage variable speed ").repeated(3));
    EXPECT_EQ(CLGModelData[1].ModelDesc.trimmed(), description->text().trimmed());
}

// Entering units, moving between the systems both ways, switching views and
// closing leave the records, the totals and the saved working copy consistent.
TEST_F(SummaryViewsTest, DrivingTheAnalysisView)
{
    ShowSystemQuotes();
    frmSumModelData* analysis = Forms::find<frmSumModelData>();
    ASSERT_NE(analysis, nullptr);
    ASSERT_TRUE(gvSumModelDataLoaded);
    ASSERT_TRUE(gvSumRptDataLoaded);
    frmSumRptData* prices = Forms::find<frmSumRptData>();
    EXPECT_TRUE(analysis->isVisible());
    EXPECT_FALSE(prices->isVisible());

    // Two cooling units on system 1; a letter is refused by the key filter.
    type(analysis->box(SumBox::txtCLGModelQty), QStringLiteral("2a"));
    EXPECT_EQ(CLGModelData[0].ModelQty, 2);
    EXPECT_EQ(SystemQuotes.ModelDealerCost, ComputeEquipmentTotals().dealerCost);
    EXPECT_EQ(analysis->box(SumBox::txtModelDealerCost)->text(),
              FormatMoney(ComputeEquipmentTotals().dealerCost));

    // A typed description is kept when the system changes without leaving it.
    analysis->box(SumBox::txtHTGModelDesc)->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(analysis->box(SumBox::txtHTGModelDesc), Qt::Key_End);
    QTest::keyClicks(analysis->box(SumBox::txtHTGModelDesc), QStringLiteral(" 2-stage"));
    for (int step = 1; step <= 4; ++step)
        click(analysis, "btnNextSystem");
    EXPECT_EQ(CurrentSystem, 4);
    EXPECT_EQ(analysis->fraBottom->title(), QStringLiteral("Model Information for System 5  "));
    click(analysis, "btnNextSystem");
    EXPECT_EQ(CurrentSystem, 0);
    click(analysis, "btnPreviousSystem");
    EXPECT_EQ(CurrentSystem, 4);
    click(analysis, "btnNextSystem");
    EXPECT_EQ(HTGModelData[0].ModelDesc.trimmed(), QStringLiteral("Upflow 2-stage"));
    EXPECT_EQ(analysis->box(SumBox::txtCLGModelQty)->text(), QStringLiteral("2"));
    EXPECT_EQ(analysis->box(SumBox::txtCLGModelNum)->text(), QStringLiteral("AC-100"));

    // The prices-only view: same system, its edits go through the analysis view.
    analysis->chkHideInfo->click();
    EXPECT_TRUE(prices->isVisible());
    EXPECT_FALSE(analysis->isVisible());
    EXPECT_EQ(ProgramRegistrySettings::GetSetting("frmSumModelData", "chkHideInfo"), "1");
    EXPECT_EQ(prices->fraBottom->title(), analysis->fraBottom->title());
    // Taken, the rate shows in both views as the job holds it.
    type(prices->box(SumBox::txtTaxPercentage), QStringLiteral("8.5"));
    EXPECT_EQ(prices->box(SumBox::txtTaxPercentage)->text(), QStringLiteral("8.5"));
    EXPECT_EQ(analysis->box(SumBox::txtTaxPercentage)->text(), QStringLiteral("8.5"));
    EXPECT_EQ(prices->box(SumBox::txtTotalSalePrice)->text(),
              analysis->box(SumBox::txtTotalSalePrice)->text());
    type(prices->box(SumBox::txtHTGModelQty), QStringLiteral("2.6"));
    EXPECT_EQ(prices->box(SumBox::txtHTGModelQty)->text(), QStringLiteral("3"));
    EXPECT_EQ(HTGModelData[0].ModelQty, 3);
    click(prices, "btnPreviousSystem");
    EXPECT_EQ(CurrentSystem, 4);
    EXPECT_EQ(prices->fraBottom->title(), QStringLiteral("Model Information for System 5  "));
    click(prices, "btnNextSystem");
    prices->chkHideInfo->click();
    EXPECT_TRUE(analysis->isVisible());
    EXPECT_FALSE(prices->isVisible());
    EXPECT_EQ(ProgramRegistrySettings::GetSetting("frmSumModelData", "chkHideInfo"), "0");

    // The project's totals follow their definitions.
    const EquipmentTotals equipment = ComputeEquipmentTotals();
    EXPECT_EQ(SystemQuotes.ModelDealerCost, equipment.dealerCost);
    EXPECT_EQ(FormatMoney(SystemQuotes.ModelSalePrice), FormatMoney(equipment.salePrice));
    const Money taxable = RoundMoney(equipment.salePrice + 412.37);
    const Money tax = RoundMoney(0.085 * taxable);
    EXPECT_EQ(SystemQuotes.TaxSalePrice, tax);
    const Money subtotal = RoundMoney(equipment.salePrice + 412.37 + 150 + 850);
    EXPECT_EQ(FormatMoney(SystemQuotes.TotalSalePrice), FormatMoney(subtotal + tax));

    // Closing one view closes both and saves the working copy.
    analysis->close();
    EXPECT_FALSE(gvSumModelDataLoaded);
    EXPECT_FALSE(gvSumRptDataLoaded);
    ProjectDocument saved;
    InitializeProjectDocument(saved);
    ASSERT_TRUE(LoadProject(saved, gvWorkingFileName).loaded());
    EXPECT_EQ(saved.SystemQuotes, SystemQuotes);
    EXPECT_EQ(saved.CLGModelData, CLGModelData);
    EXPECT_EQ(saved.HTGModelData, HTGModelData);
    EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join("; ").toStdString();
}

// Stepped back as the user steps, onto a system whose heating type the
// summary does not know, the summary shows its efficiency without a unit,
// and nothing of the system it left is stored into it.
TEST_F(SummaryViewsTest, ASystemSteppedOntoShowsItsOwnUnits)
{
    HTGModelData[3].ModelType = QStringLiteral("furnace");
    HTGModelData[3].EFF = 92.5F;
    HTGModelData[4].DB = QStringLiteral("Nowhere");
    CurrentSystem = 4;
    ShowSystemQuotes();
    frmSumModelData* analysis = Forms::find<frmSumModelData>();
    ASSERT_NE(analysis, nullptr);
    ASSERT_EQ(analysis->box(SumBox::txtHTGDatabase)->text(), QStringLiteral("Nowhere"));
    click(analysis, "btnPreviousSystem");
    EXPECT_EQ(analysis->box(SumBox::txtHTGEFF)->text(), QStringLiteral("92.50"));
    EXPECT_EQ(analysis->box(SumBox::txtHTGDatabase)->text(), QString());
    click(analysis, "btnNextSystem");
    EXPECT_EQ(CurrentSystem, 4);
    EXPECT_EQ(HTGModelData[3].EFF, 92.5F);
    EXPECT_TRUE(HTGModelData[3].DB.isBlank());
    EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join("; ").toStdString();
}

// Opening when the user last chose the prices-only view shows only that view;
// a second open brings it to the front.
TEST_F(SummaryViewsTest, OpensTheViewLastChosen)
{
    ProgramRegistrySettings::SaveSetting("frmSumModelData", "chkHideInfo", "1");
    ShowSystemQuotes();
    frmSumModelData* analysis = Forms::find<frmSumModelData>();
    frmSumRptData* prices = Forms::find<frmSumRptData>();
    ASSERT_TRUE(analysis && prices);
    EXPECT_FALSE(analysis->isVisible());
    EXPECT_TRUE(prices->isVisible());
    ShowSystemQuotes();
    EXPECT_EQ(Forms::find<frmSumModelData>(), analysis);
    EXPECT_TRUE(prices->isVisible());
    // F1 in either view opens the summary's help topic.
    EXPECT_EQ(HelpContextID(analysis->findChild<QLineEdit*>("txtCLGModelNum")), 8);
    EXPECT_EQ(HelpContextID(prices->findChild<QLineEdit*>("txtCLGModelNum")), 8);
    // Commands of later parts of the program are not there yet.
    click(prices, "btnDetailedModelData");
    EXPECT_TRUE(script.sawMessage("This option is not yet available in this program."));
    prices->close();
    EXPECT_FALSE(gvSumModelDataLoaded);
    EXPECT_FALSE(gvSumRptDataLoaded);
}

// Pictures of both views with a priced project.
TEST_F(SummaryViewsTest, RendersBothViews)
{
    QFile::copy(TestShippedDirectory() + "tallogo.png", gvProgramDirectory + "tallogo.png");
    ShowSystemQuotes();
    frmSumModelData* analysis = Forms::find<frmSumModelData>();
    ASSERT_NE(analysis, nullptr);
    const QString folder = TestPngDirectory();
    QDir().mkpath(folder);
    QTest::qWait(20); // let the scroll port lay itself out
    EXPECT_TRUE(analysis->grab().save(folder + "/frmSumModelData.png"));
    analysis->chkHideInfo->click();
    frmSumRptData* prices = Forms::find<frmSumRptData>();
    QTest::qWait(20);
    EXPECT_TRUE(prices->grab().save(folder + "/frmSumRptData.png"));
}

// A help button offers the box's text in the help dialog; its OK writes the
// value back as if typed, and leaving the box recalculates.
TEST_F(SummaryViewsTest, HelpButtonEntersValue)
{
    ShowSystemQuotes();
    frmSumModelData* analysis = Forms::find<frmSumModelData>();
    ASSERT_NE(analysis, nullptr);
    analysis->findChild<QToolButton*>("btnTaxMatGrossMargin")->click();
    ASSERT_TRUE(gvHelpInfoLoaded);
    frmHelpInfo* dialog = frmHelpInfo::instance();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Gross Margin Help"));
    auto* value = dialog->findChild<QLineEdit*>("txtAmountCaption");
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->text(), analysis->box(SumBox::txtTaxMatGrossMargin)->text());
    value->setText(QStringLiteral("27.25"));
    dialog->btnOk_Click();
    QLineEdit* margin = analysis->box(SumBox::txtTaxMatGrossMargin);
    EXPECT_EQ(margin->text(), QStringLiteral("27.25"));
    EXPECT_EQ(analysis->sheet().entry(RowTaxMat, FieldGrossMargin), 27.25F);
    leave(margin);
    // 300 / (1 - 0.2725), to the cent; the margin shows to one decimal, as the
    // job holds the price it made.
    EXPECT_EQ(analysis->box(SumBox::txtTaxMatSalePrice)->text(), QStringLiteral("$412.37"));
    EXPECT_EQ(margin->text(), QStringLiteral("27.2"));
}

// Delete in the prices-only view's model number blanks the unit through the
// analysis view; both views then show the smaller equipment totals.
TEST_F(SummaryViewsTest, DeleteModelNumberInPricesOnlyView)
{
    ProgramRegistrySettings::SaveSetting("frmSumModelData", "chkHideInfo", "1");
    ShowSystemQuotes();
    frmSumRptData* prices = Forms::find<frmSumRptData>();
    frmSumModelData* analysis = Forms::find<frmSumModelData>();
    ASSERT_TRUE(prices && analysis);
    const float before = SystemQuotes.ModelSalePrice;
    QTest::keyClick(prices->box(SumBox::txtCLGModelNum), Qt::Key_Delete);
    EXPECT_EQ(prices->box(SumBox::txtCLGModelNum)->text(), QString());
    EXPECT_EQ(analysis->box(SumBox::txtCLGModelNum)->text(), QString());
    EXPECT_TRUE(CLGModelData[0].ModelNum.isBlank());
    EXPECT_EQ(ModelInfo[0].CLGSalePrice, 0.0F);
    EXPECT_EQ(FormatMoney(SystemQuotes.ModelSalePrice), FormatMoney(before - 2599.99F));
    leave(prices->box(SumBox::txtCLGModelNum));
    EXPECT_EQ(prices->box(SumBox::txtModelSalePrice)->text(), FormatMoney(before - 2599.99F));
    EXPECT_EQ(prices->box(SumBox::txtCLGModelQty)->text(), QStringLiteral("0"));
    EXPECT_TRUE(gvProjectChanged);
}

// Delete in the analysis view's model number wipes the current system's unit
// (its database, heating capacity, warranty and notes stay) and the equipment
// totals lose it; stepping onto a system whose number is already empty never
// counts as blanking, and Delete in an empty box changes nothing.
TEST_F(SummaryViewsTest, DeleteModelNumberWipesTheUnitOfTheSystemShown)
{
    CLGModelRec& clg = CLGModelData[1];
    clg.DB = QStringLiteral("Acme");
    clg.Manuf = QStringLiteral("Acme");
    clg.HeatingCapacity = 30;
    clg.WarrantyOnMicropoc = QStringLiteral("5 years");
    clg.Notes = QStringLiteral("keep");
    clg.AirHandler = QStringLiteral("AH-1");
    // System 3's cooling number was emptied by another window.
    CLGModelData[2].ModelNum = QString();
    const SystemQuotesRec before = SystemQuotes;
    ShowSystemQuotes();
    frmSumModelData* analysis = Forms::find<frmSumModelData>();
    ASSERT_NE(analysis, nullptr);
    click(analysis, "btnNextSystem"); // system 2
    EXPECT_EQ(SystemQuotes.ModelDealerCost, before.ModelDealerCost);
    click(analysis, "btnNextSystem"); // system 3, its box shows empty: nothing is wiped
    EXPECT_EQ(analysis->box(SumBox::txtCLGModelNum)->text(), QString());
    EXPECT_EQ(ModelInfo[2].CLGModelDealerCost, 2500.0F);
    EXPECT_EQ(CLGModelData[2].ModelQty, 1);
    click(analysis, "btnPreviousSystem");

    QLineEdit* number = analysis->box(SumBox::txtCLGModelNum);
    ASSERT_EQ(number->text(), QStringLiteral("AC-101"));
    QTest::keyClick(number, Qt::Key_Delete);
    EXPECT_EQ(number->text(), QString());
    EXPECT_EQ(ModelInfo[1].CLGModelDealerCost, 0.0F);
    EXPECT_EQ(ModelInfo[1].CLGSalePrice, 0.0F);
    EXPECT_EQ(ModelInfo[1].CLGLDPrice, 0.0F);
    EXPECT_TRUE(clg.ModelNum.isBlank());
    EXPECT_TRUE(clg.Manuf.isBlank());
    EXPECT_TRUE(clg.AirHandler.isBlank());
    EXPECT_EQ(clg.ModelQty, 0);
    EXPECT_EQ(clg.Cap, 0.0F);
    EXPECT_EQ(clg.DB.trimmed(), QStringLiteral("Acme"));
    EXPECT_EQ(clg.HeatingCapacity, 30.0F);
    EXPECT_EQ(clg.WarrantyOnMicropoc.trimmed(), QStringLiteral("5 years"));
    EXPECT_EQ(clg.Notes.trimmed(), QStringLiteral("keep"));
    // The totals lose system 2's cooling unit and the view shows them.
    EXPECT_EQ(FormatMoney(SystemQuotes.ModelDealerCost),
              FormatMoney(before.ModelDealerCost - 2250.0F));
    EXPECT_EQ(FormatMoney(SystemQuotes.ModelSalePrice),
              FormatMoney(before.ModelSalePrice - 2849.99F));
    EXPECT_EQ(FormatMoney(SystemQuotes.ModelLDPrice), FormatMoney(before.ModelLDPrice - 3350.0F));
    EXPECT_EQ(analysis->box(SumBox::txtModelDealerCost)->text(),
              FormatMoney(SystemQuotes.ModelDealerCost));
    EXPECT_EQ(analysis->box(SumBox::txtCLGModelQty)->text(), QStringLiteral("0"));
    // Once more on the empty box: nothing changes.
    const SystemQuotesRec quotes = SystemQuotes;
    const auto units = ModelInfo;
    const QString row = analysis->box(SumBox::txtModelSalePrice)->text();
    QTest::keyClick(number, Qt::Key_Delete);
    EXPECT_EQ(SystemQuotes, quotes);
    EXPECT_EQ(ModelInfo, units);
    EXPECT_EQ(analysis->box(SumBox::txtModelSalePrice)->text(), row);
}

// Inside the main window's child-window area the views switch by hiding and
// showing their frames.
TEST_F(SummaryViewsTest, SwitchingInsideChildWindowArea)
{
    QMdiArea area;
    area.resize(900, 700);
    area.show();
    SummaryHooks().showChild = [&area](QWidget* view) {
        auto* sub = qobject_cast<QMdiSubWindow*>(view->parentWidget());
        if (!sub) {
            sub = area.addSubWindow(view);
            QObject::connect(view, &QObject::destroyed, sub, &QObject::deleteLater);
        }
        view->show();
        sub->show();
    };
    ShowSystemQuotes();
    frmSumModelData* analysis = Forms::find<frmSumModelData>();
    ASSERT_NE(analysis, nullptr);
    EXPECT_TRUE(analysis->isVisible());
    analysis->chkHideInfo->click();
    frmSumRptData* prices = Forms::find<frmSumRptData>();
    EXPECT_TRUE(prices->isVisible());
    EXPECT_FALSE(analysis->isVisible());
    ShowSystemQuotes(); // brings the view in use to the front
    EXPECT_TRUE(prices->isVisible());
    prices->chkHideInfo->click();
    EXPECT_TRUE(analysis->isVisible());
    EXPECT_FALSE(prices->isVisible());
    analysis->close();
    // The views go first, then the frames they leave behind.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(gvSumModelDataLoaded);
    EXPECT_TRUE(area.subWindowList().isEmpty());
    SummaryHooks().showChild = nullptr;
}

// Money boxes take digits and one "."; percentages one "-" too; text boxes
// any key. A "." inside the selection being typed over does not count, and
// shortcuts such as copy always reach the box.
TEST_F(SummaryViewsTest, KeysTypedIntoTheBoxes)
{
    ShowSystemQuotes();
    frmSumModelData* analysis = Forms::find<frmSumModelData>();
    ASSERT_NE(analysis, nullptr);
    struct Case
    {
        SumBox box;
        const char* current;
        char key;
        bool accepted;
    };
    const Case cases[] = {
        {SumBox::txtModelSalePrice, "12", '5', true},
        {SumBox::txtModelSalePrice, "12", '.', true},
        {SumBox::txtModelSalePrice, "12.5", '.', false},
        {SumBox::txtModelSalePrice, "", '-', false},
        {SumBox::txtModelSalePrice, "12", 'a', false},
        {SumBox::txtModelSalePrice, "12", '\b', true},
        {SumBox::txtCLGModelQty, "1", ',', false},
        {SumBox::txtModelGrossMargin, "", '-', true},
        {SumBox::txtModelGrossMargin, "-5", '-', false},
        {SumBox::txtModelGrossMargin, "5", 'x', false},
        {SumBox::txtCLGModelDesc, "Split", '-', true},
    };
    for (const Case& c : cases) {
        QLineEdit* box = analysis->box(c.box);
        SCOPED_TRACE(box->objectName().toStdString() + ": " + c.current + " + " + c.key);
        box->setText(QString::fromLatin1(c.current));
        box->end(false);
        const QString before = box->text();
        QTest::keyClick(box, c.key);
        EXPECT_EQ(c.accepted, box->text() != before);
    }

    QLineEdit* price = analysis->box(SumBox::txtTaxMatSalePrice);
    price->setText(QStringLiteral("12.50"));
    price->selectAll();
    QTest::keyClick(price, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("12.50"));
    QTest::keyClicks(price, QStringLiteral(".5"));
    EXPECT_EQ(price->text(), QStringLiteral(".5"));

    // The arrow keys follow the view's map: Down from the model's sale price
    // goes to the taxable materials' sale price.
    QApplication::setActiveWindow(analysis->window());
    QLineEdit* model = analysis->box(SumBox::txtModelSalePrice);
    model->setFocus();
    ASSERT_TRUE(model->hasFocus());
    QTest::keyClick(model, Qt::Key_Down);
    EXPECT_TRUE(analysis->box(SumBox::txtTaxMatSalePrice)->hasFocus());
}

TEST_F(SummaryViewsTest, RightButtonPopUpsAndPastedNumbers)
{
    ShowSystemQuotes();
    frmSumModelData* analysis = Forms::find<frmSumModelData>();
    frmSumRptData* prices = Forms::find<frmSumRptData>();
    ASSERT_TRUE(analysis && prices);
    QStringList popped;
    FormBase::setPopupBandHandler(
        [&popped](QWidget*, const QString& band, const QPoint&) { popped << band; });
    const auto rightClick = [&popped](QLineEdit* box) {
        popped.clear();
        QTest::mousePress(box, Qt::RightButton);
        QTest::mouseRelease(box, Qt::RightButton);
        return popped;
    };
    struct Case
    {
        bool analysisView;
        SumBox box;
        QStringList bands;
    };
    const Case cases[] = {
        {true, SumBox::txtModelGrossMargin, {"Edit"}},
        {true, SumBox::txtTotalSalePrice, {"Edit"}},
        {true, SumBox::txtTotalDealerOverride, {}}, // its mouse handler does nothing
        {true, SumBox::txtTaxPercentage, {}},
        {true, SumBox::txtModelDealerCost, {}}, // read-only
        {false, SumBox::txtTaxPercentage, {"Edit"}},
        {false, SumBox::txtModelSalePrice, {"Edit"}},
    };
    for (const Case& c : cases) {
        QLineEdit* box = (c.analysisView ? static_cast<SummaryViewBase*>(analysis)
                                         : static_cast<SummaryViewBase*>(prices))
                             ->box(c.box);
        SCOPED_TRACE(box->objectName().toStdString() + (c.analysisView ? " analysis" : " prices"));
        EXPECT_EQ(rightClick(box), c.bands);
    }
    FormBase::setPopupBandHandler({});

    // A paste types through the box's key rule.
    QLineEdit* price = analysis->box(SumBox::txtTaxMatSalePrice);
    price->selectAll();
    QGuiApplication::clipboard()->setText(QStringLiteral("12abc.5.0"));
    QTest::keyClick(price, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(price->text(), QStringLiteral("12.50"));
}

TEST_F(SummaryViewsTest, AQuantityTheRecordCannotHoldIsNotShownAsTaken)
{
    ShowSystemQuotes();
    frmSumModelData* analysis = Forms::find<frmSumModelData>();
    ASSERT_NE(analysis, nullptr);
    QLineEdit* quantity = analysis->box(SumBox::txtCLGModelQty);
    type(quantity, QStringLiteral("3"));
    EXPECT_EQ(CLGModelData[0].ModelQty, 3);
    EXPECT_EQ(quantity->text(), QStringLiteral("3"));

    type(quantity, QStringLiteral("40000"));
    EXPECT_EQ(CLGModelData[0].ModelQty, 3);
    EXPECT_EQ(quantity->text(), QStringLiteral("3"));

    // The prices-only view rewrites its box as a whole number first: 0.
    analysis->chkHideInfo->click();
    frmSumRptData* prices = Forms::find<frmSumRptData>();
    QLineEdit* shown = prices->box(SumBox::txtCLGModelQty);
    type(shown, QStringLiteral("40000"));
    EXPECT_EQ(shown->text(), QStringLiteral("0"));
    EXPECT_EQ(CLGModelData[0].ModelQty, 0);
}
