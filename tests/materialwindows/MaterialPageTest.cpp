#include "materialwindows/MaterialPage.h"

#include "platform/MessageService.h"

#include "MaterialTestSupport.h"
#include "TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

MaterialRec material(const QString& description, float unitCost, float listCost,
                     const QString& category = QStringLiteral("Pipe"))
{
    MaterialRec rec;
    rec.Description = description;
    rec.Category = category;
    rec.PartNumber = QStringLiteral("P-") + description;
    rec.UnitCst = unitCost;
    rec.ListCst = listCost;
    rec.SalePrice = listCost;
    return rec;
}

class MaterialPageTest : public TallixTest
{
protected:
    explicit MaterialPageTest(bool selectionWindow = true)
        : page([selectionWindow] {
              MaterialPageOptions options;
              options.title = selectionWindow ? QStringLiteral("Select Material Costs")
                                              : QStringLiteral("Edit/Add Material List");
              options.quantityRecomputesOnChange = selectionWindow;
              options.zeroingClearsAccessory = selectionWindow;
              return options;
          }())
    {
    }

    // n lines "Item 000" ... in categories of ten lines each ("Cat 00" ...).
    void makeList(int n)
    {
        records.clear();
        for (int i = 0; i < n; ++i)
            records.push_back(
                material(QStringLiteral("Item %1").arg(i, 3, 10, QLatin1Char('0')), 10.0F, 12.5F,
                         QStringLiteral("Cat %1").arg(i / 10, 2, 10, QLatin1Char('0'))));
        records.emplace_back();
        count = static_cast<qint16>(n);
        page.attach(&records, &count);
        page.Restart();
    }

    const QString& text(int r, MatField f) const { return page.row(r)[f]; }

    // Types a text into an entry field and leaves it.
    void enter(int r, MatField f, const QString& value)
    {
        page.editText(r, f, value);
        page.leave(r, f);
    }

    std::vector<MaterialRec> records;
    qint16 count = 0;
    MaterialPage page;
};

} // namespace

TEST_F(MaterialPageTest, LinePricingCases)
{
    MessageScript script;
    struct Case
    {
        const char* name;
        float unitCost;
        float listCost;
        std::function<void(MaterialPage&)> act;
        const char* quantityCost;
        const char* salePrice;
        const char* grossMargin;
        const char* markup;
        int tax;
        LineColour colour;
    };
    const Case cases[] = {
        {"quantity 2 at 10 with list 12.50", 10.0F, 12.5F,
         [](MaterialPage& p) { p.editText(0, MatField::ItemQty, "2"); }, "$20.00", "$25.00", "20.0",
         "25.0", 1, LineColour::Red},
        {"gross margin 25 on 30", 10.0F, 12.5F,
         [](MaterialPage& p) {
             p.editText(0, MatField::ItemQty, "3");
             p.editText(0, MatField::GrossMargin, "25");
             p.leave(0, MatField::GrossMargin);
         },
         "$30.00", "$40.00", "25.0", "33.3", 1, LineColour::Red},
        {"list discount 10 on 12.50 x 4", 10.0F, 12.5F,
         [](MaterialPage& p) {
             p.editText(0, MatField::ItemQty, "4");
             p.editText(0, MatField::ListDiscount, "10");
             p.leave(0, MatField::ListDiscount);
         },
         "$40.00", "$45.00", "11.1", "12.5", 1, LineColour::Red},
        {"mark-up 25 on 40", 20.0F, 30.0F,
         [](MaterialPage& p) {
             p.editText(0, MatField::ItemQty, "2");
             p.editText(0, MatField::PriceMarkup, "25");
             p.leave(0, MatField::PriceMarkup);
         },
         "$40.00", "$50.00", "20.0", "25.0", 1, LineColour::Red},
        {"quantity 40000 is refused and the line keeps its own", 10.0F, 12.5F,
         [](MaterialPage& p) {
             p.editText(0, MatField::ItemQty, "2");
             p.leave(0, MatField::ItemQty);
             p.setAccessory(0, 1);
             p.editText(0, MatField::ItemQty, "40000");
             p.leave(0, MatField::ItemQty);
         },
         "$20.00", "$25.00", "20.0", "25.0", 1, LineColour::DarkBlue},
        {"an accessory turns dark blue and taxable", 10.0F, 12.5F,
         [](MaterialPage& p) {
             p.setAccessory(0, 1);
             p.editText(0, MatField::ItemQty, "2");
         },
         "$20.00", "$25.00", "20.0", "25.0", 1, LineColour::DarkBlue},
        {"a typed sale price derives the percentages", 12.5F, 20.0F,
         [](MaterialPage& p) {
             p.editText(0, MatField::ItemQty, "3");
             p.editText(0, MatField::SalePrice, "50");
             p.leave(0, MatField::SalePrice);
         },
         "$37.50", "$50.00", "25.0", "33.3", 1, LineColour::Red},
        {"a lone minus in the mark-up is no number: the line keeps its price and mark-up",
         20.0F, 30.0F,
         [](MaterialPage& p) {
             p.editText(0, MatField::ItemQty, "2");
             p.editText(0, MatField::PriceMarkup, "-");
             p.leave(0, MatField::PriceMarkup);
         },
         "$40.00", "$60.00", "33.3", "50.0", 1, LineColour::Red},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        records = {material("Pipe", c.unitCost, c.listCost), MaterialRec()};
        count = 1;
        records.insert(records.end() - 1, 14, material("Other", 1.0F, 2.0F));
        count = 15;
        page.attach(&records, &count);
        page.Restart();
        c.act(page);
        EXPECT_EQ(text(0, MatField::QtyCost), c.quantityCost);
        EXPECT_EQ(text(0, MatField::SalePrice), c.salePrice);
        EXPECT_EQ(text(0, MatField::GrossMargin), c.grossMargin);
        EXPECT_EQ(text(0, MatField::PriceMarkup), c.markup);
        EXPECT_EQ(page.row(0).tax, c.tax);
        EXPECT_EQ(page.row(0).colour, c.colour);
        EXPECT_FALSE(page.percentFieldEdited());
    }
}

