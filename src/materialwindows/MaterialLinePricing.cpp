// The line pricing of the material page: what a row does when one of its
// fields changes or is left.

#include "materialwindows/MaterialPage.h"

#include "pricing/JobPrices.h"
#include "pricing/PriceLimits.h"
#include "pricing/PricingFormulas.h"
#include "values/NumberHelpers.h"
#include "values/Values.h"
#include "platform/MessageService.h"

#include <cmath>
#include <limits>
#include <optional>
#include <utility>

namespace {

const QString kLineMoney = QStringLiteral("$###,###,##0.00");
const QString kPriceMoney = QStringLiteral("$#,###,##0.00");

bool quantitySet(const QString& text)
{
    return text != QLatin1String("0") && !text.isEmpty();
}

// The quantity text as a 16-bit whole number; none when it is no number or
// lies outside the 16-bit range.
std::optional<qint16> quantityOf(const QString& text)
{
    const std::optional<double> number = ParseNumberText(text);
    if (!number)
        return std::nullopt;
    return RoundToInt16(*number);
}

// A result within the range of a 4-byte real, or none.
std::optional<double> inRange(double value)
{
    if (!std::isfinite(value) || std::fabs(value) > 3.4028234663852886e38)
        return std::nullopt;
    return value;
}

// The price a pricing formula gave, when it gave one within range.
std::optional<Money> priced(const FormulaResult& result)
{
    return result.ok() ? inRange(result.value) : std::nullopt;
}

} // namespace

void MaterialPage::write(int r, MatField field, const QString& text, EditSource source)
{
    QString& current = m_rows[static_cast<std::size_t>(r)].text[static_cast<int>(field)];
    if (current == text)
        return;
    // The price or quantity a line had before the user began typing a new
    // one.
    if (field == MatField::SalePrice && source == EditSource::User)
        m_priceBeforeTyping.typed(r, current);
    if (field == MatField::ItemQty && source == EditSource::User)
        m_quantityBeforeTyping.typed(r, current);
    if (source == EditSource::User &&
        (!m_rowBeforeTyping || m_rowBeforeTyping->row != r || m_rowBeforeTyping->field != field ||
         m_rowBeforeTyping->position != position(r)))
        m_rowBeforeTyping = rowBeforeTyping(r, field);
    current = text;
    notifyRow(r);
    changed(r, field, source);
}

void MaterialPage::editText(int r, MatField field, const QString& text)
{
    write(r, field, text, EditSource::User);
}

void MaterialPage::setText(int r, MatField field, const QString& text)
{
    write(r, field, text, EditSource::Program);
}

void MaterialPage::setAccessory(int r, int value)
{
    checkByUser(r, true, value);
}

void MaterialPage::setTax(int r, int value)
{
    checkByUser(r, false, value);
}

void MaterialPage::checkByUser(int r, bool accessory, int value)
{
    const RowBeforeTyping before = rowBeforeTyping(r, MatField::ItemQty);
    setCheck(r, accessory, value);
    refusedByJob(before, accessory ? QStringLiteral("  The line's accessory box is kept.")
                                   : QStringLiteral("  The line's tax is kept."));
}

void MaterialPage::setCheck(int r, bool accessory, int value)
{
    MaterialRowState& row = m_rows[static_cast<std::size_t>(r)];
    int& current = accessory ? row.accessory : row.tax;
    if (current == value)
        return;
    current = value;
    notifyRow(r);
    if (accessory)
        accessoryClick(r);
}

void MaterialPage::changed(int r, MatField field, EditSource source)
{
    switch (field) {
    case MatField::ItemQty:
        quantityChange(r);
        break;
    case MatField::QtyCost:
        quantityCostChange(r);
        break;
    case MatField::SalePrice:
        salePriceChange(r);
        break;
    case MatField::GrossMargin:
    case MatField::PriceMarkup:
    case MatField::ListDiscount:
        pendingPercentEdit(r, field, source);
        break;
    default:
        break;
    }
}

