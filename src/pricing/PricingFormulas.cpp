#include "pricing/PricingFormulas.h"

#include "values/Values.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

namespace {
// A double result with the platform's arithmetic checks: NaN and values
// beyond the range of a 4-byte real are overflow.
FormulaResult checked(double value)
{
    if (std::isnan(value) || std::fabs(value) > std::numeric_limits<float>::max())
        return {0.0, ArithmeticError::Overflow};
    return {value, ArithmeticError::None};
}

// From 10^13 dollars on, the 15 significant digits the exact arithmetic
// reads an amount to no longer reach the cents.
constexpr double kLargestExactDollars = 1e13;

// A price result, rounded to the cent as every amount is.
FormulaResult price(FormulaResult result)
{
    if (result.ok())
        result.value = RoundMoney(result.value);
    return result;
}

// numerator / denominator with the division checks of the formulas.
FormulaResult divide(double numerator, double denominator, double scale = 1.0)
{
    if (denominator == 0.0) {
        if (numerator == 0.0)
            return {0.0, ArithmeticError::Overflow};
        return {0.0, ArithmeticError::DivisionByZero};
    }
    return checked(numerator / denominator * scale);
}

// The prices worked out from a percentage are exact decimal arithmetic on the
// figures as typed: an amount and a percentage are read as the decimals of
// their 15 significant digits (as money is rounded), and the price is their
// quotient or product in whole numbers, rounded half away from zero to the
// cent. In binary, 1 - 94.24 / 100 or 45 - 0.849 x 45 lose the last digits
// that decide a half cent at high percentages.
using Wide = __int128;

// digits x 10^exponent.
struct Decimal
{
    Wide digits = 0;
    int exponent = 0;
};

std::optional<Decimal> decimalOf(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    Decimal d;
    if (value == 0.0)
        return d;
    // The quick way for the usual figures (cents, a few decimals of a
    // percentage): a whole number of at most 15 digits over a power of ten
    // that reads back as the value is its 15-digit decimal form.
    static constexpr double kPowers[] = {1.0, 10.0, 100.0, 1e3, 1e4, 1e5, 1e6};
    for (int places = 0; places < 7; ++places) {
        const double whole = std::nearbyint(value * kPowers[places]);
        if (std::fabs(whole) >= 1e15)
            break;
        if (whole / kPowers[places] == value) {
            long long digits = static_cast<long long>(whole);
            int exponent = -places;
            while (digits % 10 == 0) {
                digits /= 10;
                ++exponent;
            }
            d.digits = digits;
            d.exponent = exponent;
            return d;
        }
    }
    char buffer[40];
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14);
    // "-d.dddddddddddddde+XX"
    const char* at = buffer;
    const bool negative = *at == '-';
    if (negative)
        ++at;
    long long digits = 0;
    int count = 0;
    for (; at < written.ptr && *at != 'e'; ++at) {
        if (*at == '.')
            continue;
        digits = digits * 10 + (*at - '0');
        ++count;
    }
    int exponent = 0;
    if (at < written.ptr) {
        ++at;
        if (*at == '+')
            ++at;
        std::from_chars(at, written.ptr, exponent);
    }
    exponent -= count - 1;
    while (digits % 10 == 0) {
        digits /= 10;
        ++exponent;
    }
    d.digits = negative ? -digits : digits;
    d.exponent = exponent;
    return d;
}

