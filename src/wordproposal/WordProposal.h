#pragma once

#include "settings/ReportStyleSettings.h"
#include "settings/UserCompanyDetails.h"

#include <QColor>
#include <QDate>
#include <QString>

#include <functional>
#include <optional>

class INIFileHandler;
struct ProjectDocument;

namespace Docx {
class Document;
}

// The sales proposal written as a word-processor document (.docx): banner,
// running page header and footer, project summary, the "Sales Report"
// heading with the equipment table of the priced systems, and the
// footnotes. Nothing here shows a window; the command that asks for the file
// name and shows progress and messages is in WordProposalCommand.h.

// What the proposal is made of. The project, the settings and the company
// details are only read.
struct WordProposalInput
{
    const ProjectDocument& project;
    // Tallix.ini: the report options and the banner options.
    const INIFileHandler& settings;
    ReportStyleFormat styles;
    UserCompanyFormat company;
    // The date the page footer shows until the word processor updates it.
    QDate date = QDate::currentDate();
};

// Told at the start of each step: the step's caption (empty: unchanged) and
// the progress value (-1: unchanged).
using WordProposalProgress = std::function<void(const QString& caption, int value)>;

// Builds the proposal. No value, and the reason in error, when a picture of
// the banner exists but cannot be read.
std::optional<Docx::Document> BuildWordSalesProposal(const WordProposalInput& input,
                                                     const WordProposalProgress& progress,
                                                     QString* error);

// Builds the proposal and writes it to path. The file appears whole or not
// at all; an earlier file of that name stays as it was when writing fails.
// Returns false and sets error (naming the cause) on failure.
bool WriteWordSalesProposal(const WordProposalInput& input, const QString& path,
                            const WordProposalProgress& progress, QString* error);

// The file name the save dialog suggests: "<title> Sales Proposal.docx", the
// title trimmed and made safe for a file name ("Sales Proposal.docx" when the
// project has no title).
QString SuggestedProposalFileName(const QString& projectTitle);

// The colour a stored report text colour gives a document: no value (the
// word processor's automatic colour) for 0 and for system colours, else the
// RGB value of the Windows colour &H00BBGGRR.
std::optional<QRgb> DocumentTextColor(qint32 windowsColor);
