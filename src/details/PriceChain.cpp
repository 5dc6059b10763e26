#include "details/PriceChain.h"

#include "pricing/PricingFormulas.h"
#include "values/NumberHelpers.h"
#include "values/Values.h"

bool IsPercentageMeasure(PriceMeasure measure)
{
    return measure == PriceMeasure::GrossMargin || measure == PriceMeasure::PriceMarkup ||
           measure == PriceMeasure::ListDiscount;
}

namespace {
// A formula's value; a failed formula (an overflow) counts as 0.
float valueOf(const FormulaResult& result)
{
    return result.ok() ? result.value : 0.0F;
}
} // namespace

PriceChain::PriceChain(bool& priceEdited) : m_priceEdited(priceEdited) {}

void PriceChain::setText(PriceMeasure measure, const QString& text)
{
    QString& current = m_text[static_cast<std::size_t>(measure)];
    if (current == text)
        return;
    current = text;
    change(measure);
    if (onTextChanged)
        onTextChanged(measure);
}

float PriceChain::value(PriceMeasure measure) const
{
    return SafeSingle(text(measure));
}

float& PriceChain::kept(PriceMeasure measure)
{
    switch (measure) {
    case PriceMeasure::PriceMarkup:
        return m_priceMarkup;
    case PriceMeasure::ListDiscount:
        return m_listDiscount;
    default:
        return m_grossMargin;
    }
}

void PriceChain::change(PriceMeasure measure)
{
    if (!IsPercentageMeasure(measure)) {
        if (measure != PriceMeasure::DealerCost)
            m_priceEdited = true;
        return;
    }
    const QString& typed = text(measure);
    if (typed.isEmpty() || typed == QLatin1String("-"))
        return;
    const float v = value(measure);
    float& keptValue = kept(measure);
    // Each bound is rounded to single precision before the comparison.
    const auto upper = static_cast<float>(static_cast<double>(keptValue) + 0.1);
    const auto lower = static_cast<float>(static_cast<double>(keptValue) - 0.1);
    if (v > upper || v < lower) {
        keptValue = v;
        m_priceEdited = true;
    }
}

void PriceChain::showPercentage(PriceMeasure measure, float percentage)
{
    // Kept first, so the box's own change rule sees no difference.
    kept(measure) = percentage;
    setText(measure, FormatPercent(percentage));
}

void PriceChain::showSalePrice(double sale)
{
    setText(PriceMeasure::SalePrice, FormatMoney(sale));
}

void PriceChain::grossMarginAndMarkupFromSale()
{
    const float cost = value(PriceMeasure::DealerOverride);
    const float sale = value(PriceMeasure::SalePrice);
    showPercentage(PriceMeasure::GrossMargin, valueOf(CalcGrossMargin(cost, sale)));
    showPercentage(PriceMeasure::PriceMarkup, valueOf(CalcPriceMarkup(cost, sale)));
}

void PriceChain::listDiscountFromSale()
{
    showPercentage(PriceMeasure::ListDiscount,
                   valueOf(CalcListDiscount(listBasis, value(PriceMeasure::SalePrice))));
}

void PriceChain::tidyPercentage(PriceMeasure measure)
{
    // An empty box, a lone "-" and a text that is no number all end as 0.0.
    setText(measure, FormatPercent(value(measure)));
}

void PriceChain::recalculateFromOverride()
{
    m_priceEdited = true;
    leave(PriceMeasure::DealerOverride);
}

void PriceChain::leave(PriceMeasure measure)
{
    switch (measure) {
    case PriceMeasure::DealerCost:
        return;
    case PriceMeasure::DealerOverride:
    case PriceMeasure::SalePrice:
        if (!m_priceEdited)
            return;
        setText(measure, DecimalText(text(measure)));
        grossMarginAndMarkupFromSale();
        listDiscountFromSale();
        setText(measure, FormatMoney(value(measure)));
        m_priceEdited = false;
        return;
    case PriceMeasure::GrossMargin:
        if (m_priceEdited) {
            setText(measure, DecimalText(text(measure)));
            const double cost = value(PriceMeasure::DealerOverride);
            const float margin = m_grossMargin;
            if (value(measure) == 100.0F || margin == 100.0F) {
                // A margin of 100 would divide by zero: a hair over 100 gives
                // a very large price instead.
                showSalePrice(cost / (1.0 - margin / 100.000001));
            } else {
                showSalePrice(valueOf(PriceFromGrossMargin(cost, margin)));
            }
            const float sale = value(PriceMeasure::SalePrice);
            showPercentage(PriceMeasure::PriceMarkup,
                           valueOf(CalcPriceMarkup(value(PriceMeasure::DealerOverride), sale)));
            listDiscountFromSale();
        }
        break;
    case PriceMeasure::PriceMarkup:
        if (m_priceEdited) {
            setText(measure, DecimalText(text(measure)));
            showSalePrice(
                valueOf(PriceFromPriceMarkup(value(PriceMeasure::DealerOverride), m_priceMarkup)));
            const float sale = value(PriceMeasure::SalePrice);
            showPercentage(PriceMeasure::GrossMargin,
                           valueOf(CalcGrossMargin(value(PriceMeasure::DealerOverride), sale)));
            listDiscountFromSale();
        }
        break;
    case PriceMeasure::ListDiscount:
        if (m_priceEdited) {
            setText(measure, DecimalText(text(measure)));
            showSalePrice(valueOf(PriceFromListDiscount(listBasis, m_listDiscount)));
            grossMarginAndMarkupFromSale();
        }
        break;
    }
    tidyPercentage(measure);
    m_priceEdited = false;
}
