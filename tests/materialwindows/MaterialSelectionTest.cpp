#include "materialwindows/MaterialGrid.h"
#include "materialwindows/MaterialWindowHooks.h"
#include "materialwindows/frmMatCosts.h"

#include "db/Database.h"
#include "materials/MaterialDatabase.h"
#include "materials/MaterialSchema.h"
#include "platform/MessageService.h"
#include "project/Project.h"
#include "project/ProjectSchema.h"
#include "project/WorkingCopy.h"
#include "settings/Globals.h"
#include "values/Values.h"

#include "MaterialTestSupport.h"
#include "TestEnvironment.h"
#include "ShownWhole.h"
#include "ToolTipShown.h"
#include "UserTyping.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class MaterialSelectionTest : public TallixTest
{
protected:
    void SetUp() override
    {
        gvMaterialDatabasePath = gvProgramDirectory + QStringLiteral("tallix.mdb");
        ASSERT_TRUE(CopyShippedFile("tallix.mdb", gvMaterialDatabasePath));
        ResetMaterialDatabase();
        ASSERT_TRUE(StartNewProject(dataRoot.file("working.tlw")));
    }

    void TearDown() override
    {
        if (window)
            window->close();
        QApplication::processEvents();
    }

    frmMatCosts* open()
    {
        EXPECT_TRUE(OpenMaterialCosts());
        window = Forms::find<frmMatCosts>();
        QApplication::processEvents();
        return window;
    }

    void closeWindow()
    {
        window->btnClose_Click();
        QApplication::processEvents();
    }

    QLineEdit* field(int r, MatField f) { return window->grid()->field(r, f); }

    QPointer<frmMatCosts> window;
};

} // namespace

TEST_F(MaterialSelectionTest, OpeningAndClosingUnchangedKeepsTheProjectsLines)
{
    open();
    EXPECT_TRUE(gvMaterialDatabaseInUse);
    EXPECT_TRUE(gvMatCostsLoaded);
    EXPECT_EQ(window->windowTitle(),
              QString("Select Material Costs - Viewing All Materials and Accessories - %1 "
                      "Materials")
                  .arg(gvNumOfMaterials));
    // Each line is taken into the job as its field is left or its check box
    // changes.
    const auto type = [this](int r, MatField f, const char* keys) {
        TypeIntoBox(field(r, f), QString::fromLatin1(keys));
    };
    type(0, MatField::ItemQty, "2");
    type(1, MatField::ItemQty, "1");
    window->grid()->taxBox(1)->setChecked(false);
    type(2, MatField::ItemQty, "3");
    window->grid()->accessoryBox(2)->setChecked(true);
    type(1, MatField::GrossMargin, "30");
    closeWindow();
    EXPECT_FALSE(gvMaterialDatabaseInUse);
    EXPECT_FALSE(gvMatCostsLoaded);
    EXPECT_TRUE(gvProjectChanged);

    const MaterialRec first = MaterialDatabaseRecords[0];
    EXPECT_EQ(first.ItemQty, 0); // the records keep no selections once closed
    EXPECT_EQ(Materials[0].ItemQty, 2);
    EXPECT_EQ(Materials[2].Accessory, 1);
    EXPECT_TRUE(Materials[3].Description.isBlank());
    const Money line0 = Materials[0].SalePrice;
    const Money line1 = Materials[1].SalePrice;
    EXPECT_EQ(SystemQuotes.TaxMatSalePrice, line0); // the accessory does not count
    EXPECT_EQ(SystemQuotes.NonTaxSalePrice, line1); // tax cleared by the user
    EXPECT_EQ(SystemQuotes.NonTaxDealerOverride, SystemQuotes.NonTaxDealerCost);
    EXPECT_EQ(SystemQuotes.TaxMatLDPrice, line0);

    // The working copy holds what the window wrote.
    ProjectDocument saved;
    InitializeProjectDocument(saved);
    ASSERT_TRUE(LoadProject(saved, gvWorkingFileName));
    EXPECT_EQ(saved.Materials[1].GrossMargin, 30.0F);

    const auto linesBefore = Materials;
    const SystemQuotesRec quotesBefore = SystemQuotes;
    gvProjectChanged = false;
    open();
    EXPECT_EQ(window->page().row(0)[MatField::ItemQty], "2");
    closeWindow();
    EXPECT_EQ(Materials, linesBefore);
    EXPECT_EQ(SystemQuotes, quotesBefore);
    EXPECT_FALSE(gvProjectChanged);
}

