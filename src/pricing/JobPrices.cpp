/*
 * Brings a job's price totals into agreement by working them out from its stored rows, tax rate
 * and profit percentage and writing them back into SystemQuotes. workOut is the shared path; the
 * public WorkOut functions differ in whether the rows' percentages are refreshed and whether a
 * typed total is first turned into a percentage. The rows are settled first, then the sums, the
 * tax and last the total, because the later steps read fields the earlier ones store.
 * RowFollowsItsLines changes nothing and only compares a stored row with its units or lines.
 */
#include "pricing/JobPrices.h"

#include "materials/MaterialTotals.h"
#include "pricing/EquipmentTotals.h"
#include "pricing/PriceLimits.h"
#include "pricing/PricingFormulas.h"

#include <cmath>

// Gives a row's figures as pointers to members, so that one piece of arithmetic serves all four
// rows. The braces fill QuoteRowFields by position, so each list must keep the order of the
// struct's fields: two swapped fields of one type would still compile. Model leaves the switch for
// the last return.
QuoteRowFields FieldsOf(QuoteRow row)
{
    using Q = SystemQuotesRec;
    switch (row) {
    case QuoteRow::Model:
        break;
    case QuoteRow::TaxableMaterials:
        return {&Q::TaxMatDealerCost,  &Q::TaxMatDealerOverride, &Q::TaxMatGrossMargin,
                &Q::TaxMatPriceMarkup, &Q::TaxMatListDiscount,   &Q::TaxMatSalePrice,
                &Q::TaxMatLDPrice};
    case QuoteRow::NonTaxableMaterials:
        return {&Q::NonTaxDealerCost,  &Q::NonTaxDealerOverride, &Q::NonTaxGrossMargin,
                &Q::NonTaxPriceMarkup, &Q::NonTaxListDiscount,   &Q::NonTaxSalePrice,
                &Q::NonTaxLDPrice};
    case QuoteRow::Labor:
        return {&Q::LaborDealerCost,  &Q::LaborDealerOverride, &Q::LaborGrossMargin,
                &Q::LaborPriceMarkup, &Q::LaborListDiscount,   &Q::LaborSalePrice,
                &Q::LaborLDPrice};
    }
    return {&Q::ModelDealerCost,  &Q::ModelDealerOverride, &Q::ModelGrossMargin,
            &Q::ModelPriceMarkup, &Q::ModelListDiscount,   &Q::ModelSalePrice,
            &Q::ModelLDPrice};
}

RowFromLines RowOfUnitsOrLines(const ProjectDocument& job, QuoteRow row)
{
    switch (row) {
    case QuoteRow::Model: {
        const EquipmentTotals units = ComputeEquipmentTotals(job);
        return {units.dealerCost, units.salePrice};
    }
    case QuoteRow::TaxableMaterials:
    case QuoteRow::NonTaxableMaterials: {
        const MaterialGroupTotals lines = ComputeMaterialTotals(KeptMaterialLines(job));
        return row == QuoteRow::TaxableMaterials
                   ? RowFromLines{lines.taxableCost, lines.taxableSale}
                   : RowFromLines{lines.nonTaxableCost, lines.nonTaxableSale};
    }
    case QuoteRow::Labor:
        break;
    }
    const LaborGroupTotals lines = ComputeLaborTotals(KeptLaborLines(job));
    return {lines.cost, lines.sale};
}

namespace {

// Two amounts no more than a cent apart. Amounts that are not finite are
// never alike.
bool withinACent(Money a, Money b)
{
    // The limit lies a hair above 0.01 because a difference of one cent is seldom exact in binary:
    // 1.01 - 1.00 comes out slightly over 0.01 and still has to count as a cent.
    return std::fabs(RoundMoney(a) - RoundMoney(b)) <= 0.0100001;
}

// Two percentages that show alike to a tenth.
bool showAlike(double a, double b)
{
    return std::isfinite(a) && std::isfinite(b) && ShownPercent(a) == ShownPercent(b);
}

} // namespace

double ShownPercent(double percentage)
{
    if (!std::isfinite(percentage))
        return 0.0;
    // A percentage short of 100 never shows as 100 (FormatPercent).
    const double shown = RoundToDecimals(percentage, 1);
    // 99.97 rounds to 100.0 and so is given as 99.9, and -99.97 as -99.9; a true 100 or more keeps
    // its rounded value.
    if (std::fabs(percentage) < 100.0 && std::fabs(shown) >= 100.0)
        return std::signbit(percentage) ? -99.9 : 99.9;
    return shown;
}

