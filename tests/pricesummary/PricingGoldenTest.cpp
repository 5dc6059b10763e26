/*
 * Checks the pricing formulas and the price summary against fixed expected results and against
 * whole-number arithmetic. The summary tests write global quote records, call Load() to fill the
 * boxes from them, make an edit and leave the box, then read box texts and records back. The
 * formula tests call the formulas directly, with no summary. Because the quotes, the project and
 * its format are globals, each worked example depends on what was set before its Load().
 */
#include "../pricing/PricingTestSupport.h"

#include "platform/MessageService.h"
#include "values/Values.h"
#include "pricesummary/PriceSummary.h"
#include "pricing/PricingFormulas.h"

#include <array>
#include <cstdlib>
#include <functional>
#include <random>

namespace {
// A formula's result as text: its value, or the error it raised.
QString shown(const FormulaResult& r)
{
    // The error is tested first so that a failed formula shows as "error 11" and can be expected
    // in the same table as the values.
    if (!r.ok())
        return QStringLiteral("error %1").arg(static_cast<int>(r.error));
    // Nine significant digits without trailing zeros: 125.0 becomes "125", and binary noise past
    // the ninth digit does not fail a case.
    return QString::number(r.value, 'g', 9);
}

// The taxable-materials row priced from a cost, an override, a list price and
// a sale price, shown in a freshly loaded summary.
void priceTaxMat(PriceSummary& sheet, float cost, float override, float list, float sale)
{
    // The records are written before Load(), since the boxes are filled from them at that point; a
    // value written afterwards would need another Load() to show.
    SystemQuotes.TaxMatDealerCost = cost;
    SystemQuotes.TaxMatDealerOverride = override;
    SystemQuotes.TaxMatLDPrice = list;
    SystemQuotes.TaxMatSalePrice = sale;
    sheet.Load();
}

// Joins the box texts in the order asked for, so an expected string has to list its parts in the
// order of the boxes in the call.
QString texts(const PriceSummary& sheet, std::initializer_list<SumBox> boxes)
{
    QStringList parts;
    for (SumBox box : boxes)
        parts << sheet.text(box);
    return parts.join(QStringLiteral(" / "));
}
} // namespace