TEST_F(MaterialPageTest, GrossMarginOfAHundredIsRefusedAndThePriceKept)
{
    makeList(20);
    MessageScript script;
    page.editText(0, MatField::ItemQty, "2"); // $20.00 cost, $25.00 price
    page.editText(0, MatField::GrossMargin, "100");
    page.leave(0, MatField::GrossMargin);
    EXPECT_TRUE(script.sawMessage("gross margin must be less than 100%"));
    EXPECT_EQ(text(0, MatField::SalePrice), "$25.00");
    EXPECT_EQ(text(0, MatField::GrossMargin), "20.0");

    // Passing through a margin box without typing leaves the price alone.
    page.leave(0, MatField::GrossMargin);
    EXPECT_EQ(text(0, MatField::SalePrice), "$25.00");
    // A margin above the remembered one by less than 0.1 reprices nothing.
    page.editText(0, MatField::GrossMargin, "20.07");
    page.leave(0, MatField::GrossMargin);
    EXPECT_EQ(text(0, MatField::SalePrice), "$25.00");
    EXPECT_EQ(text(0, MatField::GrossMargin), "20.1");
    EXPECT_EQ(script.shown().size(), 1U);
}

TEST_F(MaterialPageTest, EditsSurviveScrollingAndReachTheList)
{
    makeList(250);
    page.editText(4, MatField::ItemQty, "7");
    page.editText(4, MatField::SalePrice, "99");
    page.leave(4, MatField::SalePrice);
    page.setScrollValue(20);
    EXPECT_EQ(records[4].ItemQty, 7);
    EXPECT_EQ(records[4].SalePrice, 99.0F);
    EXPECT_EQ(text(0, MatField::ItemDesc), "Item 020");
    EXPECT_EQ(text(0, MatField::SalePrice), "$0.00"); // not selected: no price shown

    page.keyReleased(4);
    EXPECT_EQ(
        page.caption(),
        "Select Material Costs - Viewing All Materials and Accessories - 25 of 250 Materials");

    page.setScrollValue(0);
    EXPECT_EQ(text(4, MatField::ItemQty), "7");
    EXPECT_EQ(text(4, MatField::SalePrice), "$99.00");
    EXPECT_EQ(page.row(4).colour, LineColour::Red);

    // Keyboard paging moves 14 lines and stops at the ends.
    EXPECT_TRUE(page.pageDown());
    EXPECT_EQ(page.scrollValue(), 14);
    page.setScrollValue(230);
    page.pageDown();
    EXPECT_EQ(page.scrollValue(), 235);
    EXPECT_FALSE(page.lineDownAtBottom());
    page.setScrollValue(5);
    page.pageUp();
    EXPECT_EQ(page.scrollValue(), 0);
    EXPECT_FALSE(page.lineUpAtTop());
}

