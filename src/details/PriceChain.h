#pragma once

#include "values/Values.h"

#include <QString>

#include <array>
#include <functional>

// One unit's row of the detailed model data window's price table: dealer
// cost, dealer override, gross margin, price mark-up, list discount and sale
// price, as the texts of the row's boxes. When the user changes one measure
// and leaves its box, the others are worked out again from it, so the row
// stays consistent. The cooling unit, the heating unit and the water heater
// each have one; they share the window's flag that a price was edited and
// not worked through yet.
//
// The money boxes hold line totals (the per-unit price times the quantity);
// the cost of the margin and the mark-up is the dealer override as shown, or
// the dealer cost when the override is 0 (as everywhere in the program), and
// the list discount is measured against the line list price (listBasis). A
// percentage that would give a negative or absurd sale price, or a sale
// price of 0 or less against a cost above 0, is refused with a message and
// the row keeps its price; so is an override or sale price beyond the
// largest amount, and a price the job cannot take (refusedByJob).

enum class PriceMeasure
{
    DealerCost,
    DealerOverride,
    GrossMargin,
    PriceMarkup,
    ListDiscount,
    SalePrice
};
inline constexpr int kPriceMeasureCount = 6;

bool IsPercentageMeasure(PriceMeasure measure);

class PriceChain
{
public:
    // priceEdited: the window's flag, shared by all its price rows.
    explicit PriceChain(bool& priceEdited);

    const QString& text(PriceMeasure measure) const
    {
        return m_text[static_cast<std::size_t>(measure)];
    }
    // A write into a box, by the program or the user. When the text really
    // changes, the box's change rule runs and onTextChanged is called: a
    // money box marks the row edited; a percentage box keeps its new value
    // when it moved by more than 0.1 (what reformatting to one decimal moves
    // stays unnoticed).
    void setText(PriceMeasure measure, const QString& text);
    // What the user typed or pasted into a box: a percentage is taken
    // exactly, whatever it moved by.
    void type(PriceMeasure measure, const QString& text);
    std::function<void(PriceMeasure)> onTextChanged;

    // The focus left the box: while a price was edited, the measures the box
    // drives are worked out again; after a percentage box the row shows, to
    // one decimal, the percentages of the price it has. False when what the
    // box held was refused, or was no number: the row shows the prices it
    // had.
    bool leave(PriceMeasure measure);
    // Works the three percentages out again from the override and the sale
    // price shown, as leaving an edited override does.
    void recalculateFromOverride();

    // The line list price the list discount is measured against.
    Money listBasis = 0.0;

    // Asked when a leave worked out another override or sale price (the
    // boxes show it): why the job cannot take it, or an empty text. The row
    // then shows the prices it had, and their percentages, again and the
    // refusal is shown with what the box keeps.
    std::function<QString()> refusedByJob;
    // Called when a box left held text that is no number: the row shows the
    // prices it had again (onTextChanged told each box), nothing worked out.
    std::function<void()> onPutBack;

    // The percentages at full precision, behind the one-decimal boxes.
    double grossMargin() const { return m_grossMargin; }
    double priceMarkup() const { return m_priceMarkup; }
    double listDiscount() const { return m_listDiscount; }

private:
    void change(PriceMeasure measure);
    // What leaving a box works out; leave() then keeps the prices shown.
    // False when what the box held was refused.
    bool workOut(PriceMeasure measure);
    Money value(PriceMeasure measure) const;
    // What the margin and the mark-up are measured against.
    Money cost() const;
    double& kept(PriceMeasure measure);
    // Tells why an edited percentage cannot price the row, if it cannot, and
    // shows the percentages of the row's price again.
    bool refused(PriceMeasure measure);
    void showPercentage(PriceMeasure measure, double percentage);
    void showSalePrice(Money sale);
    void showPercentagesOfPrice();
    void grossMarginAndMarkupFromSale();
    void listDiscountFromSale();

    bool& m_priceEdited;
    std::array<QString, kPriceMeasureCount> m_text;
    double m_grossMargin = 0.0;
    double m_priceMarkup = 0.0;
    double m_listDiscount = 0.0;
    // The sale price as the row showed it when it was last worked through:
    // the price a refused sale price gives way to.
    QString m_keptSale;
    // The override as the row showed it then: the one a refused override
    // gives way to.
    QString m_keptOverride;
};
