#pragma once

#include "values/Values.h"

#include "project/Project.h"

#include <QString>

#include <optional>
#include <vector>

// A job's money has one source: what the user made of it.
// - Its units (each one's prices and quantity) and its material and labour
//   lines.
// - The rows of its price summary: each row's dealer override and sale price
//   follow its units or lines (RecomputeEquipmentTotals, PutMaterialTotals,
//   PutLaborTotals) until the user types one into the row; the typed price
//   then stands until the row's units or lines change again.
// - Its "Profit (%)": the one typed, or the one a total typed into the
//   summary makes (the margin of that total over the rows and tax, kept in
//   full so that it prices the same total again).
// - Its tax rate, and whether labour is taxed.
// Every other figure of its price totals is worked out from these by the
// functions below, and by nothing else: every store, refusal trial, import,
// explorer edit and read of a job calls them, so a job holds one set of
// figures that agree, whichever way it came in.

// The rows of the price summary, each with the figures of SystemQuotes it
// stores.
enum class QuoteRow
{
    Model,
    TaxableMaterials,
    NonTaxableMaterials,
    Labor
};
struct QuoteRowFields
{
    Money SystemQuotesRec::*dealerCost;
    Money SystemQuotesRec::*dealerOverride;
    double SystemQuotesRec::*grossMargin;
    double SystemQuotesRec::*priceMarkup;
    double SystemQuotesRec::*listDiscount;
    Money SystemQuotesRec::*salePrice;
    Money SystemQuotesRec::*listPrice;
};
QuoteRowFields FieldsOf(QuoteRow row);
inline constexpr QuoteRow kQuoteRows[] = {QuoteRow::Model, QuoteRow::TaxableMaterials,
                                          QuoteRow::NonTaxableMaterials, QuoteRow::Labor};

// What a row's units or lines cost and sell for, as they stand.
struct RowFromLines
{
    Money dealerCost = 0.0;
    Money salePrice = 0.0;
};
RowFromLines RowOfUnitsOrLines(const ProjectDocument& job, QuoteRow row);

// Whether the row the job stores follows its units or lines: its dealer cost
// is what they cost, and its sale price what they sell for or a price the
// summary keeps through the row's gross margin (a price typed into the row,
// or one priced from a margin typed there), each to the cent. The summary
// stores a margin as it shows it, to a tenth: the margin stored either
// prices the row's cost to its sale price, or is the margin of that price
// shown to a tenth.
bool RowFollowsItsLines(const ProjectDocument& job, QuoteRow row);

// A percentage as the price summary shows and stores it: to a tenth, half
// away from zero, a value short of 100 never reaching it (FormatPercent).
double ShownPercent(double percentage);

// Works out every figure of the job's price totals that is not the user's,
// from the rows as they stand:
// - the Model row's dealer cost, from the units;
// - each row's override as the summary keeps it (the dealer cost when it is
//   0 or the cost: "same"), and its gross margin, mark-up and list discount
//   from its cost (the override), sale and list prices, as the summary
//   shows them;
// - the pretax subtotals of the costs and overrides, the tax on the taxable
//   rows at the tax rate, Profit ($) and the total list price;
// - the total sale price: the rows and tax raised by the "Profit (%)", as a
//   "Profit (%)" typed into the summary raises them. A "Profit (%)" of 100
//   or more (a total typed over rows of nothing, or one a file holds) prices
//   nothing: the job keeps the total it has, whose margin over the rows and
//   tax becomes its "Profit (%)"; without a total the total is the rows and
//   tax.
// Returns what the user is to be told when the job's "Profit (%)" could not
// price its rows and the total was kept at another "Profit (%)" (ProfitNote),
// else an empty text. Working out a job whose figures agree changes nothing.
QString WorkOutJobPrices(ProjectDocument& job = gvProject);

// WorkOutJobPrices without the rows' percentages: the rows keep the
// percentages they hold (a margin typed into a row, say, kept as typed).
QString WorkOutJobTotals(ProjectDocument& job);

// WorkOutJobTotals for a total typed into the price summary: the job's
// "Profit (%)" becomes the one `total` makes over its rows and tax, kept in
// full so that it prices the same total again (the one the job holds stays
// when it prices that total already: a "Profit (%)" typed stays as typed).
// A total of $0.00 is none: the total is the rows and tax, at a
// "Profit (%)" of 0.
QString WorkOutTypedTotal(ProjectDocument& job, Money total);

// The total the job's "Profit (%)" makes of its rows and tax, when it prices
// one (below 100, and the arithmetic holds).
std::optional<Money> TotalFromProfit(Money rowsWithTax, double profit);

// The rows' sale prices (the pretax subtotal of the sale prices), and those
// with the tax, as the job stores them: each sum to the cent.
Money PretaxSubtotal(const SystemQuotesRec& quotes);
Money RowsWithTax(const SystemQuotesRec& quotes);
// What the total sale price makes above the rows and their tax, to the cent.
Money ProfitOverRowsWithTax(const SystemQuotesRec& quotes);

// A figure of a job's price totals, by the name the user knows it by.
struct PriceFigure
{
    const char* name;
    Money SystemQuotesRec::*field;
    // A sum the figures above it make (a pretax subtotal, Profit ($), the
    // total list price, the tax on the costs), which follows them.
    bool followsOthers = false;
};
// Every money figure of SystemQuotes that a read can work out again, the
// total sale price first, then each row's, the tax, and the sums.
const std::vector<PriceFigure>& PriceFigures();