// The line the user is in goes with its row as the page moves: to the row
// that shows it, held while it is off the page; the move stores nothing of
// it, its typing and leave go on where it is, and the lines taken hold it.
TEST_F(MaterialPageTest, TheLineTheUserIsInGoesWithItsRowAsThePageMoves)
{
    makeList(100);
    page.setScrollValue(10);
    page.enterRow(2); // line 12
    page.editText(2, MatField::ItemQty, "4");

    page.setScrollValue(8);
    EXPECT_EQ(page.userRow(), 4);
    EXPECT_EQ(text(4, MatField::ItemDesc), "Item 012");
    EXPECT_EQ(text(4, MatField::ItemQty), "4");
    EXPECT_EQ(text(2, MatField::ItemDesc), "Item 010");
    EXPECT_EQ(records[12].ItemQty, 0) << "the move stored the line typed";

    page.setScrollValue(40);
    EXPECT_TRUE(page.holding());
    EXPECT_EQ(page.row(kHeldRow)[MatField::ItemDesc], "Item 012");
    EXPECT_EQ(text(4, MatField::ItemDesc), "Item 044");
    EXPECT_EQ(text(4, MatField::ItemQty), "0");
    EXPECT_EQ(records[12].ItemQty, 0);
    page.editText(kHeldRow, MatField::ItemQty, "47");
    page.leave(kHeldRow, MatField::ItemQty);
    EXPECT_EQ(page.row(kHeldRow)[MatField::QtyCost], "$470.00");
    EXPECT_EQ(page.ListWithEdits()[12].ItemQty, 47);

    page.setScrollValue(5);
    EXPECT_FALSE(page.holding());
    EXPECT_EQ(page.userRow(), 7);
    EXPECT_EQ(text(7, MatField::ItemQty), "47");

    // A margin typed and not left stays one to take across the move.
    page.editText(7, MatField::GrossMargin, "50");
    page.setScrollValue(60);
    page.leave(kHeldRow, MatField::GrossMargin);
    EXPECT_EQ(page.row(kHeldRow)[MatField::SalePrice], "$940.00");

    // Left off the page, the line goes into its list.
    page.leaveRow();
    EXPECT_FALSE(page.userRow());
    EXPECT_EQ(records[12].ItemQty, 47);
    EXPECT_EQ(records[12].SalePrice, 940.0F);
    page.setScrollValue(0);
    EXPECT_EQ(text(12, MatField::ItemQty), "47");
    EXPECT_EQ(text(12, MatField::SalePrice), "$940.00");
}

