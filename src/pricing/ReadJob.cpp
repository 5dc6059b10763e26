#include "pricing/ReadJob.h"

#include "platform/MessageService.h"
#include "pricing/JobTotals.h"
#include "pricing/PriceLimits.h"
#include "values/MessageText.h"
#include "values/Values.h"

namespace {

// Whether the totals the job's units and lines make take a figure beyond the
// largest amount that its stored rows and totals do not take as far: rows
// that do not follow the lines. Every later step is checked against the
// stored figures, so such rows would refuse each one, even one that lowers
// the job.
bool rowsBehindLinesBeyond(const ProjectDocument& project)
{
    ProjectDocument derived = project;
    StoreJobTotals(derived);
    return !RefusedFigures(derived, JobFigures(project)).isEmpty();
}

} // namespace

ReadTotalsMend WorkOutReadTotals(ProjectDocument& project, bool workOutAgain)
{
    ReadTotalsMend mend;
    const SystemQuotesRec held = project.SystemQuotes;
    mend.taxRate = SetAsideTaxRate(project.SystemQuotes);
    // A stored row or total beyond the limit is no figure to keep: it comes
    // in at $0.00 too, so that the total is priced again from the rows with
    // the job's "Profit (%)" rather than kept.
    mend.storedBeyond = SetAsideStoredTotalsBeyondTheLimit(project.SystemQuotes);
    if (!workOutAgain && !mend.worked())
        mend.rowsBehindLines = rowsBehindLinesBeyond(project);
    if (!workOutAgain && !mend.worked())
        return mend;
    mend.profitNote = StoreJobTotals(project);
    NameTotalsWorkedOut(mend, held, project.SystemQuotes);
    return mend;
}

void NameTotalsWorkedOut(ReadTotalsMend& mend, const SystemQuotesRec& held,
                         const SystemQuotesRec& now)
{
    mend.redone = StoredTotalsWorkedOutAgain(held, now);
    mend.totalRedone = AmountInMessage(held.TotalSalePrice) != AmountInMessage(now.TotalSalePrice);
}

QString ReadJobHead(const QString& fileName, const ProjectDocument& project,
                    const std::vector<SetAsideAmount>& setAside, const ReadTotalsMend& mend)
{
    bool amounts =
        mend.storedBeyond || mend.rowsBehindLines || !FigureBeyondTheLimit(project).isEmpty();
    bool hours = false;
    for (const SetAsideAmount& amount : setAside)
        (amount.passed == SetAsideAmount::Limit::Hours ? hours : amounts) = true;
    QStringList held;
    if (amounts)
        held << QStringLiteral("amounts beyond the largest amount, %1").arg(LargestAmountText());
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
    return QStringLiteral("The project %1 holds %2.").arg(QuotedName(fileName), all);
}

QStringList ReadTotalsParagraphs(const ProjectDocument& project, const ReadTotalsMend& mend)
{
    QStringList parts;
    if (mend.taxRate)
        parts << QStringLiteral("The tax rate, %1, came in at 0%.").arg(*mend.taxRate);
    if (!mend.redone.isEmpty())
        parts << QStringLiteral("The rows and totals were worked out again from what was "
                                "taken:\n%1")
                     .arg(ListedLines(mend.redone));
    if (!mend.profitNote.isEmpty())
        parts << mend.profitNote;
    const QString beyond = FigureBeyondTheLimit(project);
    if (beyond.isEmpty())
        return parts;
    // The list above already names the total the job now comes to.
    if (mend.totalRedone && !AmountInRange(project.SystemQuotes.TotalSalePrice))
        parts << QStringLiteral("Lower or remove units and lines until the total sale price is at "
                                "most %1.")
                     .arg(LargestAmountText());
    else
        parts << QStringLiteral("%1.  Lower or remove units and lines until it is at most %2.")
                     .arg(beyond, LargestAmountText());
    return parts;
}

ReadJobMend BringReadJobWithinLimit(ProjectDocument& project)
{
    ReadJobMend mend;
    const SystemQuotesRec stored = project.SystemQuotes;
    mend.setAside = SetAsideAmountsBeyondTheLimit(project);
    mend.totals = WorkOutReadTotals(project, !mend.setAside.empty());
    mend.changed = !mend.setAside.empty() || !(project.SystemQuotes == stored);
    return mend;
}

QString ReadJobMessage(const QString& fileName, const ProjectDocument& project,
                       const ReadJobMend& mend)
{
    const QString head = ReadJobHead(fileName, project, mend.setAside, mend.totals);
    if (head.isEmpty())
        return QString();
    QStringList parts{head};
    if (!mend.setAside.empty())
        parts << QStringLiteral("These units and lines came in at $0.00:\n%1")
                     .arg(SetAsideList(mend.setAside));
    parts << ReadTotalsParagraphs(project, mend.totals);
    if (mend.changed)
        parts << QStringLiteral("The file keeps what it holds until you save the project.");
    return parts.join(QStringLiteral("\n\n"));
}
