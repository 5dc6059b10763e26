#include "pricing/ReadJob.h"

#include "materials/MaterialTotals.h"
#include "platform/MessageService.h"
#include "pricing/EquipmentTotals.h"
#include "pricing/JobTotals.h"
#include "pricing/PriceLimits.h"
#include "pricing/PricingFormulas.h"
#include "values/MessageText.h"
#include "values/Values.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <span>

namespace {

// The stored rows and totals of a job, by the names the price summary gives
// them.
struct StoredFigure
{
    const char* name;
    Money SystemQuotesRec::*field;
};
constexpr StoredFigure kStoredFigures[] = {
    {"the total sale price", &SystemQuotesRec::TotalSalePrice},
    {"the dealer cost of the Model row", &SystemQuotesRec::ModelDealerCost},
    {"the dealer override of the Model row", &SystemQuotesRec::ModelDealerOverride},
    {"the sale price of the Model row", &SystemQuotesRec::ModelSalePrice},
    {"the list price of the Model row", &SystemQuotesRec::ModelLDPrice},
    {"the dealer cost of the Taxable Materials row", &SystemQuotesRec::TaxMatDealerCost},
    {"the dealer override of the Taxable Materials row", &SystemQuotesRec::TaxMatDealerOverride},
    {"the sale price of the Taxable Materials row", &SystemQuotesRec::TaxMatSalePrice},
    {"the list price of the Taxable Materials row", &SystemQuotesRec::TaxMatLDPrice},
    {"the dealer cost of the Non-Tax Materials row", &SystemQuotesRec::NonTaxDealerCost},
    {"the dealer override of the Non-Tax Materials row", &SystemQuotesRec::NonTaxDealerOverride},
    {"the sale price of the Non-Tax Materials row", &SystemQuotesRec::NonTaxSalePrice},
    {"the list price of the Non-Tax Materials row", &SystemQuotesRec::NonTaxLDPrice},
    {"the dealer cost of the Labor row", &SystemQuotesRec::LaborDealerCost},
    {"the dealer override of the Labor row", &SystemQuotesRec::LaborDealerOverride},
    {"the sale price of the Labor row", &SystemQuotesRec::LaborSalePrice},
    {"the list price of the Labor row", &SystemQuotesRec::LaborLDPrice},
    {"the tax on the dealer costs", &SystemQuotesRec::TaxDealerCost},
    {"the tax on the dealer overrides", &SystemQuotesRec::TaxDealerOverride},
    {"the tax", &SystemQuotesRec::TaxSalePrice},
    {"the pretax subtotal of the dealer costs", &SystemQuotesRec::TotalDealerCost},
    {"the pretax subtotal of the dealer overrides", &SystemQuotesRec::TotalDealerOverride},
    {"Profit ($)", &SystemQuotesRec::Profit},
    {"the total list price", &SystemQuotesRec::TotalLDPrice},
};

// A row of the price summary: its stored figures, and the cost and sale
// price its units or lines add up to.
struct SummaryRow
{
    Money SystemQuotesRec::*dealerCost;
    Money SystemQuotesRec::*dealerOverride;
    Money SystemQuotesRec::*salePrice;
    double SystemQuotesRec::*grossMargin;
    Money linesCost = 0.0;
    Money linesSale = 0.0;
};

// Two amounts no more than a cent apart. Amounts that are not finite are
// never alike.
bool withinACent(Money a, Money b)
{
    return std::fabs(RoundMoney(a) - RoundMoney(b)) <= 0.0100001;
}

// Whether the stored row follows what its units or lines add up to: its
// dealer cost is their costs, and its sale price theirs or one the row's
// gross margin keeps, as the price summary keeps a price typed into the row
// or priced from a margin typed: the summary stores the margin as it shows
// it, so either the margin prices the row's cost to that sale price, or the
// margin of that price over the cost shows as the one stored.
bool rowFollows(const SystemQuotesRec& q, const SummaryRow& row)
{
    if (!withinACent(q.*row.dealerCost, row.linesCost))
        return false;
    const Money sale = q.*row.salePrice;
    if (withinACent(sale, row.linesSale))
        return true;
    const Money cost = q.*row.dealerOverride != 0.0 ? q.*row.dealerOverride : q.*row.dealerCost;
    const double margin = q.*row.grossMargin;
    const FormulaResult priced = PriceFromGrossMargin(cost, margin);
    if (priced.ok() && withinACent(priced.value, sale))
        return true;
    const FormulaResult shown = CalcGrossMargin(cost, sale);
    return std::isfinite(sale) && shown.ok() && FormatPercent(shown.value) == FormatPercent(margin);
}

// Whether a row of the job's price summary does not follow its units and
// lines.
bool anyRowAstray(const ProjectDocument& job)
{
    const EquipmentTotals units = ComputeEquipmentTotals(job);
    const MaterialGroupTotals materials =
        ComputeMaterialTotals(std::span<const MaterialRec>(job.Materials));
    const LaborGroupTotals labor =
        ComputeLaborTotals(std::span<const LaborListItem>(job.Labor.data(), SavedLaborRowCount));
    using Q = SystemQuotesRec;
    const SummaryRow rows[] = {
        {&Q::ModelDealerCost, &Q::ModelDealerOverride, &Q::ModelSalePrice, &Q::ModelGrossMargin,
         units.dealerCost, units.salePrice},
        {&Q::TaxMatDealerCost, &Q::TaxMatDealerOverride, &Q::TaxMatSalePrice, &Q::TaxMatGrossMargin,
         materials.taxableCost, materials.taxableSale},
        {&Q::NonTaxDealerCost, &Q::NonTaxDealerOverride, &Q::NonTaxSalePrice, &Q::NonTaxGrossMargin,
         materials.nonTaxableCost, materials.nonTaxableSale},
        {&Q::LaborDealerCost, &Q::LaborDealerOverride, &Q::LaborSalePrice, &Q::LaborGrossMargin,
         labor.cost, labor.sale},
    };
    return std::any_of(std::begin(rows), std::end(rows),
                       [&](const SummaryRow& row) { return !rowFollows(job.SystemQuotes, row); });
}

// The figures of the rows of the price summary that working them out again
// can change.
constexpr Money SystemQuotesRec::*kRowFigures[] = {
    &SystemQuotesRec::ModelDealerCost,      &SystemQuotesRec::ModelDealerOverride,
    &SystemQuotesRec::ModelSalePrice,       &SystemQuotesRec::TaxMatDealerCost,
    &SystemQuotesRec::TaxMatDealerOverride, &SystemQuotesRec::TaxMatSalePrice,
    &SystemQuotesRec::NonTaxDealerCost,     &SystemQuotesRec::NonTaxDealerOverride,
    &SystemQuotesRec::NonTaxSalePrice,      &SystemQuotesRec::LaborDealerCost,
    &SystemQuotesRec::LaborDealerOverride,  &SystemQuotesRec::LaborSalePrice,
};

bool anyAmountBeyond(const std::vector<SetAsideAmount>& setAside)
{
    return std::any_of(setAside.begin(), setAside.end(), [](const SetAsideAmount& amount) {
        return amount.passed == SetAsideAmount::Limit::Amount;
    });
}

bool isTold(const ReadJobMend& mend, Money SystemQuotesRec::*field)
{
    return std::find(mend.told.begin(), mend.told.end(), field) != mend.told.end();
}

} // namespace

