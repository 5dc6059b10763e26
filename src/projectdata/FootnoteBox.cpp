#include "projectdata/FootnoteBox.h"

#include "richtext/RtfReader.h"

#include <QTextBoundaryFinder>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextOption>

namespace {

// The longest run a footnote box wraps at word boundaries: longer than any
// word, and short enough that looking along it for a boundary on each of
// its lines costs little.
constexpr qsizetype kLongestRunWrappedAtWords = 1000;

// A footnote whose text (as stored, with its formatting) is longer than
// this fills more than any footnote box shows.
constexpr qsizetype kLongestFootnoteWithoutScrollBar = 50000;

// Whether the text has a run of more than `longest` characters with no
// place to wrap, by the rules of line breaking.
bool hasRunLongerThan(const QString& text, qsizetype longest)
{
    if (text.size() <= longest)
        return false;
    QTextBoundaryFinder lines(QTextBoundaryFinder::Line, text);
    qsizetype from = 0;
    for (qsizetype at = lines.toNextBoundary(); at >= 0; at = lines.toNextBoundary()) {
        if (at - from > longest)
            return true;
        from = at;
    }
    return text.size() - from > longest;
}

} // namespace

void ShowFootnoteText(QTextEdit* box, const QString& rtf)
{
    // The text goes in wrapping anywhere, which lays out any text in a time
    // that grows only with its length; the usual wrapping comes back where
    // no run is too long for it.
    box->setWordWrapMode(QTextOption::WrapAnywhere);
    // A footnote far longer than any box shows gets its scroll bar before
    // it is laid out, so that it is laid out once, not again for the
    // narrower width the scroll bar appearing leaves it.
    box->setVerticalScrollBarPolicy(rtf.size() > kLongestFootnoteWithoutScrollBar
                                        ? Qt::ScrollBarAlwaysOn
                                        : Qt::ScrollBarAsNeeded);
    RtfToDocument(rtf, box->document());
    if (!hasRunLongerThan(box->document()->toRawText(), kLongestRunWrappedAtWords))
        box->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
}
