#pragma once

#include "project/Project.h"
#include "reportdata/ReportOptionsSettings.h"

#include <QString>

#include <vector>

// The report options dialog's boxes as a proposal format saves and loads
// them: the options of the settings file and the two print-comment ticks.
// The ticks are the boxes' as shown; the job's own flags are reached through
// CommentFlag and take a tick as it is made (TakeCommentTick), never from
// here. The dialog's controls are named after what they hold; these
// functions reach a value by that name, so the dialog, its settings and the
// proposal formats use one table.
struct ReportOptionsState
{
    ReportOptions options;
    qint16 ClientComment = 0;  // chkClientComment
    qint16 CompanyComment = 0; // chkCompComment
};

// The options of the settings file with the open project's flags.
ReportOptionsState ReadReportOptionsState(const INIFileHandler& ini,
                                          const ProjectDocument& project);

// The project's print-comment flag a box of the dialog shows
// ("chkClientComment", "chkCompComment"); nullptr for another name.
qint16* CommentFlag(ProjectDocument& project, const QString& boxName);

// Takes the tick of a comment box into the project's flag, as a tick of the
// general data window's box does; a flag that changes marks the open project
// changed. Returns whether it changed. The other options are settings, not
// the job's: they go to the settings file only (WriteReportOptions).
bool TakeCommentTick(ProjectDocument& project, const QString& boxName, qint16 ticked);

// The value held by the check box of that name ("chkCapacity",
// "chkClientComment" ...); nullptr for a name that is no option box.
qint16* CheckBoxFlag(ReportOptionsState& state, const QString& boxName);

// The colour of a style sample ("lblMainHeaderText" text colour,
// "lblMainHeader" bar colour ...); nullptr for another name.
qint32* SampleColor(ReportOptionsState& state, const QString& labelName);

// One check box of the dialog's option frames.
struct OptionBox
{
    const char* name;
    const char* caption;
    int row;  // 0 to 4
    int left; // twips from the frame's left edge
};

// The five frames of the "Proposal Formats" tab, in order: their names,
// captions and boxes as laid out, and the order in which Mark and Clear set
// the boxes.
struct OptionFrame
{
    const char* name;
    const char* caption;
    std::vector<OptionBox> boxes;
    std::vector<const char*> markOrder;
};
const std::vector<OptionFrame>& OptionFrames();

// Whether a click on the box marks the options changed (Company ID Number
// does too, unlike Print Sales Report, which only affects the word-processor
// button).
bool BoxClickMarksChanged(const QString& boxName);

// The look the "Show Default" button gives the three text styles (fonts and
// colours; the page settings stay as they are).
void ApplyDefaultTextStyles(ReportStyleFormat& styles);