void MaterialPage::leave(int r, MatField field)
{
    // The typing in the field ends as it is left.
    std::optional<RowBeforeTyping> before;
    if (m_rowBeforeTyping && m_rowBeforeTyping->row == r && m_rowBeforeTyping->field == field &&
        m_rowBeforeTyping->position == position(r))
        before = std::exchange(m_rowBeforeTyping, std::nullopt);
    // Text that is no number is never read as one: it is refused, the row
    // shows what it had before the typing, and nothing of it is taken.
    const QString refusal =
        before ? RefusedFigureText(m_rows[static_cast<std::size_t>(r)][field]) : QString();
    if (!refusal.isEmpty()) {
        m_quantityBeforeTyping.take(r);
        m_priceBeforeTyping.take(r);
        putBack(*before);
        entryRefused();
        ShowRefusal(refusal, LineKeeps(lineFigure(field)));
        return;
    }
    switch (field) {
    case MatField::ItemQty:
        // A quantity typed is refused as its box is left, never while it is
        // typed.
        if (const std::optional<QString> typedOver = m_quantityBeforeTyping.take(r);
            typedOver && refusedQuantity(r, before, *typedOver))
            return;
        quantityLeave(r);
        break;
    case MatField::GrossMargin:
        grossMarginLeave(r);
        break;
    case MatField::PriceMarkup:
        priceMarkupLeave(r);
        break;
    case MatField::ListDiscount:
        listDiscountLeave(r);
        break;
    case MatField::SalePrice:
        salePriceLeave(r);
        break;
    default:
        break;
    }
    if (before && !refusedByJob(*before, LineKeeps(lineFigure(field))))
        pricedNothing(r, field);
}

LineFigure MaterialPage::lineFigure(MatField field)
{
    switch (field) {
    case MatField::ItemQty:
        return LineFigure::Quantity;
    case MatField::GrossMargin:
        return LineFigure::GrossMargin;
    case MatField::PriceMarkup:
        return LineFigure::PriceMarkup;
    case MatField::ListDiscount:
        return LineFigure::ListDiscount;
    default:
        return LineFigure::SalePrice;
    }
}

void MaterialPage::pricedNothing(int r, MatField field)
{
    const MaterialRowState& row = m_rows[static_cast<std::size_t>(r)];
    if (!m_options.pricesNeedAQuantity || field == MatField::ItemQty ||
        quantitySet(row[MatField::ItemQty]))
        return;
    const QString none = QStringLiteral("0.0");
    if (row[MatField::SalePrice] == QLatin1String("$0.00") && row[MatField::GrossMargin] == none &&
        row[MatField::PriceMarkup] == none && row[MatField::ListDiscount] == none)
        return;
    // The row shows what the job holds for a line of no quantity while the
    // user reads why; nothing of the entry is the job's to take.
    const int k = position(r);
    remembered(m_grossMargins, k) = 0.0;
    remembered(m_priceMarkups, k) = 0.0;
    remembered(m_listDiscounts, k) = 0.0;
    write(r, MatField::SalePrice, QStringLiteral("$0.00"), EditSource::Program);
    for (MatField f : {MatField::GrossMargin, MatField::PriceMarkup, MatField::ListDiscount})
        write(r, f, none, EditSource::Program);
    m_percentEdited = false;
    entryRefused();
    MsgBox(RefusedOnUnpricedLine(UnpricedLine::Material, lineFigure(field)), MsgButtons::Ok,
           MsgIcon::Information);
}

MaterialPage::RowBeforeTyping MaterialPage::rowBeforeTyping(int r, MatField field) const
{
    const int k = position(r);
    return {r,
            field,
            k,
            m_rows[static_cast<std::size_t>(r)],
            lineGrossMargin(k),
            linePriceMarkup(k),
            lineListDiscount(k)};
}

bool MaterialPage::refusedByJob(const RowBeforeTyping& before, const QString& kept)
{
    const int r = before.row;
    const MaterialRowState& row = m_rows[static_cast<std::size_t>(r)];
    // Only another quantity, price, tax or accessory box moves the job's
    // figures.
    if (!linesRefused || position(r) != before.position ||
        (row[MatField::ItemQty] == before.state[MatField::ItemQty] &&
         row[MatField::SalePrice] == before.state[MatField::SalePrice] &&
         row.tax == before.state.tax && row.accessory == before.state.accessory))
        return false;
    const QString refusal = linesRefused();
    if (refusal.isEmpty())
        return false;
    // The row shows what it had while the refusal is read.
    putBack(before);
    entryRefused();
    ShowRefusal(refusal, kept);
    return true;
}

void MaterialPage::putBack(const RowBeforeTyping& before)
{
    m_rows[static_cast<std::size_t>(before.row)] = before.state;
    remembered(m_grossMargins, before.position) = before.grossMargin;
    remembered(m_priceMarkups, before.position) = before.priceMarkup;
    remembered(m_listDiscounts, before.position) = before.listDiscount;
    m_percentEdited = false;
    notifyRow(before.row);
}