// 10^n for 0 <= n <= 38, the powers a Wide holds.
std::optional<Wide> powerOfTen(int n)
{
    if (n < 0 || n > 38)
        return std::nullopt;
    Wide p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

std::optional<Wide> times(Wide a, Wide b)
{
    Wide product = 0;
    if (__builtin_mul_overflow(a, b, &product))
        return std::nullopt;
    return product;
}

std::optional<Wide> plus(Wide a, Wide b)
{
    Wide sum = 0;
    if (__builtin_add_overflow(a, b, &sum))
        return std::nullopt;
    return sum;
}

// value x 10^shift as a whole number with its power of ten moved into the
// digits, when it fits.
std::optional<Wide> scaled(Wide value, int shift)
{
    const std::optional<Wide> power = powerOfTen(shift);
    return power ? times(value, *power) : std::nullopt;
}

// 1 + sign x percentage / 100 as whole / 10^decimals.
struct Factor
{
    Wide whole = 0;
    int decimals = 0;
};

std::optional<Factor> hundredPlus(const Decimal& percentage, int sign)
{
    // percentage / 100 = digits x 10^(exponent - 2)
    const int exponent = percentage.exponent - 2;
    const Wide part = sign * percentage.digits;
    if (exponent >= 0) {
        const std::optional<Wide> whole = scaled(part, exponent);
        if (!whole)
            return std::nullopt;
        const std::optional<Wide> sum = plus(1, *whole);
        return sum ? std::optional<Factor>(Factor{*sum, 0}) : std::nullopt;
    }
    const std::optional<Wide> one = powerOfTen(-exponent);
    if (!one)
        return std::nullopt;
    const std::optional<Wide> sum = plus(*one, part);
    return sum ? std::optional<Factor>(Factor{*sum, -exponent}) : std::nullopt;
}

// The largest price in cents this arithmetic gives, the most that 15
// digits hold to the cent; a larger one (far beyond any accepted amount) is
// left to the double formula and its checks.
constexpr Wide kLargestExactCents = Wide(999999999999999LL);

// True when 15 significant digits hold the amount's cents, so that its
// 15-digit decimal form is the amount as typed.
bool exactlyRead(double amount)
{
    return std::fabs(amount) < kLargestExactDollars;
}

// numerator x 10^shift / denominator in cents (the numerator already counts
// cents), rounded half away from zero; none when it does not fit.
std::optional<Money> centsQuotient(Wide numerator, Wide denominator, int shift)
{
    if (denominator == 0)
        return std::nullopt;
    if (shift >= 0) {
        const std::optional<Wide> n = scaled(numerator, shift);
        if (!n)
            return std::nullopt;
        numerator = *n;
    } else {
        const std::optional<Wide> d = scaled(denominator, -shift);
        if (!d)
            return std::nullopt;
        denominator = *d;
    }
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    const bool negative = numerator < 0;
    const Wide magnitude = negative ? -numerator : numerator;
    Wide cents = 0;
    Wide remainder = 0;
    constexpr Wide kNarrow = Wide(std::numeric_limits<long long>::max());
    if (magnitude <= kNarrow && denominator <= kNarrow) {
        // Most prices fit 64 bits, whose division is the quicker.
        const auto m = static_cast<long long>(magnitude);
        const auto d = static_cast<long long>(denominator);
        cents = m / d;
        remainder = m % d;
    } else {
        cents = magnitude / denominator;
        remainder = magnitude % denominator;
    }
    // Half away from zero: remainder / denominator >= 1/2.
    if (remainder >= denominator - remainder)
        ++cents;
    if (cents > kLargestExactCents)
        return std::nullopt;
    const double rounded = static_cast<double>(static_cast<long long>(cents)) / 100.0;
    return negative && cents != 0 ? -rounded : rounded;
}

// amount x (1 + sign x percentage / 100), to the cent.
std::optional<Money> exactProduct(double amount, double percentage, int sign)
{
    if (!exactlyRead(amount))
        return std::nullopt;
    const std::optional<Decimal> a = decimalOf(amount);
    const std::optional<Decimal> p = decimalOf(percentage);
    if (!a || !p)
        return std::nullopt;
    const std::optional<Factor> factor = hundredPlus(*p, sign);
    if (!factor)
        return std::nullopt;
    const std::optional<Wide> product = times(a->digits, factor->whole);
    if (!product)
        return std::nullopt;
    // digits x 10^exponent x whole / 10^decimals, in cents.
    return centsQuotient(*product, 1, a->exponent + 2 - factor->decimals);
}

// amount / (1 - percentage / 100), to the cent; none when the divisor is 0
// or the figures do not fit.
std::optional<Money> exactQuotient(double amount, double percentage)
{
    if (!exactlyRead(amount))
        return std::nullopt;
    const std::optional<Decimal> a = decimalOf(amount);
    const std::optional<Decimal> p = decimalOf(percentage);
    if (!a || !p)
        return std::nullopt;
    const std::optional<Factor> factor = hundredPlus(*p, -1);
    if (!factor || factor->whole == 0)
        return std::nullopt;
    // digits x 10^exponent x 10^decimals / whole, in cents.
    return centsQuotient(a->digits, factor->whole, a->exponent + 2 + factor->decimals);
}
} // namespace