bool RowFollowsItsLines(const ProjectDocument& job, QuoteRow row)
{
    const QuoteRowFields f = FieldsOf(row);
    const SystemQuotesRec& q = job.SystemQuotes;
    const RowFromLines lines = RowOfUnitsOrLines(job, row);
    if (!withinACent(q.*f.dealerCost, lines.dealerCost))
        return false;
    const Money sale = q.*f.salePrice;
    if (withinACent(sale, lines.salePrice))
        return true;
    // A margin prices nothing only over nothing: a row of $0.00 over units or
    // lines that sell does not follow them, whatever margin it holds.
    if (withinACent(sale, 0.0))
        return false;
    const Money cost = EffectiveOverride(q.*f.dealerCost, q.*f.dealerOverride);
    const double margin = q.*f.grossMargin;
    const FormulaResult priced = PriceFromGrossMargin(cost, margin);
    if (priced.ok() && withinACent(priced.value, sale))
        return true;
    // A margin stored to a tenth can miss the price it came from. A cost of 800 sold at 1200 has a
    // margin of 33.33, stored as 33.3, which prices 1199.40; working back from 1200 shows 33.3
    // again, so the row passes here.
    const FormulaResult shown = CalcGrossMargin(cost, sale);
    return std::isfinite(sale) && shown.ok() && showAlike(shown.value, margin);
}

std::optional<Money> TotalFromProfit(Money rowsWithTax, double profit)
{
    // A margin of 100 would divide by zero, and one above it would make a negative price. Negative
    // margins are let through: rows and tax of 1000 make 1250 at 20 and 800 at -25.
    if (!std::isfinite(profit) || !(profit < 100.0))
        return std::nullopt;
    // A price worked out from a margin is one to the cent.
    const FormulaResult total = PriceFromGrossMargin(rowsWithTax, profit);
    if (!total.ok())
        return std::nullopt;
    return total.value;
}

Money PretaxSubtotal(const SystemQuotesRec& q)
{
    return RoundMoney(q.ModelSalePrice + q.TaxMatSalePrice + q.NonTaxSalePrice + q.LaborSalePrice);
}

Money RowsWithTax(const SystemQuotesRec& q)
{
    return RoundMoney(PretaxSubtotal(q) + q.TaxSalePrice);
}

Money ProfitOverRowsWithTax(const SystemQuotesRec& q)
{
    return RoundMoney(q.TotalSalePrice - PretaxSubtotal(q) - q.TaxSalePrice);
}

namespace {

// The row's override as the summary keeps it, and its percentages as the
// summary shows them. A percentage whose arithmetic fails keeps what it
// held, as the summary's box does.
void workOutRow(SystemQuotesRec& q, QuoteRow row, bool percentages)
{
    const QuoteRowFields f = FieldsOf(row);
    // This has to come before the percentages, which take the override as the cost: one left at 0,
    // meaning the same as the cost, would make the whole sale price look like profit.
    if (IsOverrideSameAsCost(q.*f.dealerCost, q.*f.dealerOverride))
        q.*f.dealerOverride = q.*f.dealerCost;
    if (!percentages)
        return;
    const Money cost = q.*f.dealerOverride;
    const Money sale = q.*f.salePrice;
    const auto put = [](double& field, const FormulaResult& result) {
        if (result.ok())
            field = ShownPercent(result.value);
    };
    put(q.*f.grossMargin, CalcGrossMargin(cost, sale));
    put(q.*f.priceMarkup, CalcPriceMarkup(cost, sale));
    put(q.*f.listDiscount, CalcListDiscount(q.*f.listPrice, sale));
}

QString workOut(ProjectDocument& job, bool percentages)
{
    SystemQuotesRec& q = job.SystemQuotes;
    const double profitBefore = q.TotalGrossMargin;
    // Only the Model row takes its cost from the units here; the material and labour costs are
    // summed as stored, so a caller whose lines changed has to put those rows first.
    q.ModelDealerCost = RowOfUnitsOrLines(job, QuoteRow::Model).dealerCost;
    Money costs = 0.0;
    Money overrides = 0.0;
    for (QuoteRow row : kQuoteRows) {
        workOutRow(q, row, percentages);
        const QuoteRowFields f = FieldsOf(row);
        costs += q.*f.dealerCost;
        overrides += q.*f.dealerOverride;
    }
    q.TotalDealerCost = RoundMoney(costs);
    q.TotalDealerOverride = RoundMoney(overrides);
    const Money subtotal = PretaxSubtotal(q);
    const SalesTax tax = ComputeSalesTax(q.ModelSalePrice, q.TaxMatSalePrice, q.LaborSalePrice,
                                         q.TaxPercentage, job.GPDProjectFormat.TaxLabor);
    q.TaxDealerCost = tax.taxToCents;
    q.TaxSalePrice = tax.taxToCents;
    q.Profit = RoundMoney(subtotal - EffectiveOverride(q.TotalDealerCost, q.TotalDealerOverride));
    // Reads TaxSalePrice back from q, so the tax has to be stored by now.
    const Money withTax = RowsWithTax(q);
    bool kept = false;
    if (const std::optional<Money> total = TotalFromProfit(withTax, q.TotalGrossMargin)) {
        q.TotalSalePrice = *total;
    } else if (q.TotalSalePrice != 0.0 && std::isfinite(q.TotalSalePrice)) {
        // A "Profit (%)" that prices nothing keeps the total the job has.
        const FormulaResult margin = CalcGrossMargin(withTax, q.TotalSalePrice);
        // Rows and tax of 900 under a kept total of 1000, with a stored percentage of 150, end at
        // 10, which prices the same total next time.
        if (margin.ok())
            q.TotalGrossMargin = margin.value;
        kept = true;
    } else {
        // Reached when the percentage prices nothing and the total is 0 or not finite, so there is
        // no total to keep.
        q.TotalSalePrice = withTax;
        q.TotalGrossMargin = 0.0;
    }
    RecomputeTotalListPrice(job);
    // There is no note when the percentage did not move. A total of 500 over rows of nothing has a
    // margin of 100, so a job that already holds 100 stays silent however often it is worked out.
    if (!kept || q.TotalGrossMargin == profitBefore)
        return QString();
    return ProfitNote(profitBefore, q);
}

} // namespace

