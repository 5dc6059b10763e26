#pragma once

#include "values/Values.h"

#include <QString>

#include <optional>

class QWidget;

// The six price measures (dealer cost, dealer override, gross margin, price
// mark-up, list discount, sale price) and the arithmetic that turns a cost and
// a sale price into each percentage and back. Percentages are numbers from 0
// to 100. A percentage is computed in double precision. A price is the exact
// decimal result of the amount and the percentage as their 15 significant
// digits read (the figures as typed), rounded half away from zero to the
// cent. From $10,000,000,000,000 on, far beyond any amount, 15 digits no
// longer hold the cents: an amount or a price that large is computed in
// double precision and rounded to the nearest cent the double holds.

// The arithmetic failures a formula reports, with the run-time error numbers
// and texts the price summary shows ("In QuoteCalculations, Error #11 = ...").
enum class ArithmeticError
{
    None = 0,
    Overflow = 6,        // 0 / 0, or a result beyond the range of a 4-byte real
    DivisionByZero = 11, // a non-zero value divided by 0
};

QString ArithmeticErrorDescription(ArithmeticError error);

// A formula's result, or the error that stopped it (the
// value is then 0 and must not be used).
struct FormulaResult
{
    Money value = 0.0;
    ArithmeticError error = ArithmeticError::None;

    bool ok() const { return error == ArithmeticError::None; }
    // The value, or 0 for a failed formula (an overflow).
    Money valueOrZero() const { return ok() ? value : 0.0; }
};

// ((sale - cost) / sale) x 100; 0 without a sale price: a row that is not
// priced shows no margin, whatever its cost (never -100 x the cost).
FormulaResult CalcGrossMargin(double cost, double salePrice);
// cost / (1 - margin / 100), to the cent: a margin of exactly 100 is an
// error.
FormulaResult PriceFromGrossMargin(double cost, double grossMargin);
// ((sale - cost) / cost) x 100; 0 without a sale price or without a cost,
// as a row that is not priced shows it.
FormulaResult CalcPriceMarkup(double cost, double salePrice);
// (markup x cost) / 100 + cost.
FormulaResult PriceFromPriceMarkup(double cost, double priceMarkup);
// ((list - sale) / list) x 100; 100 without a sale price; 0 without a list price.
FormulaResult CalcListDiscount(double listPrice, double salePrice);
// list - (discount / 100) x list.
FormulaResult PriceFromListDiscount(double listPrice, double listDiscount);

// The percentages a price row is priced from.
enum class PricePercentage
{
    GrossMargin,
    PriceMarkup,
    ListDiscount,
};

// Why a percentage typed into a price row cannot price it, or an empty text
// when it can. No sale price may come out negative or above 1,000 times what
// it is priced from: a gross margin must stay below 100 (99.9 at most), a
// mark-up between -100 and 99,900, a list discount between -99,900 and 100,
// and a list discount needs a list price to work from. The cost is what the
// margin and the mark-up price from (the override, or the dealer cost); the
// price the percentage gives must also pass RefusedSalePrice, and one past
// the largest amount is named with the percentage. The caller ends the text
// with what the row keeps (ShowRefusal), which the box typed into tells.
QString RefusedPercentage(PricePercentage kind, double percentage, Money listPrice, Money cost);
// The range alone of RefusedPercentage, for a line that prices nothing (a
// material line without a quantity): why the percentage could price no row.
QString RefusedPercentageRange(PricePercentage kind, double percentage);
// Why a row cannot take a sale price, or an empty text when it can: a price
// beyond LargestAmount is none (see RefusedAmount), and a row with a cost
// above 0 needs a sale price of at least a cent (a lower one sells the cost
// at a loss the margin cannot even express). The text ends by saying that the
// row keeps its price.
QString RefusedSalePrice(Money cost, Money salePrice);

// The figures of a material or labour line, each typed into a box of its
// own.
enum class LineFigure
{
    Quantity,
    Hours,
    Rate,
    GrossMargin,
    PriceMarkup,
    ListDiscount,
    SalePrice,
};
// The end of a refusal of a figure typed into a line's box, which names the
// figure the line keeps: "  The line keeps its gross margin.", "  The sale
// price is kept.".
QString LineKeeps(LineFigure figure);
// A material line of quantity 0 or a labour line of no hours, which prices
// nothing.
enum class UnpricedLine
{
    Material,
    Labor,
};
// Why such a line takes no price or percentage: it prices nothing, and the
// figure typed into `typed` is not kept.
QString RefusedOnUnpricedLine(UnpricedLine line, LineFigure typed);

// The price a grid line had before the user began typing a new one, which a
// refused price gives way to when the box is left.
class PriceBeforeTyping
{
public:
    // A write by the user into a line's price box: the first of a typing
    // keeps the price the box showed before it.
    void typed(int line, const QString& shown)
    {
        if (m_line != line) {
            m_line = line;
            m_price = shown;
        }
    }
    // The price the line had before the user typed into it, if the user did;
    // the typing ends.
    std::optional<QString> take(int line)
    {
        if (m_line != line)
            return std::nullopt;
        m_line.reset();
        return std::move(m_price);
    }

private:
    std::optional<int> m_line;
    QString m_price;
};
// Why a tax rate cannot be taken, or an empty text when it can: a rate must
// be less than 100 (a tax above the price it is levied on is no sales tax).
QString RefusedTaxRate(double rate);

// True when the override equals the dealer cost exactly or is 0: the override
// is then shown as the word "same" and every consumer uses the dealer cost.
bool IsOverrideSameAsCost(Money dealerCost, Money dealerOverride);
// What a unit or row is priced from: its override, or its dealer cost when
// the override is 0.
inline Money EffectiveOverride(Money dealerCost, Money dealerOverride)
{
    return dealerOverride != 0.0 ? dealerOverride : dealerCost;
}

// The project's sales tax on the taxable amount (model + taxable materials,
// plus labour when labour is taxed; non-taxable materials never).
struct SalesTax
{
    Money taxableAmount = 0.0;
    Money tax = 0.0;        // rate x amount, unrounded
    Money taxToCents = 0.0; // the tax as the money format shows it (TaxSalePrice)
};
SalesTax ComputeSalesTax(Money modelSale, Money taxMatSale, Money laborSale, double taxRate,
                         bool taxLabor);

// The texts the price summary writes: money "$#,###,##0.00", percentages
// "##0.0", rounded half away from zero on the value's decimal form as the
// printed reports and the proposal round it, so that a stored price reads
// the same in every window and document. A percentage short of 100 (a
// margin of 99.95, a mark-up of -99.96) never reads as 100: it shows as
// 99.9 (-99.9). With more decimals the same holds: 99.996 to two decimals
// reads 99.99.
QString FormatMoney(Money value);
QString FormatPercent(double value, int decimals = 1);
// A tax rate with as many decimals as it has, at least one and at most the
// three a rate is taken to ("8.0", "8.25", "8.875").
QString FormatTaxRate(double value);
// The widest tax rate a box takes: less than 100, with three decimals.
QString WidestTaxRateText();
// The widest percentage a line or a row takes as typed: a list discount can
// be as low as -99,900 %, a mark-up as high as 99,900 %.
QString WidestPercentText();
// A tax rate as typed, taken to three decimals: a rate with more is rounded
// to three, so that what is shown, stored and computed with is one value.
// Text that is no number is left as it is.
QString TaxRateText(const QString& typed);

// The word an override box shows when the override is the dealer cost.
inline const QString kSameText = QStringLiteral("same");