QString ArithmeticErrorDescription(ArithmeticError error)
{
    switch (error) {
    case ArithmeticError::Overflow:
        return QStringLiteral("Overflow");
    case ArithmeticError::DivisionByZero:
        return QStringLiteral("Division by zero");
    case ArithmeticError::None:
        break;
    }
    return QString();
}

FormulaResult CalcGrossMargin(double cost, double salePrice)
{
    if (salePrice == 0.0)
        return {0.0, ArithmeticError::None};
    return divide(salePrice - cost, salePrice, 100.0);
}

FormulaResult PriceFromGrossMargin(double cost, double grossMargin)
{
    // A margin of 100 (as its decimal reads) divides by zero as it does in
    // the double formula.
    const std::optional<Decimal> margin = decimalOf(grossMargin);
    if (margin && margin->digits == 1 && margin->exponent == 2)
        return divide(cost, 0.0);
    if (const std::optional<Money> exact = exactQuotient(cost, grossMargin))
        return {*exact, ArithmeticError::None};
    return price(divide(cost, 1.0 - grossMargin / 100.0));
}

FormulaResult CalcPriceMarkup(double cost, double salePrice)
{
    if (cost == 0.0 || salePrice == 0.0)
        return {0.0, ArithmeticError::None};
    return divide(salePrice - cost, cost, 100.0);
}

FormulaResult PriceFromPriceMarkup(double cost, double priceMarkup)
{
    if (const std::optional<Money> exact = exactProduct(cost, priceMarkup, 1))
        return {*exact, ArithmeticError::None};
    return price(checked((priceMarkup * cost) / 100.0 + cost));
}

FormulaResult CalcListDiscount(double listPrice, double salePrice)
{
    if (listPrice == 0.0)
        return {0.0, ArithmeticError::None};
    if (salePrice == 0.0)
        return {100.0, ArithmeticError::None};
    return divide(listPrice - salePrice, listPrice, 100.0);
}

FormulaResult PriceFromListDiscount(double listPrice, double listDiscount)
{
    if (const std::optional<Money> exact = exactProduct(listPrice, listDiscount, -1))
        return {*exact, ArithmeticError::None};
    return price(checked(listPrice - (listDiscount / 100.0) * listPrice));
}

namespace {
const QString kPriceKept = QStringLiteral("  The sale price is kept.");

// Why a row with `cost` cannot take `salePrice`, without what the row keeps.
QString salePriceRefusal(Money cost, Money salePrice)
{
    if (const QString over = RefusedAmount(salePrice); !over.isEmpty())
        return over;
    // A price that shows as $0.00 is no price either.
    if (cost > 0.0 && salePrice < 0.005)
        return QStringLiteral("A sale price must be more than $0.00 while the cost is more than "
                              "$0.00.");
    return QString();
}

// What the user calls a line's figure in a message.
QLatin1String figureName(LineFigure figure)
{
    switch (figure) {
    case LineFigure::Quantity:
        return QLatin1String("quantity");
    case LineFigure::Hours:
        return QLatin1String("hours");
    case LineFigure::Rate:
        return QLatin1String("rate");
    case LineFigure::GrossMargin:
        return QLatin1String("gross margin");
    case LineFigure::PriceMarkup:
        return QLatin1String("price mark-up");
    case LineFigure::ListDiscount:
        return QLatin1String("list discount");
    case LineFigure::SalePrice:
        break;
    }
    return QLatin1String("price");
}
} // namespace

QString RefusedPercentageRange(PricePercentage kind, double percentage)
{
    switch (kind) {
    case PricePercentage::GrossMargin:
        if (percentage > 99.9)
            return QStringLiteral("A gross margin must be less than 100% (99.9% at most).");
        break;
    case PricePercentage::PriceMarkup:
        if (percentage < -100.0 || percentage > 99900.0)
            return QStringLiteral("A price mark-up must lie between -100% and 99,900%.");
        break;
    case PricePercentage::ListDiscount:
        if (percentage < -99900.0 || percentage > 100.0)
            return QStringLiteral("A list discount must lie between -99,900% and 100%.");
        break;
    }
    return QString();
}

