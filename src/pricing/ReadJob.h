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
// - a unit or line (or the labour rate) of the parts read that holds an
//   amount beyond the largest amount, or labour hours beyond the largest
//   hours, comes in at $0.00 (SetAsideAmountsBeyondTheLimit);
// - a tax rate the price summary's tax-rate box does not take comes in at
//   0 % (SetAsideTaxRate);
// - of a file read whole, a stored row or total beyond the largest amount
//   comes in at $0.00, and the rows and totals are worked out again from the
//   units and lines, the job keeping its "Profit (%)" (StoreJobTotals), when
//   anything above came in so or when the stored rows do not follow the
//   units and lines. A row follows when its dealer cost is the sum of its
//   units' or lines' costs, and its sale price the sum of their sale prices
//   or one the price summary keeps through the row's gross margin (a price
//   typed into the row, or priced from a margin typed: the margin stored
//   prices the row's cost to it, or is its margin as the summary shows it),
//   each to the cent. A job whose lines still add up beyond the limit stays
//   so, to be lowered;
// - of an import, a stored row or total it brought beyond the limit is set
//   to 0 where it is not the job's own, and the importer works out the
//   totals of what it took: the job's own figures stay.
// Nothing of it changes without the user being told.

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
    // Its units and lines add up beyond the largest amount, though no
    // figure it held lay beyond it.
    bool sumBeyond = false;
    // The rows and totals as the file held them, and those the user is told
    // of where the job now differs, once they were worked out again: those
    // beyond the limit, the total sale price, and for rows that did not
    // follow, every row's dealer cost, override and sale price the read
    // changed.
    SystemQuotesRec held;
    std::vector<Money SystemQuotesRec::*> told;
    // The job's "Profit (%)" could not price its new figures (ProfitNote).
    QString profitNote;
    // Whether anything of the job changed.
    bool changed = false;
};

// A file read whole: the job it made comes back as the program holds it.
ReadJobMend ReadJob(ProjectDocument& job);
// Parts of a file taken into the job that was `into`: only those parts are
// looked at (their units and lines, and the tax rate when they include it),
// and `job`'s rows and totals are left to the importer.
ReadJobMend ReadJob(ProjectDocument& job, const ReadParts& taken, const ProjectDocument& into);

// A job's file as the message names it.
struct ReadFile
{
    enum class Kind
    {
        Project,               // "The project "Job.tlw""
        DosProject,            // "The DOS TALLIX project "JOB.TLX""
        EnergyAnalysisProject, // "The OMBERLY project file "Plan.omb""
    };
    Kind kind = Kind::Project;
    QString name;
    // The job is the open project, and the file keeps what it holds until
    // the project is saved (File > Open, the working copy, the template).
    bool keptUntilSaved = false;
};

// What the user is told of the job read from `file` with `mend`, which is
// now `job`: what the file holds that the program did not take ("The project
// "Job.tlw" holds amounts beyond the largest amount, $99,999,999.99."), the
// units and lines that came in at $0.00, the tax rate that came in at 0 %,
// the rows and totals worked out again as the file held them and as `job`
// holds them, the job's "Profit (%)", and the figure still beyond the limit.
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