Money MaterialPage::listCost(int k) const
{
    if (!validPosition(k))
        return 0.0;
    return m_view == MatView::All ? (*m_records)[static_cast<std::size_t>(k)].ListCst
                                  : m_filteredList[static_cast<std::size_t>(k)].ListCst;
}

// ---- Quantity and accessory ------------------------------------------------

void MaterialPage::colourRow(int r, bool tickTaxWhenUnpriced)
{
    MaterialRowState& row = m_rows[static_cast<std::size_t>(r)];
    LineColour colour = LineColour::Black;
    bool tick = false;
    if (quantitySet(row[MatField::ItemQty])) {
        if (row.accessory == 0) {
            colour = LineColour::Red;
            tick = true;
        } else if (row.accessory == 1) {
            colour = LineColour::DarkBlue;
            tick = true;
        }
    }
    if (row.colour != colour) {
        row.colour = colour;
        notifyRow(r);
    }
    // A newly chosen line is taxable until the user says otherwise.
    if (tick && (!tickTaxWhenUnpriced || row[MatField::SalePrice] == QLatin1String("$0.00")))
        setCheck(r, false, 1);
}

QString MaterialPage::quantityRefusal(int r) const
{
    const MaterialRowState& row = m_rows[static_cast<std::size_t>(r)];
    const std::optional<double> number = ParseNumberText(row[MatField::ItemQty]);
    // A quantity above the largest, or one whose line cost or list price
    // would pass the largest amount.
    if (!number || *number < 0)
        return QString();
    return RefusedLineQuantity(*number,
                               {SafeSingle(row[MatField::UnitCost]), listCost(position(r))});
}

bool MaterialPage::refusedQuantity(int r, const std::optional<RowBeforeTyping>& before,
                                   const QString& typedOver)
{
    const QString refusal = quantityRefusal(r);
    if (refusal.isEmpty())
        return false;
    // The row shows what it had while the refusal is read.
    if (before)
        putBack(*before);
    else
        write(r, MatField::ItemQty, typedOver, EditSource::Program);
    entryRefused();
    ShowRefusal(refusal, LineKeeps(LineFigure::Quantity));
    return true;
}

void MaterialPage::quantityChange(int r)
{
    // A quantity the line cannot hold stays as typed, unpriced, until its
    // box is left and it is refused.
    if (!quantityRefusal(r).isEmpty())
        return;
    colourRow(r, true);
    if (m_options.quantityRecomputesOnChange)
        quantityLeave(r);
}

void MaterialPage::accessoryClick(int r)
{
    colourRow(r, false);
}

void MaterialPage::quantityLeave(int r)
{
    write(r, MatField::ItemQty,
          WholeNumberText(m_rows[static_cast<std::size_t>(r)][MatField::ItemQty]),
          EditSource::Program);
    const MaterialRowState& row = m_rows[static_cast<std::size_t>(r)];
    if (row[MatField::ItemQty] == QLatin1String("0")) {
        if (m_options.zeroingClearsAccessory)
            setCheck(r, true, 0);
        setCheck(r, false, 0);
        write(r, MatField::QtyCost, QStringLiteral("$0.00"), EditSource::Program);
        for (MatField f : {MatField::GrossMargin, MatField::PriceMarkup, MatField::ListDiscount})
            write(r, f, QStringLiteral("0.0"), EditSource::Program);
        write(r, MatField::SalePrice, QStringLiteral("$0.00"), EditSource::Program);
        return;
    }
    const Money cost =
        RoundMoney(SafeSingle(row[MatField::ItemQty]) * SafeSingle(row[MatField::UnitCost]));
    write(r, MatField::QtyCost, FormatNumber(cost, kLineMoney), EditSource::Program);
}

// ---- Quantity cost and sale price --------------------------------------------

void MaterialPage::quantityCostChange(int r)
{
    // A new quantity cost puts the list price of the quantity into the sale
    // price, whatever price the line had.
    const int k = position(r);
    const qint16 quantity =
        quantityOf(m_rows[static_cast<std::size_t>(r)][MatField::ItemQty]).value_or(0);
    const Money price = RoundMoney(listCost(k) * quantity);
    const QString shown = FormatNumber(price, kPriceMoney);
    // A price that already read so is not rewritten, but the percentages
    // follow the new cost all the same.
    if (m_rows[static_cast<std::size_t>(r)][MatField::SalePrice] == shown)
        salePriceChange(r);
    else
        write(r, MatField::SalePrice, shown, EditSource::Program);
}

