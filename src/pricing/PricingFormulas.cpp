#include "pricing/PricingFormulas.h"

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
    if (salePrice != 0.0)
        return divide(salePrice - cost, salePrice, 100.0);
    if (cost != 0.0)
        return toSingle((salePrice - cost) * 100.0);
    return {0.0f, ArithmeticError::None};
}

FormulaResult PriceFromGrossMargin(double cost, double grossMargin)
{
    return divide(cost, 1.0 - grossMargin / 100.0);
}

FormulaResult CalcPriceMarkup(double cost, double salePrice)
{
    if (cost == 0.0)
        return {0.0f, ArithmeticError::None};
    if (salePrice == 0.0)
        return {-100.0f, ArithmeticError::None};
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

QString FormatPercent(double value)
{
    return FormatNumber(value, QStringLiteral("##0.0"));
}
