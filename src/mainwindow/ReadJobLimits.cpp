/*
 * Brings the amounts of a job just read from a file within the program's limit and words what the
 * user is told about it. The first function changes the project and records each step in a
 * ReadJobMend; the second turns that record into text and touches nothing. The mend must therefore
 * run first.
 */
#include "mainwindow/ReadJobLimits.h"

#include "materialwindows/QuoteCalcs.h"
#include "platform/MessageService.h"
#include "pricing/PriceLimits.h"
#include "pricing/PricingFormulas.h"
#include "values/MessageText.h"

ReadJobMend BringReadJobWithinLimit(ProjectDocument& project)
{
    ReadJobMend mend;
    // Copied before any step changes the rows; the list of redone totals and the changed flag both
    // compare against it.
    const SystemQuotesRec stored = project.SystemQuotes;
    mend.setAside = SetAsideAmountsBeyondTheLimit(project);
    // A stored row or total beyond the limit is no figure to keep: it comes
    // in at $0.00 too, so that the total is priced again from the rows with
    // the job's "Profit (%)" rather than kept.
    const bool storedBeyond = SetAsideStoredTotalsBeyondTheLimit(project.SystemQuotes);
    if (!mend.setAside.empty() || storedBeyond) {
        mend.profitNote = StoreJobTotals(project);
        mend.redone = StoredTotalsWorkedOutAgain(stored, project.SystemQuotes);
    }
    // Looked for only after the totals were redone, so it names what is still beyond the limit.
    mend.beyond = FigureBeyondTheLimit(project);
    mend.changed = !mend.setAside.empty() || !(project.SystemQuotes == stored);
    return mend;
}

QString ReadJobMessage(const QString& fileName, const ReadJobMend& mend)
{
    // These three decide whether there is a message at all; profitNote and changed only add a
    // paragraph to one.
    if (mend.setAside.empty() && mend.redone.isEmpty() && mend.beyond.isEmpty())
        return QString();
    QStringList parts;
    parts << QStringLiteral("The project %1 holds amounts beyond the largest amount, %2.")
                 .arg(QuotedName(fileName), LargestAmountText());
    if (!mend.setAside.empty())
        parts << QStringLiteral("These units and lines came in at $0.00:\n%1")
                     .arg(SetAsideList(mend.setAside));
    if (!mend.redone.isEmpty())
        parts << QStringLiteral("The rows and totals were worked out again from what was "
                                "taken:\n%1")
                     .arg(ListedLines(mend.redone));
    if (!mend.profitNote.isEmpty())
        parts << mend.profitNote;
    if (!mend.beyond.isEmpty())
        parts << QStringLiteral("%1.  Lower or remove units and lines until it is at most %2.")
                     .arg(mend.beyond, LargestAmountText());
    if (mend.changed)
        parts << QStringLiteral("The file keeps what it holds until you save the project.");
    return parts.join(QStringLiteral("\n\n"));
}