TEST_F(MaterialSelectionTest, MoneyAndPercentagesShowWholeUnderTheirHeadings)
{
    open();
    window->findChild<QCheckBox*>("ChkPartNum")->setChecked(true);
    QApplication::processEvents();
    struct Case
    {
        MatField field;
        const char* heading;
        const char* widest;
    };
    const Case cases[] = {
        {MatField::UnitCost, "lblLaborPerHour", "$99,999,999.99"},
        {MatField::QtyCost, "lblLaborCost", "$99,999,999.99"},
        {MatField::GrossMargin, "lblLaborGrossMargin", "-99900.0"},
        {MatField::PriceMarkup, "lblLaborPriceMarkup", "-99900.0"},
        {MatField::ListDiscount, "lblListDsct", "-99900.0"},
        {MatField::SalePrice, "lblSalePrice", "$99,999,999.99"},
    };
    QWidget* grid = window->grid();
    const auto inGrid = [grid](const QWidget* widget) {
        return QRect(widget->mapTo(grid, QPoint()), widget->size());
    };
    int boxesEnd = -1;
    int headingsEnd = -1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heading);
        for (int r : {0, kMaterialPageRows - 1})
            EXPECT_TRUE(ShowsWhole(field(r, c.field), QString::fromLatin1(c.widest)));
        // The heading stands over its whole box and apart from its neighbours.
        const QRect box = inGrid(field(0, c.field));
        auto* label = grid->findChild<QLabel*>(QLatin1String(c.heading));
        ASSERT_NE(label, nullptr);
        const QRect heading = inGrid(label);
        EXPECT_LE(heading.left(), box.left());
        EXPECT_GE(heading.right(), box.right());
        EXPECT_GT(box.left(), boxesEnd);
        EXPECT_GT(heading.left(), headingsEnd);
        boxesEnd = box.right();
        headingsEnd = heading.right();
    }
    // The scroll bar stands right of the last column, inside the grid.
    const QRect scrollBar = inGrid(window->grid()->scrollBar());
    EXPECT_GT(scrollBar.left(), boxesEnd);
    EXPECT_LE(scrollBar.right(), grid->width());

    // The material at $118.00 taken 99 times, as the user sees it.
    MaterialPage& page = window->page();
    for (int r = 0; r < kMaterialPageRows; ++r) {
        if (page.row(r)[MatField::UnitCost] == "$118.00") {
            page.editText(r, MatField::ItemQty, "99");
            page.leave(r, MatField::ItemQty);
        }
    }
    QApplication::processEvents();
    EXPECT_TRUE(window->grab().save(TestPngDirectory() + "material-columns.png"));
}