TEST_F(MaterialPageTest, SearchAndCategoryJumpPlaceTheLineOnThePage)
{
    makeList(200);
    MessageScript script;
    struct Case
    {
        const char* text;
        int top;
        int row;
    };
    const Case cases[] = {{"item 003", 0, 3}, {"ITEM 020", 13, 7}, {"Item 195", 185, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        page.Search(QString::fromLatin1(c.text));
        EXPECT_EQ(page.scrollValue(), c.top);
        for (int r = 0; r < kMaterialPageRows; ++r)
            EXPECT_EQ(page.row(r).found, r == c.row) << r;
        EXPECT_EQ(page.repeatSearchCaption(), QStringLiteral("Repeat Search for ") + c.text);
    }
    EXPECT_TRUE(script.shown().empty());

    // The text searched for is shown as typed in the button's caption: an
    // "&" in it is no access key, a line break no second line.
    records[4].Description = QStringLiteral("Duct R&D\nkit");
    page.Search(QStringLiteral("R&D\nkit"));
    EXPECT_EQ(page.repeatSearchCaption(), QStringLiteral("Repeat Search for R&&D kit"));

    // Repeat goes on after the last hit; past the last one it asks to start
    // again from the top (No keeps the page).
    page.Search("Item 19");
    EXPECT_EQ(page.scrollValue(), 185); // line 190 lies on the last page
    for (int i = 191; i < 200; ++i)
        page.RepeatSearch();
    EXPECT_EQ(page.scrollValue(), 185);
    script.answer(MsgResult::No);
    page.RepeatSearch();
    EXPECT_EQ(script.messages().back(),
              "No more records found with \"Item 19\".  Restart search from the beginning?");
    EXPECT_EQ(page.scrollValue(), 185);

    struct Jump
    {
        const char* category;
        int top;
    };
    const Jump jumps[] = {{"Cat 05", 50}, {"Cat 19", 185}, {"cat 05", 0}, {"(None)", 0}};
    for (const Jump& j : jumps) {
        page.JumpToCategory(QString::fromLatin1(j.category));
        EXPECT_EQ(page.scrollValue(), j.top) << j.category;
    }
}

TEST_F(MaterialPageTest, FilteredViewsShowEverySelectedLineAndFoldBack)
{
    makeList(300);
    // 120 materials and one accessory selected.
    for (int i = 0; i < 120; ++i)
        records[static_cast<std::size_t>(i * 2)].ItemQty = 1;
    records[7].ItemQty = 2;
    records[7].Accessory = 1;
    page.Restart();

    page.ShowView(MatView::SelectedMaterials);
    EXPECT_EQ(page.filteredCount(), 120); // no line is left out of a view
    EXPECT_EQ(page.caption(), "Select Material Costs - Viewing Selected Materials - 120 Selected");
    EXPECT_EQ(page.scrollMax(), 105);
    page.setScrollValue(105);
    EXPECT_EQ(text(14, MatField::ItemDesc), "Item 238");
    page.editText(14, MatField::ItemQty, "5"); // line 238
    page.editText(13, MatField::ItemQty, "0"); // line 236 leaves the selection
    page.setScrollValue(0);
    page.editText(0, MatField::ItemQty, "3"); // line 0
    page.ViewAll();
    EXPECT_TRUE(page.viewingAll());
    EXPECT_EQ(records[238].ItemQty, 5);
    EXPECT_EQ(records[236].ItemQty, 0);
    EXPECT_EQ(records[236].SalePrice, 0.0F);
    EXPECT_EQ(records[0].ItemQty, 3);
    EXPECT_EQ(records[0].SalePrice, 37.5F);
    EXPECT_EQ(page.scrollValue(), 0);

    // A short view hides the rows and the scroll bar it does not fill.
    page.ShowView(MatView::SelectedAccessories);
    EXPECT_EQ(page.caption(), "Select Material Costs - Viewing Selected Accessories- 1 Selected");
    EXPECT_TRUE(page.row(0).visible);
    EXPECT_FALSE(page.row(1).visible);
    EXPECT_FALSE(page.scrollVisible());
    EXPECT_EQ(text(0, MatField::ItemDesc), "Item 007");
    page.setAccessory(0, 0); // becomes a material
    page.ShowView(MatView::SelectedMaterials);
    EXPECT_EQ(page.filteredCount(), 120);
    EXPECT_EQ(page.filtered(4).Description.trimmed(), "Item 007");
    page.ViewAll();
    EXPECT_TRUE(page.row(14).visible);
    EXPECT_TRUE(page.scrollVisible());

    page.ClearSelections();
    EXPECT_FALSE(page.AnySelected());
    EXPECT_EQ(records[0].SalePrice, 37.5F); // the prices stay
}

TEST_F(MaterialPageTest, ViewsFoldBackLinesThatShareTheirFirst22Characters)
{
    // The project keeps 22 characters of a description: both fittings read
    // "Black Fitting Coupling", the 1" one a material, the 3/4" one an
    // accessory.
    records = {material(QStringLiteral("Black Fitting Coupling 1\""), 2.40F, 3.00F),
               material(QStringLiteral("Black Fitting Coupling 3/4\""), 1.75F, 2.25F),
               material(QStringLiteral("Gas Cock 1/2\""), 9.40F, 13.00F)};
    ASSERT_EQ(records[0].Description, records[1].Description);
    records[0].ItemQty = 2;
    records[0].SalePrice = 4.80F;
    records[1].ItemQty = 3;
    records[1].Accessory = 1;
    records[1].SalePrice = 6.75F;
    records.emplace_back();
    count = 3;
    page.attach(&records, &count);
    const std::vector<MaterialRec> selected = records;

    for (const MatView view :
         {MatView::SelectedAccessories, MatView::SelectedMaterials, MatView::SelectedBoth}) {
        SCOPED_TRACE(static_cast<int>(view));
        records = selected;
        page.Restart();
        page.ShowView(view);
        // Folded in while the view shows (what a close or a save writes) and
        // when the full list comes back, each line is the one it was.
        const std::vector<MaterialRec> folded = page.ListWithEdits();
        ASSERT_EQ(folded.size(), 3U);
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(folded[i].PartNumber, selected[i].PartNumber) << i;
            EXPECT_EQ(folded[i].ItemQty, selected[i].ItemQty) << i;
            EXPECT_EQ(folded[i].Accessory, selected[i].Accessory) << i;
        }
        page.ViewAll();
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(records[i].PartNumber, selected[i].PartNumber) << i;
            EXPECT_EQ(records[i].UnitCst, selected[i].UnitCst) << i;
            EXPECT_EQ(records[i].ItemQty, selected[i].ItemQty) << i;
            EXPECT_EQ(records[i].Accessory, selected[i].Accessory) << i;
        }
        // The two selected lines keep their prices (and with them the totals).
        EXPECT_EQ(records[0].SalePrice, 4.80);
        EXPECT_EQ(records[1].SalePrice, 6.75);
    }

    // An edit made in the view reaches the line it was made on.
    records = selected;
    page.Restart();
    page.ShowView(MatView::SelectedAccessories);
    ASSERT_EQ(text(0, MatField::UnitCost), "$1.75");
    enter(0, MatField::ItemQty, "0");
    page.ViewAll();
    EXPECT_EQ(records[1].ItemQty, 0);
    EXPECT_EQ(records[0].ItemQty, 2);
    EXPECT_EQ(records[0].SalePrice, 4.80);
}