// The formulas and the worked examples of the price summary, as golden values.
TEST_F(PricingTest, FormulasAndWorkedExamples)
{
    // The calculation is held as a function, not as a result, so that it runs inside the loop
    // below, after the globals have been reset for its case.
    struct Case
    {
        const char* what;
        std::function<QString()> compute;
        QString expected;
    };
    // At a margin of 100 the divisor 1 - 100 / 100 is 0: a cost of 100 then gives error 11 and a
    // cost of 0 gives error 6. Past 100 the formula itself raises nothing: 100 / (1 - 1.2) is
    // -500. An override counts as the same as the cost when it equals it or is 0. 0.125 is exact
    // in binary, so its rounding to 0.13 shows a true tie going up.
    const Case cases[] = {
        {"gross margin", [] { return shown(CalcGrossMargin(100, 125)); }, "20"},
        {"gross margin, no cost", [] { return shown(CalcGrossMargin(0, 50)); }, "100"},
        {"gross margin, no sale", [] { return shown(CalcGrossMargin(100, 0)); }, "0"},
        {"gross margin, nothing", [] { return shown(CalcGrossMargin(0, 0)); }, "0"},
        {"price from margin", [] { return shown(PriceFromGrossMargin(100, 20)); }, "125"},
        {"price from margin 0", [] { return shown(PriceFromGrossMargin(100, 0)); }, "100"},
        {"price from margin 100", [] { return shown(PriceFromGrossMargin(100, 100)); }, "error 11"},
        {"price from margin 100, no cost", [] { return shown(PriceFromGrossMargin(0, 100)); },
         "error 6"},
        {"price from margin 120", [] { return shown(PriceFromGrossMargin(100, 120)); }, "-500"},
        {"mark-up", [] { return shown(CalcPriceMarkup(100, 125)); }, "25"},
        {"mark-up, no sale", [] { return shown(CalcPriceMarkup(100, 0)); }, "0"},
        {"mark-up, no cost", [] { return shown(CalcPriceMarkup(0, 50)); }, "0"},
        {"price from mark-up", [] { return shown(PriceFromPriceMarkup(100, 25)); }, "125"},
        {"price from mark-up, no cost", [] { return shown(PriceFromPriceMarkup(0, 25)); }, "0"},
        {"list discount", [] { return shown(CalcListDiscount(200, 150)); }, "25"},
        {"list discount, no sale", [] { return shown(CalcListDiscount(200, 0)); }, "100"},
        {"list discount, no list", [] { return shown(CalcListDiscount(0, 150)); }, "0"},
        {"list discount, above list", [] { return shown(CalcListDiscount(200, 250)); }, "-25"},
        {"price from discount", [] { return shown(PriceFromListDiscount(200, 25)); }, "150"},
        {"price from discount 100", [] { return shown(PriceFromListDiscount(200, 100)); }, "0"},
        {"price from discount 120", [] { return shown(PriceFromListDiscount(200, 120)); }, "-40"},
        {"same: equal", [] { return QString::number(IsOverrideSameAsCost(100, 100)); }, "1"},
        {"same: zero", [] { return QString::number(IsOverrideSameAsCost(100, 0)); }, "1"},
        {"same: differs", [] { return QString::number(IsOverrideSameAsCost(100, 99.99F)); }, "0"},
        {"same: both zero", [] { return QString::number(IsOverrideSameAsCost(0, 0)); }, "1"},
        {"a 0.125 tie", [] { return FormatNumber(0.125, QStringLiteral("##0.00")); }, "0.13"},
        {"tax, labour not taxed",
         [] {
             // The third amount is labour: left out, 1000 + 500 = 1500 is taxed, and 8.25 % of
             // that is 123.75.
             const SalesTax t = ComputeSalesTax(1000, 500, 200, 8.25F, false);
             return FormatMoney(t.taxableAmount) + " " + FormatMoney(t.taxToCents);
         },
         "$1,500.00 $123.75"},
        {"tax, labour taxed",
         [] {
             // With labour taxed, the base is 1700 and the tax 140.25.
             const SalesTax t = ComputeSalesTax(1000, 500, 200, 8.25F, true);
             return FormatMoney(t.taxableAmount) + " " + FormatMoney(t.taxToCents);
         },
         "$1,700.00 $140.25"},
        {"tax to the cent",
         [] {
             // tax keeps its fractions of a cent while taxToCents is rounded: 8.25 % of 1234.56 is
             // 101.8512, which becomes 101.85.
             const SalesTax t = ComputeSalesTax(1234.56F, 0, 0, 8.25F, false);
             return QString::number(t.tax, 'g', 7) + " " + QString::number(t.taxToCents, 'g', 7);
         },
         "101.8512 101.85"},
        {"tax 7.75 %",
         [] { return FormatMoney(ComputeSalesTax(2599.99F, 412.37F, 850, 7.75F, false).tax); },
         "$233.46"},
        {"tax 7.75 %, labour taxed",
         [] { return FormatMoney(ComputeSalesTax(2599.99F, 412.37F, 850, 7.75F, true).tax); },
         "$299.33"},
        {"worked example: 750 cost, same, list 1200, sale 1000",
         [] {
             // An override of 0 reads "same". The other figures come from 750 and 1000: margin 250
             // / 1000 = 25.0, mark-up 250 / 750 = 33.3, and discount 200 / 1200 = 16.7.
             PriceSummary sheet;
             priceTaxMat(sheet, 750, 0, 1200, 1000);
             return texts(sheet, {SumBox::txtTaxMatDealerOverride, SumBox::txtTaxMatGrossMargin,
                                  SumBox::txtTaxMatPriceMarkup, SumBox::txtTaxMatListDiscount,
                                  SumBox::txtTaxMatSalePrice});
         },
         "same / 25.0 / 33.3 / 16.7 / $1,000.00"},
        {"worked example: override 850, gross margin 30",
         [] {
             PriceSummary sheet;
             priceTaxMat(sheet, 750, 850, 1200, 1000);
             // The override is the cost that counts: 850 / 0.7 = 1,214.29, where the dealer cost
             // of 750 would give 1,071.43. The edited box keeps "30" as typed, without the decimal
             // that computed margins show.
             sheet.editText(SumBox::txtTaxMatGrossMargin, QStringLiteral("30"));
             sheet.LostFocus(SumBox::txtTaxMatGrossMargin);
             return texts(sheet, {SumBox::txtTaxMatDealerOverride, SumBox::txtTaxMatSalePrice,
                                  SumBox::txtTaxMatGrossMargin, SumBox::txtSubTotalSalePrice});
         },
         "$850.00 / $1,214.29 / 30 / $1,214.29"},
        {"worked example: tax in the summary",
         [] {
             SystemQuotes.TaxPercentage = 7.75F;
             SystemQuotes.ModelSalePrice = 2599.99F;
             SystemQuotes.TaxMatSalePrice = 412.37F;
             SystemQuotes.LaborSalePrice = 850;
             // Loaded before the flag changes and read after it, so this also checks that a loaded
             // summary keeps its own figures: 7.75 % of 3,012.36 is 233.46, and with the 850 of
             // labour 7.75 % of 3,862.36 is 299.33.
             PriceSummary untaxed;
             untaxed.Load();
             GPDProjectFormat.TaxLabor = true;
             PriceSummary taxed;
             taxed.Load();
             // Put back by hand, so that taxed labour does not carry over into a summary loaded
             // later.
             GPDProjectFormat.TaxLabor = false;
             return texts(untaxed, {SumBox::txtTaxableAmount, SumBox::txtTaxSalePrice}) + " | " +
                    texts(taxed, {SumBox::txtTaxableAmount, SumBox::txtTaxSalePrice});
         },
         "$3,012.36 / $233.46 | $3,862.36 / $299.33"},
        {"worked example: profit % from the total",
         [] {
             SystemQuotes.TaxMatSalePrice = 1000;
             SystemQuotes.TaxPercentage = 8.25F;
             PriceSummary sheet;
             sheet.Load();
             // The margin applies to subtotal plus tax: 1,082.50 / 0.9 = 1,202.78, and the 120.28
             // above 1,082.50 is the super profit. The tax stays at 8.25 % of 1,000.
             sheet.editText(SumBox::txtTotalGrossMargin, QStringLiteral("10"));
             sheet.LostFocus(SumBox::txtTotalGrossMargin);
             return texts(sheet, {SumBox::txtSubTotalSalePrice, SumBox::txtTaxSalePrice,
                                  SumBox::txtTotalSalePrice, SumBox::txtSuperProfit,
                                  SumBox::txtTotalGrossMargin});
         },
         "$1,000.00 / $82.50 / $1,202.78 / $120.28 / 10"},
    };
    for (const Case& c : cases) {
        // Cases must not see each other's quotes: the last one expects a subtotal of $1,000.00,
        // which holds only if the $2,599.99 model price of the case before it is gone.
        gvProject = ProjectDocument{};
        SystemQuotes.TaxPercentage = 8.25F;
        // A new script for each case, in place before the calculation runs, so that a message is
        // reported against the case that raised it.
        MessageScript script;
        EXPECT_EQ(c.compute(), c.expected) << c.what;
        EXPECT_TRUE(script.messages().isEmpty()) << c.what;
    }
}