ReadJobMend ReadJob(ProjectDocument& job)
{
    ReadJobMend mend;
    mend.held = job.SystemQuotes;
    const bool figureBeyond = !FigureBeyondTheLimit(job).isEmpty();
    mend.setAside = SetAsideAmountsBeyondTheLimit(job);
    mend.taxRate = SetAsideTaxRate(job.SystemQuotes);
    // A stored row or total beyond the limit is no figure to keep: it comes
    // in at $0.00 too, so that the total is priced again from the rows with
    // the job's "Profit (%)" rather than kept.
    bool storedBeyond = false;
    for (const StoredFigure& figure : kStoredFigures) {
        Money& stored = job.SystemQuotes.*figure.field;
        if (AmountInRange(stored))
            continue;
        stored = 0.0;
        storedBeyond = true;
        mend.told.push_back(figure.field);
    }
    mend.heldBeyond = figureBeyond || storedBeyond || anyAmountBeyond(mend.setAside);
    // Rows that do not follow the units and lines are worked out again on
    // their own: every later step is checked and priced against the stored
    // rows, so figures the user never saw would move the total, or refuse
    // a step that lowers the job.
    bool workOut = !mend.setAside.empty() || mend.taxRate || storedBeyond;
    if (!workOut)
        workOut = mend.rowsAstray = anyRowAstray(job);
    if (!workOut) {
        mend.changed = !(job.SystemQuotes == mend.held);
        return mend;
    }
    mend.profitNote = StoreJobTotals(job);
    mend.told.push_back(&SystemQuotesRec::TotalSalePrice);
    if (mend.rowsAstray) {
        for (Money SystemQuotesRec::*figure : kRowFigures) {
            if (AmountInMessage(mend.held.*figure) != AmountInMessage(job.SystemQuotes.*figure))
                mend.told.push_back(figure);
        }
    }
    mend.sumBeyond = !mend.heldBeyond && !FigureBeyondTheLimit(job).isEmpty();
    mend.changed = !mend.setAside.empty() || !(job.SystemQuotes == mend.held);
    return mend;
}

ReadJobMend ReadJob(ProjectDocument& job, const ReadParts& taken, const ProjectDocument& into)
{
    ReadJobMend mend;
    mend.held = job.SystemQuotes;
    mend.setAside = SetAsideAmountsBeyondTheLimit(job, taken);
    if (taken.taxRate)
        mend.taxRate = SetAsideTaxRate(job.SystemQuotes);
    // The importer works its totals out again; one the file brought beyond
    // the largest amount is no figure to keep. The job's own stay as they
    // were: a job opened as it is beyond the limit keeps its figures until
    // the user lowers them.
    for (const StoredFigure& figure : kStoredFigures) {
        Money& brought = job.SystemQuotes.*figure.field;
        if (!AmountInRange(brought) && brought != into.SystemQuotes.*figure.field)
            brought = 0.0;
    }
    mend.heldBeyond = anyAmountBeyond(mend.setAside);
    mend.changed = !mend.setAside.empty() || !(job.SystemQuotes == mend.held);
    return mend;
}