void MaterialPage::salePriceChange(int r)
{
    const int k = position(r);
    const auto& row = [this, r]() -> const MaterialRowState& {
        return m_rows[static_cast<std::size_t>(r)];
    };
    const QString costText = row()[MatField::QtyCost];
    const double c = SafeSingle(costText);
    const double s = SafeSingle(row()[MatField::SalePrice]);
    const std::optional<qint16> quantity = quantityOf(row()[MatField::ItemQty]);
    const bool priced = !costText.isEmpty() && s != 0.0;

    // Each step stands alone: one that cannot be computed (a division by
    // zero) shows the remembered value again. A line without a price shows
    // the margin and mark-up of a price row without one.
    double& markup = remembered(m_priceMarkups, k);
    if (!costText.trimmed().isEmpty()) {
        if (c != 0.0)
            if (const FormulaResult value = CalcPriceMarkup(c, s); value.ok())
                markup = value.value;
    } else {
        markup = -100.0;
    }
    write(r, MatField::PriceMarkup, FormatPercent(markup), EditSource::Program);

    double& margin = remembered(m_grossMargins, k);
    if (const FormulaResult value = CalcGrossMargin(c, s); value.ok())
        margin = value.value;
    write(r, MatField::GrossMargin, FormatPercent(margin), EditSource::Program);

    double& discount = remembered(m_listDiscounts, k);
    // The list discount needs more than one unit for a line without a price.
    const int leastQuantity = priced ? 0 : 1;
    if (!quantity || *quantity > leastQuantity) {
        if (quantity) {
            const double list = listCost(k) * *quantity;
            if (list != 0.0)
                if (const auto value = inRange((list - s) / list * 100.0))
                    discount = *value;
        }
        write(r, MatField::ListDiscount, FormatPercent(discount), EditSource::Program);
    }
    m_percentEdited = false;
}

void MaterialPage::salePriceLeave(int r)
{
    const MaterialRowState& row = m_rows[static_cast<std::size_t>(r)];
    // A price typed for a line with a cost must be above 0; the line keeps
    // the price it had.
    if (const std::optional<QString> before = m_priceBeforeTyping.take(r)) {
        const QString refusal = RefusedSalePrice(SafeSingle(row[MatField::QtyCost]),
                                                 SafeSingle(row[MatField::SalePrice]));
        // The line shows the price it keeps, and that price's percentages,
        // while the refusal is on screen.
        if (!refusal.isEmpty())
            write(r, MatField::SalePrice, *before, EditSource::Program);
        refused(refusal, QString());
    }
    write(r, MatField::SalePrice,
          FormatNumber(SafeSingle(row[MatField::SalePrice]), QStringLiteral("###0.00")),
          EditSource::Program);
    write(r, MatField::SalePrice, FormatNumber(SafeSingle(row[MatField::SalePrice]), kPriceMoney),
          EditSource::Program);
}

// ---- Percentages -------------------------------------------------------------

bool MaterialPage::refused(const QString& refusal, const QString& kept)
{
    if (!ShowRefusal(refusal, kept))
        return false;
    m_percentEdited = false;
    entryRefused();
    return true;
}

void MaterialPage::pendingPercentEdit(int r, MatField field, EditSource source)
{
    // Only what the user enters asks for a new price; the program's own
    // writes of the derived percentages never do.
    if (source != EditSource::User)
        return;
    const QString text = m_rows[static_cast<std::size_t>(r)].text[static_cast<int>(field)];
    if (text.isEmpty() || text == QLatin1String("-"))
        return;
    const int k = position(r);
    std::vector<double>& values = field == MatField::GrossMargin   ? m_grossMargins
                                  : field == MatField::PriceMarkup ? m_priceMarkups
                                                                   : m_listDiscounts;
    const double stored = remembered(values, k);
    const double difference = std::fabs(SafeSingle(text) - stored);
    const bool discount = field == MatField::ListDiscount;
    const double tolerance = discount ? 0.01 : 0.1;
    if (difference >= tolerance || (discount && stored == 0.0))
        m_percentEdited = true;
}

