#include "pricing/ReadJob.h"

#include "materials/MaterialTotals.h"
#include "pricing/EquipmentTotals.h"
#include "pricing/JobPrices.h"
#include "pricing/JobTotals.h"
#include "pricing/PriceLimits.h"
#include "pricing/PricingFormulas.h"
#include "values/MessageText.h"
#include "values/Values.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Whether a row of the job's price summary does not follow its units and
// lines.
bool anyRowAstray(const ProjectDocument& job)
{
    return std::any_of(std::begin(kQuoteRows), std::end(kQuoteRows),
                       [&](QuoteRow row) { return !RowFollowsItsLines(job, row); });
}

bool anyAmountBeyond(const std::vector<SetAsideAmount>& setAside)
{
    return std::any_of(setAside.begin(), setAside.end(), [](const SetAsideAmount& amount) {
        return amount.passed == SetAsideAmount::Limit::Amount;
    });
}

// The totals worked out over rows that stand. A total typed into the summary
// is kept with the "Profit (%)" it makes, in full. One kept to a tenth (by an
// earlier edition, say) prices the rows to another total: the total stands,
// and the "Profit (%)" is the one it makes exactly, which shows alike.
// Nothing the user sees changes.
void workOutTotalsOverRows(ProjectDocument& job)
{
    SystemQuotesRec& q = job.SystemQuotes;
    const Money heldTotal = q.TotalSalePrice;
    const double heldProfit = q.TotalGrossMargin;
    WorkOutJobTotals(job);
    if (RoundMoney(q.TotalSalePrice) == RoundMoney(heldTotal) || !std::isfinite(heldProfit))
        return;
    const Money withTax = RowsWithTax(q);
    const FormulaResult made = CalcGrossMargin(withTax, heldTotal);
    if (!made.ok() || ShownPercent(made.value) != ShownPercent(heldProfit))
        return;
    const std::optional<Money> again = TotalFromProfit(withTax, made.value);
    if (!again || *again != RoundMoney(heldTotal))
        return;
    q.TotalGrossMargin = made.value;
    q.TotalSalePrice = *again;
}

bool isTold(const ReadJobMend& mend, Money SystemQuotesRec::*field)
{
    return std::find(mend.told.begin(), mend.told.end(), field) != mend.told.end();
}

// The figures the user is told of: each row's figures, the tax and the
// total that now show otherwise than the file held them, and any figure the
// file held beyond the largest amount. The sums they make follow them, and
// are told of only where nothing else is: a sum the file held wrong.
void tellChangedFigures(ReadJobMend& mend, const SystemQuotesRec& now)
{
    const auto changed = [&](const PriceFigure& figure) {
        return !AmountsNamedAlike(mend.held.*figure.field, now.*figure.field);
    };
    for (const PriceFigure& figure : PriceFigures()) {
        if ((!figure.followsOthers || !AmountInRange(mend.held.*figure.field)) && changed(figure))
            mend.told.push_back(figure.field);
    }
    if (!mend.told.empty() || mend.profitTold)
        return;
    for (const PriceFigure& figure : PriceFigures()) {
        if (changed(figure))
            mend.told.push_back(figure.field);
    }
}

} // namespace

ReadJobMend ReadJob(ProjectDocument& job, LinesLeftUnread unread)
{
    ReadJobMend mend;
    mend.unread = std::move(unread);
    mend.held = job.SystemQuotes;
    const bool figureBeyond = !FigureBeyondTheLimit(job).isEmpty();
    mend.setAside = SetAsideAmountsBeyondTheLimit(job);
    mend.taxRate = SetAsideTaxRate(job.SystemQuotes);
    // A stored row or total beyond the limit is no figure to keep: it comes
    // in at $0.00 too, so that the total is priced again from the rows with
    // the job's "Profit (%)" rather than kept.
    bool storedBeyond = false;
    for (const PriceFigure& figure : PriceFigures()) {
        Money& stored = job.SystemQuotes.*figure.field;
        if (AmountInRange(stored))
            continue;
        stored = 0.0;
        storedBeyond = true;
    }
    mend.heldBeyond = figureBeyond || storedBeyond || anyAmountBeyond(mend.setAside);
    // Rows that do not follow the units and lines are worked out again from
    // them: every later step is checked and priced against the stored rows,
    // so figures the user never saw would move the total, or refuse a step
    // that lowers the job. Rows that follow keep what the user typed into
    // them, and the totals are worked out over them.
    const bool rowsAgain =
        !mend.setAside.empty() || storedBeyond || (mend.rowsAstray = anyRowAstray(job));
    if (rowsAgain) {
        mend.profitNote = StoreJobTotals(job);
    } else {
        // The job's own rows stand: a "Profit (%)" that cannot price them
        // (100 or more) is no note of new figures but one the file held,
        // told as such.
        workOutTotalsOverRows(job);
    }
    const SystemQuotesRec& q = job.SystemQuotes;
    // A "Profit (%)" told of by the note is not told twice.
    mend.profitTold = mend.profitNote.isEmpty() &&
                      ShownPercent(mend.held.TotalGrossMargin) != ShownPercent(q.TotalGrossMargin);
    tellChangedFigures(mend, q);
    mend.figuresAstray = !rowsAgain && !mend.taxRate && (!mend.told.empty() || mend.profitTold);
    mend.sumBeyond = !mend.heldBeyond && !FigureBeyondTheLimit(job).isEmpty();
    mend.changed = !mend.unread.empty() || !mend.setAside.empty() || !(q == mend.held);
    SystemQuotesRec heldAsShown = mend.held;
    if (ShownPercent(heldAsShown.TotalGrossMargin) == ShownPercent(q.TotalGrossMargin))
        heldAsShown.TotalGrossMargin = q.TotalGrossMargin;
    mend.shownChanged = !mend.unread.empty() || !mend.setAside.empty() || !(q == heldAsShown);
    return mend;
}

