#include "labor/LaborGrid.h"

#include "pricing/PriceLimits.h"
#include "pricing/PricingFormulas.h"
#include "values/Values.h"
#include "platform/MessageService.h"

#include <cmath>
#include <optional>
#include <utility>

namespace {

const QString kMoney = QStringLiteral("$#,###,##0.00");

// A price worked out from a percentage, to the cent; none when it is out of
// range.
std::optional<Money> priceInRange(double value)
{
    if (!std::isfinite(value) || std::fabs(value) > 3.4028234663852886e38)
        return std::nullopt;
    return RoundMoney(value);
}

// The price a pricing formula gave, when it gave one within range.
std::optional<Money> priced(const FormulaResult& result)
{
    return result.ok() ? priceInRange(result.value) : std::nullopt;
}

} // namespace

LaborGrid::LaborGrid(bool listEditor) : m_listEditor(listEditor)
{
    for (auto& line : m_text) {
        line[static_cast<int>(LaborField::QtyHrs)] = QStringLiteral("0.0");
        line[static_cast<int>(LaborField::LaborCost)] = QStringLiteral("$0.00");
        line[static_cast<int>(LaborField::GrossMargin)] = QStringLiteral("0.0");
        line[static_cast<int>(LaborField::PriceMarkup)] = QStringLiteral("0.0");
        line[static_cast<int>(LaborField::LaborPrice)] = QStringLiteral("$0.00");
    }
}

Money LaborGrid::rate() const
{
    return laborRate ? laborRate() : 0.0;
}

void LaborGrid::entryRefused()
{
    if (onEntryRefused)
        onEntryRefused();
}

const QString& LaborGrid::text(int k, LaborField field) const
{
    return m_text[static_cast<std::size_t>(k)][static_cast<std::size_t>(field)];
}

QString& LaborGrid::slot(int k, LaborField field)
{
    return m_text[static_cast<std::size_t>(k)][static_cast<std::size_t>(field)];
}

void LaborGrid::write(int k, LaborField field, const QString& text, bool user)
{
    QString& current = slot(k, field);
    if (current == text)
        return;
    // The price a line had before the user began typing a new one.
    if (field == LaborField::LaborPrice && user)
        m_priceBeforeTyping.typed(k, current);
    if (field == LaborField::QtyHrs && user)
        m_hoursBeforeTyping.typed(k, current);
    if (field == LaborField::LaborPerHour && user)
        m_rateBeforeTyping.typed(k, current);
    if (user && (!m_lineBeforeTyping || m_lineBeforeTyping->line != k ||
                 m_lineBeforeTyping->field != field))
        m_lineBeforeTyping = LineBeforeTyping{k, field, m_text[static_cast<std::size_t>(k)]};
    current = text;
    if (onLineChanged)
        onLineChanged(k);
    changed(k, field, user);
}

void LaborGrid::editText(int k, LaborField field, const QString& text)
{
    write(k, field, text, true);
}

void LaborGrid::setText(int k, LaborField field, const QString& text)
{
    write(k, field, text, false);
}

void LaborGrid::changed(int k, LaborField field, bool user)
{
    switch (field) {
    case LaborField::LaborCost:
        // Every new cost resets the price to the cost; a price that already
        // read so is not rewritten, but its margin and mark-up follow the
        // new cost all the same.
        if (text(k, LaborField::LaborPrice) == text(k, LaborField::LaborCost))
            priceChange(k);
        else
            write(k, LaborField::LaborPrice, text(k, LaborField::LaborCost), false);
        break;
    case LaborField::LaborPrice:
        priceChange(k);
        break;
    case LaborField::GrossMargin:
    case LaborField::PriceMarkup: {
        // Only what the user enters asks for a new price; the grid's own
        // rewrites of a margin or mark-up never do.
        const QString& entry = text(k, field);
        if (user && !entry.isEmpty() && entry != QLatin1String("-"))
            m_percentValuesChanged = true;
        break;
    }
    default:
        break;
    }
}