// Two pumps told apart by the end of their descriptions: the description
// column shows a description whole. Maximised, the window gives the grid its
// width, to the category and description columns, and takes it back when
// restored.
TEST_F(MaterialSelectionTest, DescriptionsShowWholeAndTheGridGrowsWithTheMaximisedWindow)
{
    // The window in a main window's area, as the program shows it, of a
    // screen wider than the window.
    QMdiArea area;
    area.resize(1800, 1000);
    area.show();
    const auto showChild = MaterialHooks().showChild;
    MaterialHooks().showChild = [&area](QWidget* child) { area.addSubWindow(child)->show(); };
    open();
    MaterialHooks().showChild = showChild;
    auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget());
    ASSERT_NE(frame, nullptr);
    for (const char* description : {"Condensate Pump, 115 V", "Condensate Pump, 230 V"})
        EXPECT_TRUE(ShowsWhole(field(0, MatField::ItemDesc), QString::fromLatin1(description)))
            << description;
    MaterialGrid* grid = window->grid();
    const int gridWidth = grid->width();
    const int categoryWidth = field(0, MatField::Category)->width();
    const int descriptionWidth = field(0, MatField::ItemDesc)->width();
    const int salePriceRight = field(0, MatField::SalePrice)->geometry().right();
    QWidget* view = grid->parentWidget();
    const int viewWidth = view->width();

    frame->showMaximized();
    QApplication::processEvents();
    const int spare = window->width() - viewWidth;
    ASSERT_GT(spare, 60);
    EXPECT_GE(view->width(), window->width() - 2) << "the view fills the window";
    EXPECT_LE(view->width(), window->width());
    EXPECT_GE(grid->width(), gridWidth + spare - 2);
    EXPECT_GT(field(0, MatField::Category)->width(), categoryWidth + spare / 4);
    EXPECT_GT(field(0, MatField::ItemDesc)->width(), descriptionWidth + spare / 2);
    // The columns to their right moved along, the boxes keeping their widths.
    EXPECT_GE(field(0, MatField::SalePrice)->geometry().right(), salePriceRight + spare - 2);
    EXPECT_GT(grid->scrollBar()->x(), field(0, MatField::SalePrice)->geometry().right());
    auto* heading = grid->findChild<QLabel*>(QStringLiteral("lblItemDesc"));
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->width(), field(0, MatField::ItemDesc)->width());

    frame->showNormal();
    QApplication::processEvents();
    EXPECT_EQ(grid->width(), gridWidth);
    EXPECT_EQ(field(0, MatField::ItemDesc)->width(), descriptionWidth);
    EXPECT_EQ(view->width(), viewWidth);
}

// Every shipped category and a description of 22 capitals show whole in
// their columns, at the window's default size and maximised in the main
// window of a 1024 by 768 screen.
TEST_F(MaterialSelectionTest, ShippedCategoriesAndCapitalDescriptionsShowWhole)
{
    QStringList categories;
    ASSERT_TRUE(ReadMaterialCategories(gvMaterialDatabasePath, categories));
    ASSERT_EQ(categories.size(), 19);
    const QStringList descriptions = {QStringLiteral("DOWNFLOW BASE 24X48 WM"),
                                      QStringLiteral("MOTOR MOUNT W/ BRACKET")};
    // The main window's area on a 1024 by 768 screen: less the title, the
    // menu, the toolbar and the status bar.
    QMdiArea area;
    area.resize(1024, 640);
    area.show();
    const auto showChild = MaterialHooks().showChild;
    MaterialHooks().showChild = [&area](QWidget* child) { area.addSubWindow(child)->show(); };
    open();
    MaterialHooks().showChild = showChild;
    auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget());
    ASSERT_NE(frame, nullptr);
    for (const bool maximised : {false, true}) {
        SCOPED_TRACE(maximised ? "maximised" : "default size");
        if (maximised) {
            frame->showMaximized();
            QApplication::processEvents();
        }
        for (int r : {0, kMaterialPageRows - 1}) {
            for (const QString& category : std::as_const(categories))
                EXPECT_TRUE(ShowsWhole(field(r, MatField::Category), category));
            for (const QString& description : descriptions)
                EXPECT_TRUE(ShowsWhole(field(r, MatField::ItemDesc), description));
        }
        EXPECT_TRUE(
            window->grab().save(TestPngDirectory() + (maximised ? "frmMatCosts-maximised-1024.png"
                                                                : "frmMatCosts-default-size.png")));
    }
}