void MaterialPage::grossMarginLeave(int r)
{
    const int k = position(r);
    double& margin = remembered(m_grossMargins, k);
    const QString text = m_rows[static_cast<std::size_t>(r)][MatField::GrossMargin];
    const std::optional<double> entered = ParseNumberText(text);
    const std::optional<double> value = entered ? inRange(*entered) : std::nullopt;
    const auto showRemembered = [&] {
        write(r, MatField::GrossMargin, FormatPercent(margin), EditSource::Program);
        m_percentEdited = false;
    };
    if (!value) {
        showRemembered();
        return;
    }
    const QString costText = m_rows[static_cast<std::size_t>(r)][MatField::QtyCost];
    if (m_percentEdited && !costText.isEmpty()) {
        const double cost = SafeSingle(costText);
        // A margin that has no price keeps the line's price.
        if (refused(RefusedPercentage(PricePercentage::GrossMargin, *value, 0.0, cost),
                    LineKeeps(LineFigure::GrossMargin))) {
            showRemembered();
            return;
        }
        const std::optional<Money> price = priced(PriceFromGrossMargin(cost, *value));
        if (!price) {
            showRemembered();
            return;
        }
        if (ShownPercent(*value) != ShownPercent(margin))
            margin = *value;
        write(r, MatField::SalePrice, FormatNumber(*price, kLineMoney), EditSource::Program);
    } else if (ShownPercent(*value) != ShownPercent(margin)) {
        margin = *value;
    }
    showRemembered();
}

void MaterialPage::priceMarkupLeave(int r)
{
    const int k = position(r);
    double& markup = remembered(m_priceMarkups, k);
    const QString text = m_rows[static_cast<std::size_t>(r)][MatField::PriceMarkup];
    const std::optional<double> entered = ParseNumberText(text);
    const std::optional<double> value = entered ? inRange(*entered) : std::nullopt;
    if (!value) {
        // Text that is no number shows as 0.0; the line keeps its mark-up
        // and price.
        write(r, MatField::PriceMarkup, FormatNumber(SafeSingle(text), QStringLiteral("###0.00")),
              EditSource::Program);
        write(r, MatField::PriceMarkup,
              FormatPercent(SafeSingle(m_rows[static_cast<std::size_t>(r)][MatField::PriceMarkup])),
              EditSource::Program);
        m_percentEdited = false;
        return;
    }
    const QString costText = m_rows[static_cast<std::size_t>(r)][MatField::QtyCost];
    if (m_percentEdited && !costText.isEmpty() &&
        refused(RefusedPercentage(PricePercentage::PriceMarkup, *value, 0.0, SafeSingle(costText)),
                LineKeeps(LineFigure::PriceMarkup))) {
        // The line keeps its price and shows its mark-up again.
        write(r, MatField::PriceMarkup, FormatPercent(markup), EditSource::Program);
        return;
    }
    if (ShownPercent(*value) != ShownPercent(markup))
        markup = *value;
    if (m_percentEdited && !costText.isEmpty()) {
        const double cost = SafeSingle(costText);
        if (const auto price = priced(PriceFromPriceMarkup(cost, markup)))
            write(r, MatField::SalePrice, FormatNumber(*price, kLineMoney), EditSource::Program);
    }
    write(r, MatField::PriceMarkup, FormatPercent(markup), EditSource::Program);
    m_percentEdited = false;
}

void MaterialPage::listDiscountLeave(int r)
{
    const int k = position(r);
    double& discount = remembered(m_listDiscounts, k);
    const QString text = m_rows[static_cast<std::size_t>(r)][MatField::ListDiscount];
    const std::optional<double> entered = ParseNumberText(text);
    const std::optional<double> value = entered ? inRange(*entered) : std::nullopt;
    if (!value) {
        discount = 0.0;
        write(r, MatField::ListDiscount, QStringLiteral("0.0"), EditSource::Program);
        m_percentEdited = false;
        return;
    }
    const QString quantityText = m_rows[static_cast<std::size_t>(r)][MatField::ItemQty];
    const double list = listCost(k) * ParseNumberText(quantityText).value_or(0.0);
    // A line without a quantity prices nothing from its discount, but takes
    // none that a line with one would refuse.
    if (m_percentEdited &&
        refused(quantityText != QLatin1String("0")
                    ? RefusedPercentage(
                          PricePercentage::ListDiscount, *value, list,
                          SafeSingle(m_rows[static_cast<std::size_t>(r)][MatField::QtyCost]))
                    : RefusedPercentageRange(PricePercentage::ListDiscount, *value),
                LineKeeps(LineFigure::ListDiscount))) {
        // The line keeps its price and shows its list discount again.
        write(r, MatField::ListDiscount, FormatPercent(discount), EditSource::Program);
        return;
    }
    if (ShownPercent(*value) != ShownPercent(discount))
        discount = *value;
    if (quantityText != QLatin1String("0") && m_percentEdited) {
        if (const auto price = priced(PriceFromListDiscount(list, discount)))
            write(r, MatField::SalePrice, FormatNumber(*price, kLineMoney), EditSource::Program);
    }
    write(r, MatField::ListDiscount, FormatPercent(discount), EditSource::Program);
    m_percentEdited = false;
}
