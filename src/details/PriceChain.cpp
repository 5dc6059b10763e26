#include "details/PriceChain.h"

#include "pricing/PriceLimits.h"
#include "pricing/PricingFormulas.h"
#include "values/NumberHelpers.h"
#include "values/Values.h"
#include "platform/MessageService.h"

bool IsPercentageMeasure(PriceMeasure measure)
{
    return measure == PriceMeasure::GrossMargin || measure == PriceMeasure::PriceMarkup ||
           measure == PriceMeasure::ListDiscount;
}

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

void PriceChain::type(PriceMeasure measure, const QString& text)
{
    setText(measure, text);
    // The rule of a tenth keeps a reformatting to one decimal unnoticed; a
    // percentage the user types, more decimals too, prices the row as typed,
    // as it does in the price summary.
    const QString& typed = this->text(measure);
    if (!IsPercentageMeasure(measure) || typed.isEmpty() || typed == QLatin1String("-"))
        return;
    if (const double v = value(measure); v != kept(measure)) {
        kept(measure) = v;
        m_priceEdited = true;
    }
}

Money PriceChain::value(PriceMeasure measure) const
{
    return SafeSingle(text(measure));
}

double& PriceChain::kept(PriceMeasure measure)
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
    const double v = value(measure);
    double& keptValue = kept(measure);
    const double upper = keptValue + 0.1;
    const double lower = keptValue - 0.1;
    if (v > upper || v < lower) {
        keptValue = v;
        m_priceEdited = true;
    }
}

void PriceChain::showPercentage(PriceMeasure measure, double percentage)
{
    // Kept first, so the box's own change rule sees no difference.
    kept(measure) = percentage;
    setText(measure, FormatPercent(percentage));
}

void PriceChain::showSalePrice(Money sale)
{
    setText(PriceMeasure::SalePrice, FormatMoney(sale));
}

Money PriceChain::cost() const
{
    return EffectiveOverride(value(PriceMeasure::DealerCost), value(PriceMeasure::DealerOverride));
}

void PriceChain::grossMarginAndMarkupFromSale()
{
    const Money cost = this->cost();
    const Money sale = value(PriceMeasure::SalePrice);
    showPercentage(PriceMeasure::GrossMargin, CalcGrossMargin(cost, sale).valueOrZero());
    showPercentage(PriceMeasure::PriceMarkup, CalcPriceMarkup(cost, sale).valueOrZero());
}

void PriceChain::listDiscountFromSale()
{
    showPercentage(PriceMeasure::ListDiscount,
                   CalcListDiscount(listBasis, value(PriceMeasure::SalePrice)).valueOrZero());
}

void PriceChain::showPercentagesOfPrice()
{
    grossMarginAndMarkupFromSale();
    listDiscountFromSale();
}

void PriceChain::recalculateFromOverride()
{
    m_priceEdited = true;
    leave(PriceMeasure::DealerOverride);
}

bool PriceChain::refused(PriceMeasure measure)
{
    const PricePercentage kind = measure == PriceMeasure::GrossMargin ? PricePercentage::GrossMargin
                                 : measure == PriceMeasure::PriceMarkup
                                     ? PricePercentage::PriceMarkup
                                     : PricePercentage::ListDiscount;
    if (!ShowRefusal(RefusedPercentage(kind, kept(measure), listBasis, cost()),
                     QStringLiteral("  The sale price is kept.")))
        return false;
    // The row keeps its price and shows the percentages of that price again.
    showPercentagesOfPrice();
    return true;
}

