/*
 * Answers where the focus goes from a given box for a given direction, using one constant table
 * for each of the two summary views. NavigationTarget picks the table by the view, and lookup
 * finds the row of the current box and reads the target out of it by direction. Nothing is
 * computed from positions on the screen, so a changed layout needs its rows changed by hand. The
 * file keeps no state and moves no focus itself: it returns a box name, or nothing, and the caller
 * acts on it.
 */
#include "pricesummary/SummaryNavigation.h"

#include <array>

namespace {
// One row of a map: the focused box and its targets Left, Right, Up, Down,
// Enter.
struct NavRow
{
    // The key that lookup searches for. A box should head one row of a map at most, because the
    // search stops at the first match and a second row would never be read.
    SumBox from;
    std::array<SumBox, 5> to;
};

// In the price rows Right runs through a row and on into the next, so txtModelSalePrice leads to
// txtTaxMatDealerOverride, while Up and Down keep to the column. Enter equals Right there. In the
// model rows Enter equals Down instead: down the cooling boxes, from txtCLGModelDesc to
// txtHTGDatabase, then down the heating boxes. From the last one, txtHTGModelDesc, Enter goes back
// to txtModelDealerOverride, while Down goes to txtModelSalePrice. Moves need not reverse: Down
// from txtLaborDealerOverride reaches txtTaxPercentage, but Up from there reaches
// txtLaborPriceMarkup.
const NavRow kAnalysisMap[] = {
    {SumBox::txtModelDealerOverride,
     {SumBox::txtHTGModelDesc, SumBox::txtModelGrossMargin, SumBox::txtTotalDealerOverride,
      SumBox::txtTaxMatDealerOverride, SumBox::txtModelGrossMargin}},
    {SumBox::txtModelGrossMargin,
     {SumBox::txtModelDealerOverride, SumBox::txtModelPriceMarkup, SumBox::txtTotalGrossMargin,
      SumBox::txtTaxMatGrossMargin, SumBox::txtModelPriceMarkup}},
    {SumBox::txtModelPriceMarkup,
     {SumBox::txtModelGrossMargin, SumBox::txtModelListDiscount, SumBox::txtTotalGrossMargin,
      SumBox::txtTaxMatPriceMarkup, SumBox::txtModelListDiscount}},
    {SumBox::txtModelListDiscount,
     {SumBox::txtModelPriceMarkup, SumBox::txtModelSalePrice, SumBox::txtTotalGrossMargin,
      SumBox::txtTaxMatListDiscount, SumBox::txtModelSalePrice}},
    {SumBox::txtModelSalePrice,
     {SumBox::txtModelListDiscount, SumBox::txtTaxMatDealerOverride, SumBox::txtTotalSalePrice,
      SumBox::txtTaxMatSalePrice, SumBox::txtTaxMatDealerOverride}},
    {SumBox::txtTaxMatDealerOverride,
     {SumBox::txtModelSalePrice, SumBox::txtTaxMatGrossMargin, SumBox::txtModelDealerOverride,
      SumBox::txtNonTaxDealerOverride, SumBox::txtTaxMatGrossMargin}},
    {SumBox::txtTaxMatGrossMargin,
     {SumBox::txtTaxMatDealerOverride, SumBox::txtTaxMatPriceMarkup, SumBox::txtModelGrossMargin,
      SumBox::txtNonTaxGrossMargin, SumBox::txtTaxMatPriceMarkup}},
    {SumBox::txtTaxMatPriceMarkup,
     {SumBox::txtTaxMatGrossMargin, SumBox::txtTaxMatListDiscount, SumBox::txtModelPriceMarkup,
      SumBox::txtNonTaxPriceMarkup, SumBox::txtTaxMatListDiscount}},
    {SumBox::txtTaxMatListDiscount,
     {SumBox::txtTaxMatPriceMarkup, SumBox::txtTaxMatSalePrice, SumBox::txtModelListDiscount,
      SumBox::txtNonTaxListDiscount, SumBox::txtTaxMatSalePrice}},
    {SumBox::txtTaxMatSalePrice,
     {SumBox::txtTaxMatListDiscount, SumBox::txtNonTaxDealerOverride, SumBox::txtModelSalePrice,
      SumBox::txtNonTaxSalePrice, SumBox::txtNonTaxDealerOverride}},
    {SumBox::txtNonTaxDealerOverride,
     {SumBox::txtTaxMatSalePrice, SumBox::txtNonTaxGrossMargin, SumBox::txtTaxMatDealerOverride,
      SumBox::txtLaborDealerOverride, SumBox::txtNonTaxGrossMargin}},
    {SumBox::txtNonTaxGrossMargin,
     {SumBox::txtNonTaxDealerOverride, SumBox::txtNonTaxPriceMarkup, SumBox::txtTaxMatGrossMargin,
      SumBox::txtLaborGrossMargin, SumBox::txtNonTaxPriceMarkup}},
    {SumBox::txtNonTaxPriceMarkup,
     {SumBox::txtNonTaxGrossMargin, SumBox::txtNonTaxListDiscount, SumBox::txtTaxMatPriceMarkup,
      SumBox::txtLaborPriceMarkup, SumBox::txtNonTaxListDiscount}},
    {SumBox::txtNonTaxListDiscount,
     {SumBox::txtNonTaxPriceMarkup, SumBox::txtNonTaxSalePrice, SumBox::txtTaxMatListDiscount,
      SumBox::txtLaborListDiscount, SumBox::txtNonTaxSalePrice}},
    {SumBox::txtNonTaxSalePrice,
     {SumBox::txtNonTaxListDiscount, SumBox::txtLaborDealerOverride, SumBox::txtTaxMatSalePrice,
      SumBox::txtLaborSalesPrice, SumBox::txtLaborDealerOverride}},
    {SumBox::txtLaborDealerOverride,
     {SumBox::txtNonTaxSalePrice, SumBox::txtLaborGrossMargin, SumBox::txtNonTaxDealerOverride,
      SumBox::txtTaxPercentage, SumBox::txtLaborGrossMargin}},
    {SumBox::txtLaborGrossMargin,
     {SumBox::txtLaborDealerOverride, SumBox::txtLaborPriceMarkup, SumBox::txtNonTaxGrossMargin,
      SumBox::txtTaxPercentage, SumBox::txtLaborPriceMarkup}},
    {SumBox::txtLaborPriceMarkup,
     {SumBox::txtLaborGrossMargin, SumBox::txtLaborListDiscount, SumBox::txtNonTaxPriceMarkup,
      SumBox::txtTaxPercentage, SumBox::txtLaborListDiscount}},
    {SumBox::txtLaborListDiscount,
     {SumBox::txtLaborPriceMarkup, SumBox::txtLaborSalesPrice, SumBox::txtNonTaxListDiscount,
      SumBox::txtTaxPercentage, SumBox::txtLaborSalesPrice}},
    {SumBox::txtLaborSalesPrice,
     {SumBox::txtLaborListDiscount, SumBox::txtTaxPercentage, SumBox::txtNonTaxSalePrice,
      SumBox::txtTotalSalePrice, SumBox::txtTaxPercentage}},
    {SumBox::txtTaxPercentage,
     {SumBox::txtLaborSalesPrice, SumBox::txtTotalDealerOverride, SumBox::txtLaborPriceMarkup,
      SumBox::txtTotalDealerOverride, SumBox::txtTotalDealerOverride}},
    {SumBox::txtTotalDealerOverride,
     {SumBox::txtTaxPercentage, SumBox::txtTotalGrossMargin, SumBox::txtLaborDealerOverride,
      SumBox::txtCLGDB, SumBox::txtTotalGrossMargin}},
    {SumBox::txtTotalGrossMargin,
     {SumBox::txtTaxPercentage, SumBox::txtSuperProfit, SumBox::txtTaxPercentage, SumBox::txtCLGDB,
      SumBox::txtSuperProfit}},
    {SumBox::txtTotalSalePrice,
     {SumBox::txtTotalGrossMargin, SumBox::txtCLGDB, SumBox::txtLaborSalesPrice,
      SumBox::txtHTGDatabase, SumBox::txtCLGDB}},
    {SumBox::txtCLGDB,
     {SumBox::txtTotalSalePrice, SumBox::txtHTGDatabase, SumBox::txtTotalDealerOverride,
      SumBox::txtCLGModelNum, SumBox::txtCLGModelNum}},
    {SumBox::txtCLGModelNum,
     {SumBox::txtHTGDatabase, SumBox::txtHTGModelNum, SumBox::txtCLGDB, SumBox::txtCLGModelQty,
      SumBox::txtCLGModelQty}},
    {SumBox::txtCLGModelQty,
     {SumBox::txtHTGModelNum, SumBox::txtHTGModelQty, SumBox::txtCLGModelNum,
      SumBox::txtCLGModelDesc, SumBox::txtCLGModelDesc}},
    {SumBox::txtCLGModelDesc,
     {SumBox::txtHTGModelQty, SumBox::txtHTGModelDesc, SumBox::txtCLGModelQty,
      SumBox::txtHTGDatabase, SumBox::txtHTGDatabase}},
    {SumBox::txtHTGDatabase,
     {SumBox::txtCLGDB, SumBox::txtCLGModelNum, SumBox::txtTotalSalePrice, SumBox::txtHTGModelNum,
      SumBox::txtHTGModelNum}},
    {SumBox::txtHTGModelNum,
     {SumBox::txtCLGModelNum, SumBox::txtCLGModelQty, SumBox::txtHTGDatabase,
      SumBox::txtHTGModelQty, SumBox::txtHTGModelQty}},
    {SumBox::txtHTGModelQty,
     {SumBox::txtCLGModelQty, SumBox::txtCLGModelDesc, SumBox::txtHTGModelNum,
      SumBox::txtHTGModelDesc, SumBox::txtHTGModelDesc}},
    {SumBox::txtHTGModelDesc,
     {SumBox::txtCLGModelDesc, SumBox::txtModelDealerOverride, SumBox::txtHTGModelQty,
      SumBox::txtModelSalePrice, SumBox::txtModelDealerOverride}},
};

// With a single price column, Right and Down agree for all the price boxes. Enter differs from
// them in one place: from txtLaborSalesPrice it goes straight to txtTotalSalePrice, while Right
// and Down stop at txtTaxPercentage first. The cooling and heating boxes move much as in the other
// map, but the ways in and out lead to boxes this view uses, so Up from txtCLGDB gives
// txtTotalSalePrice here and txtTotalDealerOverride there. A target added here should be a box of
// this view, since keyPreview ignores a move to one that was not made.
const NavRow kPricesOnlyMap[] = {
    {SumBox::txtModelSalePrice,
     {SumBox::txtHTGModelDesc, SumBox::txtTaxMatSalePrice, SumBox::txtCLGModelDesc,
      SumBox::txtTaxMatSalePrice, SumBox::txtTaxMatSalePrice}},
    {SumBox::txtTaxMatSalePrice,
     {SumBox::txtModelSalePrice, SumBox::txtNonTaxSalePrice, SumBox::txtModelSalePrice,
      SumBox::txtNonTaxSalePrice, SumBox::txtNonTaxSalePrice}},
    {SumBox::txtNonTaxSalePrice,
     {SumBox::txtTaxMatSalePrice, SumBox::txtLaborSalesPrice, SumBox::txtTaxMatSalePrice,
      SumBox::txtLaborSalesPrice, SumBox::txtLaborSalesPrice}},
    {SumBox::txtLaborSalesPrice,
     {SumBox::txtNonTaxSalePrice, SumBox::txtTaxPercentage, SumBox::txtNonTaxSalePrice,
      SumBox::txtTaxPercentage, SumBox::txtTotalSalePrice}},
    {SumBox::txtTaxPercentage,
     {SumBox::txtLaborSalesPrice, SumBox::txtTotalSalePrice, SumBox::txtLaborSalesPrice,
      SumBox::txtTotalSalePrice, SumBox::txtTotalSalePrice}},
    {SumBox::txtTotalSalePrice,
     {SumBox::txtTaxPercentage, SumBox::txtCLGDB, SumBox::txtLaborSalesPrice, SumBox::txtCLGDB,
      SumBox::txtCLGDB}},
    {SumBox::txtCLGDB,
     {SumBox::txtTotalSalePrice, SumBox::txtHTGDatabase, SumBox::txtTotalSalePrice,
      SumBox::txtCLGModelNum, SumBox::txtCLGModelNum}},
    {SumBox::txtCLGModelNum,
     {SumBox::txtHTGDatabase, SumBox::txtHTGModelNum, SumBox::txtCLGDB, SumBox::txtCLGModelQty,
      SumBox::txtCLGModelQty}},
    {SumBox::txtCLGModelQty,
     {SumBox::txtHTGModelNum, SumBox::txtHTGModelQty, SumBox::txtCLGModelNum,
      SumBox::txtCLGModelDesc, SumBox::txtCLGModelDesc}},
    {SumBox::txtCLGModelDesc,
     {SumBox::txtHTGModelQty, SumBox::txtHTGModelDesc, SumBox::txtCLGModelQty,
      SumBox::txtHTGDatabase, SumBox::txtHTGDatabase}},
    {SumBox::txtHTGDatabase,
     {SumBox::txtCLGDB, SumBox::txtCLGModelNum, SumBox::txtCLGModelDesc, SumBox::txtHTGModelNum,
      SumBox::txtHTGModelNum}},
    {SumBox::txtHTGModelNum,
     {SumBox::txtCLGModelNum, SumBox::txtCLGModelQty, SumBox::txtHTGDatabase,
      SumBox::txtHTGModelQty, SumBox::txtHTGModelQty}},
    {SumBox::txtHTGModelQty,
     {SumBox::txtCLGModelQty, SumBox::txtCLGModelDesc, SumBox::txtHTGModelNum,
      SumBox::txtHTGModelDesc, SumBox::txtHTGModelDesc}},
    {SumBox::txtHTGModelDesc,
     {SumBox::txtCLGModelDesc, SumBox::txtModelSalePrice, SumBox::txtHTGModelQty,
      SumBox::txtModelSalePrice, SumBox::txtModelSalePrice}},
};

// The map is taken by reference to an array, so that its length N comes from the table itself and
// rows can be added without a count to keep in step. The scan is linear, which is enough for a few
// dozen rows read once per key press.
template <std::size_t N>
std::optional<SumBox> lookup(const NavRow (&map)[N], SumBox from, int direction)
{
    // This check must come before the subtraction below. A direction of 0 would otherwise become
    // index -1, which wraps to a huge value when cast to std::size_t, and std::array's operator[]
    // does not check its index.
    if (direction < NavigateLeft || direction > NavigateEnter)
        return std::nullopt;
    // The index relies on the navigation codes running from 1 for Left up to 5 for Enter without
    // gaps, in the order of the targets in a row. For example, direction 3 gives index 2, the Up
    // target, so from txtCLGModelQty the result is txtCLGModelNum.
    for (const NavRow& row : map) {
        if (row.from == from)
            return row.to[static_cast<std::size_t>(direction - 1)];
    }
    // The box heads no row in this map. Having no answer differs from staying put: the caller can
    // leave the key to the box.
    return std::nullopt;
}
} // namespace

// The same box and direction can give different results by view. Right from txtModelSalePrice is
// txtTaxMatDealerOverride in the analysis view but txtTaxMatSalePrice in the prices-only view,
// which has no row for the override box.
std::optional<SumBox> NavigationTarget(SummaryView view, SumBox from, int direction)
{
    if (view == SummaryView::Analysis)
        return lookup(kAnalysisMap, from, direction);
    // Every view other than Analysis ends up here, so a view added to SummaryView would use the
    // prices-only map until it got a branch of its own.
    return lookup(kPricesOnlyMap, from, direction);
}