// A gross margin of 100 cannot give a price: it is refused with a message,
// the row keeps its sale price and shows its margin again, and tax, totals
// and profit are still refreshed.
TEST_F(PricingTest, GrossMarginOfHundredIsRefusedAndTotalsStillRefresh)
{
    // The starting margin is 250 / 1250 = 20 %, the figure the row has to return to after the
    // refusal.
    SystemQuotes.TaxMatDealerCost = 1000;
    SystemQuotes.TaxMatSalePrice = 1250;
    SystemQuotes.LaborDealerCost = 300;
    SystemQuotes.LaborSalePrice = 400;
    PriceSummary sheet;
    sheet.Load();

    MessageScript script;
    // A new labour price is pending when the margin fails on the other row.
    sheet.setText(SumBox::txtLaborSalesPrice, QStringLiteral("$500.00"));
    // Leaving the margin box must also pick up the pending labour price: the subtotal below is
    // 1,250 + 500, not 1,250 + 400.
    sheet.editText(SumBox::txtTaxMatGrossMargin, QStringLiteral("100"));
    sheet.LostFocus(SumBox::txtTaxMatGrossMargin);

    // An assertion that ends the test, because front() on an empty list is not allowed.
    ASSERT_EQ(script.messages().size(), 1);
    EXPECT_EQ(script.messages().front(),
              QStringLiteral("A gross margin must be less than 100% (99.9% at most).  The sale "
                             "price is kept."));
    EXPECT_EQ(sheet.text(SumBox::txtTaxMatSalePrice), QStringLiteral("$1,250.00"));
    EXPECT_EQ(sheet.text(SumBox::txtTaxMatGrossMargin), QStringLiteral("20.0"));
    EXPECT_FLOAT_EQ(SystemQuotes.TaxMatGrossMargin, 20.0F);
    EXPECT_EQ(sheet.text(SumBox::txtSubTotalSalePrice), QStringLiteral("$1,750.00"));
    // Labour is not taxed here, so only the 1,250 counts: its tax of 103.125 rounds to 103.13, and
    // 1,750 + 103.13 gives the total.
    EXPECT_EQ(sheet.text(SumBox::txtTaxableAmount), QStringLiteral("$1,250.00"));
    EXPECT_EQ(sheet.text(SumBox::txtTaxSalePrice), QStringLiteral("$103.13"));
    EXPECT_EQ(sheet.text(SumBox::txtTotalSalePrice), QStringLiteral("$1,853.13"));
    // 1,750 less the two costs, 1,000 + 300.
    EXPECT_EQ(sheet.text(SumBox::txtProfit), QStringLiteral("$450.00"));
    EXPECT_EQ(sheet.text(SumBox::txtSuperProfit), QStringLiteral("$0.00"));
    // The records follow the boxes.
    EXPECT_FLOAT_EQ(SystemQuotes.TotalSalePrice, 1853.13F);
    EXPECT_FLOAT_EQ(SystemQuotes.LaborSalePrice, 500.0F);
}

