// A contractor's first job, start to finish, through the main window: a new
// project, a cooling and a heating model chosen from the shipped model
// database, the price summary, the detailed model data (an override and a
// margin), the miscellaneous model data (a note), the water heater (model,
// quantity, price); the totals checked; saved, closed, opened again and
// everything checked once more. No message box may appear on the way.

#include "MainWindowSession.h"

#include "db/Database.h"
#include "equipment/ModelQueries.h"
#include "equipment/ModelDatabaseFormat.h"
#include "equipment/ModelGridModel.h"
#include "equipment/frmModelSelection.h"
#include "mainwindow/ProgramProjectStore.h"
#include "mainwindow/frmMDI.h"
#include "platform/MessageService.h"
#include "pricing/EquipmentTotals.h"
#include "pricing/PricingRecords.h"
#include "pricesummary/SummaryViewBase.h"
#include "project/Project.h"
#include "project/WorkingCopy.h"
#include "settings/Globals.h"
#include "settings/INIFileHandler.h"
#include "settings/IniFunctions.h"
#include "ui/FormBase.h"
#include "values/Values.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QMap>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <functional>
#include <memory>

namespace {

// The model number of the first model of the tab that `open` shows.
QString chooseFirstModel(const std::function<void()>& open)
{
    return ChooseModel(open).value("Model").toString().trimmed();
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
    EXPECT_EQ(LineBox(detail, "txtCLGModelNum")->text().trimmed(), cooling);
    TypeInto(detail, "txtCLGDealerOverride", "1500");
    TypeInto(detail, "txtCLGGrossMargin", "25");
    EXPECT_EQ(LineBox(detail, "txtCLGSalePrice")->text(), MoneyText(2000));
    TypeInto(detail, "txtHTGDealerOverride", "900");
    TypeInto(detail, "txtHTGGrossMargin", "40");
    EXPECT_EQ(LineBox(detail, "txtHTGSalesPrice")->text(), MoneyText(1500));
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
    EXPECT_EQ(LineBox(waterHeater, "txtWHModelNum")->text().trimmed(), tank);
    TypeInto(waterHeater, "txtWHModelQty", "2");
    TypeInto(waterHeater, "txtPrice", "650");
    RenderWindow(waterHeater, "walk_frmWHInfo.png");
    ClickAndSettle(waterHeater, "btnClose");
    EXPECT_EQ(Rec::wh(0).ModelQty, 2);
    EXPECT_EQ(Rec::modelInfo(0).WHSalePrice, 650.0F);

    // The summary's equipment row: the three units' sale prices.
    const auto checkTotals = [](FormBase* view) {
        EXPECT_TRUE(EquipmentTotalsAreCurrent());
        EXPECT_FLOAT_EQ(Rec::quotes().ModelSalePrice, 2000.0F + 1500.0F + 2 * 650.0F);
        EXPECT_EQ(LineBox(view, "txtModelSalePrice")->text(), MoneyText(4800));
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
    CloseAndOpen(*mdi, path);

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
    EXPECT_EQ(LineBox(detail, "txtCLGDealerOverride")->text(), MoneyText(1500));
    EXPECT_EQ(LineBox(detail, "txtCLGGrossMargin")->text(), QStringLiteral("25.0"));
    EXPECT_EQ(LineBox(detail, "txtHTGGrossMargin")->text(), QStringLiteral("40.0"));
    EXPECT_EQ(LineBox(detail, "txtWHSalesPrice")->text(), MoneyText(1300));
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

// A unit whose model database cannot be opened: opening the model selection
// says so once, naming the file, however many tabs would list it; the
// window closes without a choice and the unit keeps what it held.
TEST_F(EquipmentDetailWalk, AModelDatabaseThatCannotBeOpenedIsReportedOnce)
{
    const QString letter = gvCommonDirectory + "Letter.mdb";
    {
        QFile file(letter);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Dear customer, ...\n");
    }
    struct Case
    {
        const char* what;
        QString unitDatabase;
        QStringList named;
    };
    const Case cases[] = {
        {"not a database", letter, {letter}},
        {"a file that does not exist", gvCommonDirectory + ".mdb", {gvCommonDirectory + ".mdb"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MessageScript script;
        CloseWithoutSaving(mdi);
        mdi = std::make_unique<frmMDI>();
        mdi->show();
        settle();
        mdi->ActiveBar_Click("ToolNew");
        settle();
        ASSERT_TRUE(gvProjectOpen);
        Rec::clg(0).DB = c.unitDatabase;
        mdi->ActiveBar_Click("ToolSystemQuotes");
        settle();
        FormBase* summary = loadedWindow("frmSumModelData");
        ASSERT_NE(summary, nullptr);
        // Every file dialog the messages offer is cancelled, then the window
        // (a missing file leaves the tab listing the default database).
        const int noRow = 1000000;
        EXPECT_TRUE(ChooseModel([&] { ClickAndSettle(summary, "btnSelectCLGModel"); }, noRow)
                        .names()
                        .isEmpty());

        EXPECT_EQ(loadedWindow("frmModelSelection"), nullptr);
        QStringList refused;
        for (const QString& text : script.messages())
            if (text.contains("properly formatted"))
                refused << text;
        ASSERT_EQ(c.named.size(), refused.size()) << refused.join("|").toStdString();
        for (qsizetype i = 0; i < refused.size(); ++i)
            EXPECT_TRUE(refused.at(i).startsWith("The database " + c.named.at(i) +
                                                 " is not a properly formatted manufacturer's "
                                                 "model database for "))
                << refused.at(i).toStdString();
        EXPECT_EQ(Rec::clg(0).DB.trimmed(), c.unitDatabase);
        EXPECT_TRUE(Rec::clg(0).ModelNum.trimmed().isEmpty());
    }
}

// WIN.INI names the default maker by a bare name, which the model window
// cannot open as it stands: pricing a job opens the window for the cooling
// unit, the heating unit and the cooling unit again, and the file is
// reported once, not at every opening.
TEST_F(EquipmentDetailWalk, ADefaultDatabaseThatCannotBeOpenedIsReportedOncePerFile)
{
    INIFileHandler(WinIniFileName())
        .MyWriteAppProfileString(CorvaneSoftwareSection(), QStringLiteral("DefaultManufacturer"),
                                 QStringLiteral("Frostel"));
    MessageScript script;
    mdi->ActiveBar_Click("ToolNew");
    settle();
    ASSERT_TRUE(gvProjectOpen);
    mdi->ActiveBar_Click("ToolSystemQuotes");
    settle();
    FormBase* summary = loadedWindow("frmSumModelData");
    ASSERT_NE(summary, nullptr);
    const int noRow = 1000000;
    for (const char* command : {"btnSelectCLGModel", "btnSelectHTGModel", "btnSelectCLGModel"}) {
        SCOPED_TRACE(command);
        ChooseModel([&] { ClickAndSettle(summary, command); }, noRow);
        EXPECT_EQ(loadedWindow("frmModelSelection"), nullptr);
    }
    QStringList refused;
    for (const QString& text : script.messages())
        if (text.contains("properly formatted"))
            refused << text;
    ASSERT_EQ(refused.size(), 1) << refused.join("|").toStdString();
    EXPECT_TRUE(refused.front().startsWith("The database Frostel is not a properly formatted"))
        << refused.front().toStdString();
}

// A model database price kept as a 4-byte real (241850.40625, which
// $241,850.40 and $241,850.41 both store as): the selection grid shows the
// price that choosing the model enters into the job, and the job keeps it.
TEST_F(EquipmentDetailWalk, TheGridShowsThePriceChoosingTheModelEnters)
{
    {
        auto models = Database::open(gvCommonDirectory + "Frostel.mdb", Database::Mode::ReadWrite);
        ASSERT_NE(models, nullptr);
        ASSERT_TRUE(models->exec(QStringLiteral("UPDATE [%1] SET DealerCost = ?, ListPrice = ?")
                                     .arg(ModelDb::tableName(ModelTabs::tableOf(ModelTabs::AC))),
                                 {200000.203125, 241850.40625}));
    }
    MessageScript script;
    mdi->ActiveBar_Click("ToolNew");
    settle();
    ASSERT_TRUE(gvProjectOpen);
    mdi->ActiveBar_Click("ToolSystemQuotes");
    settle();
    FormBase* summary = loadedWindow("frmSumModelData");
    ASSERT_NE(summary, nullptr);

    QMap<QString, QString> grid;
    WithModelSelection(
        [&] { ClickAndSettle(summary, "btnSelectCLGModel"); },
        [&](frmModelSelection* selection) {
            const int tab = selection->currentTab();
            const ModelGridModel* model = selection->tabSource(tab).model;
            for (int column = 0; column < model->columnCount(); ++column)
                grid[model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString()] =
                    model->cellText(0, column);
            selection->setCurrentRow(tab, 0);
            selection->Grid_Click(tab);
            ClickAndSettle(selection, "btnSelectModel");
        });

    EXPECT_EQ(grid.value("Price"), "$241,850.40");
    EXPECT_EQ(grid.value("Cost"), "$200,000.20");
    const Rec::UnitPrices p = Rec::prices(Rec::Unit::Cooling, 0);
    EXPECT_EQ(MoneyText(*p.salePrice), grid.value("Price"));
    EXPECT_EQ(MoneyText(*p.ldPrice), grid.value("Price"));
    EXPECT_EQ(MoneyText(*p.dealerCost), grid.value("Cost"));
    EXPECT_EQ(*p.salePrice, 241850.40);
    EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join("|").toStdString();
}

} // namespace