void LaborGrid::leave(int k, LaborField field)
{
    // The typing in the box ends as it is left.
    std::optional<LineBeforeTyping> before;
    if (m_lineBeforeTyping && m_lineBeforeTyping->line == k && m_lineBeforeTyping->field == field)
        before = std::exchange(m_lineBeforeTyping, std::nullopt);
    // Text that is no number is never read as one: it is refused, the line
    // shows what it had before the typing, and nothing of it is taken.
    const QString refusal = before && field != LaborField::LaborDesc
                                ? RefusedFigureText(text(k, field))
                                : QString();
    if (!refusal.isEmpty()) {
        m_priceBeforeTyping.take(k);
        m_hoursBeforeTyping.take(k);
        m_rateBeforeTyping.take(k);
        m_text[static_cast<std::size_t>(k)] = before->text;
        m_percentValuesChanged = false;
        if (onLineChanged)
            onLineChanged(k);
        entryRefused();
        ShowRefusal(refusal, LineKeeps(lineFigure(field)));
        return;
    }
    switch (field) {
    case LaborField::QtyHrs:
    case LaborField::LaborPerHour:
        hoursOrRateLeave(k, field);
        break;
    case LaborField::GrossMargin:
        grossMarginLeave(k);
        break;
    case LaborField::PriceMarkup:
        priceMarkupLeave(k);
        break;
    case LaborField::LaborPrice:
        priceLeave(k);
        break;
    default:
        break;
    }
    if (!(before && refusedByJob(*before)))
        pricedNothing(k, field);
}

bool LaborGrid::refusedByJob(const LineBeforeTyping& before)
{
    const int k = before.line;
    const auto moved = [&](LaborField field) {
        return text(k, field) != before.text[static_cast<std::size_t>(field)];
    };
    // Only another cost or price moves the job's figures.
    if (!linesRefused || (!moved(LaborField::LaborCost) && !moved(LaborField::LaborPrice)))
        return false;
    const QString refusal = linesRefused();
    if (refusal.isEmpty())
        return false;
    // The line shows what it had while the refusal is read.
    m_text[static_cast<std::size_t>(k)] = before.text;
    m_percentValuesChanged = false;
    if (onLineChanged)
        onLineChanged(k);
    entryRefused();
    ShowRefusal(refusal, LineKeeps(lineFigure(before.field)));
    return true;
}

LineFigure LaborGrid::lineFigure(LaborField field)
{
    switch (field) {
    case LaborField::QtyHrs:
        return LineFigure::Hours;
    case LaborField::LaborPerHour:
        return LineFigure::Rate;
    case LaborField::GrossMargin:
        return LineFigure::GrossMargin;
    case LaborField::PriceMarkup:
        return LineFigure::PriceMarkup;
    default:
        return LineFigure::SalePrice;
    }
}

void LaborGrid::pricedNothing(int k, LaborField field)
{
    if (m_listEditor || SafeSingle(text(k, LaborField::QtyHrs)) != 0.0)
        return;
    const QString none = QStringLiteral("0.0");
    if ((field != LaborField::LaborPrice && field != LaborField::GrossMargin &&
         field != LaborField::PriceMarkup) ||
        (text(k, LaborField::LaborPrice) == QLatin1String("$0.00") &&
         text(k, LaborField::GrossMargin) == none && text(k, LaborField::PriceMarkup) == none))
        return;
    // The line shows what the job holds for a line without hours while the
    // user reads why; nothing of the entry is the job's to take.
    write(k, LaborField::LaborPrice, QStringLiteral("$0.00"), false);
    write(k, LaborField::GrossMargin, none, false);
    write(k, LaborField::PriceMarkup, none, false);
    m_percentValuesChanged = false;
    entryRefused();
    MsgBox(RefusedOnUnpricedLine(UnpricedLine::Labor, lineFigure(field)), MsgButtons::Ok,
           MsgIcon::Information);
}

void LaborGrid::formatDecimal(int k, LaborField field)
{
    write(k, field, FormatNumber(SafeSingle(text(k, field)), QStringLiteral("###0.00")), false);
}