// A description or category read from the file shows in its tooltip as it
// is, never as markup.
TEST_F(MaterialSelectionTest, ADescriptionAndACategoryShowInTheirTooltipsAsTheyAre)
{
    const QString description = QStringLiteral("<img src=x width=2000>");
    const QString category = QStringLiteral("<b>Duct</b> & <i>Fittings</i>");
    {
        auto db = Database::open(gvMaterialDatabasePath, Database::Mode::ReadWrite);
        ASSERT_TRUE(db->exec("DELETE FROM Materials"));
        ASSERT_TRUE(
            db->exec("INSERT INTO Materials VALUES (?, 1, 2, 'P-1', ?)", {description, category}));
    }
    open();
    ASSERT_EQ(field(0, MatField::ItemDesc)->text().trimmed(), description);
    for (const auto& [f, text] :
         {std::pair{MatField::ItemDesc, description}, std::pair{MatField::Category, category}}) {
        SCOPED_TRACE(text.toStdString());
        const ToolTipShown tip = ShowToolTip(field(0, f), QPoint(4, 4));
        EXPECT_EQ(tip.text.trimmed(), text);
        EXPECT_LT(tip.size.width(), 400);
        EXPECT_LT(tip.size.height(), 100);
    }
}

TEST_F(MaterialSelectionTest, AMaterialWithoutADescriptionIsKeptLikeAnyOther)
{
    // A spreadsheet import or the editor can leave a material without a
    // description; with a part number and a cost it is still a material.
    {
        auto db = Database::open(gvMaterialDatabasePath, Database::Mode::ReadWrite);
        ASSERT_TRUE(db->exec("INSERT INTO Materials ([Part Number], UnitCst, ListCst) "
                             "VALUES ('NODESC-1', 7, 10)"));
    }
    open();
    ASSERT_EQ(MaterialDatabaseRecords[0].PartNumber.trimmed(), "NODESC-1");
    // Typed and not left, the quantity is taken by the close; a line chosen
    // is taxed.
    QLineEdit* quantity = field(0, MatField::ItemQty);
    quantity->setFocus();
    quantity->selectAll();
    QTest::keyClicks(quantity, "3");
    closeWindow();
    EXPECT_EQ(Materials[0].ItemQty, 3);
    EXPECT_EQ(Materials[0].PartNumber.trimmed(), "NODESC-1");
    EXPECT_FLOAT_EQ(SystemQuotes.TaxMatDealerCost, 21.0F);
    EXPECT_FLOAT_EQ(SystemQuotes.TaxMatSalePrice, 30.0F);

    open();
    EXPECT_EQ(window->page().row(0)[MatField::ItemQty], "3");
    EXPECT_TRUE(window->page().row(1)[MatField::ItemQty] == "0");
    closeWindow();
    EXPECT_EQ(Materials[0].ItemQty, 3);
    EXPECT_TRUE(Materials[1].PartNumber.isBlank());
}

TEST_F(MaterialSelectionTest, TheCommandRefusesWhileTheEditorHasTheDatabase)
{
    MessageScript script;
    gvMaterialDatabaseInUse = true;
    EXPECT_FALSE(OpenMaterialCosts());
    ASSERT_EQ(script.shown().size(), 1U);
    EXPECT_EQ(script.shown()[0].title, "Database already open elsewhere");
    EXPECT_EQ(script.shown()[0].icon, MsgIcon::Exclamation);
    EXPECT_FALSE(Forms::isLoaded<frmMatCosts>());
    gvMaterialDatabaseInUse = false;

    // A second command while the window is open brings it forward.
    open();
    EXPECT_TRUE(OpenMaterialCosts());
    EXPECT_EQ(script.shown().size(), 1U);
}

TEST_F(MaterialSelectionTest, AListThatCannotBeReadLeavesTheSelections)
{
    open();
    MaterialPage& page = window->page();
    page.editText(3, MatField::ItemQty, "4");
    page.StorePage();
    {
        auto db = Database::open(gvMaterialDatabasePath, Database::Mode::ReadWrite);
        ASSERT_TRUE(db->exec("DROP TABLE [Material Lists]"));
    }
    MessageScript script;
    script.answer(MsgResult::Yes); // overwrite the selections
    EXPECT_FALSE(window->selection().ChooseList("Split System Changeout", window));
    EXPECT_TRUE(script.sawMessage("The material lists of the material database "));
    EXPECT_FALSE(script.sawMessage("Error: "));
    EXPECT_EQ(MaterialDatabaseRecords[3].ItemQty, 4);
    EXPECT_EQ(page.row(3)[MatField::ItemQty], "4");
}

