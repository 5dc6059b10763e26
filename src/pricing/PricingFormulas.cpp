#include "pricing/PricingFormulas.h"

#include "platform/MessageService.h"
#include "values/Values.h"

#include <cmath>
#include <limits>

namespace {
// A double result with the platform's arithmetic checks: NaN and values
// beyond the range of a 4-byte real are overflow.
FormulaResult checked(double value)
{
    if (std::isnan(value) || std::fabs(value) > std::numeric_limits<float>::max())
        return {0.0, ArithmeticError::Overflow};
    return {value, ArithmeticError::None};
}

// A price result, rounded to the cent.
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
    return price(checked(listPrice - (listDiscount / 100.0) * listPrice));
}

namespace {
const QString kPriceKept = QStringLiteral("  The sale price is kept.");
} // namespace

QString RefusedPercentage(PricePercentage kind, double percentage, Money listPrice, Money cost)
{
    FormulaResult price;
    switch (kind) {
    case PricePercentage::GrossMargin:
        if (percentage > 99.9)
            return QStringLiteral("A gross margin must be less than 100% (99.9% at most).") +
                   kPriceKept;
        price = PriceFromGrossMargin(cost, percentage);
        break;
    case PricePercentage::PriceMarkup:
        if (percentage < -100.0 || percentage > 99900.0)
            return QStringLiteral("A price mark-up must lie between -100% and 99,900%.") +
                   kPriceKept;
        price = PriceFromPriceMarkup(cost, percentage);
        break;
    case PricePercentage::ListDiscount:
        if (percentage < -99900.0 || percentage > 100.0)
            return QStringLiteral("A list discount must lie between -99,900% and 100%.") +
                   kPriceKept;
        if (listPrice == 0.0)
            return QStringLiteral("There is no list price to take a list discount from.") +
                   kPriceKept;
        price = PriceFromListDiscount(listPrice, percentage);
        break;
    }
    return price.ok() ? RefusedSalePrice(cost, price.value) : QString();
}

QString RefusedSalePrice(Money cost, Money salePrice)
{
    if (const QString over = RefusedAmount(salePrice); !over.isEmpty())
        return over + kPriceKept;
    // A price that shows as $0.00 is no price either.
    if (cost > 0.0 && salePrice < 0.005)
        return QStringLiteral("A sale price must be more than $0.00 while the cost is more than "
                              "$0.00.") +
               kPriceKept;
    return QString();
}

bool ShowRefusal(const QString& refusal, QWidget* parent)
{
    if (refusal.isEmpty())
        return false;
    MsgBox(refusal, MsgButtons::Ok, MsgIcon::Exclamation, QString(), 0, parent);
    return true;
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

QString FormatPercent(double value)
{
    return FormatNumber(value, QStringLiteral("##0.0"));
}

QString FormatTaxRate(double value)
{
    return FormatNumber(value, QStringLiteral("##0.0##"));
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