void LaborGrid::hoursOrRateLeave(int k, LaborField field)
{
    const bool hours = field == LaborField::QtyHrs;
    // Hours above the largest, a rate beyond the largest amount, or hours at
    // a rate that take the line's cost beyond it, are refused; the line keeps
    // what it had.
    if (const std::optional<QString> before =
            (hours ? m_hoursBeforeTyping : m_rateBeforeTyping).take(k)) {
        const double rate = SafeSingle(text(k, LaborField::LaborPerHour));
        QString refusal =
            hours ? RefusedHours(SafeSingle(text(k, LaborField::QtyHrs))) : RefusedAmount(rate);
        if (refusal.isEmpty())
            refusal = RefusedLineAmount(SafeSingle(text(k, LaborField::QtyHrs)), rate);
        if (ShowRefusal(refusal, LineKeeps(lineFigure(field)))) {
            write(k, field, *before, false);
            entryRefused();
        }
    }
    formatDecimal(k, field);
    write(k, field,
          FormatNumber(SafeSingle(text(k, field)),
                       hours ? QStringLiteral("##0.0") : QStringLiteral("$#,##0.00")),
          false);
    if (hours && text(k, LaborField::QtyHrs) == QLatin1String("0.0")) {
        // No hours: the line prices nothing. A line of the job keeps its
        // description and rate, as a line typed before its hours does; a line
        // of a labour list is empty again, at the project's rate.
        if (m_listEditor) {
            write(k, LaborField::LaborDesc, QString(), false);
            write(k, LaborField::LaborPerHour, FormatNumber(rate(), QStringLiteral("$##0.00")),
                  false);
        }
        write(k, LaborField::LaborCost, QStringLiteral("$0.00"), false);
        write(k, LaborField::GrossMargin, QStringLiteral("0.0"), false);
        write(k, LaborField::PriceMarkup, QStringLiteral("0.0"), false);
        write(k, LaborField::LaborPrice, QStringLiteral("$0.00"), false);
        return;
    }
    const Money cost = RoundMoney(SafeSingle(text(k, LaborField::QtyHrs)) *
                                  SafeSingle(text(k, LaborField::LaborPerHour)));
    write(k, LaborField::LaborCost,
          FormatNumber(cost, m_listEditor ? QStringLiteral("$###,###,##0.00") : kMoney), false);
}

void LaborGrid::priceChange(int k)
{
    if (text(k, LaborField::LaborPrice).trimmed().isEmpty())
        return;
    const double c = SafeSingle(text(k, LaborField::LaborCost));
    const double p = SafeSingle(text(k, LaborField::LaborPrice));
    std::optional<double> markup;
    std::optional<double> margin;
    if (c != 0.0) {
        // A line without a price shows the margin and mark-up of a price row
        // without one.
        const FormulaResult markupResult = CalcPriceMarkup(c, p);
        const FormulaResult marginResult = CalcGrossMargin(c, p);
        if (markupResult.ok())
            markup = markupResult.value;
        if (marginResult.ok())
            margin = marginResult.value;
        if (!markup || !margin) {
            // Values beyond any price: the price is cleared.
            write(k, LaborField::LaborPrice, QStringLiteral("$0.00"), false);
            return;
        }
    } else {
        markup = 0.0;
        if (p == 0.0)
            margin = 0.0;
    }
    write(k, LaborField::PriceMarkup, FormatPercent(*markup), false);
    if (margin)
        write(k, LaborField::GrossMargin, FormatPercent(*margin), false);
    m_percentValuesChanged = false;
}

void LaborGrid::grossMarginLeave(int k)
{
    formatDecimal(k, LaborField::GrossMargin);
    if (m_percentValuesChanged) {
        const QString entry = text(k, LaborField::GrossMargin);
        const double g = SafeSingle(entry);
        const double c = SafeSingle(text(k, LaborField::LaborCost));
        const double p = SafeSingle(text(k, LaborField::LaborPrice));
        if (refused(RefusedPercentage(PricePercentage::GrossMargin, g, 0.0, c),
                    LineKeeps(LineFigure::GrossMargin))) {
            // The line keeps its price and shows the margin of that price
            // again.
            const FormulaResult kept = CalcGrossMargin(c, p);
            write(k, LaborField::GrossMargin, FormatPercent(kept.valueOrZero()), false);
        } else if (!entry.isEmpty()) {
            if (const auto derived = priced(PriceFromGrossMargin(c, g))) {
                if (std::fabs(p - *derived) >= 0.1)
                    write(k, LaborField::LaborPrice, FormatNumber(*derived, kMoney), false);
            }
        }
    }
    write(k, LaborField::GrossMargin, FormatPercent(SafeSingle(text(k, LaborField::GrossMargin))),
          false);
    m_percentValuesChanged = false;
}