namespace {
using Cents = long long;

// numerator / denominator (denominator above 0), rounded half away from zero.
Cents roundedQuotient(__int128 numerator, __int128 denominator)
{
    // Rounding is done on the magnitude and the sign put back afterwards, because integer division
    // cuts towards zero. Adding half a denominator first turns 5 / 2 into (10 + 2) / 4 = 3, and -5
    // / 2 into -3.
    const __int128 magnitude = numerator < 0 ? -numerator : numerator;
    const auto quotient = static_cast<Cents>((2 * magnitude + denominator) / (2 * denominator));
    return numerator < 0 ? -quotient : quotient;
}

// A percentage in thousandths of a percent as typed ("94.24", "-96.4").
double typedPercentage(Cents thousandths)
{
    // 94240 becomes "94.240" and then 94.24, the same double that parsing the typed text gives.
    return QString::number(static_cast<double>(thousandths) / 1000.0, 'f', 3).toDouble();
}

// Rounds to the nearest cent instead of cutting off, since a product may fall just short: 1.15 *
// 100.0 is slightly below 115 in binary.
Cents centsOf(const FormulaResult& r)
{
    return std::llround(r.value * 100.0);
}
} // namespace

// At high margins and discounts and low mark-ups the price is the exact
// decimal arithmetic of the typed figures, rounded half away from zero: in
// binary, 1 - 94.24 / 100 and 45 - 0.849 x 45 lose the digits of the half
// cent.
TEST_F(PricingTest, PricesAtHighPercentagesAreTheExactDecimalArithmetic)
{
    struct Case
    {
        const char* what;
        FormulaResult result;
        Money expected;
    };
    // Apart from the 99.9 % margin and the -100 % mark-up, these prices end exactly on half a
    // cent, where the smallest binary error would tip the result to the wrong side.
    const Case cases[] = {
        {"$2,174.94 at a 94.24 % margin (37,759.375)", PriceFromGrossMargin(2174.94, 94.24),
         37759.38},
        {"$45.00 list at an 84.9 % discount (6.795)", PriceFromListDiscount(45.00, 84.9), 6.80},
        {"$9.15 list at a 90 % discount (0.915)", PriceFromListDiscount(9.15, 90), 0.92},
        {"$41.25 at a -96.4 % mark-up (1.485)", PriceFromPriceMarkup(41.25, -96.4), 1.49},
        {"a 99.9 % margin", PriceFromGrossMargin(0.01, 99.9), 10.00},
        {"a -100 % mark-up", PriceFromPriceMarkup(41.25, -100), 0.0},
        {"a negative price from a discount above 100", PriceFromListDiscount(0.05, 110), -0.01},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(c.result.ok()) << c.what;
        // Compared without a tolerance: the price must be the very double that the expected
        // literal gives.
        EXPECT_EQ(c.result.value, c.expected) << c.what << ": " << c.result.value;
    }

    // Random amounts to $10,000,000 and typed percentages over the whole
    // range the windows take, against whole-number arithmetic; the price
    // taken back to its percentage prices the same cents again.
    std::mt19937_64 random(58);
    // Both ends are included. The generator has a fixed seed, so a failing run can be repeated
    // with the same standard library.
    const auto between = [&](Cents low, Cents high) {
        return std::uniform_int_distribution<Cents>(low, high)(random);
    };
    // 100 % in thousandths of a percent, which keeps amounts and percentages whole numbers in the
    // reference calculation.
    constexpr Cents hundred = 100000;
    int off = 0;
    for (int i = 0; i < 200000; ++i) {
        const Cents amount = between(1, 1000000000);
        const double dollars = static_cast<double>(amount) / 100.0;
        // Percentages take turns at steps of 0.001, 0.01, 0.1 and 1 %. Dividing the limits by the
        // step and multiplying back keeps each percentage a multiple of its step and inside the
        // range.
        const Cents step = std::array<Cents, 4>{1, 10, 100, 1000}[i % 4];
        // Stops at 99.9 %, so hundred - margin stays at 100 or more and roundedQuotient gets the
        // positive denominator it needs.
        const Cents margin = between(-20000 / step, 99900 / step) * step;
        const Cents markup = between(-100000 / step, 300000 / step) * step;
        const Cents discount = between(0, 100000 / step) * step;
        const FormulaResult fromMargin = PriceFromGrossMargin(dollars, typedPercentage(margin));
        const FormulaResult fromMarkup = PriceFromPriceMarkup(dollars, typedPercentage(markup));
        const FormulaResult fromDiscount =
            PriceFromListDiscount(dollars, typedPercentage(discount));
        // For example, 217494 cents at 94240 give 217494 * 100000 / 5760 = 3775937.5, rounded to
        // 3775938 cents.
        const Cents margined = roundedQuotient(__int128(amount) * hundred, hundred - margin);
        const Cents markedUp = roundedQuotient(__int128(amount) * (hundred + markup), hundred);
        const Cents discounted = roundedQuotient(__int128(amount) * (hundred - discount), hundred);
        // Each comparison adds 1 when the cents differ, so off counts mismatches.
        off += centsOf(fromMargin) != margined;
        off += centsOf(fromMarkup) != markedUp;
        off += centsOf(fromDiscount) != discounted;
        if (margined > 0)
            off += centsOf(PriceFromGrossMargin(
                       dollars, CalcGrossMargin(dollars, fromMargin.value).value)) != margined;
        // A mark-up of -100 % gives a price of 0, and CalcPriceMarkup answers 0 for no sale; going
        // back from that would give the full amount, so a zero price is left out.
        if (markedUp > 0)
            off += centsOf(PriceFromPriceMarkup(
                       dollars, CalcPriceMarkup(dollars, fromMarkup.value).value)) != markedUp;
        // Needs no such condition: a price of 0 comes back as a 100 % discount, which prices at 0
        // again.
        off += centsOf(PriceFromListDiscount(
                   dollars, CalcListDiscount(dollars, fromDiscount.value).value)) != discounted;
        // Stops at the first bad draw, which would otherwise be followed by up to 200,000 reports.
        // The percentages are printed in thousandths, so 94240 means 94.24 %.
        if (off > 0) {
            ADD_FAILURE() << "amount " << dollars << ", margin " << margin << ", mark-up " << markup
                          << ", discount " << discount;
            break;
        }
    }
    EXPECT_EQ(off, 0);
}

