#pragma once

#include "materialwindows/TotalsFromFiles.h"
#include "pricing/AmountsFromFiles.h"

#include <QString>
#include <QStringList>

#include <vector>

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
