#pragma once

#include "pricing/AmountsFromFiles.h"

#include <QString>
#include <QStringList>

#include <vector>

// A project read from a file (opened, recovered from its working copy, or a
// new one made from the template) may hold amounts beyond the largest amount,
// written by another program or an earlier release. Each unit or line that
// holds one comes in at $0.00 (SetAsideAmountsBeyondTheLimit), and when any
// did, or a stored row or total lies beyond the limit, the rows and totals are
// worked out again from what was taken, the job keeping its "Profit (%)". A
// job whose lines still add up beyond the limit stays as it is, so that the
// user can lower it. Nothing of it changes without the user being told.
struct ReadJobMend
{
    std::vector<SetAsideAmount> setAside;
    // The stored rows and totals that were beyond the limit, and the total
    // sale price, each as it was in the file and as it is now ("the total
    // sale price: $500,000,000.00 in the file, now $8,457.06").
    QStringList redone;
    // The job's "Profit (%)" could not price the new figures (ProfitNote).
    QString profitNote;
    // The first figure still beyond the limit ("The total sale price is
    // $108,897,596.41"), or empty.
    QString beyond;
    // Whether anything of the job changed.
    bool changed = false;
};
ReadJobMend BringReadJobWithinLimit(ProjectDocument& project);

// What the user is told of the mend of the project file `fileName`; empty
// when there is nothing to tell.
QString ReadJobMessage(const QString& fileName, const ReadJobMend& mend);
