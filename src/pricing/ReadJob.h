#pragma once

#include "pricing/AmountsFromFiles.h"
#include "project/Project.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// The price totals of a job read from a file (opened, recovered, or changed
// by the explorer's commands) that cannot stand as the file holds them: a tax
// rate the program does not take, a stored row or total beyond the largest
// amount, or stored rows that do not follow lines adding up beyond it (the
// release before wrote such rows as $0.00). Each is worked out again from
// the job's units and lines, the job keeping its "Profit (%)", so that every
// later step is checked against the figures the lines make.
struct ReadTotalsMend
{
    // The tax rate the file held (TaxRateInMessage), when the job came in at
    // 0 % (SetAsideTaxRate).
    std::optional<QString> taxRate;
    // A stored row or total lay beyond the largest amount.
    bool storedBeyond = false;
    // The stored rows did not follow lines that add up beyond the largest
    // amount.
    bool rowsBehindLines = false;
    // The stored rows and totals that were beyond the limit, and the total
    // sale price, as the file held them and as they are now
    // (StoredTotalsWorkedOutAgain); whether the total sale price is among
    // them.
    QStringList redone;
    bool totalRedone = false;
    // The job's "Profit (%)" could not price its new figures (ProfitNote).
    QString profitNote;

    bool worked() const { return taxRate || storedBeyond || rowsBehindLines; }
};

// Brings the job's tax rate and stored totals to what the program takes, as
// above. With `workOutAgain` its totals are worked out again whatever they
// hold: its units or lines were brought in at $0.00
// (SetAsideAmountsBeyondTheLimit), or the file it was changed from needed
// the mend. The figures are stored whatever they come to: a job whose lines
// add up beyond the limit stays so, to be lowered.
ReadTotalsMend WorkOutReadTotals(ProjectDocument& project, bool workOutAgain);

// Names in `mend` the stored totals of `held` that were worked out again to
// `now` (a later step may have changed them again).
void NameTotalsWorkedOut(ReadTotalsMend& mend, const SystemQuotesRec& held,
                         const SystemQuotesRec& now);

// The first paragraph of what the user is told of the job read from
// `fileName`: the limits its figures passed ("The project Job.tlw holds
// amounts beyond the largest amount, $99,999,999.99."); empty when none did.
QString ReadJobHead(const QString& fileName, const ProjectDocument& project,
                    const std::vector<SetAsideAmount>& setAside, const ReadTotalsMend& mend);

// The paragraphs that tell the user of the mend: the tax rate that came in at
// 0 %, the totals worked out again, the job's "Profit (%)", and the figure
// still beyond the limit (FigureBeyondTheLimit), the total sale price named
// once.
QStringList ReadTotalsParagraphs(const ProjectDocument& project, const ReadTotalsMend& mend);

// A project read from a file (opened, recovered from its working copy, or a
// new one made from the template) may hold amounts beyond the largest amount,
// written by another program or an earlier release. Each unit or line that
// holds one comes in at $0.00 (SetAsideAmountsBeyondTheLimit); a tax rate the
// program does not take comes in at 0 %; and when any did, a stored row or
// total lies beyond the limit, or the stored rows do not follow lines that
// add up beyond it, the rows and totals are worked out again from the lines,
// the job keeping its "Profit (%)" (WorkOutReadTotals). A job whose lines
// still add up beyond the limit stays as it is, so that the user can lower
// it. Nothing of it changes without the user being told.
struct ReadJobMend
{
    std::vector<SetAsideAmount> setAside;
    ReadTotalsMend totals;
    // Whether anything of the job changed.
    bool changed = false;
};
ReadJobMend BringReadJobWithinLimit(ProjectDocument& project);

// What the user is told of the mend of the project file `fileName`, which
// made `project`; empty when there is nothing to tell.
QString ReadJobMessage(const QString& fileName, const ProjectDocument& project,
                       const ReadJobMend& mend);
