#include "richtext/LineBreaker.h"

#include <QTextLayout>

#include <algorithm>

namespace {

// The longest word a line that starts on it looks along at word boundaries.
// A longer word is first laid out wrapping anywhere. Any length gives the
// same lines; this one bounds the looking to a few lines' worth of text.
constexpr qsizetype kLongestWordLaidOutAtWords = 256;

// A character a line may end at, as the text layout wraps at word
// boundaries: a space that is not a no-break space, a tab, a line
// separator, or an object standing in the text.
bool endsWord(QChar c)
{
    if (c == QChar::ObjectReplacementCharacter)
        return true;
    return c.isSpace() && c.decompositionTag() != QChar::NoBreak;
}

} // namespace

LineBreaker::LineBreaker(QTextLayout& layout, const QString& text)
    : m_layout(layout), m_text(text), m_atWords(layout.textOption()),
      m_anywhere(layout.textOption())
{
    m_anywhere.setWrapMode(QTextOption::WrapAnywhere);
    // A text no longer than the longest word looked along costs no more; a
    // text shown with text being composed in it has characters the layout's
    // text does not.
    m_guarded = m_atWords.wrapMode() == QTextOption::WrapAtWordBoundaryOrAnywhere &&
                m_text.size() > kLongestWordLaidOutAtWords && layout.preeditAreaText().isEmpty();
    if (m_guarded)
        m_breaks.emplace(QTextBoundaryFinder::Line, m_text);
}

qsizetype LineBreaker::wordEnd(qsizetype from)
{
    const qsizetype size = m_text.size();
    while (m_nextBreak >= 0 && m_nextBreak <= from)
        m_nextBreak = m_breaks->toNextBoundary();
    if (m_nextSpace <= from)
        m_nextSpace = from + 1;
    while (m_nextSpace < size && !endsWord(m_text.at(m_nextSpace)))
        ++m_nextSpace;
    return std::min(m_nextBreak < 0 ? size : m_nextBreak, m_nextSpace);
}

void LineBreaker::setLineWidth(QTextLine& line, qreal width)
{
    if (!m_guarded) {
        line.setLineWidth(width);
        return;
    }
    const qsizetype from = line.textStart();
    const qsizetype end = wordEnd(from);
    if (end - from <= kLongestWordLaidOutAtWords) {
        line.setLineWidth(width);
        return;
    }
    // Wrapping anywhere fills the line with as much of the word as fits,
    // which is where the word-boundary wrap ends a line whose first word
    // does not fit.
    m_layout.setTextOption(m_anywhere);
    line.setLineWidth(width);
    m_layout.setTextOption(m_atWords);
    const qsizetype lineEnd = from + line.textLength();
    // The whole word fitted (characters of next to no width): the words
    // after it wrap at their boundaries.
    if (lineEnd >= end && lineEnd < m_text.size())
        line.setLineWidth(width);
}