QString WorkOutJobPrices(ProjectDocument& job)
{
    return workOut(job, true);
}

QString WorkOutJobTotals(ProjectDocument& job)
{
    return workOut(job, false);
}

QString WorkOutTypedTotal(ProjectDocument& job, Money total)
{
    SystemQuotesRec& q = job.SystemQuotes;
    // The tax and the rows as they stand, which the total is typed over.
    workOut(job, false);
    const Money withTax = RowsWithTax(q);
    const std::optional<Money> held = TotalFromProfit(withTax, q.TotalGrossMargin);
    // With the percentage at 0 the last pass prices the total as the rows and tax, replacing the 0
    // stored below.
    if (RoundMoney(total) == 0.0) {
        q.TotalGrossMargin = 0.0;
    } else if (!held || *held != RoundMoney(total)) {
        // Rounding to a tenth would lose the total: 1300 typed over 1000 is a margin of 23.0769,
        // while 23.1 prices 1300.39.
        const FormulaResult made = CalcGrossMargin(withTax, total);
        q.TotalGrossMargin = made.ok() ? made.value : 0.0;
    }
    // Stored before the last pass because a total over rows of nothing makes a percentage of 100,
    // which prices nothing; workOut then keeps the total it finds here.
    q.TotalSalePrice = RoundMoney(total);
    return workOut(job, false);
}

const std::vector<PriceFigure>& PriceFigures()
{
    // Built on the first call and shared from then on. An entry without a third value leaves
    // followsOthers at false.
    static const std::vector<PriceFigure> figures = {
        {"the total sale price", &SystemQuotesRec::TotalSalePrice},
        {"the dealer cost of the Model row", &SystemQuotesRec::ModelDealerCost},
        {"the dealer override of the Model row", &SystemQuotesRec::ModelDealerOverride},
        {"the sale price of the Model row", &SystemQuotesRec::ModelSalePrice},
        {"the list price of the Model row", &SystemQuotesRec::ModelLDPrice},
        {"the dealer cost of the Taxable Materials row", &SystemQuotesRec::TaxMatDealerCost},
        {"the dealer override of the Taxable Materials row",
         &SystemQuotesRec::TaxMatDealerOverride},
        {"the sale price of the Taxable Materials row", &SystemQuotesRec::TaxMatSalePrice},
        {"the list price of the Taxable Materials row", &SystemQuotesRec::TaxMatLDPrice},
        {"the dealer cost of the Non-Tax Materials row", &SystemQuotesRec::NonTaxDealerCost},
        {"the dealer override of the Non-Tax Materials row",
         &SystemQuotesRec::NonTaxDealerOverride},
        {"the sale price of the Non-Tax Materials row", &SystemQuotesRec::NonTaxSalePrice},
        {"the list price of the Non-Tax Materials row", &SystemQuotesRec::NonTaxLDPrice},
        {"the dealer cost of the Labor row", &SystemQuotesRec::LaborDealerCost},
        {"the dealer override of the Labor row", &SystemQuotesRec::LaborDealerOverride},
        {"the sale price of the Labor row", &SystemQuotesRec::LaborSalePrice},
        {"the list price of the Labor row", &SystemQuotesRec::LaborLDPrice},
        {"the tax on the dealer costs", &SystemQuotesRec::TaxDealerCost, true},
        {"the tax on the dealer overrides", &SystemQuotesRec::TaxDealerOverride, true},
        {"the tax", &SystemQuotesRec::TaxSalePrice},
        {"the pretax subtotal of the dealer costs", &SystemQuotesRec::TotalDealerCost, true},
        {"the pretax subtotal of the dealer overrides", &SystemQuotesRec::TotalDealerOverride,
         true},
        {"Profit ($)", &SystemQuotesRec::Profit, true},
        {"the total list price", &SystemQuotesRec::TotalLDPrice, true},
    };
    return figures;
}
