/*
 * Holds the table that ties each help button's name to the box it serves and to the texts of its
 * dialog. One builder makes the list for both views: the prices-only list is the common first
 * part, and the analysis list continues with the override and percentage buttons of the grid and
 * the total row. Both lists are built on the first request and then kept, and the lookup by name
 * searches the list of the view it is given.
 */
#include "pricesummary/SummaryHelp.h"

#include "pricing/PriceHelpTexts.h"

namespace {
// The 8.25% is wording only; no rate is read from or set by this text.
const QString kTaxRate = QStringLiteral(
    "This field is used to identify the state plus local tax rate to be used for taxable "
    "items.  Modifying this input will cause TALLIX to recalculate the total tax paid for the "
    "customer's final price.  This value should be entered with care, since the values differ "
    "from state to state.  The default shows up as 8.25%, but you can input the correct value.");
const QString kSystem = QStringLiteral(
    "The bottom half of the Summary Model Data form displays the system that you are currently "
    "viewing and editing.  TALLIX allows up to five systems per project.  Each system can "
    "consist of one heating and one cooling model.  TALLIX can be used to compare theses "
    "systems or they could be used in a larger project together.");

// The order of the entries is the layout order the views rely on, so a new button goes where it
// should appear, and before the early return if both views need it.
std::vector<SummaryHelpButton> build(SummaryView view)
{
    const bool analysis = view == SummaryView::Analysis;
    // Only the sale price entries go through this: the analysis view names the row in the title,
    // while the prices-only view shows one shared title for all five.
    auto title = [&](const char* analysisTitle) {
        return analysis ? QString::fromLatin1(analysisTitle) : QStringLiteral("Sale Price Help");
    };
    const QString salePrompt = QStringLiteral("Please Enter Sale Price:");
    const QString saleTip = QStringLiteral("Sale Price Help");
    // Button and box names are paired by hand because they do not always correspond:
    // btnLaborSalePrice serves txtLaborSalesPrice, and btnSysNum points at txtCLGDB.
    std::vector<SummaryHelpButton> list = {
        {"btnModelSalePrice", SumBox::txtModelSalePrice, title("Model Sale Price Help"), salePrompt,
         PriceHelpText::SalePrice(), saleTip},
        {"btnTaxMatSalePrice", SumBox::txtTaxMatSalePrice, title("Taxable Materials Help"),
         salePrompt, PriceHelpText::SalePrice(), saleTip},
        {"btnNonTaxSalePrice", SumBox::txtNonTaxSalePrice, title("Non-Tax Materials Help"),
         salePrompt, PriceHelpText::SalePrice(), saleTip},
        {"btnLaborSalePrice", SumBox::txtLaborSalesPrice, title("Labor Help"), salePrompt,
         PriceHelpText::SalePrice(), saleTip},
        {"btnTotalsSalePrice", SumBox::txtTotalSalePrice, title("Totals Sale Price Help"),
         salePrompt, PriceHelpText::SalePrice(), saleTip},
        {"btnTaxPercentage", SumBox::txtTaxPercentage, "Tax Percentage Help",
         "Please Enter Tax Percentage:", kTaxRate, "Tax Help"},
        {"btnSysNum", SumBox::txtCLGDB, "System Number Help", QString(), kSystem,
         "System Information Help"},
        {"btnCLGModelQty", SumBox::txtCLGModelQty, "Cooling Model Quantity Help",
         "Please Enter CLG Model Qty:", PriceHelpText::CoolingQuantity(),
         "Cooling Model Quantity Help"},
        {"btnCLGModelDesc", SumBox::txtCLGModelDesc, "Model Description Help",
         "Please Enter the Model Description:", PriceHelpText::ModelDescription(),
         "Cooling Model Description Help"},
        {"btnHTGModelQty", SumBox::txtHTGModelQty, "Heating Model Quantity Help",
         "Please Enter HTG Model Qty:", PriceHelpText::HeatingQuantity(),
         "Heating Model Quantity Help"},
        {"btnHTGModelDesc", SumBox::txtHTGModelDesc, "Model Description Help",
         "Please Enter the Model Description:", PriceHelpText::ModelDescription(),
         "Heating Model Description Help"},
    };
    // The prices-only view ends here with 11 buttons; the analysis view adds 4 * 4 for the cost
    // rows and 2 for the total row, 29 in all.
    if (!analysis)
        return list;
    // The order has to match row codes 1 to 4, since r + 1 picks the box while the text here only
    // forms the button name. For r = 1 the margin button is btnTaxMatGrossMargin and GridBox(2, 3)
    // gives txtTaxMatGrossMargin.
    const char* rows[4] = {"Model", "TaxMat", "NonTax", "Labor"};
    for (int r = 0; r < 4; ++r) {
        const QString row = QString::fromLatin1(rows[r]);
        list.push_back({"btn" + row + "DealerOverride", GridBox(r + 1, FieldDealerOverride),
                        "Dealer Override Help", "Please Enter Dealer Override:",
                        PriceHelpText::DealerOverride(), "Dealer Override Help"});
        list.push_back(
            {"btn" + row + "GrossMargin", GridBox(r + 1, FieldGrossMargin), "Gross Margin Help",
             "Please Enter Gross Margin:", PriceHelpText::GrossMargin(), "Gross Margin Help"});
        list.push_back(
            {"btn" + row + "PriceMarkup", GridBox(r + 1, FieldPriceMarkup), "Price Markup Help",
             "Please Enter Price Markup:", PriceHelpText::PriceMarkup(), "Price Markup Help"});
        list.push_back(
            {"btn" + row + "ListDiscount", GridBox(r + 1, FieldListDiscount), "List Discount Help",
             "Please Enter List Discount:", PriceHelpText::ListDiscount(), "List Discount Help"});
    }
    // The total row's boxes are named outright because GridBox covers only the four cost rows.
    list.push_back({"btnTotalsDealerOverride", SumBox::txtTotalDealerOverride,
                    "Dealer Override Help",
                    "Please Enter Dealer Override:", PriceHelpText::DealerOverride(), QString()});
    list.push_back({"btnTotalsGrossMargin", SumBox::txtTotalGrossMargin, "Gross Margin Help",
                    "Please Enter Gross Margin:", PriceHelpText::GrossMargin(),
                    "Gross Margin Help"});
    return list;
}
} // namespace

const std::vector<SummaryHelpButton>& SummaryHelpButtons(SummaryView view)
{
    // The first call builds both lists, whichever view it asks for. They are never changed
    // afterwards, so the returned reference stays valid until the program ends.
    static const std::vector<SummaryHelpButton> analysis = build(SummaryView::Analysis);
    static const std::vector<SummaryHelpButton> pricesOnly = build(SummaryView::PricesOnly);
    return view == SummaryView::Analysis ? analysis : pricesOnly;
}

// The name has to match exactly, including case, and the result is a copy of the entry. A button
// of the other view is not found: btnModelGrossMargin gives an empty result for the prices-only
// view.
std::optional<SummaryHelpButton> FindSummaryHelpButton(SummaryView view, const QString& button)
{
    for (const SummaryHelpButton& entry : SummaryHelpButtons(view)) {
        if (entry.button == button)
            return entry;
    }
    return std::nullopt;
}