void LaborGrid::priceMarkupLeave(int k)
{
    formatDecimal(k, LaborField::PriceMarkup);
    write(k, LaborField::PriceMarkup, FormatPercent(SafeSingle(text(k, LaborField::PriceMarkup))),
          false);
    if (m_percentValuesChanged) {
        const double m = SafeSingle(text(k, LaborField::PriceMarkup));
        const double c = SafeSingle(text(k, LaborField::LaborCost));
        const double p = SafeSingle(text(k, LaborField::LaborPrice));
        if (refused(RefusedPercentage(PricePercentage::PriceMarkup, m, 0.0, c),
                    LineKeeps(LineFigure::PriceMarkup))) {
            // The line keeps its price and shows the mark-up of that price
            // again.
            const FormulaResult kept = CalcPriceMarkup(c, p);
            write(k, LaborField::PriceMarkup, FormatPercent(kept.valueOrZero()), false);
        } else if (const auto derived = priced(PriceFromPriceMarkup(c, m))) {
            if (std::fabs(p - *derived) >= 0.1)
                write(k, LaborField::LaborPrice,
                      FormatNumber(*derived, QStringLiteral("$###,###,##0.00")), false);
        }
    }
    m_percentValuesChanged = false;
}

bool LaborGrid::refused(const QString& refusal, const QString& kept)
{
    if (!ShowRefusal(refusal, kept))
        return false;
    m_percentValuesChanged = false;
    entryRefused();
    return true;
}

void LaborGrid::priceLeave(int k)
{
    // A price typed for a line with a cost must be above 0; the line keeps
    // the price it had.
    if (const std::optional<QString> before = m_priceBeforeTyping.take(k)) {
        const QString refusal = RefusedSalePrice(SafeSingle(text(k, LaborField::LaborCost)),
                                                 SafeSingle(text(k, LaborField::LaborPrice)));
        // The line shows the price it keeps, and that price's margin and
        // mark-up, while the refusal is on screen.
        if (!refusal.isEmpty())
            write(k, LaborField::LaborPrice, *before, false);
        refused(refusal, QString());
    }
    formatDecimal(k, LaborField::LaborPrice);
    write(k, LaborField::LaborPrice,
          FormatNumber(SafeSingle(text(k, LaborField::LaborPrice)), kMoney), false);
}

void LaborGrid::ShowProjectLine(int k, const LaborListItem& line)
{
    if (line.QtyHrs != 0.0) {
        write(k, LaborField::QtyHrs, FormatNumber(line.QtyHrs, QStringLiteral("#,##0.0")), false);
        write(k, LaborField::LaborDesc, line.LaborDescription.trimmed(), false);
        write(k, LaborField::LaborPerHour,
              FormatNumber(line.LaborPerHour, QStringLiteral("$#,##0.00")), false);
        write(k, LaborField::LaborCost, FormatNumber(line.LaborCost, kMoney), false);
        hoursOrRateLeave(k, LaborField::QtyHrs);
        write(k, LaborField::LaborPrice, FormatNumber(line.LaborPrice, kMoney), false);
        write(k, LaborField::GrossMargin, FormatPercent(line.GrossMargin), false);
        write(k, LaborField::PriceMarkup, FormatPercent(line.PriceMarkup), false);
        priceLeave(k);
    } else {
        // A line without hours shows the project's rate, or the rate and the
        // description typed on it that it keeps.
        const bool own = line.KeptWithoutHours;
        write(k, LaborField::QtyHrs, QStringLiteral("0.0"), false);
        write(k, LaborField::LaborDesc, own ? line.LaborDescription.trimmed() : QString(), false);
        write(k, LaborField::LaborPerHour,
              FormatNumber(own ? line.LaborPerHour : rate(), QStringLiteral("$#,##0.00")), false);
        write(k, LaborField::LaborPrice, QStringLiteral("$0.00"), false);
        write(k, LaborField::LaborCost, QStringLiteral("$0.00"), false);
        write(k, LaborField::GrossMargin, QStringLiteral("0.0"), false);
        write(k, LaborField::PriceMarkup, QStringLiteral("0.0"), false);
    }
    m_percentValuesChanged = false;
}

