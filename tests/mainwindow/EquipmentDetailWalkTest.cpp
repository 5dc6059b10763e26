// A contractor's first job, start to finish, through the main window: a new
// project, a cooling and a heating model chosen from the shipped model
// database, the price summary, the detailed model data (an override and a
// margin), the miscellaneous model data (a note), the water heater (model,
// quantity, price); the totals checked; saved, closed, opened again and
// everything checked once more. No message box may appear on the way.

#include "MainWindowSession.h"

#include "equipment/ModelQueries.h"
#include "equipment/frmModelSelection.h"
#include "mainwindow/ProgramProjectStore.h"
#include "mainwindow/frmMDI.h"
#include "platform/MessageService.h"
#include "pricing/EquipmentTotals.h"
#include "pricing/PricingRecords.h"
#include "pricing/SummaryViewBase.h"
#include "project/Project.h"
#include "project/WorkingCopy.h"
#include "settings/Globals.h"
#include "ui/FormBase.h"
#include "values/Values.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <functional>
#include <memory>

namespace {

QLineEdit* box(QWidget* window, const char* name)
{
    auto* edit = window ? window->findChild<QLineEdit*>(QString::fromLatin1(name)) : nullptr;
    EXPECT_NE(edit, nullptr) << name;
    return edit;
}

// Types into a box as the user does, the old text selected, and leaves it.
void type(QWidget* window, const char* name, const QString& keys)
{
    QLineEdit* edit = box(window, name);
    ASSERT_NE(edit, nullptr);
    edit->setFocus(Qt::OtherFocusReason);
    edit->selectAll();
    QTest::keyClicks(edit, keys);
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(edit, &out);
    settle();
}

// Opens the model selection with `open` and picks the first model of the
// tab it shows; returns the model number chosen.
QString chooseFirstModel(const std::function<void()>& open)
{
    QString chosen;
    std::function<void()> pick = [&] {
        auto* selection = static_cast<frmModelSelection*>(loadedWindow("frmModelSelection"));
        if (!selection || !selection->isVisible()) {
            QTimer::singleShot(10, pick);
            return;
        }
        const int tab = selection->currentTab();
        if (selection->tabSource(tab).rows.count() > 0) {
            selection->setCurrentRow(tab, 0);
            selection->Grid_Click(tab);
            chosen = selection->tabSource(tab).rows.record(0).value("Model").toString().trimmed();
        }
        ClickAndSettle(selection, chosen.isEmpty() ? "btnClose" : "btnSelectModel");
    };
    QTimer::singleShot(0, pick);
    open();
    settle();
    return chosen;
}

QString money(double value)
{
    return FormatNumber(value, QStringLiteral("$#,###,##0.00"));
}

using EquipmentDetailWalk = MainWindowWalk;

TEST_F(EquipmentDetailWalk, ANewJobPricedInDetailIsKeptWithItsTotals)
{
    MessageScript script;
    mdi->ActiveBar_Click("ToolNew");
    settle();
    ASSERT_TRUE(gvProjectOpen);

    // The models, chosen from the price summary.
    mdi->ActiveBar_Click("ToolSystemQuotes");
    settle();
    FormBase* summary = loadedWindow("frmSumModelData");
    ASSERT_NE(summary, nullptr);
    const QString cooling = chooseFirstModel([&] { ClickAndSettle(summary, "btnSelectCLGModel"); });
    const QString heating = chooseFirstModel([&] { ClickAndSettle(summary, "btnSelectHTGModel"); });
    ASSERT_FALSE(cooling.isEmpty());
    ASSERT_FALSE(heating.isEmpty());
    EXPECT_EQ(Rec::clg(0).ModelNum.trimmed(), cooling);
    EXPECT_EQ(Rec::htg(0).ModelNum.trimmed(), heating);

    // The detailed model data: a cooling override and a heating margin.
    ClickAndSettle(summary, "btnDetailedModelData");
    FormBase* detail = loadedWindow("frmDetailModelData");
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(box(detail, "txtCLGModelNum")->text().trimmed(), cooling);
    type(detail, "txtCLGDealerOverride", "1500");
    type(detail, "txtCLGGrossMargin", "25");
    EXPECT_EQ(box(detail, "txtCLGSalePrice")->text(), money(2000));
    type(detail, "txtHTGDealerOverride", "900");
    type(detail, "txtHTGGrossMargin", "40");
    EXPECT_EQ(box(detail, "txtHTGSalesPrice")->text(), money(1500));
    RenderWindow(detail, "walk_frmDetailModelData.png");

    // The miscellaneous model data: a note for the cooling unit.
    ClickAndSettle(detail, "btnMiscModelData");
    FormBase* misc = loadedWindow("frmMisModelData");
    ASSERT_NE(misc, nullptr);
    auto* notes = misc->findChild<QPlainTextEdit*>(QStringLiteral("txtCLGNotes"));
    ASSERT_NE(notes, nullptr);
    notes->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(notes, QStringLiteral("Roof curb needed"));
    RenderWindow(misc, "walk_frmMisModelData.png");
    ClickAndSettle(misc, "btnClose");
    // Its other commands open the windows they name.
    for (const auto& [button, window] : {std::pair{"btnMaterialCosts", "frmMatCosts"},
                                         std::pair{"btnLaborCosts", "frmLaborCosts"}}) {
        ClickAndSettle(detail, button);
        FormBase* other = loadedWindow(window);
        ASSERT_NE(other, nullptr) << window;
        ClickAndSettle(other, "btnClose");
    }
    ClickAndSettle(detail, "btnClose");
    EXPECT_EQ(Rec::modelInfo(0).CLGSalePrice, 2000.0F);
    EXPECT_TRUE(Rec::htg(0).Notes.trimmed().isEmpty());
    EXPECT_EQ(Rec::clg(0).Notes.trimmed(), QStringLiteral("Roof curb needed"));

    // The water heater, from the main window's "Hot Water".
    mdi->ActiveBar_Click("ToolHotWater");
    settle();
    FormBase* waterHeater = loadedWindow("frmWHInfo");
    ASSERT_NE(waterHeater, nullptr);
    const QString tank = chooseFirstModel([&] { ClickAndSettle(waterHeater, "btnSelectWHModel"); });
    ASSERT_FALSE(tank.isEmpty());
    EXPECT_EQ(box(waterHeater, "txtWHModelNum")->text().trimmed(), tank);
    type(waterHeater, "txtWHModelQty", "2");
    type(waterHeater, "txtPrice", "650");
    RenderWindow(waterHeater, "walk_frmWHInfo.png");
    ClickAndSettle(waterHeater, "btnClose");
    EXPECT_EQ(Rec::wh(0).ModelQty, 2);
    EXPECT_EQ(Rec::modelInfo(0).WHSalePrice, 650.0F);

    // The summary's equipment row: the three units' sale prices.
    const auto checkTotals = [](FormBase* view) {
        EXPECT_TRUE(EquipmentTotalsAreCurrent());
        EXPECT_FLOAT_EQ(Rec::quotes().ModelSalePrice, 2000.0F + 1500.0F + 2 * 650.0F);
        EXPECT_EQ(box(view, "txtModelSalePrice")->text(), money(4800));
    };
    summary = loadedWindow("frmSumModelData");
    ASSERT_NE(summary, nullptr);
    checkTotals(summary);
    RenderWindow(summary, "walk_frmSumModelData.png");

    // Saved under a name, closed and opened again.
    const QString path = gvProjectsDirectory + "Walk.tlw";
    script.file(gvProjectsDirectory + "Walk");
    mdi->ActiveBar_Click("ToolSave");
    settle();
    ASSERT_EQ(gvProjectFileName, path);
    mdi->ActiveBar_Click("ToolClose");
    settle();
    mdi->FileToOpen() = path;
    mdi->mnuFileOpen_Click();
    settle();
    ASSERT_TRUE(gvProjectOpen);

    EXPECT_EQ(Rec::clg(0).ModelNum.trimmed(), cooling);
    EXPECT_EQ(Rec::htg(0).ModelNum.trimmed(), heating);
    EXPECT_EQ(Rec::wh(0).ModelNum.trimmed(), tank);
    EXPECT_EQ(Rec::modelInfo(0).CLGModelDealerOverride, 1500.0F);
    EXPECT_FLOAT_EQ(Rec::modelInfo(0).CLGModelGrossMargin, 25.0F);
    EXPECT_EQ(Rec::modelInfo(0).HTGModelDealerOverride, 900.0F);
    EXPECT_FLOAT_EQ(Rec::modelInfo(0).HTGModelGrossMargin, 40.0F);
    EXPECT_EQ(Rec::clg(0).Notes.trimmed(), QStringLiteral("Roof curb needed"));
    EXPECT_EQ(Rec::wh(0).ModelQty, 2);
    EXPECT_EQ(Rec::modelInfo(0).WHSalePrice, 650.0F);

    mdi->ActiveBar_Click("ToolSystemQuotes");
    settle();
    summary = loadedWindow("frmSumModelData");
    ASSERT_NE(summary, nullptr);
    checkTotals(summary);
    ClickAndSettle(summary, "btnDetailedModelData");
    detail = loadedWindow("frmDetailModelData");
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(box(detail, "txtCLGDealerOverride")->text(), money(1500));
    EXPECT_EQ(box(detail, "txtCLGGrossMargin")->text(), QStringLiteral("25.0"));
    EXPECT_EQ(box(detail, "txtHTGGrossMargin")->text(), QStringLiteral("40.0"));
    EXPECT_EQ(box(detail, "txtWHSalesPrice")->text(), money(1300));
    ClickAndSettle(detail, "btnClose");
    checkTotals(summary);

    // The prices-only view opens the same windows.
    static_cast<SummaryViewBase*>(summary)->chkHideInfo->click();
    settle();
    FormBase* prices = loadedWindow("frmSumRptData");
    ASSERT_NE(prices, nullptr);
    for (const auto& [button, window] : {std::pair{"btnDetailedModelData", "frmDetailModelData"},
                                         std::pair{"btnWHInfo", "frmWHInfo"}}) {
        ClickAndSettle(prices, button);
        FormBase* opened = loadedWindow(window);
        ASSERT_NE(opened, nullptr) << window;
        ClickAndSettle(opened, "btnClose");
    }
    checkTotals(summary);

    // Nothing was asked or said on the way, and closing the unchanged
    // project asks nothing either.
    EXPECT_FALSE(gvProjectChanged);
    mdi->ActiveBar_Click("ToolClose");
    settle();
    EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join("|").toStdString();
}

} // namespace