namespace {

QString heldBy(const ReadFile& file)
{
    const QString name = QuotedName(file.name);
    switch (file.kind) {
    case ReadFile::Kind::Project:
        break;
    case ReadFile::Kind::DosProject:
        return QStringLiteral("The DOS TALLIX project %1").arg(name);
    case ReadFile::Kind::EnergyAnalysisProject:
        return QStringLiteral("The OMBERLY project file %1").arg(name);
    }
    return QStringLiteral("The project %1").arg(name);
}

// The first paragraph: the limits the figures `holder` held passed ("The
// project "Job.tlw" holds ...").
QString readJobHead(const QString& holder, const ReadJobMend& mend)
{
    bool amounts = mend.heldBeyond;
    bool hours = false;
    for (const SetAsideAmount& amount : mend.setAside)
        (amount.passed == SetAsideAmount::Limit::Hours ? hours : amounts) = true;
    QStringList held;
    if (amounts)
        held << QStringLiteral("amounts beyond the largest amount, %1").arg(LargestAmountText());
    if (mend.rowsAstray)
        held << QStringLiteral("rows that do not follow its units and lines");
    if (mend.sumBeyond)
        held << QStringLiteral("units and lines that add up beyond the largest amount, %1")
                    .arg(LargestAmountText());
    if (hours)
        held << QStringLiteral("labor hours beyond the largest number of hours, %1")
                    .arg(FormatNumber(LargestHours, QStringLiteral("#,##0")));
    if (mend.taxRate)
        held << QStringLiteral("a tax rate that is not from 0% to less than 100%");
    if (held.isEmpty())
        return QString();
    const QString last = held.takeLast();
    const QString all =
        held.isEmpty() ? last
                       : QStringLiteral("%1, and %2").arg(held.join(QStringLiteral(", ")), last);
    return QStringLiteral("%1 holds %2.").arg(holder, all);
}

} // namespace

QString ReadJobMessage(const ReadFile& file, const ProjectDocument& job, const ReadJobMend& mend)
{
    return ReadJobMessage(file, job, mend, ReadPaste());
}

QString ReadJobMessage(const ReadFile& file, const ProjectDocument& job, const ReadJobMend& read,
                       const ReadPaste& pasted)
{
    // What the file held and what the paste brought are named apart: the
    // file did not hold what came with the part pasted into it.
    QStringList heads;
    for (const QString& head :
         {readJobHead(heldBy(file), read), readJobHead(pasted.part, pasted.mend)}) {
        if (!head.isEmpty())
            heads << head;
    }
    if (heads.isEmpty())
        return QString();
    ReadJobMend mend = read;
    mend.setAside.insert(mend.setAside.end(), pasted.mend.setAside.begin(),
                         pasted.mend.setAside.end());
    if (!mend.taxRate)
        mend.taxRate = pasted.mend.taxRate;
    mend.changed = mend.changed || pasted.mend.changed;
    QStringList parts{heads.join(QStringLiteral("  "))};
    if (!mend.setAside.empty())
        parts << QStringLiteral("These units and lines came in at $0.00:\n%1")
                     .arg(SetAsideList(mend.setAside));
    if (mend.taxRate)
        parts << QStringLiteral("The tax rate, %1, came in at 0%.").arg(*mend.taxRate);
    QStringList redone;
    for (const StoredFigure& figure : kStoredFigures) {
        const QString was = AmountInMessage(mend.held.*figure.field);
        const QString now = AmountInMessage(job.SystemQuotes.*figure.field);
        if (isTold(mend, figure.field) && was != now)
            redone << QStringLiteral("%1: %2 in the file, now %3")
                          .arg(QLatin1String(figure.name), was, now);
    }
    if (!redone.isEmpty())
        parts << QStringLiteral("The rows and totals were worked out again from what was "
                                "taken:\n%1")
                     .arg(ListedLines(redone));
    if (!mend.profitNote.isEmpty())
        parts << mend.profitNote;
    if (const QString beyond = FigureBeyondTheLimit(job); !beyond.isEmpty()) {
        // The list above already names the total the job now comes to.
        const bool totalNamed = isTold(mend, &SystemQuotesRec::TotalSalePrice) &&
                                AmountInMessage(mend.held.TotalSalePrice) !=
                                    AmountInMessage(job.SystemQuotes.TotalSalePrice);
        if (totalNamed && !AmountInRange(job.SystemQuotes.TotalSalePrice))
            parts << QStringLiteral("Lower or remove units and lines until the total sale price "
                                    "is at most %1.")
                         .arg(LargestAmountText());
        else
            parts << QStringLiteral("%1.  Lower or remove units and lines until it is at most %2.")
                         .arg(beyond, LargestAmountText());
    }
    if (file.keptUntilSaved && mend.changed)
        parts << QStringLiteral("The file keeps what it holds until you save the project.");
    return parts.join(QStringLiteral("\n\n"));
}