QString RefusedPercentage(PricePercentage kind, double percentage, Money listPrice, Money cost)
{
    if (QString range = RefusedPercentageRange(kind, percentage); !range.isEmpty())
        return range;
    FormulaResult price;
    QString name;
    switch (kind) {
    case PricePercentage::GrossMargin:
        price = PriceFromGrossMargin(cost, percentage);
        name = QStringLiteral("gross margin");
        break;
    case PricePercentage::PriceMarkup:
        price = PriceFromPriceMarkup(cost, percentage);
        name = QStringLiteral("price mark-up");
        break;
    case PricePercentage::ListDiscount:
        if (listPrice == 0.0)
            return QStringLiteral("There is no list price to take a list discount from.");
        price = PriceFromListDiscount(listPrice, percentage);
        name = QStringLiteral("list discount");
        break;
    }
    if (!price.ok())
        return QString();
    // A price past the largest amount is named with the percentage that
    // would make it.
    if (const QString over = RefusedAmount(price.value); !over.isEmpty())
        return QStringLiteral("A %1 of %2% would make the sale price %3.  ")
                   .arg(name, FormatPercent(percentage), FormatMoney(price.value)) +
               over;
    return salePriceRefusal(cost, price.value);
}

QString RefusedSalePrice(Money cost, Money salePrice)
{
    const QString refusal = salePriceRefusal(cost, salePrice);
    return refusal.isEmpty() ? refusal : refusal + kPriceKept;
}

QString LineKeeps(LineFigure figure)
{
    if (figure == LineFigure::SalePrice)
        return kPriceKept;
    return QStringLiteral("  The line keeps its %1.").arg(figureName(figure));
}

QString RefusedOnUnpricedLine(UnpricedLine line, LineFigure typed)
{
    const QString why =
        line == UnpricedLine::Material
            ? QStringLiteral("The quantity of this material is 0, so the job holds no line for it "
                             "and its price is $0.00.")
            : QStringLiteral("The hours of this labor line are 0, so it prices nothing and its "
                             "price is $0.00.");
    return why + QStringLiteral("  The %1 typed is not kept.").arg(figureName(typed));
}

QString RefusedTaxRate(double rate)
{
    if (rate < 0.0 || rate >= 100.0)
        return QStringLiteral("A tax rate must be less than 100%.  The tax rate is kept.");
    return QString();
}

bool IsOverrideSameAsCost(Money dealerCost, Money dealerOverride)
{
    return dealerOverride == dealerCost || dealerOverride == 0.0;
}

SalesTax ComputeSalesTax(Money modelSale, Money taxMatSale, Money laborSale, double taxRate,
                         bool taxLabor)
{
    SalesTax result;
    result.taxableAmount = RoundMoney(modelSale + taxMatSale + (taxLabor ? laborSale : 0.0));
    result.tax = (taxRate / 100.0) * result.taxableAmount;
    // Whole cents exactly as the money format shows the tax.
    result.taxToCents = RoundMoney(result.tax);
    return result;
}

QString FormatMoney(Money value)
{
    return FormatNumber(value, QStringLiteral("$#,###,##0.00"));
}

QString FormatPercent(double value, int decimals)
{
    const QString places(std::max(decimals, 1), QLatin1Char('0'));
    const QString text = FormatNumber(value, QStringLiteral("##0.") + places);
    const QString hundred = QStringLiteral("100.") + places;
    if (std::fabs(value) < 100.0 && (text == hundred || text == QLatin1Char('-') + hundred)) {
        const QString below = QStringLiteral("99.") + QString(places.size(), QLatin1Char('9'));
        return value < 0 ? QLatin1Char('-') + below : below;
    }
    return text;
}

QString FormatTaxRate(double value)
{
    return FormatNumber(value, QStringLiteral("##0.0##"));
}

QString WidestTaxRateText()
{
    return FormatTaxRate(99.999);
}

QString WidestPercentText()
{
    return FormatPercent(-99900.0);
}

QString TaxRateText(const QString& typed)
{
    const std::optional<double> rate = ParseNumberText(typed);
    const qsizetype point = typed.indexOf(QLatin1Char('.'));
    if (!rate || point < 0)
        return typed;
    qsizetype decimals = 0;
    for (qsizetype i = point + 1; i < typed.size() && typed.at(i).isDigit(); ++i)
        ++decimals;
    if (decimals <= 3)
        return typed;
    return FormatNumber(*rate, QStringLiteral("##0.0##"));
}
