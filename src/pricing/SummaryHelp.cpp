/*
 * Builds and looks up the help entries behind the summary views' help buttons, each entry tying a
 * button name to a box, a title, a prompt and a help text. The long texts are shared constants,
 * and build puts them together into one list per view: a common part, then the margin, markup,
 * discount and override entries for the Analysis view alone. SummaryHelpButtons keeps both lists
 * for the life of the program, and FindSummaryHelpButton searches the list of the view it is
 * given. The texts are plain literals, so a number or rule quoted in them does not follow a change
 * in the pricing code.
 */
#include "pricing/SummaryHelp.h"

namespace {
// Shared by the cooling and the heating description entries, so the wording has to suit both.
const QString kDescription = QStringLiteral(
    "This input is used to enter a description of the model, such as 'CP Hi-EFF Series', "
    "'Horizontal Upflow', or 'Uni-Flo'.  You could also use this input to highlight a special "
    "feature for this model.");
// Differs from kHeatingQuantity only in the word "cooling", which stands in two places; a change
// of wording here belongs in both texts.
const QString kCoolingQuantity = QStringLiteral(
    "This input is used to identify the quantity of cooling units that are considered for this "
    "system.  For most quotes, a single cooling model will be used for a given system.  In this "
    "case, enter '1' for the quantity.  Occasionally, you may need to quote a proposal for a "
    "number of duplicate units.  This may occur if, say, ten identical units are used for a "
    "small strip mall.  In this case, enter the number of models to duplicate for this system.");
const QString kHeatingQuantity = QStringLiteral(
    "This input is used to identify the quantity of heating units that are considered for this "
    "system.  For most quotes, a single heating model will be used for a given system.  In this "
    "case, enter '1' for the quantity.  Occasionally, you may need to quote a proposal for a "
    "number of duplicate units.  This may occur if, say, ten identical units are used for a "
    "small strip mall.  In this case, enter the number of models to duplicate for this system.");
// One text serves the four row prices and the total price, so it speaks of "the item" and names no
// row.
const QString kSalePrice = QStringLiteral(
    "This field is used to identify the selling prices of the item that your customer will "
    "pay.  If you modify this number, Tallix will recalculate the gross margin, price markup, "
    "and list discount relative to this item.  On the other hand, if you enter or modify the "
    "gross margin, price markup, or list discount, the final sale price will be calculated.");
// The 8.25% is part of the literal and is not read from a setting: if the program's default rate
// changes, this sentence has to be changed by hand.
const QString kTaxRate = QStringLiteral(
    "This field is used to identify the state plus local tax rate to be used for taxable "
    "items.  Modifying this input will cause TALLIX to recalculate the total tax paid for the "
    "customer's final price.  This value should be entered with care, since the values differ "
    "from state to state.  The default shows up as 8.25%, but you can input the correct value.");
// The limit of five systems is written out here too, and has to be kept in step with what a
// project can hold.
const QString kSystem = QStringLiteral(
    "The bottom half of the Summary Model Data form displays the system that you are currently "
    "viewing and editing.  TALLIX allows up to five systems per project.  Each system can "
    "consist of one heating and one cooling model.  TALLIX can be used to compare theses "
    "systems or they could be used in a larger project together.");
const QString kDealerOverride = QStringLiteral(
    "This field is used to identify the dealer's override to dealer cost for the item.  This "
    "allows you to modify the base cost, yet not modify the database's nominal dealer cost.  A "
    "good reason to override your nominal dealer costs is if the manufacturer is running a "
    "special, 'this week only' discount, yet you do not want to change your main database.  "
    "Changing the dealer override will cause TALLIX to recalculate the gross margin, price "
    "markup, and list discount for this item.");
// The margin is taken on the selling price: (1000 - 750) / 1000 = 25%. The markup and list
// discount texts use the same unit ($750 cost, $1200 list, $1000 sale) so that the three
// percentages can be compared; changing the figures in one means changing them in all three.
const QString kGrossMargin = QStringLiteral(
    "This field is used to identify the gross margin for the sale price of the item.  Gross "
    "profit margin is defined as the percentage of the final price that is your gross profit.  "
    "Positive gross margin means you are earning a profit, a negative indicates a loss.  As an "
    "example, let's look at a unit that costs you $750, has a list price of $1200, and you sell "
    "for $1000.  The profit is $250 (1000 - 750).  So the gross profit margin is 250/1000 which "
    "is 25%, as 25% of the price is sheer profit.  If you modify this number, TALLIX will "
    "recalculate the gross margin, list discount, and sale price for this item.");
// The same $250 profit as in the gross margin text, but divided by the cost: 250 / 750 = 33.3%.
const QString kPriceMarkup = QStringLiteral(
    "This field is used to identify the price markup for the sale price of the item.  Price "
    "markup is defined as the percentage of your cost that you mark (or change) the selling "
    "price.  Positive price markup means you are earning a profit, negative means a loss.  As "
    "an example, let's look at a unit that costs you $750, has a list price of $1200, and you "
    "sell for $1000.  The price of the item has been marked up from $750 to $1000, which is an "
    "increase of $250.  So the price markup is 33.3%, as you marked up a unit costing $750 by "
    "$250, one third of your cost.  If you modify this number, TALLIX will recalculate the "
    "gross margin, list discount, and sale price for this item.");
// Measured against the list price and not the cost: (1200 - 1000) / 1200 = 16.7%. A sale above
// list gives a negative figure.
const QString kListDiscount = QStringLiteral(
    "This field is used to identify the list discount for the sale price of the item.  List "
    "discount is defined as the percent change in list price relative to the selling price.  A "
    "positive list discount means that you sell below list price, a negative list discount "
    "means that you sell above list price.  As an example, let's look at a unit that costs you "
    "$750, has a list price of $1200, and you sell for $1000, which is a reduction in price by "
    "$200.  So the list discount is %16.7, since you discounted a $1200 unit by $200 (one "
    "sixth).  If you modify this number TALLIX will recalculate the gross margin, price markup, "
    "and sale price for this item.");

// Makes the whole list for one view. The order of the entries carries no meaning for the lookup,
// which goes by button name, but each name has to be unique within a list, since the first match
// wins.
std::vector<SummaryHelpButton> build(SummaryView view)
{
    const bool analysis = view == SummaryView::Analysis;
    // The five sale price entries have a title of their own in the Analysis view and share "Sale
    // Price Help" in the other. The title arrives as a pointer, which QStringLiteral cannot take,
    // hence fromLatin1; titles passed here have to stay within Latin-1.
    auto title = [&](const char* analysisTitle) {
        return analysis ? QString::fromLatin1(analysisTitle) : QStringLiteral("Sale Price Help");
    };
    const QString salePrompt = QStringLiteral("Please Enter Sale Price:");
    const QString saleTip = QStringLiteral("Sale Price Help");
    // These eleven entries are in both views' lists; only the titles of the first five depend on
    // the view.
    std::vector<SummaryHelpButton> list = {
        {"btnModelSalePrice", SumBox::txtModelSalePrice, title("Model Sale Price Help"), salePrompt,
         kSalePrice, saleTip},
        {"btnTaxMatSalePrice", SumBox::txtTaxMatSalePrice, title("Taxable Materials Help"),
         salePrompt, kSalePrice, saleTip},
        {"btnNonTaxSalePrice", SumBox::txtNonTaxSalePrice, title("Non-Tax Materials Help"),
         salePrompt, kSalePrice, saleTip},
        {"btnLaborSalePrice", SumBox::txtLaborSalesPrice, title("Labor Help"), salePrompt,
         kSalePrice, saleTip},
        {"btnTotalsSalePrice", SumBox::txtTotalSalePrice, title("Totals Sale Price Help"),
         salePrompt, kSalePrice, saleTip},
        {"btnTaxPercentage", SumBox::txtTaxPercentage, "Tax Percentage Help",
         "Please Enter Tax Percentage:", kTaxRate, "Tax Help"},
        {"btnSysNum", SumBox::txtCLGDB, "System Number Help", QString(), kSystem,
         "System Information Help"},
        {"btnCLGModelQty", SumBox::txtCLGModelQty, "Cooling Model Quantity Help",
         "Please Enter CLG Model Qty:", kCoolingQuantity, "Cooling Model Quantity Help"},
        {"btnCLGModelDesc", SumBox::txtCLGModelDesc, "Model Description Help",
         "Please Enter the Model Description:", kDescription, "Cooling Model Description Help"},
        {"btnHTGModelQty", SumBox::txtHTGModelQty, "Heating Model Quantity Help",
         "Please Enter HTG Model Qty:", kHeatingQuantity, "Heating Model Quantity Help"},
        {"btnHTGModelDesc", SumBox::txtHTGModelDesc, "Model Description Help",
         "Please Enter the Model Description:", kDescription, "Heating Model Description Help"},
    };
    // The PricesOnly list ends here, so looking up a button such as "btnModelGrossMargin" in that
    // view finds nothing.
    if (!analysis)
        return list;
    // The order has to match the grid's row numbers, because the index gives the box and the
    // string gives the button name. Swapping two names would put one row's help on another row's
    // box.
    const char* rows[4] = {"Model", "TaxMat", "NonTax", "Labor"};
    // Adds four entries for each row, sixteen in all. With r = 1 the names begin with "btnTaxMat"
    // and the boxes come from grid row 2, as the array counts from 0 and the rows are passed from
    // 1.
    for (int r = 0; r < 4; ++r) {
        const QString row = QString::fromLatin1(rows[r]);
        list.push_back({"btn" + row + "DealerOverride", GridBox(r + 1, FieldDealerOverride),
                        "Dealer Override Help", "Please Enter Dealer Override:", kDealerOverride,
                        "Dealer Override Help"});
        list.push_back({"btn" + row + "GrossMargin", GridBox(r + 1, FieldGrossMargin),
                        "Gross Margin Help", "Please Enter Gross Margin:", kGrossMargin,
                        "Gross Margin Help"});
        list.push_back({"btn" + row + "PriceMarkup", GridBox(r + 1, FieldPriceMarkup),
                        "Price Markup Help", "Please Enter Price Markup:", kPriceMarkup,
                        "Price Markup Help"});
        list.push_back({"btn" + row + "ListDiscount", GridBox(r + 1, FieldListDiscount),
                        "List Discount Help", "Please Enter List Discount:", kListDiscount,
                        "List Discount Help"});
    }
    // The totals are added apart from the loop because their boxes are named directly and they
    // have entries for the override and the gross margin only, with none for markup or list
    // discount.
    list.push_back({"btnTotalsDealerOverride", SumBox::txtTotalDealerOverride,
                    "Dealer Override Help", "Please Enter Dealer Override:", kDealerOverride,
                    QString()});
    list.push_back({"btnTotalsGrossMargin", SumBox::txtTotalGrossMargin, "Gross Margin Help",
                    "Please Enter Gross Margin:", kGrossMargin, "Gross Margin Help"});
    return list;
}
} // namespace

// The returned reference stays valid while the program runs, so callers may keep it or pointers
// into the list.
const std::vector<SummaryHelpButton>& SummaryHelpButtons(SummaryView view)
{
    // Both lists are built on the first call, whichever view is asked for, and are const
    // afterwards. Building on first use, and not as globals, also lets the text constants above be
    // set up first.
    static const std::vector<SummaryHelpButton> analysis = build(SummaryView::Analysis);
    static const std::vector<SummaryHelpButton> pricesOnly = build(SummaryView::PricesOnly);
    return view == SummaryView::Analysis ? analysis : pricesOnly;
}

// Returns a copy of the entry, or nothing when the view has no button of that name; the caller has
// to check before using it.
std::optional<SummaryHelpButton> FindSummaryHelpButton(SummaryView view, const QString& button)
{
    for (const SummaryHelpButton& entry : SummaryHelpButtons(view)) {
        // The comparison is exact and case-sensitive: "btnsysnum" does not find "btnSysNum".
        // Renaming a button in a window therefore means renaming it in build as well.
        if (entry.button == button)
            return entry;
    }
    return std::nullopt;
}