bool PriceChain::leave(PriceMeasure measure)
{
    // Text that is no number is never read as one: it is refused, the row
    // shows the prices it had, and nothing is worked out.
    if (const QString refusal = RefusedFigureText(text(measure)); !refusal.isEmpty()) {
        setText(PriceMeasure::DealerOverride, m_keptOverride);
        setText(PriceMeasure::SalePrice, m_keptSale);
        showPercentagesOfPrice();
        m_priceEdited = false;
        if (onPutBack)
            onPutBack();
        ShowRefusal(refusal, measure == PriceMeasure::DealerCost
                                 ? QStringLiteral("  The dealer cost is kept.")
                             : measure == PriceMeasure::DealerOverride
                                 ? QStringLiteral("  The dealer override is kept.")
                                 : QStringLiteral("  The sale price is kept."));
        return false;
    }
    // A money box left without an edit works nothing out.
    if (measure == PriceMeasure::DealerCost || (!IsPercentageMeasure(measure) && !m_priceEdited))
        return true;
    bool taken = workOut(measure);
    const bool moved = text(PriceMeasure::SalePrice) != m_keptSale ||
                       text(PriceMeasure::DealerOverride) != m_keptOverride;
    if (const QString refusal = moved && refusedByJob ? refusedByJob() : QString();
        !refusal.isEmpty()) {
        // The row shows the prices it had while the refusal is read.
        setText(PriceMeasure::DealerOverride, m_keptOverride);
        setText(PriceMeasure::SalePrice, m_keptSale);
        showPercentagesOfPrice();
        m_priceEdited = false;
        ShowRefusal(refusal, measure == PriceMeasure::DealerOverride
                                 ? QStringLiteral("  The dealer override is kept.")
                                 : QStringLiteral("  The sale price is kept."));
        taken = false;
    }
    m_keptSale = text(PriceMeasure::SalePrice);
    m_keptOverride = text(PriceMeasure::DealerOverride);
    m_priceEdited = false;
    return taken;
}

bool PriceChain::workOut(PriceMeasure measure)
{
    bool taken = true;
    switch (measure) {
    case PriceMeasure::DealerCost:
        return true;
    case PriceMeasure::DealerOverride:
    case PriceMeasure::SalePrice:
        setText(measure, DecimalText(text(measure)));
        if (measure == PriceMeasure::SalePrice &&
            ShowRefusal(RefusedSalePrice(cost(), value(measure)))) {
            setText(measure, m_keptSale);
            taken = false;
        }
        if (const QString over = RefusedAmount(value(measure));
            measure == PriceMeasure::DealerOverride && !over.isEmpty()) {
            ShowRefusal(over + QStringLiteral("  The dealer override is kept."));
            setText(measure, m_keptOverride);
            taken = false;
        }
        grossMarginAndMarkupFromSale();
        listDiscountFromSale();
        // An override of 0 stands for the dealer cost, and shows it.
        setText(measure,
                FormatMoney(measure == PriceMeasure::DealerOverride ? cost() : value(measure)));
        return taken;
    case PriceMeasure::GrossMargin:
    case PriceMeasure::PriceMarkup:
    case PriceMeasure::ListDiscount:
        if (m_priceEdited && refused(measure))
            return false;
        break;
    }
    switch (measure) {
    case PriceMeasure::GrossMargin:
        if (m_priceEdited) {
            setText(measure, DecimalText(text(measure)));
            showSalePrice(PriceFromGrossMargin(cost(), m_grossMargin).valueOrZero());
            showPercentage(PriceMeasure::PriceMarkup,
                           CalcPriceMarkup(cost(), value(PriceMeasure::SalePrice)).valueOrZero());
            listDiscountFromSale();
        }
        break;
    case PriceMeasure::PriceMarkup:
        if (m_priceEdited) {
            setText(measure, DecimalText(text(measure)));
            showSalePrice(PriceFromPriceMarkup(cost(), m_priceMarkup).valueOrZero());
            showPercentage(PriceMeasure::GrossMargin,
                           CalcGrossMargin(cost(), value(PriceMeasure::SalePrice)).valueOrZero());
            listDiscountFromSale();
        }
        break;
    case PriceMeasure::ListDiscount:
        if (m_priceEdited) {
            setText(measure, DecimalText(text(measure)));
            showSalePrice(PriceFromListDiscount(listBasis, m_listDiscount).valueOrZero());
            grossMarginAndMarkupFromSale();
        }
        break;
    default:
        break;
    }
    // The boxes show the percentages of the price the row has now: the one
    // typed when it priced the row, to the cent of that price, else the one
    // in force (an empty box, a text that is no number or a change of a tenth
    // or less prices nothing).
    showPercentagesOfPrice();
    return true;
}