TEST_F(MaterialSelectionTest, TheSeparatorAndNoneAreNoLists)
{
    open();
    MaterialPage& page = window->page();
    page.editText(3, MatField::ItemQty, "4");
    for (const char* entry : {"-------------------------", "(None)"}) {
        MessageScript script;
        script.answer(MsgResult::Yes);
        window->ComboSelectMatList_Click(entry);
        EXPECT_TRUE(script.shown().empty()) << entry;
        page.StorePage();
        EXPECT_EQ(MaterialDatabaseRecords[3].ItemQty, 4) << entry;
    }
}

TEST_F(MaterialSelectionTest, AShippedListReplacesTheSelections)
{
    open();
    MaterialPage& page = window->page();
    page.editText(0, MatField::ItemQty, "9");
    MessageScript script;
    script.answer(MsgResult::Yes);
    EXPECT_TRUE(window->selection().ChooseList("Split System Changeout", window));
    // The first material, the condensate trap, takes the list's quantity.
    EXPECT_EQ(MaterialDatabaseRecords[0].Description.trimmed(), "Cond. Trap 3/4\" Clear");
    EXPECT_EQ(MaterialDatabaseRecords[0].ItemQty, 1);
    page.ShowView(MatView::SelectedBoth);
    EXPECT_EQ(page.filteredCount(), 12);
    EXPECT_EQ(page.caption(),
              "Select Material Costs - Viewing Selected Materials and Accessories- 12 Selected");
    window->grab().save(TestPngDirectory() + "frmMatCosts_SelectedView.png");
}

TEST_F(MaterialSelectionTest, MoreThanAThousandSelectedLinesAreTold)
{
    // A database of 1001 materials, every one selected.
    const QString big = dataRoot.file("big.mdb");
    ASSERT_TRUE(CreateMaterialDatabase(big));
    {
        auto db = Database::open(big, Database::Mode::ReadWrite);
        Transaction transaction(*db);
        for (int i = 0; i < 1001; ++i)
            ASSERT_TRUE(db->exec("INSERT INTO Materials VALUES (?, 1, 2, 'P', 'C')",
                                 {QString("Part %1").arg(i, 4, 10, QLatin1Char('0'))}));
        ASSERT_TRUE(transaction.commit());
    }
    gvMaterialDatabasePath = big;
    open();
    for (int i = 0; i < gvNumOfMaterials; ++i)
        MaterialDatabaseRecords[static_cast<std::size_t>(i)].ItemQty = 1;
    window->page().Restart();
    // A quantity typed takes the lines shown as the close takes it.
    QLineEdit* quantity = field(0, MatField::ItemQty);
    quantity->setFocus();
    quantity->selectAll();
    QTest::keyClicks(quantity, "1");
    MessageScript script;
    closeWindow();
    EXPECT_TRUE(script.sawMessage("The 1 selected lines after the first 1000 were not kept"));
    EXPECT_EQ(Materials[999].Description.trimmed(), "Part 0999");
    EXPECT_EQ(Materials[1000].ItemQty, 0);
    // The rows are those of the lines kept: 1000 lines at a cost of $1.00.
    EXPECT_EQ(RoundMoney(SystemQuotes.TaxMatDealerCost + SystemQuotes.NonTaxDealerCost), 1000.0);
}

