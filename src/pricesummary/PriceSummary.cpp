#include "pricesummary/PriceSummary.h"

#include "ui/FieldHelpers.h"
#include "settings/Globals.h"
#include "settings/INIFileHandler.h"
#include "platform/MessageService.h"
#include "values/Values.h"
#include "pricing/EfficiencyUnits.h"
#include "pricing/EquipmentTotals.h"
#include "pricing/JobPrices.h"
#include "pricing/ModelClearing.h"
#include "pricing/PriceLimits.h"
#include "pricing/PricingFormulas.h"
#include "pricing/PricingRecords.h"
#include "pricesummary/SummaryViews.h"
#include "ui/FormBase.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <cmath>
#include <limits>
#include <tuple>
#include <utility>
#include <vector>

namespace {
// An arithmetic failure inside one step of the recalculation; caught by the
// step runner of QuoteCalculations and never beyond it.
struct StepFailed
{
    ArithmeticError error;
};

double take(const FormulaResult& result)
{
    if (!result.ok())
        throw StepFailed{result.error};
    return result.value;
}

void reportError(const QString& procedure, ArithmeticError error)
{
    MsgBox(QStringLiteral("In %1, Error #%2 = %3")
               .arg(procedure)
               .arg(static_cast<int>(error))
               .arg(ArithmeticErrorDescription(error)));
}

// Runs one step of QuoteCalculations: an arithmetic failure is reported and
// the caller goes on with its next step.
template <class Step> void attempt(Step&& step)
{
    try {
        step();
    } catch (const StepFailed& failure) {
        reportError(QStringLiteral("QuoteCalculations"), failure.error);
    }
}

bool fileExists(const QString& path)
{
    if (path.isEmpty() || path.endsWith(QLatin1Char('/')))
        return false;
    const QFileInfo info(path);
    return info.exists() && info.isFile();
}

// A model database name as the boxes show and the records keep it: the name
// itself when it names a file, else the file of that name in the common
// folder; none when neither exists.
std::optional<QString> resolveDatabase(const QString& stored)
{
    const QString name = stored.trimmed();
    if (fileExists(name))
        return name;
    const QString common = gvCommonDirectory + name + QStringLiteral(".mdb");
    if (!name.isEmpty() && fileExists(common))
        return common;
    return std::nullopt;
}

// What a database box shows for a stored name.
QString databaseText(const QString& stored)
{
    return resolveDatabase(stored).value_or(stored.trimmed());
}

// The leading number of a capacity or efficiency text ("36.0 MBH" is 36).
float leadingNumber(const QString& text)
{
    static const QRegularExpression number(
        QStringLiteral("^\\s*([+-]?(?:\\d+\\.?\\d*|\\.\\d+)(?:[eE][+-]?\\d+)?)"));
    const QRegularExpressionMatch match = number.match(text);
    if (!match.hasMatch())
        return 0.0;
    const double value = match.captured(1).toDouble();
    if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max())
        return 0.0;
    return static_cast<float>(value);
}

// What a refused sale price or total says the box keeps.
const QString kPriceKeptText = QStringLiteral("  The sale price is kept.");

// A quantity text as a 16-bit whole number (a half goes to the even
// neighbour); none when the text is no number or out of range.
std::optional<qint16> quantityOf(const QString& text)
{
    const std::optional<double> number = ParseNumberText(text);
    return number ? RoundToInt16(*number) : std::nullopt;
}

QString formatCapacity(float cap)
{
    return FormatNumber(cap, QStringLiteral("##0.0")) + QStringLiteral(" MBH");
}

QString formatCoolingEfficiency(float eff)
{
    return FormatNumber(eff, QStringLiteral("##0.00")) + QStringLiteral(" SEER");
}

QString formatEfficiency(float eff, const QString& type)
{
    const QString number = FormatNumber(eff, QStringLiteral("##0.00"));
    if (type == QLatin1String("Water Heater"))
        return number + QStringLiteral(" SEER");
    // An unknown type shows its efficiency without a unit, so that reading the
    // view back keeps it.
    return number + HeatingEfficiencyUnit(type);
}

const char* const kDefaultMarginKeys[4] = {"DefaultModelGrossMargin", "DefaultTaxMatGrossMargin",
                                           "DefaultNonTaxGrossMargin", "DefaultLaborGrossMargin"};
} // namespace

PriceSummary::PriceSummary()
{
    // The design texts of the boxes.
    for (int i = 0; i < kSumBoxCount; ++i)
        m_text[static_cast<std::size_t>(i)] = QStringLiteral("0.00");
    for (int row = 1; row <= 4; ++row) {
        for (int field = FieldGrossMargin; field <= FieldListDiscount; ++field)
            m_text[static_cast<std::size_t>(GridBox(row, field))] = QStringLiteral("0.0");
    }
    m_text[static_cast<std::size_t>(SumBox::txtTotalGrossMargin)] = QStringLiteral("0.0");
    m_text[static_cast<std::size_t>(SumBox::txtTaxPercentage)] = QStringLiteral("8.25");
    for (SumBox box :
         {SumBox::txtCLGDB, SumBox::txtCLGModelNum, SumBox::txtCLGModelQty, SumBox::txtCLGModelDesc,
          SumBox::txtCLGModelType, SumBox::txtCLGCap, SumBox::txtCLGEFF, SumBox::txtHTGDatabase,
          SumBox::txtHTGModelNum, SumBox::txtHTGModelQty, SumBox::txtHTGModelDesc,
          SumBox::txtHTGModelType, SumBox::txtHTGCap, SumBox::txtHTGEFF})
        m_text[static_cast<std::size_t>(box)].clear();
    m_fraBottomCaption = QStringLiteral("Model Information for System 1  ");
    m_lblLaborCaption = QStringLiteral("Labor:");
}

int PriceSummary::currentSystem() const
{
    return Rec::currentSystem();
}

// ---------------------------------------------------------------------------
// Boxes and their change handling

void PriceSummary::setText(SumBox box, const QString& text)
{
    write(box, text, Source::Program);
}

void PriceSummary::editText(SumBox box, const QString& text)
{
    // Also for values chosen with the mouse alone.
    write(box, text, Source::User);
}

void PriceSummary::reformatTyped(SumBox box, const QString& text)
{
    if (m_entered == box)
        write(box, text, Source::User);
}

