#pragma once

// Whether a laid-out paragraph wraps as footnotes must: its lines, in
// order, hold the whole text, none wider than the room it has, and a line
// starts inside a word only where the word is a run too long for any line.

#include <QString>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

// `text` is the paragraph's text; a word of more than `longWord`
// characters is a run too long for a line.
inline ::testing::AssertionResult WrapsAtWords(const QTextLayout& layout, const QString& text,
                                               qreal width, qsizetype longWord = 100)
{
    // The runs too long for a line, where a line may start inside a word.
    std::vector<std::pair<qsizetype, qsizetype>> longRuns;
    for (qsizetype at = 0; at < text.size();) {
        qsizetype end = at;
        while (end < text.size() && !text.at(end).isSpace())
            ++end;
        if (end - at > longWord)
            longRuns.emplace_back(at, end);
        at = end + 1;
    }
    auto run = longRuns.begin();
    qsizetype at = 0;
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        if (line.textStart() != at)
            return ::testing::AssertionFailure()
                   << "line " << i << " starts at " << line.textStart() << ", not " << at;
        if (line.naturalTextWidth() > width + 0.01)
            return ::testing::AssertionFailure()
                   << "line " << i << " is " << line.naturalTextWidth() << " wide in " << width;
        if (i > 0 && at < text.size() && !text.at(at - 1).isSpace() && !text.at(at).isSpace()) {
            while (run != longRuns.end() && run->second < at)
                ++run;
            if (run == longRuns.end() || run->first >= at)
                return ::testing::AssertionFailure()
                       << "line " << i << " starts inside a word: \""
                       << text.mid(std::max<qsizetype>(0, at - 20), 20).toStdString() << "|"
                       << text.mid(at, 20).toStdString() << "\"";
        }
        at += line.textLength();
    }
    if (at != text.size())
        return ::testing::AssertionFailure()
               << "the lines hold " << at << " of " << text.size() << " characters";
    return ::testing::AssertionSuccess() << layout.lineCount() << " lines";
}
