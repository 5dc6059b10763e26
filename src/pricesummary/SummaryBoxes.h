/*
 * Defines the boxes once, as a macro list, and lets everything else follow from it. The enum below
 * and the name table in SummaryBoxes.cpp both expand the list, so a box's position is its enum
 * value, its index into per-box arrays sized by kSumBoxCount and its index into the names. The
 * first 24 entries also form the price grid, four rows of six, and GridBox and GridCellOf turn row
 * and field codes into positions and back by arithmetic alone. New boxes therefore belong after
 * those 24, since an insertion among them shifts the grid.
 */
#pragma once

#include <QString>

// The text boxes of the price summary's analysis view, by the names the
// windows give their controls. The engine keeps their texts; the windows
// show them.
#define TALLIX_SUMMARY_BOXES(X)                                                                    \
    X(txtModelDealerCost)                                                                          \
    X(txtModelDealerOverride)                                                                      \
    X(txtModelGrossMargin)                                                                         \
    X(txtModelPriceMarkup)                                                                         \
    X(txtModelListDiscount)                                                                        \
    X(txtModelSalePrice)                                                                           \
    X(txtTaxMatDealerCost)                                                                         \
    X(txtTaxMatDealerOverride)                                                                     \
    X(txtTaxMatGrossMargin)                                                                        \
    X(txtTaxMatPriceMarkup)                                                                        \
    X(txtTaxMatListDiscount)                                                                       \
    X(txtTaxMatSalePrice)                                                                          \
    X(txtNonTaxDealerCost)                                                                         \
    X(txtNonTaxDealerOverride)                                                                     \
    X(txtNonTaxGrossMargin)                                                                        \
    X(txtNonTaxPriceMarkup)                                                                        \
    X(txtNonTaxListDiscount)                                                                       \
    X(txtNonTaxSalePrice)                                                                          \
    X(txtLaborDealerCost)                                                                          \
    X(txtLaborDealerOverride)                                                                      \
    X(txtLaborGrossMargin)                                                                         \
    X(txtLaborPriceMarkup)                                                                         \
    X(txtLaborListDiscount)                                                                        \
    X(txtLaborSalesPrice)                                                                          \
    X(txtTotalDealerCost)                                                                          \
    X(txtTotalDealerOverride)                                                                      \
    X(txtProfit)                                                                                   \
    X(txtSubTotalSalePrice)                                                                        \
    X(txtTaxableAmount)                                                                            \
    X(txtTaxPercentage)                                                                            \
    X(txtTaxSalePrice)                                                                             \
    X(txtTotalGrossMargin)                                                                         \
    X(txtSuperProfit)                                                                              \
    X(txtTotalSalePrice)                                                                           \
    X(txtTaxDealerCost)                                                                            \
    X(txtTaxDealerOverride)                                                                        \
    X(txtCLGDB)                                                                                    \
    X(txtCLGModelNum)                                                                              \
    X(txtCLGModelQty)                                                                              \
    X(txtCLGModelDesc)                                                                             \
    X(txtCLGModelType)                                                                             \
    X(txtCLGCap)                                                                                   \
    X(txtCLGEFF)                                                                                   \
    X(txtHTGDatabase)                                                                              \
    X(txtHTGModelNum)                                                                              \
    X(txtHTGModelQty)                                                                              \
    X(txtHTGModelDesc)                                                                             \
    X(txtHTGModelType)                                                                             \
    X(txtHTGCap)                                                                                   \
    X(txtHTGEFF)

// Values run from 0 without gaps in list order: txtModelDealerCost is 0, txtTaxMatDealerCost is 6
// and txtTotalDealerCost is 24. The enum is scoped, so a box needs an explicit cast before it can
// index an array.
enum class SumBox : int
{
#define TALLIX_BOX_ENUM(name) name,
    TALLIX_SUMMARY_BOXES(TALLIX_BOX_ENUM)
#undef TALLIX_BOX_ENUM
        Count
};

// Equals the number of boxes only because no entry is given an explicit value; the 50 boxes listed
// take 0 to 49, which leaves 50 for Count.
constexpr int kSumBoxCount = static_cast<int>(SumBox::Count);

// The control name of a box ("txtModelSalePrice").
QString SumBoxName(SumBox box);

// Price grid codes: rows 1 Model, 2 TaxMat, 3 NonTax, 4 Labor, 5 Total;
// fields 1 DealerCost, 2 DealerOverride, 3 GrossMargin, 4 PriceMarkup,
// 5 ListDiscount, 6 SalePrice.
enum PriceRow
{
    RowNone = 0,
    RowModel = 1,
    RowTaxMat = 2,
    RowNonTax = 3,
    RowLabor = 4,
    // Not a row GridBox can place: the total boxes do not follow the six-field order, so
    // GridBox(5, 3) computes 4 * 6 + 2 = 26, which is txtProfit and not txtTotalGrossMargin.
    RowTotal = 5
};
enum PriceField
{
    FieldNone = 0,
    FieldDealerCost = 1,
    FieldDealerOverride = 2,
    // Codes 3 to 5 are the percentages and have to stay adjacent, as PriceSummary addresses them
    // as one range and keeps three entries for each cost row.
    FieldGrossMargin = 3,
    FieldPriceMarkup = 4,
    FieldListDiscount = 5,
    // The highest field code equals the row width of 6 that GridBox and GridCellOf use. A seventh
    // code would run into the next row: GridBox(1, 7) gives 6, txtTaxMatDealerCost.
    FieldSalePrice = 6,
};

// The box of a cost row (1 to 4) and field (1 to 6).
SumBox GridBox(int row, int field);
// The cost row (1 to 4) and field (1 to 6) of a grid box; row 0 for other boxes.
struct GridCell
{
    // Zero can mark a box outside the grid because real rows and fields start at 1. Test row
    // before handing the pair to GridBox, which checks no range.
    int row = 0;
    int field = 0;
};
// Undoes GridBox: txtLaborSalesPrice is 23, so 23 / 6 + 1 gives row 4 and 23 % 6 + 1 gives field
// 6. Boxes of the total row come back as row 0, not RowTotal, and have to be recognised by name.
GridCell GridCellOf(SumBox box);
