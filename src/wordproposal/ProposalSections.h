#pragma once

#include "docx/DocxDocument.h"
#include "reportdata/ReportOptionsSettings.h"
#include "wordproposal/ProposalCursor.h"
#include "wordproposal/WordProposal.h"

#include <QString>

// The sections of the proposal document, each typed at the cursor in turn by
// BuildWordSalesProposal.

struct ProposalContext
{
    Docx::Document& document;
    ProposalCursor& cursor;
    const WordProposalInput& input;
    ReportOptions options;
    BannerOptions banner;
    Docx::CharFormat heading; // the secondary-header style
    Docx::CharFormat body;    // the body style
};

// The text area of the page: 7.5 inches.
double ProposalTextWidth();

// Page 1: the user's banner picture, or the default banner of pictures and
// company lines; the cursor ends in a new paragraph below it. False, with the
// reason in error, when a picture exists but cannot be read.
bool TypeBanner(ProposalContext& context, QString* error);

// The three shaded header lines of every page but the first and the dated
// footer of every page.
void WritePageHeaderAndFooter(ProposalContext& context);

// A one-cell table with 25 per cent shading and a half-point box around the
// text in the secondary-header style. The cursor stays below the box.
void TypeHeadingBox(ProposalContext& context, const QString& text);

// The "Project Summary" heading and the client and company table.
void TypeProjectSummary(ProposalContext& context);

// The "Footnotes" heading and the project's sales-proposal footnotes, their
// placeholders applied.
void TypeFootnotes(ProposalContext& context);
