#include "projectdata/FootnoteBox.h"

#include "richtext/RtfReader.h"
#include "richtext/WrappingDocumentLayout.h"

#include <QTextEdit>

namespace {

// A footnote whose text (as stored, with its formatting) is longer than
// this fills more than any footnote box shows.
constexpr qsizetype kLongestFootnoteWithoutScrollBar = 50000;

} // namespace

void SetUpFootnoteBox(QTextEdit* box)
{
    UseWrappingLayout(box->document());
}

void ShowFootnoteText(QTextEdit* box, const QString& rtf)
{
    SetUpFootnoteBox(box);
    // A footnote far longer than any box shows gets its scroll bar before
    // it is laid out, so that it is laid out once, not again for the
    // narrower width the scroll bar appearing leaves it.
    box->setVerticalScrollBarPolicy(rtf.size() > kLongestFootnoteWithoutScrollBar
                                        ? Qt::ScrollBarAlwaysOn
                                        : Qt::ScrollBarAsNeeded);
    RtfToDocument(rtf, box->document());
}