ReadJobMend ReadJob(ProjectDocument& job, const ReadParts& taken, const ProjectDocument& into,
                    LinesLeftUnread unread)
{
    ReadJobMend mend;
    mend.unread = std::move(unread);
    mend.held = job.SystemQuotes;
    mend.setAside = SetAsideAmountsBeyondTheLimit(job, taken);
    if (taken.taxRate)
        mend.taxRate = SetAsideTaxRate(job.SystemQuotes);
    // The importer works its totals out again; one the file brought beyond
    // the largest amount is no figure to keep. The job's own stay as they
    // were: a job opened as it is beyond the limit keeps its figures until
    // the user lowers them.
    for (const PriceFigure& figure : PriceFigures()) {
        Money& brought = job.SystemQuotes.*figure.field;
        if (!AmountInRange(brought) && brought != into.SystemQuotes.*figure.field)
            brought = 0.0;
    }
    mend.heldBeyond = anyAmountBeyond(mend.setAside);
    mend.changed =
        !mend.unread.empty() || !mend.setAside.empty() || !(job.SystemQuotes == mend.held);
    mend.shownChanged = mend.changed;
    return mend;
}

namespace {

QString heldBy(const ReadFile& file)
{
    const QString name = QuotedName(file.name);
    switch (file.kind) {
    case ReadFile::Kind::Project:
        break;
    case ReadFile::Kind::Template:
        return QStringLiteral("The template %1").arg(name);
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
    bool withoutHours = false;
    for (const SetAsideAmount& amount : mend.setAside) {
        switch (amount.passed) {
        case SetAsideAmount::Limit::Amount:
            amounts = true;
            break;
        case SetAsideAmount::Limit::Hours:
            hours = true;
            break;
        case SetAsideAmount::Limit::NoHours:
            withoutHours = true;
            break;
        }
    }
    QStringList held;
    const auto more = [&held](const char* kind, int kept) {
        held << QStringLiteral("more %1 lines than a project keeps, %2")
                    .arg(QLatin1String(kind), FormatNumber(kept, QStringLiteral("#,##0")));
    };
    if (!mend.unread.materials.empty())
        more("material", SavedMaterialLineCount);
    if (!mend.unread.labor.empty())
        more("labor", SavedLaborRowCount);
    if (amounts)
        held << QStringLiteral("amounts beyond the largest amount, %1").arg(LargestAmountText());
    if (mend.rowsAstray)
        held << QStringLiteral("rows that do not follow its units and lines");
    if (mend.figuresAstray)
        held << QStringLiteral("a tax, total or profit that does not follow its rows");
    if (mend.sumBeyond)
        held << QStringLiteral("units and lines that add up beyond the largest amount, %1")
                    .arg(LargestAmountText());
    if (hours)
        held << QStringLiteral("labor hours beyond the largest number of hours, %1")
                    .arg(FormatNumber(LargestHours, QStringLiteral("#,##0")));
    if (withoutHours)
        held << QStringLiteral("labor lines without hours that hold a cost or price");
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
    if (!mend.unread.empty())
        parts << QStringLiteral("These lines were left unread:\n%1")
                     .arg(UnreadLinesList(mend.unread));
    if (!mend.setAside.empty())
        parts << QStringLiteral("These units and lines came in at $0.00:\n%1")
                     .arg(SetAsideList(mend.setAside));
    if (mend.taxRate)
        parts << QStringLiteral("The tax rate, %1, came in at 0%.").arg(*mend.taxRate);
    QStringList redone;
    for (const PriceFigure& figure : PriceFigures()) {
        const Money was = mend.held.*figure.field;
        const Money now = job.SystemQuotes.*figure.field;
        if (isTold(mend, figure.field) && !AmountsNamedAlike(was, now))
            redone << QStringLiteral("%1: %2 in the file, now %3")
                          .arg(QLatin1String(figure.name), AmountInMessage(was),
                               AmountInMessage(now));
    }
    if (mend.profitTold)
        redone << QStringLiteral("the Profit (%): %1 in the file, now %2")
                      .arg(FormatPercent(mend.held.TotalGrossMargin),
                           FormatPercent(job.SystemQuotes.TotalGrossMargin));
    if (!redone.isEmpty())
        parts << QStringLiteral("The rows and totals were worked out again from what was "
                                "taken:\n%1")
                     .arg(ListedLines(redone));
    if (!mend.profitNote.isEmpty())
        parts << mend.profitNote;
    if (const QString beyond = FigureBeyondTheLimit(job); !beyond.isEmpty()) {
        // The list above already names the total the job now comes to.
        const bool totalNamed =
            isTold(mend, &SystemQuotesRec::TotalSalePrice) &&
            !AmountsNamedAlike(mend.held.TotalSalePrice, job.SystemQuotes.TotalSalePrice);
        if (totalNamed && !AmountInRange(job.SystemQuotes.TotalSalePrice))
            parts << QStringLiteral("Lower or remove units and lines until the total sale price "
                                    "is at most %1.")
                         .arg(LargestAmountText());
        else
            parts << QStringLiteral("%1.  Lower or remove units and lines until it is at most %2.")
                         .arg(beyond, LargestAmountText());
    }
    if (file.kind == ReadFile::Kind::Template && mend.changed)
        parts << QStringLiteral("The new project holds the figures worked out; the template "
                                "keeps what it holds.");
    else if (file.keptUntilSaved && mend.changed)
        parts << QStringLiteral("The file keeps what it holds until you save the project.");
    return parts.join(QStringLiteral("\n\n"));
}