void PriceSummary::write(SumBox box, const QString& text, Source source)
{
    QString& current = m_text[static_cast<std::size_t>(box)];
    if (current == text)
        return; // no change: nothing runs, which ends every chain
    // A show of the job leaves the box the user is typing in as typed.
    if (source == Source::Program && m_showingJob && m_entered == box)
        return;
    const auto at = static_cast<std::size_t>(box);
    if (source == Source::User && m_entered != box) {
        // What the box showed, and the percentage it stood for, before the
        // user began typing: a refused entry gives way to them.
        m_beforeTyping[at] = current;
        if (const double* entry = percentageEntryOf(box))
            m_entryBeforeTyping[at] = *entry;
    }
    // The program writing over a box the user typed into ends the typing.
    current = text;
    if (source == Source::User)
        m_entered = box;
    else if (m_entered == box)
        m_entered.reset();
    if (onTextChanged)
        onTextChanged(box);
    ++m_nesting;
    m_deepestNesting = std::max(m_deepestNesting, m_nesting);
    // A runaway chain would be a fault of the rules above; stop it rather
    // than exhaust the stack.
    if (m_nesting < 200)
        change(box, source);
    --m_nesting;
}

bool PriceSummary::takeEntry(SumBox box)
{
    if (m_entered != box)
        return false;
    m_entered.reset();
    return true;
}

Money PriceSummary::value(SumBox box) const
{
    return SafeSingle(text(box));
}

void PriceSummary::show(SumBox box, Money amount, bool money)
{
    setText(box, money ? FormatMoney(amount) : FormatPercent(amount));
}

double* PriceSummary::entryFor(int row, int field)
{
    if (row == RowTotal)
        return field == FieldGrossMargin ? &m_totalGrossMarginEntry : nullptr;
    if (row < RowModel || row > RowLabor || field < FieldGrossMargin || field > FieldListDiscount)
        return nullptr;
    return &m_entries[static_cast<std::size_t>(row - 1)]
                     [static_cast<std::size_t>(field - FieldGrossMargin)];
}

double PriceSummary::entry(int row, int field) const
{
    const double* value = const_cast<PriceSummary*>(this)->entryFor(row, field);
    return value ? *value : 0.0;
}

void PriceSummary::trackPercentageEntry(SumBox box, double& entryValue, Source source)
{
    ValuesChanged = true;
    const QString& current = text(box);
    if (current.isEmpty() || current == QLatin1String("-"))
        return;
    const double v = SafeSingle(current);
    if (source == Source::User) {
        // What the user enters is taken exactly.
        entryValue = v;
        return;
    }
    // The program's own rewrite of a box (one decimal) must not replace the
    // full value that was entered.
    const double upper = entryValue + 0.1;
    const double lower = entryValue - 0.1;
    if (v > upper || v < lower)
        entryValue = v;
}