// A key that moves the page from a box goes on to the box in its row, which
// shows another line: the box left is taken as any box left is, the box gone
// to has its text selected, and the line typed keeps what was typed.
TEST_F(MaterialSelectionTest, AKeyThatMovesThePageGoesOnToTheBoxInItsRow)
{
    open();
    struct Case
    {
        const char* name;
        int row;
        Qt::Key key;
        int top; // of the page moved from the line at 20
    };
    const Case cases[] = {
        {"Down in the last row", 14, Qt::Key_Down, 21},
        {"Up in the top row", 0, Qt::Key_Up, 19},
        {"Page Down", 3, Qt::Key_PageDown, 34},
        {"Page Up", 5, Qt::Key_PageUp, 6},
    };
    QScrollBar* bar = window->grid()->scrollBar();
    int typed = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bar->setValue(20);
        QLineEdit* box = field(c.row, MatField::ItemQty);
        const QString description = field(c.row, MatField::ItemDesc)->text();
        box->setFocus(Qt::TabFocusReason);
        const QString quantity = QString::number(++typed);
        QTest::keyClicks(box, quantity);
        QTest::keyClick(box, c.key);
        EXPECT_EQ(bar->value(), c.top);
        QLineEdit* now = field(c.row, MatField::ItemQty);
        EXPECT_TRUE(now->hasFocus());
        EXPECT_EQ(now->text(), "0");
        EXPECT_EQ(now->selectedText(), now->text());
        const auto kept =
            std::find_if(Materials.begin(), Materials.end(), [&](const MaterialRec& line) {
                return line.Description.trimmed() == description.trimmed();
            });
        ASSERT_NE(kept, Materials.end()) << "the line typed was not taken";
        EXPECT_EQ(kept->ItemQty, typed);
        bar->setValue(20);
        EXPECT_EQ(field(c.row, MatField::ItemQty)->text(), quantity);
    }
}

// A key that moves from the box of a line off the page starts from that
// line, brought back onto the page: Down goes on to the line below it.
TEST_F(MaterialSelectionTest, AKeyInTheBoxOfALineOffThePageStartsFromTheLine)
{
    open();
    QScrollBar* bar = window->grid()->scrollBar();
    QLineEdit* box = field(3, MatField::ItemQty);
    const QString description = field(3, MatField::ItemDesc)->text();
    const QString below = field(4, MatField::ItemDesc)->text();
    box->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(box, "2");
    bar->setValue(40);
    ASSERT_TRUE(box->hasFocus());
    QTest::keyClick(box, Qt::Key_Down);
    EXPECT_EQ(bar->value(), 3);
    EXPECT_EQ(field(0, MatField::ItemQty), box);
    EXPECT_EQ(box->text(), "2");
    EXPECT_TRUE(field(1, MatField::ItemQty)->hasFocus());
    EXPECT_EQ(field(1, MatField::ItemDesc)->text(), below);
    ASSERT_EQ(Materials[0].Description.trimmed(), description.trimmed());
    EXPECT_EQ(Materials[0].ItemQty, 2);
}

TEST_F(MaterialSelectionTest, TheWindowDrivenByKeysKeepsWhatWasTyped)
{
    open();
    window->resize(900, 640);
    QLineEdit* quantity = field(0, MatField::ItemQty);
    quantity->setFocus();
    QTest::keyClicks(quantity, "3");
    EXPECT_EQ(field(0, MatField::QtyCost)->text(), window->page().row(0)[MatField::QtyCost]);
    // A letter and a second point never reach the box.
    QTest::keyClicks(quantity, "x");
    EXPECT_EQ(quantity->text(), "3");

    // Down in the last row moves the page one line and stays in the last
    // row, which shows the next line; the typed line stays.
    QLineEdit* last = field(14, MatField::ItemQty);
    last->setFocus();
    QTest::keyClick(last, Qt::Key_Down);
    EXPECT_EQ(window->grid()->scrollBar()->value(), 1);
    EXPECT_TRUE(field(14, MatField::ItemQty)->hasFocus());
    window->grid()->scrollBar()->setValue(0);
    EXPECT_EQ(field(0, MatField::ItemQty)->text(), "3");

    // Enter walks the row's entry fields.
    quantity->setFocus();
    QTest::keyClick(quantity, Qt::Key_Return);
    EXPECT_TRUE(field(0, MatField::GrossMargin)->hasFocus());

    // A click into a description puts the caret into the quantity.
    field(5, MatField::ItemDesc)->setFocus(Qt::MouseFocusReason);
    EXPECT_TRUE(field(5, MatField::ItemQty)->hasFocus());

    window->findChild<QCheckBox*>("ChkPartNum")->setChecked(true);
    QApplication::processEvents();
    window->grab().save(TestPngDirectory() + "frmMatCosts.png");
    closeWindow();
    EXPECT_EQ(Materials[0].ItemQty, 3);
    EXPECT_TRUE(gvProjectChanged);
}
