#include "pricing/PricingFormulas.h"

#include "platform/MessageService.h"
#include "values/Values.h"

#include <cmath>
#include <limits>

namespace {
// Rounds a double result to float once, reporting what the platform's
// arithmetic checks would: NaN and values beyond float range are overflow.
FormulaResult toSingle(double value)
{
    if (std::isnan(value) || std::fabs(value) > std::numeric_limits<float>::max())
        return {0.0f, ArithmeticError::Overflow};
    return {static_cast<float>(value), ArithmeticError::None};
}

// numerator / denominator with the division checks of the formulas.
FormulaResult divide(double numerator, double denominator, double scale = 1.0)
{
    if (denominator == 0.0) {
        if (numerator == 0.0)
            return {0.0f, ArithmeticError::Overflow};
        return {0.0f, ArithmeticError::DivisionByZero};
    }
    return toSingle(numerator / denominator * scale);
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
        return {0.0f, ArithmeticError::None};
    return divide(salePrice - cost, salePrice, 100.0);
}

FormulaResult PriceFromGrossMargin(double cost, double grossMargin)
{
    return divide(cost, 1.0 - grossMargin / 100.0);
}

FormulaResult CalcPriceMarkup(double cost, double salePrice)
{
    if (cost == 0.0 || salePrice == 0.0)
        return {0.0f, ArithmeticError::None};
    return divide(salePrice - cost, cost, 100.0);
}

FormulaResult PriceFromPriceMarkup(double cost, double priceMarkup)
{
    return toSingle((priceMarkup * cost) / 100.0 + cost);
}

FormulaResult CalcListDiscount(double listPrice, double salePrice)
{
    if (listPrice == 0.0)
        return {0.0f, ArithmeticError::None};
    if (salePrice == 0.0)
        return {100.0f, ArithmeticError::None};
    return divide(listPrice - salePrice, listPrice, 100.0);
}

FormulaResult PriceFromListDiscount(double listPrice, double listDiscount)
{
    return toSingle(listPrice - (listDiscount / 100.0) * listPrice);
}

namespace {
const QString kPriceKept = QStringLiteral("  The sale price is kept.");
} // namespace

QString RefusedPercentage(PricePercentage kind, float percentage, float listPrice, float cost)
{
    FormulaResult price;
    switch (kind) {
    case PricePercentage::GrossMargin:
        if (percentage > 99.9F)
            return QStringLiteral("A gross margin must be less than 100% (99.9% at most).") +
                   kPriceKept;
        price = PriceFromGrossMargin(cost, percentage);
        break;
    case PricePercentage::PriceMarkup:
        if (percentage < -100.0F || percentage > 99900.0F)
            return QStringLiteral("A price mark-up must lie between -100% and 99,900%.") +
                   kPriceKept;
        price = PriceFromPriceMarkup(cost, percentage);
        break;
    case PricePercentage::ListDiscount:
        if (percentage < -99900.0F || percentage > 100.0F)
            return QStringLiteral("A list discount must lie between -99,900% and 100%.") +
                   kPriceKept;
        if (listPrice == 0.0F)
            return QStringLiteral("There is no list price to take a list discount from.") +
                   kPriceKept;
        price = PriceFromListDiscount(listPrice, percentage);
        break;
    }
    return price.ok() ? RefusedSalePrice(cost, price.value) : QString();
}

QString RefusedSalePrice(float cost, float salePrice)
{
    // A price that shows as $0.00 is no price either.
    if (cost > 0.0F && salePrice < 0.005F)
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

QString RefusedTaxRate(float rate)
{
    if (rate < 0.0F || rate >= 100.0F)
        return QStringLiteral("A tax rate must be less than 100%.  The tax rate is kept.");
    return QString();
}

bool IsOverrideSameAsCost(float dealerCost, float dealerOverride)
{
    return dealerOverride == dealerCost || dealerOverride == 0.0f;
}

SalesTax ComputeSalesTax(float modelSale, float taxMatSale, float laborSale, float taxRate,
                         bool taxLabor)
{
    SalesTax result;
    result.taxableAmount = static_cast<float>(static_cast<double>(modelSale) + taxMatSale);
    if (taxLabor)
        result.taxableAmount =
            static_cast<float>(static_cast<double>(result.taxableAmount) + laborSale);
    result.tax = static_cast<float>((static_cast<double>(taxRate) / 100.0) * result.taxableAmount);
    // Whole cents exactly as the money format shows the tax.
    result.taxToCents = SafeSingle(FormatMoney(result.tax));
    return result;
}

QString FormatMoney(double value)
{
    return FormatNumber(value, QStringLiteral("$#,###,##0.00"));
}

QString FormatMoney(float value)
{
    return FormatNumber(value, QStringLiteral("$#,###,##0.00"));
}

QString FormatPercent(double value)
{
    return FormatNumber(value, QStringLiteral("##0.0"));
}

QString FormatPercent(float value)
{
    return FormatNumber(value, QStringLiteral("##0.0"));
}

QString FormatTaxRate(float value)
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
    return FormatNumber(static_cast<float>(*rate), QStringLiteral("##0.0##"));
}
