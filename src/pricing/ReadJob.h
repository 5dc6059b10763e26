#pragma once

#include "pricing/AmountsFromFiles.h"
#include "project/Project.h"

#include <QString>

#include <optional>
#include <vector>

// What happens to a job's figures when it is read from a file. Every way into
// a job hands the job it read to ReadJob and tells the user what
// ReadJobMessage makes of the result: File > Open, the working copy
// recovered, a new project made from the template, and the explorer's
// changes to a file and its details pane read a file whole; Import from
// TALLIX, the energy-analysis import and the DOS conversion read the parts
// they took into the job they took them into.
//
// What the program does not take does not come in as the file holds it:
// - the lines a file holds past those a job keeps (KeptMaterialLines,
//   KeptLaborLines) are left unread, and named with the amounts the file
//   holds for them: the readers hand them over (LoadProject's unread);
// - a unit or line (or the labour rate) of the parts read that holds an
//   amount beyond the largest amount, or labour hours beyond the largest
//   hours, comes in at $0.00, and so does a labour line of no hours (or
//   fewer) that holds a cost, price or percentage: such a line prices
//   nothing, and comes in without hours, keeping its description and rate
//   (SetAsideAmountsBeyondTheLimit);
// - a tax rate the price summary's tax-rate box does not take comes in at
//   0 % (SetAsideTaxRate);
// - of a file read whole, a stored row or total beyond the largest amount
//   comes in at $0.00, and the rows and totals are worked out again from the
//   units and lines, the job keeping its "Profit (%)" (StoreJobTotals), when
//   anything above came in so or when the stored rows do not follow the
//   units and lines (RowFollowsItsLines). Rows that follow are the user's
//   and stay; every other figure is worked out over them (WorkOutJobTotals):
//   the tax from the rate and the taxable rows, the total from the rows, the
//   tax and the "Profit (%)" (one kept to a tenth with a total typed stands
//   for the total, as it shows alike), Profit ($) and the subtotals. A job
//   whose lines still add up beyond the limit stays so, to be lowered;
// - of an import, a stored row or total it brought beyond the limit is set
//   to 0 where it is not the job's own, and the importer works out the
//   totals of what it took: the job's own figures stay.
// Nothing of it changes without the user being told: each figure that now
// differs is named with what the file held.

// What the read changed, for ReadJobMessage.
struct ReadJobMend
{
    // The units and lines that came in at $0.00.
    std::vector<SetAsideAmount> setAside;
    // The tax rate the file held (TaxRateInMessage), when it came in at 0 %.
    std::optional<QString> taxRate;
    // The job as read held an amount beyond the largest amount.
    bool heldBeyond = false;
    // Its stored rows did not follow its units and lines.
    bool rowsAstray = false;
    // Its rows followed, but its tax, total or profit did not follow them.
    bool figuresAstray = false;
    // Its units and lines add up beyond the largest amount, though no
    // figure it held lay beyond it.
    bool sumBeyond = false;
    // The rows and totals as the file held them, and the amounts of them the
    // user is told of: each one that now shows otherwise.
    SystemQuotesRec held;
    std::vector<Money SystemQuotesRec::*> told;
    // The "Profit (%)" now shows otherwise than the file held it.
    bool profitTold = false;
    // The job's "Profit (%)" could not price its new figures (ProfitNote).
    QString profitNote;
    // The lines of the file past those the job keeps, left unread.
    LinesLeftUnread unread;
    // Whether anything of the job changed.
    bool changed = false;
    // Whether anything changed that the user sees, or that the file, read
    // again, would not give again: not so for a "Profit (%)" the file kept to
    // a tenth that is taken in full for the total it stands for. A job read
    // with no such change is no change of the user's (nothing to save).
    bool shownChanged = false;
};

// A file read whole: the job it made comes back as the program holds it;
// `unread` are the lines the read left unread.
ReadJobMend ReadJob(ProjectDocument& job, LinesLeftUnread unread);
// Parts of a file taken into the job that was `into`: only those parts are
// looked at (their units and lines, and the tax rate when they include it),
// and `job`'s rows and totals are left to the importer.
ReadJobMend ReadJob(ProjectDocument& job, const ReadParts& taken, const ProjectDocument& into,
                    LinesLeftUnread unread);

// A job's file as the message names it.
struct ReadFile
{
    enum class Kind
    {
        Project,               // "The project "/home/me/Job.tlw""
        Template,              // "The template "/home/me/AUTOLOAD.TLW"": a new project's
        DosProject,            // "The DOS TALLIX project "/home/me/JOB.TLX""
        EnergyAnalysisProject, // "The OMBERLY project file "/home/me/Plan.omb""
    };
    Kind kind = Kind::Project;
    // The file's whole path, as every message names it.
    QString name;
    // The job is the open project, and the file keeps what it holds until
    // the project is saved (File > Open, the working copy). A new project
    // made from the template never writes the template: the template keeps
    // what it holds, and the message says so.
    bool keptUntilSaved = false;
};

// What the user is told of the job read from `file` with `mend`, which is
// now `job`: what the file holds that the program did not take ("The project
// "Job.tlw" holds amounts beyond the largest amount, $99,999,999.99."), the
// lines left unread, the units and lines that came in at $0.00, the tax rate
// that came in at 0 %, the rows and totals worked out again as the file held
// them and as `job` holds them, the job's "Profit (%)", and the figure still
// beyond the limit.
// Empty when there is nothing to tell.
QString ReadJobMessage(const ReadFile& file, const ProjectDocument& job, const ReadJobMend& mend);

// A part pasted into a job's file, read with `mend` (ReadJob of the parts),
// and the part as the message names it where it held what the program does
// not take: "The material entry "Pipe" pasted from "Job.tlw"".
struct ReadPaste
{
    QString part;
    ReadJobMend mend;
};
// The message for a file read with `mend` into which `pasted` was then
// pasted, now `job`: the first paragraph says apart what the file holds and
// what the pasted part holds; the units and lines that came in at $0.00 are
// listed together.
QString ReadJobMessage(const ReadFile& file, const ProjectDocument& job, const ReadJobMend& mend,
                       const ReadPaste& pasted);
