#include "mainwindow/ReadJobLimits.h"

#include "platform/MessageService.h"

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