void PriceSummary::change(SumBox box, Source source)
{
    ++m_changeRuns;
    const GridCell cell = GridCellOf(box);
    if (cell.row != 0) {
        switch (cell.field) {
        case FieldDealerCost:
        case FieldDealerOverride:
        case FieldSalePrice:
            ValuesChanged = true;
            return;
        default:
            trackPercentageEntry(box, *entryFor(cell.row, cell.field), source);
            return;
        }
    }
    switch (box) {
    case SumBox::txtTaxPercentage:
    case SumBox::txtCLGModelQty:
    case SumBox::txtHTGModelQty:
    case SumBox::txtTotalSalePrice:
    case SumBox::txtTotalDealerCost:
    case SumBox::txtTotalDealerOverride:
        // The totals are worked out as the box is left, or at the end of the
        // recalculation that wrote it (workOutTotals).
        ValuesChanged = true;
        break;
    case SumBox::txtTotalGrossMargin:
        trackPercentageEntry(box, m_totalGrossMarginEntry, source);
        break;
    case SumBox::txtCLGModelNum:
        modelNumberChange(true);
        break;
    case SumBox::txtHTGModelNum:
        modelNumberChange(false);
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------------------
// The price grid

Money PriceSummary::rowCost(int row) const
{
    const Money override = value(GridBox(row, FieldDealerOverride));
    return override != 0.0 ? override : value(GridBox(row, FieldDealerCost));
}

PriceSummary::StoredRowPrices PriceSummary::storedRowPrices(int row) const
{
    const auto& q = quotes();
    switch (row) {
    case RowModel:
        return {q.ModelSalePrice, q.ModelLDPrice};
    case RowTaxMat:
        return {q.TaxMatSalePrice, q.TaxMatLDPrice};
    case RowNonTax:
        return {q.NonTaxSalePrice, q.NonTaxLDPrice};
    case RowLabor:
        return {q.LaborSalePrice, q.LaborLDPrice};
    default:
        return {};
    }
}

Money PriceSummary::rowListPrice(int row) const
{
    return storedRowPrices(row).listPrice;
}

void PriceSummary::QuoteCalculations(int field, int row)
{
    if (m_formIsLoading)
        return;
    if (row >= RowModel && row <= RowLabor)
        rowSteps(field, row);
    workOutTotals(row == RowTotal && field == FieldGrossMargin ? TotalMade::Profit
                                                               : TotalMade::Kept);
    ValuesChanged = false;
}

void PriceSummary::rowSteps(int field, int row)
{
    auto& q = quotes();
    const SumBox costBox = GridBox(row, FieldDealerCost);
    const SumBox marginBox = GridBox(row, FieldGrossMargin);
    const SumBox markupBox = GridBox(row, FieldPriceMarkup);
    const SumBox discountBox = GridBox(row, FieldListDiscount);
    const SumBox saleBox = GridBox(row, FieldSalePrice);

    attempt([&] {
        Money cost = 0.0;
        switch (row) {
        case RowModel:
            cost = ComputeEquipmentTotals(gvProject).dealerCost;
            q.ModelDealerCost = cost;
            break;
        case RowTaxMat:
            cost = q.TaxMatDealerCost;
            break;
        case RowNonTax:
            cost = q.NonTaxDealerCost;
            break;
        default:
            cost = q.LaborDealerCost;
            break;
        }
        show(costBox, cost, true);
    });

    const Money cost = rowCost(row);
    auto sale = [&] { return value(saleBox); };
    auto showMargin = [&] {
        attempt([&] { show(marginBox, take(CalcGrossMargin(cost, sale())), false); });
    };
    auto showMarkup = [&] {
        attempt([&] { show(markupBox, take(CalcPriceMarkup(cost, sale())), false); });
    };
    auto showDiscount = [&] {
        attempt(
            [&] { show(discountBox, take(CalcListDiscount(rowListPrice(row), sale())), false); });
    };
    auto showSale = [&](auto formula) { attempt([&] { show(saleBox, take(formula()), true); }); };

    switch (field) {
    case FieldDealerOverride:
        if (cost != 0.0 && sale() == 0.0 && value(marginBox) == 0.0)
            applyDefaultMargin(row);
        else
            showMargin();
        showMarkup();
        showDiscount();
        break;
    case FieldGrossMargin:
        showSale([&] { return PriceFromGrossMargin(cost, *entryFor(row, FieldGrossMargin)); });
        showMarkup();
        showDiscount();
        break;
    case FieldPriceMarkup:
        showSale([&] { return PriceFromPriceMarkup(cost, *entryFor(row, FieldPriceMarkup)); });
        showMargin();
        showDiscount();
        break;
    case FieldListDiscount:
        showSale([&] {
            return PriceFromListDiscount(rowListPrice(row), *entryFor(row, FieldListDiscount));
        });
        showMargin();
        showMarkup();
        break;
    case FieldSalePrice:
        showMargin();
        showMarkup();
        showDiscount();
        break;
    default:
        break;
    }
}

void PriceSummary::applyDefaultMargin(int row)
{
    const SumBox marginBox = GridBox(row, FieldGrossMargin);
    const SumBox saleBox = GridBox(row, FieldSalePrice);
    const double margin = gvIniFileHandler().MyGetAppProfileSingle(
        QStringLiteral("Options"), QString::fromLatin1(kDefaultMarginKeys[row - 1]), 20.0);
    // A default that could not price the row leaves it unpriced.
    if (!RefusedPercentage(PricePercentage::GrossMargin, margin, 0.0, rowCost(row)).isEmpty())
        return;
    show(marginBox, margin, false);
    // The margin as shown, with one decimal.
    attempt(
        [&] { show(saleBox, take(PriceFromGrossMargin(rowCost(row), value(marginBox))), true); });
    RecalcSubTotalSalePrice();
}

SystemQuotesRec PriceSummary::quotesAsShown() const
{
    SystemQuotesRec q = quotes();
    for (QuoteRow row : kQuoteRows) {
        const QuoteRowFields f = FieldsOf(row);
        const int r = static_cast<int>(row) + RowModel;
        q.*f.dealerCost = value(GridBox(r, FieldDealerCost));
        // "same" reads as 0, which stands for the dealer cost.
        q.*f.dealerOverride = value(GridBox(r, FieldDealerOverride));
        q.*f.salePrice = value(GridBox(r, FieldSalePrice));
    }
    q.TaxPercentage = value(SumBox::txtTaxPercentage);
    q.TotalSalePrice = value(SumBox::txtTotalSalePrice);
    q.TotalGrossMargin = m_totalGrossMarginEntry;
    return q;
}

SystemQuotesRec PriceSummary::workedOut(SystemQuotesRec shown, TotalMade made)
{
    // Worked out on the job, whose units the Model row's cost comes from,
    // its price totals being those shown for the while.
    std::swap(gvProject.SystemQuotes, shown);
    if (made == TotalMade::Kept)
        WorkOutTypedTotal(gvProject, gvProject.SystemQuotes.TotalSalePrice);
    else
        WorkOutJobTotals(gvProject);
    std::swap(gvProject.SystemQuotes, shown);
    return shown;
}

void PriceSummary::workOutTotals(TotalMade made)
{
    SystemQuotesRec shown = quotesAsShown();
    // A "Profit (%)" typed over no total prices none: the total is the rows
    // and tax, at a "Profit (%)" of 0, as below.
    if (made == TotalMade::Profit && shown.TotalSalePrice == 0.0)
        made = TotalMade::Rows;
    // Rows that sell for another subtotal than shown were made here (a row
    // price or a quantity typed into the summary): the total is then the
    // rows and tax, at a "Profit (%)" of 0.
    if (PretaxSubtotal(shown) != value(SumBox::txtSubTotalSalePrice))
        made = TotalMade::Rows;
    if (made == TotalMade::Rows)
        shown.TotalGrossMargin = 0.0;
    showTotals(workedOut(shown, made), made != TotalMade::Profit);
}

void PriceSummary::showTotals(const SystemQuotesRec& w, bool showProfit)
{
    auto& q = quotes();
    q.TaxDealerCost = w.TaxDealerCost;
    q.TaxSalePrice = w.TaxSalePrice;
    show(SumBox::txtTotalDealerCost, w.TotalDealerCost, true);
    show(SumBox::txtTotalDealerOverride, w.TotalDealerOverride, true);
    show(SumBox::txtSubTotalSalePrice, PretaxSubtotal(w), true);
    show(SumBox::txtTaxableAmount,
         ComputeSalesTax(w.ModelSalePrice, w.TaxMatSalePrice, w.LaborSalePrice, w.TaxPercentage,
                         Rec::taxLabor(gvProject))
             .taxableAmount,
         true);
    show(SumBox::txtTaxSalePrice, w.TaxSalePrice, true);
    show(SumBox::txtProfit, w.Profit, true);
    show(SumBox::txtTotalSalePrice, w.TotalSalePrice, true);
    show(SumBox::txtSuperProfit, ProfitOverRowsWithTax(w), true);
    // A "Profit (%)" entered keeps the box as it was entered.
    if (showProfit)
        show(SumBox::txtTotalGrossMargin, w.TotalGrossMargin, false);
    // Kept in full, so that it prices the same total again.
    m_totalGrossMarginEntry = w.TotalGrossMargin;
}

bool PriceSummary::refusedEntry(int row, int field)
{
    double& entry = *entryFor(row, field);
    const PricePercentage kind = field == FieldGrossMargin   ? PricePercentage::GrossMargin
                                 : field == FieldPriceMarkup ? PricePercentage::PriceMarkup
                                                             : PricePercentage::ListDiscount;
    if (!(row == RowTotal
              ? ShowRefusal(refusedProfit(entry))
              : ShowRefusal(RefusedPercentage(kind, entry, rowListPrice(row), rowCost(row)),
                            kPriceKeptText)))
        return false;
    if (row == RowTotal) {
        // The job keeps the "Profit (%)" it held before the typing began,
        // exactly as held: one worked out again from the total, which is
        // rounded to the cent, would move the total at the next change.
        const auto at = static_cast<std::size_t>(SumBox::txtTotalGrossMargin);
        setText(SumBox::txtTotalGrossMargin, m_beforeTyping[at]);
        entry = m_entryBeforeTyping[at];
        return true;
    }
    // The row keeps its price and shows the percentage of that price again.
    const SumBox box = GridBox(row, field);
    const Money sale = value(GridBox(row, FieldSalePrice));
    const FormulaResult kept =
        kind == PricePercentage::GrossMargin   ? CalcGrossMargin(rowCost(row), sale)
        : kind == PricePercentage::PriceMarkup ? CalcPriceMarkup(rowCost(row), sale)
                                               : CalcListDiscount(rowListPrice(row), sale);
    entry = kept.ok() ? kept.value : 0.0;
    show(box, entry, false);
    return true;
}

QString PriceSummary::refusedProfit(double profit) const
{
    // Each refusal names the "Profit (%)" typed, as the box is labelled, and
    // the total it would make.
    const QString kept = QStringLiteral("  The Profit (%) is kept.");
    if (profit > 99.9)
        return QStringLiteral("A Profit (%) must be less than 100% (99.9% at most).") + kept;
    // The total the job would then store.
    const Money withTax = RowsWithTax(workedOut(quotesAsShown(), TotalMade::Rows));
    const std::optional<Money> total = TotalFromProfit(withTax, profit);
    if (!total)
        return QString();
    const QString wouldMake = QStringLiteral("A Profit (%) of %1 would make the total sale price "
                                             "%2.  ")
                                  .arg(FormatPercent(profit), FormatMoney(*total));
    if (!AmountInRange(*total))
        return wouldMake + RefusedTotal(*total) + kept;
    if (withTax > 0.0 && *total < 0.005)
        return wouldMake +
               QStringLiteral("A total must be more than $0.00 while the rows and tax are more "
                              "than $0.00.") +
               kept;
    return QString();
}

bool PriceSummary::refusedSalePrice(int row)
{
    const SumBox box = GridBox(row, FieldSalePrice);
    if (!ShowRefusal(RefusedSalePrice(rowCost(row), value(box))))
        return false;
    // The row keeps the price it had, which its record still holds.
    show(box, storedRowPrices(row).salePrice, true);
    return true;
}

bool PriceSummary::refusedOverride(SumBox box)
{
    if (!ShowRefusal(RefusedAmount(value(box)), QStringLiteral("  The dealer override is kept.")))
        return false;
    // The box shows the override the record still holds.
    const auto& q = quotes();
    const Money stored = box == SumBox::txtModelDealerOverride    ? q.ModelDealerOverride
                         : box == SumBox::txtTaxMatDealerOverride ? q.TaxMatDealerOverride
                         : box == SumBox::txtNonTaxDealerOverride ? q.NonTaxDealerOverride
                         : box == SumBox::txtLaborDealerOverride  ? q.LaborDealerOverride
                                                                  : q.TotalDealerOverride;
    setText(box, FormatMoney(stored));
    return true;
}

namespace {

// The "Profit (%)" a box showing `shown` stands for while `entry` is the
// percentage held for it.
double profitShown(double entry, const QString& shown)
{
    return FormatPercent(entry) == shown ? entry : SafeSingle(shown);
}

} // namespace

double PriceSummary::ProfitPercent() const
{
    return profitShown(m_totalGrossMarginEntry, text(SumBox::txtTotalGrossMargin));
}

void PriceSummary::SetLaborTaxCaption()
{
    const QString caption = Rec::taxLabor(gvProject) ? QStringLiteral("Labor (taxable):")
                                                     : QStringLiteral("Labor (no tax):");
    if (caption == m_lblLaborCaption)
        return;
    m_lblLaborCaption = caption;
    if (onCaptionsChanged)
        onCaptionsChanged();
}

void PriceSummary::RecalcSubTotalSalePrice()
{
    workOutTotals(TotalMade::Kept);
}

void PriceSummary::DoAllMiddleItemsAtLoadTime()
{
    ValuesChanged = true;
    for (int row = RowModel; row <= RowTotal; ++row)
        QuoteCalculations(FieldDealerOverride, row);
}

// ---------------------------------------------------------------------------
// Showing the records and reading them back

void PriceSummary::SetSystemQuotes()
{
    if (!ValuesChanged)
        return;
    const auto& q = quotes();
    const SumBox costs[4] = {SumBox::txtModelDealerCost, SumBox::txtTaxMatDealerCost,
                             SumBox::txtNonTaxDealerCost, SumBox::txtLaborDealerCost};
    const SumBox overrides[4] = {SumBox::txtModelDealerOverride, SumBox::txtTaxMatDealerOverride,
                                 SumBox::txtNonTaxDealerOverride, SumBox::txtLaborDealerOverride};
    const Money costValues[4] = {q.ModelDealerCost, q.TaxMatDealerCost, q.NonTaxDealerCost,
                                 q.LaborDealerCost};
    const Money overrideValues[4] = {q.ModelDealerOverride, q.TaxMatDealerOverride,
                                     q.NonTaxDealerOverride, q.LaborDealerOverride};
    for (int i = 0; i < 4; ++i)
        show(costs[i], costValues[i], true);
    for (int i = 0; i < 4; ++i) {
        if (IsOverrideSameAsCost(costValues[i], overrideValues[i]))
            setText(overrides[i], kSameText);
        else
            show(overrides[i], overrideValues[i], true);
    }
    show(SumBox::txtTaxDealerOverride, q.TaxDealerOverride, true);
    if (IsOverrideSameAsCost(value(SumBox::txtTotalDealerCost),
                             value(SumBox::txtTotalDealerOverride)))
        setText(SumBox::txtTotalDealerOverride, kSameText);
    show(SumBox::txtModelSalePrice, q.ModelSalePrice, true);
    show(SumBox::txtModelListDiscount, q.ModelListDiscount, false);
    *entryFor(RowModel, FieldListDiscount) = value(SumBox::txtModelListDiscount);
    show(SumBox::txtTaxMatSalePrice, q.TaxMatSalePrice, true);
    show(SumBox::txtNonTaxSalePrice, q.NonTaxSalePrice, true);
    show(SumBox::txtLaborSalesPrice, q.LaborSalePrice, true);
    show(SumBox::txtTaxSalePrice, q.TaxSalePrice, true);
    show(SumBox::txtTotalSalePrice, q.TotalSalePrice, true);
    setText(SumBox::txtTaxPercentage, FormatTaxRate(q.TaxPercentage));

    // From here on the view shows this system and stores into it, whatever
    // becomes current meanwhile.
    const int system = currentSystem();
    m_system = system;
    const QString caption = QStringLiteral("Model Information for System %1  ").arg(system + 1);
    if (caption != m_fraBottomCaption) {
        m_fraBottomCaption = caption;
        if (onCaptionsChanged)
            onCaptionsChanged();
    }

    {
        const auto& clg = coolingUnit(system);
        setText(SumBox::txtCLGDB, databaseText(clg.DB.text()));
        setText(SumBox::txtCLGModelNum, clg.ModelNum.trimmed());
        setText(SumBox::txtCLGModelQty, QString::number(clg.ModelQty));
        setText(SumBox::txtCLGModelDesc, clg.ModelDesc.trimmed());
        setText(SumBox::txtCLGModelType, clg.ModelType.trimmed());
        setText(SumBox::txtCLGCap, formatCapacity(clg.Cap));
        setText(SumBox::txtCLGEFF, formatCoolingEfficiency(clg.EFF));
    }
    {
        // Re-read the record: the cooling box's own handling may have
        // changed the project.
        const auto& htg = heatingUnit(m_system);
        setText(SumBox::txtHTGDatabase, databaseText(htg.DB.text()));
        setText(SumBox::txtHTGModelNum, htg.ModelNum.trimmed());
        setText(SumBox::txtHTGModelQty, QString::number(htg.ModelQty));
        setText(SumBox::txtHTGModelDesc, htg.ModelDesc.trimmed());
        setText(SumBox::txtHTGModelType, htg.ModelType.trimmed());
        setText(SumBox::txtHTGCap, formatCapacity(htg.Cap));
        setText(SumBox::txtHTGEFF, formatEfficiency(htg.EFF, htg.ModelType.trimmed()));
    }

    // The subtotal comes before the totals, so that the total, tax and profit
    // follow the sale prices just shown.
    RecalcSubTotalSalePrice();
    QuoteCalculations(FieldNone, RowNone);
}

void PriceSummary::ShowJob()
{
    if (!ValuesChanged)
        return;
    const bool wasShowing = std::exchange(m_showingJob, true);
    // Showing the rows works the totals out as if they were typed here; the
    // records keep the figures the job worked out.
    const SystemQuotesRec q = quotes();
    SetSystemQuotes();
    quotes() = q;
    // The rows' percentages and the total as the job worked them out: the
    // "Profit (%)" exactly as it holds it, which prices its total again.
    for (QuoteRow row : kQuoteRows) {
        const QuoteRowFields f = FieldsOf(row);
        const int r = static_cast<int>(row) + RowModel;
        show(GridBox(r, FieldGrossMargin), q.*f.grossMargin, false);
        show(GridBox(r, FieldPriceMarkup), q.*f.priceMarkup, false);
        show(GridBox(r, FieldListDiscount), q.*f.listDiscount, false);
    }
    showTotals(q);
    ValuesChanged = false;
    m_showingJob = wasShowing;
}

void PriceSummary::GetSystemQuotes()
{
    // What the user made of the rows, the tax rate, the total and the
    // "Profit (%)"; every other figure is worked out from them below.
    auto& q = quotes();
    q.ModelDealerCost = value(SumBox::txtModelDealerCost);
    q.TaxMatDealerCost = value(SumBox::txtTaxMatDealerCost);
    q.NonTaxDealerCost = value(SumBox::txtNonTaxDealerCost);
    q.LaborDealerCost = value(SumBox::txtLaborDealerCost);

    auto overrideOf = [&](SumBox overrideBox, SumBox costBox) {
        return text(overrideBox) == kSameText ? value(costBox) : value(overrideBox);
    };
    q.ModelDealerOverride = overrideOf(SumBox::txtModelDealerOverride, SumBox::txtModelDealerCost);
    q.TaxMatDealerOverride =
        overrideOf(SumBox::txtTaxMatDealerOverride, SumBox::txtTaxMatDealerCost);
    q.NonTaxDealerOverride =
        overrideOf(SumBox::txtNonTaxDealerOverride, SumBox::txtNonTaxDealerCost);
    q.LaborDealerOverride = overrideOf(SumBox::txtLaborDealerOverride, SumBox::txtLaborDealerCost);
    q.TaxDealerOverride = value(SumBox::txtTaxDealerOverride);

    q.ModelGrossMargin = value(SumBox::txtModelGrossMargin);
    q.TaxMatGrossMargin = value(SumBox::txtTaxMatGrossMargin);
    q.NonTaxGrossMargin = value(SumBox::txtNonTaxGrossMargin);
    q.LaborGrossMargin = value(SumBox::txtLaborGrossMargin);
    q.TotalGrossMargin = ProfitPercent();
    q.ModelPriceMarkup = value(SumBox::txtModelPriceMarkup);
    q.TaxMatPriceMarkup = value(SumBox::txtTaxMatPriceMarkup);
    q.NonTaxPriceMarkup = value(SumBox::txtNonTaxPriceMarkup);
    q.LaborPriceMarkup = value(SumBox::txtLaborPriceMarkup);
    q.ModelListDiscount = value(SumBox::txtModelListDiscount);
    q.TaxMatListDiscount = value(SumBox::txtTaxMatListDiscount);
    q.NonTaxListDiscount = value(SumBox::txtNonTaxListDiscount);
    q.LaborListDiscount = value(SumBox::txtLaborListDiscount);
    q.ModelSalePrice = value(SumBox::txtModelSalePrice);
    q.TaxMatSalePrice = value(SumBox::txtTaxMatSalePrice);
    q.NonTaxSalePrice = value(SumBox::txtNonTaxSalePrice);
    q.LaborSalePrice = value(SumBox::txtLaborSalesPrice);
    q.TotalSalePrice = value(SumBox::txtTotalSalePrice);
    q.TaxPercentage = value(SumBox::txtTaxPercentage);

    const int system = m_system;
    auto& clg = coolingUnit(system);
    // A database box that shows what the record does leaves it as it is.
    if (const auto db = resolveDatabase(text(SumBox::txtCLGDB));
        db && text(SumBox::txtCLGDB) != databaseText(clg.DB.text()))
        clg.DB = *db;
    clg.ModelNum = text(SumBox::txtCLGModelNum);
    // A quantity that is no whole number keeps the stored one.
    if (const auto qty = quantityOf(text(SumBox::txtCLGModelQty)))
        clg.ModelQty = *qty;
    clg.ModelDesc = text(SumBox::txtCLGModelDesc);
    clg.ModelType = text(SumBox::txtCLGModelType);
    // A capacity or efficiency is read back only when its box shows another
    // value than the record's: the one or two decimals shown never replace
    // the stored value.
    readShownNumber(SumBox::txtCLGCap, clg.Cap, formatCapacity(clg.Cap));
    readShownNumber(SumBox::txtCLGEFF, clg.EFF, formatCoolingEfficiency(clg.EFF));

    auto& htg = heatingUnit(system);
    if (const auto db = resolveDatabase(text(SumBox::txtHTGDatabase));
        db && text(SumBox::txtHTGDatabase) != databaseText(htg.DB.text()))
        htg.DB = *db;
    htg.ModelNum = text(SumBox::txtHTGModelNum);
    if (const auto qty = quantityOf(text(SumBox::txtHTGModelQty)))
        htg.ModelQty = *qty;
    htg.ModelDesc = text(SumBox::txtHTGModelDesc);
    htg.ModelType = text(SumBox::txtHTGModelType);
    readShownNumber(SumBox::txtHTGCap, htg.Cap, formatCapacity(htg.Cap));
    readShownNumber(SumBox::txtHTGEFF, htg.EFF, formatEfficiency(htg.EFF, htg.ModelType.trimmed()));

    // The rows' percentages as the job keeps them (a margin typed with more
    // decimals than shown is stored as the price it made shows it), the tax,
    // the sums and the total from the "Profit (%)".
    WorkOutJobPrices(gvProject);
}

void PriceSummary::readShownNumber(SumBox box, float& field, const QString& shownFromField) const
{
    if (text(box) != shownFromField)
        field = leadingNumber(text(box));
}

// ---------------------------------------------------------------------------
// Opening

void PriceSummary::Load()
{
    m_formIsLoading = true;
    SetLaborTaxCaption();
    ValuesChanged = true;
    const Money storedTotal = quotes().TotalSalePrice;
    const double storedMargin = quotes().TotalGrossMargin;
    m_formIsLoading = false;
    SetSystemQuotes();
    // The job's own total and "Profit (%)" stand: the rows' steps keep them
    // (a "Profit (%)" typed stays as typed while it prices the total), unless
    // a row is priced anew here (a default margin).
    quotes().TotalSalePrice = storedTotal;
    m_totalGrossMarginEntry = storedMargin;
    setText(SumBox::txtTotalSalePrice, FormatMoney(storedTotal));
    DoAllMiddleItemsAtLoadTime();
    ValuesChanged = false;
}

// ---------------------------------------------------------------------------
// Model fields

void PriceSummary::modelNumberChange(bool cooling)
{
    const SumBox numberBox = cooling ? SumBox::txtCLGModelNum : SumBox::txtHTGModelNum;
    const SumBox qtyBox = cooling ? SumBox::txtCLGModelQty : SumBox::txtHTGModelQty;

    // The quantity is always rewritten as a whole number first.
    setText(qtyBox, WholeNumberText(text(qtyBox)));

    const int system = m_system;
    const QString shown = text(numberBox).trimmed();
    // Compared with the number the system shown holds, so that no other
    // system's number counts.
    const QString stored =
        cooling ? coolingUnit(system).ModelNum.trimmed() : heatingUnit(system).ModelNum.trimmed();
    if (shown == stored)
        return;
    const bool blanked = shown.isEmpty();
    if (blanked) {
        wipeModel(cooling);
        RecomputeEquipmentTotals(gvProject);
    }
    ValuesChanged = true;
    if (!m_formIsLoading) {
        SetSystemQuotes();
        if (blanked) {
            // The equipment row's percentages follow its new totals.
            ValuesChanged = true;
            QuoteCalculations(FieldSalePrice, RowModel);
        }
        GetSystemQuotes();
    }
}

void PriceSummary::wipeModel(bool cooling)
{
    if (cooling)
        ClearCoolingModel(m_system, gvProject);
    else
        ClearHeatingModel(m_system, gvProject);
}

void PriceSummary::quantityLeave()
{
    const int system = m_system;
    const qint16 coolingBefore = coolingUnit(system).ModelQty;
    const qint16 heatingBefore = heatingUnit(system).ModelQty;
    // A quantity the unit cannot hold, or one that takes its line beyond the
    // largest amount, is refused aloud; the box shows the stored quantity.
    for (const auto& [box, unit, stored] :
         {std::tuple{SumBox::txtCLGModelQty, Rec::Unit::Cooling, coolingBefore},
          std::tuple{SumBox::txtHTGModelQty, Rec::Unit::Heating, heatingBefore}}) {
        const std::optional<double> typed = ParseNumberText(text(box));
        if (!typed || quantityOf(text(box)) == stored)
            continue;
        const Rec::UnitPrices p = Rec::prices(unit, system, gvProject);
        if (ShowRefusal(RefusedLineQuantity(
                            *typed, {*p.dealerCost, *p.dealerOverride, *p.salePrice, *p.ldPrice}),
                        QStringLiteral("  The unit keeps its quantity.")))
            setText(box, QString::number(stored));
    }
    const auto typed = [this](SumBox box, qint16 stored) {
        return quantityOf(text(box)).value_or(stored);
    };
    if (typed(SumBox::txtCLGModelQty, coolingBefore) != coolingBefore ||
        typed(SumBox::txtHTGModelQty, heatingBefore) != heatingBefore) {
        // What was typed into the model row was priced for the quantities
        // shown so far: it is stored per unit first, so that the new quantity
        // multiplies it instead of replacing it.
        const Money override = text(SumBox::txtModelDealerOverride) == kSameText
                                   ? value(SumBox::txtModelDealerCost)
                                   : value(SumBox::txtModelDealerOverride);
        const Money sale = value(SumBox::txtModelSalePrice);
        const EquipmentTotals derived = ComputeEquipmentTotals(gvProject);
        const bool rowTyped = RoundMoney(override) != RoundMoney(derived.dealerOverride) ||
                              RoundMoney(sale) != RoundMoney(derived.salePrice);
        if (rowTyped)
            SpreadEquipmentTotals(override, sale, gvProject);
    }
    GetSystemQuotes();
    if (coolingUnit(system).ModelQty != coolingBefore ||
        heatingUnit(system).ModelQty != heatingBefore) {
        // A changed quantity changes the equipment totals; show them and
        // derive the model row from its new sale price.
        RecomputeEquipmentTotals(gvProject);
        ValuesChanged = true;
        SetSystemQuotes();
        ValuesChanged = true;
        QuoteCalculations(FieldSalePrice, RowModel);
        RecalcSubTotalSalePrice();
    }
    QuoteCalculations(FieldNone, RowNone);
    GetSystemQuotes();
    // A quantity that cannot be a whole number of the record (above 32767,
    // say) was not taken: the box shows the quantity that is stored.
    for (const auto& [box, stored] :
         {std::pair{SumBox::txtCLGModelQty, coolingUnit(system).ModelQty},
          std::pair{SumBox::txtHTGModelQty, heatingUnit(system).ModelQty}}) {
        if (!quantityOf(text(box)))
            setText(box, QString::number(stored));
    }
}

void PriceSummary::ChooseDatabase(SumBox box, const QString& path)
{
    setText(box, path);
    const int system = m_system;
    if (box == SumBox::txtCLGDB)
        coolingUnit(system).DB = text(box).trimmed();
    else if (box == SumBox::txtHTGDatabase)
        heatingUnit(system).DB = text(box).trimmed();
}

// ---------------------------------------------------------------------------
// Leaving a box

namespace {

// What a refused leave says the box keeps.
QString summaryKeptText(SumBox box)
{
    const GridCell cell = GridCellOf(box);
    if (cell.row != 0 && cell.field == FieldDealerOverride)
        return QStringLiteral("  The dealer override is kept.");
    switch (box) {
    case SumBox::txtTotalDealerOverride:
        return QStringLiteral("  The dealer override is kept.");
    case SumBox::txtTaxPercentage:
        return QStringLiteral("  The tax rate is kept.");
    case SumBox::txtTotalGrossMargin:
        return QStringLiteral("  The Profit (%) is kept.");
    case SumBox::txtCLGModelQty:
    case SumBox::txtHTGModelQty:
        return QStringLiteral("  The unit keeps its quantity.");
    default:
        return kPriceKeptText;
    }
}

} // namespace

PriceSummary::LeaveState PriceSummary::leaveState() const
{
    const ProjectDocument& p = gvProject;
    return {m_text,
            m_entries,
            m_totalGrossMarginEntry,
            m_entered,
            ValuesChanged,
            p.SystemQuotes,
            p.ModelInfo,
            p.CLGModelData,
            p.HTGModelData,
            p.WHModelData,
            JobFigures(p, JobFigureSet::LinesAside)};
}

double* PriceSummary::percentageEntryOf(SumBox box)
{
    const GridCell cell = GridCellOf(box);
    if (cell.row != 0)
        return entryFor(cell.row, cell.field);
    return box == SumBox::txtTotalGrossMargin ? &m_totalGrossMarginEntry : nullptr;
}

void PriceSummary::putBackRecords(const LeaveState& state)
{
    ProjectDocument& job = gvProject;
    job.SystemQuotes = state.quotes;
    job.ModelInfo = state.modelInfo;
    job.CLGModelData = state.coolingUnits;
    job.HTGModelData = state.heatingUnits;
    job.WHModelData = state.waterHeaters;
}

void PriceSummary::restore(const LeaveState& state, SumBox left)
{
    putBackRecords(state);
    m_entries = state.entries;
    m_totalGrossMarginEntry = state.totalGrossMarginEntry;
    m_entered = state.entered;
    ValuesChanged = state.valuesChanged;
    std::array<QString, kSumBoxCount> shown = state.text;
    // The box left shows what it showed before the typing began, and stands
    // for the percentage it stood for then.
    const auto at = static_cast<std::size_t>(left);
    if (takeEntry(left)) {
        shown[at] = m_beforeTyping[at];
        if (double* entry = percentageEntryOf(left))
            *entry = m_entryBeforeTyping[at];
    }
    // Nothing is worked out again.
    for (int i = 0; i < kSumBoxCount; ++i) {
        const auto box = static_cast<std::size_t>(i);
        if (m_text[box] == shown[box])
            continue;
        m_text[box] = shown[box];
        if (onTextChanged)
            onTextChanged(static_cast<SumBox>(i));
    }
}

bool PriceSummary::IsFigureBox(SumBox box)
{
    if (GridCellOf(box).row != 0)
        return true;
    switch (box) {
    case SumBox::txtTotalDealerOverride:
    case SumBox::txtTotalGrossMargin:
    case SumBox::txtTotalSalePrice:
    case SumBox::txtTaxPercentage:
    case SumBox::txtCLGModelQty:
    case SumBox::txtHTGModelQty:
        return true;
    default:
        return false;
    }
}

void PriceSummary::LostFocus(SumBox box)
{
    // Whatever leaving a box works out, no line, row, tax or total of the job
    // may pass the largest amount: a leave that would take one there is undone
    // whole and refused aloud, and the box shows what it had.
    TakeIntoJob([&] {
        // Text that is no number is never read as one: it is refused, the
        // box shows what it showed before the typing began, and nothing is
        // worked out.
        const QString noNumber = m_entered == box && IsFigureBox(box) && text(box) != kSameText
                                     ? RefusedFigureText(text(box))
                                     : QString();
        if (!noNumber.isEmpty()) {
            const auto at = static_cast<std::size_t>(box);
            m_entered.reset();
            if (double* percentage = percentageEntryOf(box))
                *percentage = m_entryBeforeTyping[at];
            m_text[at] = m_beforeTyping[at];
            if (onTextChanged)
                onTextChanged(box);
            if (onPutBack)
                onPutBack(box);
            ShowRefusal(noNumber, summaryKeptText(box));
            return;
        }
        const LeaveState before = leaveState();
        leave(box);
        // A leave here moves no material or labour line.
        const QString refusal = RefusedFigures(gvProject, before.figures, JobFigureSet::LinesAside);
        if (refusal.isEmpty())
            return;
        restore(before, box);
        ShowRefusal(refusal, summaryKeptText(box));
    });
}

void PriceSummary::leave(SumBox box)
{
    // A percentage box recalculates only from what the user entered in it:
    // its shown text is rounded to one decimal and would move the price.
    const bool entered = takeEntry(box);
    const GridCell cell = GridCellOf(box);
    auto sameTest = [&](SumBox costBox, SumBox overrideBox) {
        if (IsOverrideSameAsCost(value(costBox), value(overrideBox))) {
            setText(overrideBox, kSameText);
            return true;
        }
        return false;
    };
    if (cell.row != 0) {
        const int r = cell.row;
        switch (cell.field) {
        case FieldDealerCost:
            sameTest(box, GridBox(r, FieldDealerOverride));
            return;
        case FieldDealerOverride:
            if (entered)
                refusedOverride(box);
            if (!sameTest(GridBox(r, FieldDealerCost), box))
                setText(box, FormatMoney(value(box)));
            GetSystemQuotes();
            if (ValuesChanged) {
                QuoteCalculations(FieldDealerOverride, r);
                GetSystemQuotes();
            }
            return;
        case FieldSalePrice:
            if (entered)
                refusedSalePrice(r);
            GetSystemQuotes();
            setText(box, FormatMoney(value(box)));
            if (ValuesChanged) {
                RecalcSubTotalSalePrice();
                QuoteCalculations(FieldSalePrice, r);
                GetSystemQuotes();
            }
            return;
        default:
            if (entered && refusedEntry(r, cell.field)) {
                // The row keeps its price; the totals still follow the rows.
                RecalcSubTotalSalePrice();
                QuoteCalculations(FieldNone, RowNone);
                GetSystemQuotes();
                return;
            }
            GetSystemQuotes();
            if (entered) {
                QuoteCalculations(cell.field, r);
                RecalcSubTotalSalePrice();
                GetSystemQuotes();
            }
            return;
        }
    }
    switch (box) {
    case SumBox::txtTotalDealerCost:
        sameTest(SumBox::txtTotalDealerCost, SumBox::txtTotalDealerOverride);
        RecalcSubTotalSalePrice();
        break;
    case SumBox::txtTotalDealerOverride:
        if (entered)
            refusedOverride(box);
        sameTest(SumBox::txtTotalDealerCost, SumBox::txtTotalDealerOverride);
        GetSystemQuotes();
        QuoteCalculations(FieldDealerOverride, RowTotal);
        GetSystemQuotes();
        break;
    case SumBox::txtTotalGrossMargin:
        if (entered && refusedEntry(RowTotal, FieldGrossMargin)) {
            GetSystemQuotes();
            break;
        }
        GetSystemQuotes();
        if (entered) {
            QuoteCalculations(FieldGrossMargin, RowTotal);
            GetSystemQuotes();
        }
        break;
    case SumBox::txtTotalSalePrice:
        if (entered && ShowRefusal(RefusedAmount(value(box)), kPriceKeptText))
            show(box, quotes().TotalSalePrice, true);
        GetSystemQuotes();
        setText(box, FormatMoney(value(box)));
        if (ValuesChanged) {
            QuoteCalculations(FieldSalePrice, RowTotal);
            GetSystemQuotes();
        }
        break;
    case SumBox::txtTaxPercentage:
        // A rate is taken to three decimals, so what is shown is what is
        // stored and computed with.
        setText(box, TaxRateText(text(box)));
        // A rate left as the job holds it changes nothing: the total keeps
        // its Profit (%).
        if (RoundToDecimals(value(box), 3) == RoundToDecimals(quotes().TaxPercentage, 3)) {
            setText(box, FormatTaxRate(quotes().TaxPercentage));
            break;
        }
        if (ShowRefusal(RefusedTaxRate(value(box))))
            setText(box, FormatTaxRate(quotes().TaxPercentage));
        GetSystemQuotes();
        // A rate typed here is a row figure made here: the total is the rows
        // and the new tax, at a "Profit (%)" of 0.
        workOutTotals(TotalMade::Rows);
        GetSystemQuotes();
        break;
    case SumBox::txtCLGModelQty:
    case SumBox::txtHTGModelQty:
        quantityLeave();
        break;
    case SumBox::txtCLGDB:
    case SumBox::txtHTGDatabase:
        GetSystemQuotes();
        QuoteCalculations(FieldNone, RowNone);
        break;
    case SumBox::txtCLGModelDesc:
    case SumBox::txtHTGModelDesc:
        GetSystemQuotes();
        break;
    default:
        break;
    }
}

std::optional<SumBox> PriceSummary::PassFocusTarget(SumBox box)
{
    const GridCell cell = GridCellOf(box);
    if (cell.row != 0 && cell.field == FieldDealerCost)
        return GridBox(cell.row, FieldDealerOverride);
    switch (box) {
    case SumBox::txtTotalDealerCost:
    case SumBox::txtTaxDealerCost:
    case SumBox::txtTaxDealerOverride:
        return SumBox::txtTotalDealerOverride;
    case SumBox::txtTotalDealerOverride:
        return SumBox::txtTotalGrossMargin;
    case SumBox::txtSubTotalSalePrice:
    case SumBox::txtTaxableAmount:
    case SumBox::txtTaxSalePrice:
    case SumBox::txtProfit:
    case SumBox::txtSuperProfit:
        return SumBox::txtTotalSalePrice;
    case SumBox::txtCLGModelType:
    case SumBox::txtCLGCap:
    case SumBox::txtCLGEFF:
        return SumBox::txtCLGModelDesc;
    case SumBox::txtHTGModelType:
    case SumBox::txtHTGCap:
    case SumBox::txtHTGEFF:
        return SumBox::txtHTGModelDesc;
    default:
        return std::nullopt;
    }
}

// ---------------------------------------------------------------------------
// Which boxes take which keys

bool IsPercentageBox(SumBox box)
{
    const GridCell cell = GridCellOf(box);
    if (cell.row != 0)
        return cell.field >= FieldGrossMargin && cell.field <= FieldListDiscount;
    return box == SumBox::txtTotalGrossMargin;
}