TEST_F(MaterialPageTest, FourteenSelectedHideTheLastRow)
{
    makeList(40);
    for (int i = 0; i < 14; ++i)
        records[static_cast<std::size_t>(i)].ItemQty = 1;
    page.Restart();
    page.ShowView(MatView::SelectedBoth);
    EXPECT_TRUE(page.row(13).visible);
    EXPECT_FALSE(page.row(14).visible);
    EXPECT_EQ(page.scrollMax(), 0);
    page.keyReleased(13);
    EXPECT_EQ(page.caption(),
              "Select Material Costs - Viewing Selected Materials and Accessories - 14 of 14 "
              "Materials");
}

TEST_F(MaterialPageTest, AZeroPriceGivesAListDiscountOnlyForMoreThanOneUnit)
{
    // A line without a unit cost (list cost $12.50): priced at the list price
    // the discount is 0.0; with the price taken away it becomes 100.0 only
    // when the line has more than one unit.
    struct Case
    {
        const char* quantity;
        const char* discount;
    };
    for (const Case c : {Case{"1", "0.0"}, Case{"2", "100.0"}, Case{"5", "100.0"}}) {
        SCOPED_TRACE(c.quantity);
        MessageScript script;
        makeList(20);
        records[0].UnitCst = 0.0F;
        page.Restart();
        page.editText(0, MatField::ItemQty, QString::fromLatin1(c.quantity));
        enter(0, MatField::SalePrice,
              QString::number(12.5 * QString::fromLatin1(c.quantity).toInt()));
        EXPECT_EQ(text(0, MatField::ListDiscount), "0.0");
        enter(0, MatField::SalePrice, "0");
        EXPECT_EQ(text(0, MatField::SalePrice), "$0.00");
        EXPECT_EQ(text(0, MatField::ListDiscount), c.discount);
        EXPECT_TRUE(script.messages().isEmpty());
    }
}

// A line with a cost takes no price of 0 or less, nor a percentage that
// gives one: the user is told, by the name of the box typed, and the line
// keeps its price and percentages.
TEST_F(MaterialPageTest, APriceOfZeroIsRefusedWhileTheLineHasACost)
{
    const QString refused =
        QStringLiteral("A sale price must be more than $0.00 while the cost is more than $0.00.  ");
    struct Case
    {
        MatField field;
        const char* typed;
        const char* kept;
    };
    for (const Case c :
         {Case{MatField::SalePrice, "0", "The sale price is kept."},
          Case{MatField::SalePrice, "-5", "The sale price is kept."},
          Case{MatField::PriceMarkup, "-100", "The line keeps its price mark-up."},
          Case{MatField::ListDiscount, "100", "The line keeps its list discount."}}) {
        SCOPED_TRACE(c.typed);
        MessageScript script;
        makeList(20);
        enter(0, MatField::ItemQty, "2");
        enter(0, MatField::SalePrice, "25");
        const QString margin = text(0, MatField::GrossMargin);
        ASSERT_EQ(margin, "20.0");
        enter(0, c.field, QString::fromLatin1(c.typed));
        EXPECT_EQ(script.messages(), QStringList{refused + QLatin1String(c.kept)});
        EXPECT_EQ(text(0, MatField::SalePrice), "$25.00");
        EXPECT_EQ(text(0, MatField::GrossMargin), margin);
        EXPECT_EQ(text(0, MatField::PriceMarkup), "25.0");
        EXPECT_EQ(text(0, MatField::ListDiscount), "0.0");
    }
}
