#pragma once

#include <QString>
#include <QTextBoundaryFinder>
#include <QTextOption>

#include <optional>

class QTextLayout;
class QTextLine;

// Lays out the lines of one paragraph's text layout, one after the other,
// as its wrap mode says, in a time that grows with the text's length.
//
// Wrapping at word boundaries (or anywhere, for a run too long for a line),
// a text layout looks for the end of the word that starts each line before
// it sees that the word does not fit and breaks it anywhere instead: on a
// run of text with no place to wrap (a word thousands of characters long)
// every line looks along the rest of the run, work that grows with the
// square of the run's length. A line that starts on such a run is laid out
// wrapping anywhere, which ends it just as the word-boundary wrap would; the
// other lines are laid out at word boundaries. So ordinary words are never
// broken and every line is the one the word-boundary wrap gives.
//
// Set the layout's text option before making the breaker, and keep the
// layout's text as it is while the breaker lays it out.
class LineBreaker
{
public:
    // `text` is the text the layout lays out: its own, or its block's.
    LineBreaker(QTextLayout& layout, const QString& text);

    // Lays out the line just created from the layout, `width` wide.
    void setLineWidth(QTextLine& line, qreal width);

private:
    // Where the word that starts at `from` ends: the next place after it
    // where a line may break. Lines are laid out in order, so it is found by
    // going on from where the last line's search stopped.
    qsizetype wordEnd(qsizetype from);

    QTextLayout& m_layout;
    const QString m_text;
    QTextOption m_atWords;
    QTextOption m_anywhere;
    bool m_guarded = false;
    std::optional<QTextBoundaryFinder> m_breaks;
    qsizetype m_nextBreak = 0;
    qsizetype m_nextSpace = 0;
};
