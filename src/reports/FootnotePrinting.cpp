/*
 * Prints stored footnotes through PrintFootnote, which lets ExpandFootnote split a note into
 * pieces and puts each piece after the first on a new page.
 */
#include "reports/FootnotePrinting.h"

#include "project/Project.h"
#include "report/ReportCanvas.h"
#include "reportdata/FootnoteTokens.h"

#include <QTextDocument>

#include <algorithm>

void PrintFootnote(ReportCanvas& canvas, const QString& rtf)
{
    const auto pieces = ExpandFootnote(rtf, SystemQuotes.TotalSalePrice);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (i > 0)
            canvas.newPage();
        canvas.richParagraph(*pieces[i]);
    }
}

void PrintProposalFootnotes(ReportCanvas& canvas)
{
    // The smaller of the stored count and the container size keeps the index in range.
    const int count = std::min<int>(gvNumOfFootnotes, static_cast<int>(FootNotes.size()));
    for (int i = 0; i < count; ++i)
        PrintFootnote(canvas, FootNotes[static_cast<std::size_t>(i)].Description);
}

void PrintAccRptFirstFootnote(ReportCanvas& canvas)
{
    PrintFootnote(canvas,
                  AccRptFootNotes.empty() ? QString() : AccRptFootNotes.front().Description);
}

void PrintAccRptFootnotes(ReportCanvas& canvas)
{
    const int count =
        std::min<int>(gvNumOfAccRptFootnotes, static_cast<int>(AccRptFootNotes.size()));
    // Starts at 1 because PrintAccRptFirstFootnote prints note 0; with one note or none, nothing
    // prints here.
    for (int i = 1; i < count; ++i)
        PrintFootnote(canvas, AccRptFootNotes[static_cast<std::size_t>(i)].Description);
}