// The exact arithmetic reads an amount to 15 significant digits, which hold
// its cents below $10,000,000,000,000; at and beyond that, far past any
// amount the windows take, a price comes from the double formula and keeps
// the cents its double holds. At 0 % every formula gives the amount back.
TEST_F(PricingTest, PricesBeyondFifteenDigitsKeepTheirCents)
{
    struct Case
    {
        const char* what;
        FormulaResult result;
        Money expected;
    };
    // The cases lie on both sides of the limit, and the last one starts with 15 digits and ends
    // with 16. 90,071,992,547,409.93 is 2^53 + 1 cents, a whole number that a double cannot hold,
    // so a price rounded through a count of cents in a double would not be sure to keep its last
    // cent.
    const Case cases[] = {
        {"the largest amount, mark-up 0", PriceFromPriceMarkup(LargestAmount, 0), LargestAmount},
        {"15 digits, mark-up 0", PriceFromPriceMarkup(9999999999999.99, 0), 9999999999999.99},
        {"15 digits, margin 0", PriceFromGrossMargin(9999999999999.99, 0), 9999999999999.99},
        {"15 digits, discount 0", PriceFromListDiscount(9999999999999.99, 0), 9999999999999.99},
        {"15 digits, half a cent at a 50 % discount (4,999,999,999,999.995)",
         PriceFromListDiscount(9999999999999.99, 50), 5000000000000.00},
        {"16 digits, mark-up 0", PriceFromPriceMarkup(10000000000000.01, 0), 10000000000000.01},
        {"16 digits, margin 0", PriceFromGrossMargin(10000000000000.01, 0), 10000000000000.01},
        {"16 digits, discount 0", PriceFromListDiscount(10000000000000.01, 0), 10000000000000.01},
        {"16 digits, mark-up 100", PriceFromPriceMarkup(10000000000000.01, 100), 20000000000000.02},
        {"90,071,992,547,409.93, mark-up 0", PriceFromPriceMarkup(90071992547409.93, 0),
         90071992547409.93},
        {"a price that passes 15 digits (10,000,999,999,999.989999)",
         PriceFromPriceMarkup(9999999999999.99, 0.01), 10000999999999.99},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(c.result.ok()) << c.what;
        // The value is printed with fixed decimals because a stream's default six digits would
        // show these amounts as 1e+13 and hide the cents.
        EXPECT_EQ(c.result.value, c.expected)
            << c.what << ": " << QString::number(c.result.value, 'f', 3).toStdString();
    }
}