void LaborGrid::ShowListLine(int k, const LaborListItem& line)
{
    const bool filled = line.QtyHrs != 0.0;
    write(k, LaborField::QtyHrs,
          filled ? FormatNumber(line.QtyHrs, QStringLiteral("#,##0.0")) : QStringLiteral("0.0"),
          false);
    write(k, LaborField::LaborDesc, filled ? line.LaborDescription.trimmed() : QString(), false);
    write(k, LaborField::LaborPerHour,
          FormatNumber(filled ? line.LaborPerHour : rate(), QStringLiteral("$#,##0.00")), false);
    write(k, LaborField::LaborCost,
          filled ? FormatNumber(line.LaborCost, kMoney) : QStringLiteral("$0.00"), false);
    write(k, LaborField::LaborPrice,
          filled ? FormatNumber(line.LaborPrice, kMoney) : QStringLiteral("$0.00"), false);
    write(k, LaborField::GrossMargin,
          filled ? FormatPercent(line.GrossMargin) : QStringLiteral("0.0"), false);
    write(k, LaborField::PriceMarkup,
          filled ? FormatPercent(line.PriceMarkup) : QStringLiteral("0.0"), false);
    m_percentValuesChanged = false;
}

void LaborGrid::showTexts(int k, const LineTexts& texts)
{
    m_priceBeforeTyping.take(k);
    m_hoursBeforeTyping.take(k);
    m_rateBeforeTyping.take(k);
    if (m_lineBeforeTyping && m_lineBeforeTyping->line == k)
        m_lineBeforeTyping.reset();
    LineTexts& shown = m_text[static_cast<std::size_t>(k)];
    if (shown == texts)
        return;
    shown = texts;
    if (onLineChanged)
        onLineChanged(k);
}

LaborListItem LaborGrid::Line(int k) const
{
    LaborListItem line;
    line.QtyHrs = SafeSingle(text(k, LaborField::QtyHrs));
    line.LaborDescription = text(k, LaborField::LaborDesc);
    line.LaborPerHour = SafeSingle(text(k, LaborField::LaborPerHour));
    line.LaborCost = SafeSingle(text(k, LaborField::LaborCost));
    line.GrossMargin = SafeSingle(text(k, LaborField::GrossMargin));
    line.PriceMarkup = SafeSingle(text(k, LaborField::PriceMarkup));
    line.LaborPrice = SafeSingle(text(k, LaborField::LaborPrice));
    return line;
}

LaborListRow LaborGrid::Row(int k) const
{
    LaborListRow row;
    row.hours = SafeSingle(text(k, LaborField::QtyHrs));
    row.description = text(k, LaborField::LaborDesc);
    row.ratePerHour = SafeSingle(text(k, LaborField::LaborPerHour));
    row.grossMargin = SafeSingle(text(k, LaborField::GrossMargin));
    row.priceMarkup = SafeSingle(text(k, LaborField::PriceMarkup));
    row.price = SafeSingle(text(k, LaborField::LaborPrice));
    return row;
}

LaborGrid::Target LaborGrid::Neighbour(int k, LaborField field, int direction) const
{
    const int previous = k == 0 ? kLaborLines - 1 : k - 1;
    const int next = k == kLaborLines - 1 ? 0 : k + 1;
    // The editable boxes of a line from left to right.
    constexpr LaborField order[] = {LaborField::QtyHrs,       LaborField::LaborDesc,
                                    LaborField::LaborPerHour, LaborField::GrossMargin,
                                    LaborField::PriceMarkup,  LaborField::LaborPrice};
    int column = 0;
    for (int i = 0; i < 6; ++i)
        if (order[i] == field)
            column = i;
    switch (direction) {
    case 1: // left
        return column == 0 ? Target{previous, LaborField::LaborPrice}
                           : Target{k, order[column - 1]};
    case 2: // right
        return column == 5 ? Target{next, LaborField::QtyHrs} : Target{k, order[column + 1]};
    case 3:
        return {previous, field};
    case 4:
        return {next, field};
    case 5: // Enter
        if (field == LaborField::LaborDesc && m_listEditor)
            return {k, LaborField::GrossMargin};
        return column == 5 ? Target{next, LaborField::QtyHrs} : Target{k, order[column + 1]};
    default:
        break;
    }
    return {k, field};
}
