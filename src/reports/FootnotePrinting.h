#pragma once

#include <QString>

class ReportCanvas;

// Footnotes print as rich text, with their placeholders acted on in the
// decoded text: the price placeholder shows the project's total sale price,
// a page-break placeholder starts a new page and a stop placeholder ends
// the note. The stored notes are not changed.

// Prints one note.
void PrintFootnote(ReportCanvas& canvas, const QString& rtf);

// The sales-proposal footnotes, in order.
void PrintProposalFootnotes(ReportCanvas& canvas);
// The first optional-accessories-report footnote (an empty line when the
// project has none).
void PrintAccRptFirstFootnote(ReportCanvas& canvas);
// The other optional-accessories-report footnotes.
void PrintAccRptFootnotes(ReportCanvas& canvas);
