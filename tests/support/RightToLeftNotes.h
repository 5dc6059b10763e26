#pragma once

// Footnotes that begin right to left (Arabic, Hebrew), with words in bold,
// italics or colour beside the total's placeholder, and how a reader sees
// each printed. Shared by the tests of the printed proposal and of the
// word-processor proposal, which must print them alike.

#include "PrintedWords.h"
#include "QStringPrinter.h"

#include "richtext/RtfWriter.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <vector>

namespace RightToLeftNotes {

// The total the notes are printed with, and as it prints.
inline constexpr double Total = 9299.32;
inline const QString TotalText = QStringLiteral("$9,299.32");

// Words: "the amount", "the total", "the sum" and "including".
inline const QString Amount = QStringLiteral("\u0627\u0644\u0645\u0628\u0644\u063A");
inline const QString TotalWord = QStringLiteral("\u0627\u0644\u0643\u0644\u064A");
inline const QString Sum = QStringLiteral("\u05D4\u05E1\u05DB\u05D5\u05DD");
inline const QString Including = QStringLiteral("\u05DB\u05D5\u05DC\u05DC");

struct Run
{
    enum Style
    {
        Plain,
        Bold,
        Italic,
        BoldItalic,
        Coloured
    };
    QString text;
    Style style = Plain;
};

// A note of one paragraph as the footnote editor stores it.
inline QString NoteRtf(const std::vector<Run>& runs)
{
    QTextDocument document;
    QTextCursor cursor(&document);
    for (const Run& run : runs) {
        QTextCharFormat format;
        if (run.style == Run::Bold || run.style == Run::BoldItalic)
            format.setFontWeight(QFont::Bold);
        if (run.style == Run::Italic || run.style == Run::BoldItalic)
            format.setFontItalic(true);
        if (run.style == Run::Coloured)
            format.setForeground(QColor(0xC0, 0x00, 0x00));
        cursor.insertText(run.text, format);
    }
    return DocumentToRtf(document);
}

// A note that prints on one line: its words as they stand on the paper,
// left to right, each as it reads.
struct OneLineNote
{
    const char* what;
    std::vector<Run> runs;
    QStringList printed;
    bool rightToLeft = true;
};

inline std::vector<OneLineNote> OneLineNotes()
{
    const QString& total = TotalText;
    return {
        {"a bold word and a code beside the total",
         {{Amount + " "}, {TotalWord + " B1", Run::Bold}, {" <$$$$>"}},
         {total, "B1", TotalWord, Amount}},
        {"an italic word beside the total",
         {{TotalWord + " "}, {"Total", Run::Italic}, {" <$$$$> " + Amount}},
         {Amount, total, "Total", TotalWord}},
        {"Arabic words in italics and in bold italics beside the total",
         {{Amount + " "}, {TotalWord, Run::Italic}, {" <$$$$> "}, {TotalWord, Run::BoldItalic}},
         {TotalWord, total, TotalWord, Amount}},
        {"the total and a code in colour",
         {{Sum + " "}, {"<$$$$> B1", Run::Coloured}, {" " + Including}},
         {Including, "B1", total, Sum}},
        {"a bold total first",
         {{"<$$$$>", Run::Bold}, {" " + TotalWord + " "}, {Amount, Run::Coloured}},
         {Amount, TotalWord, total}},
        {"an italic code and a coloured word",
         {{Sum + " "}, {"B1", Run::Italic}, {" "}, {Including, Run::Coloured}, {" <$$$$>"}},
         {total, Including, "B1", Sum}},
        {"one format", {{Sum + " <$$$$> B1 " + Including}}, {Including, "B1", total, Sum}},
        {"half a word bold",
         {{Amount + " "}, {TotalWord.left(2), Run::Bold}, {TotalWord.mid(2) + " <$$$$>"}},
         {total, TotalWord, Amount}},
        {"left to right",
         {{"Payment of "}, {"<$$$$>", Run::Bold}, {" is due on "}, {"completion.", Run::Italic}},
         {"Payment", "of", total, "is", "due", "on", "completion."},
         false},
    };
}

// An Arabic paragraph of 90 words that runs over several lines, every
// seventh word bold (some with the blank after it) and three words in
// colour.
inline QStringList LongParagraphWords()
{
    const QStringList vocabulary =
        QStringLiteral(
            "\u064A\u0634\u0645\u0644 \u0627\u0644\u062A\u0631\u0643\u064A\u0628 "
            "\u0648\u0627\u0644\u0636\u0631\u064A\u0628\u0629 \u0627\u0644\u0648\u062D\u062F\u0629 "
            "\u0627\u0644\u062E\u0627\u0631\u062C\u064A\u0629 "
            "\u0627\u0644\u062F\u0627\u062E\u0644\u064A\u0629 \u0645\u0639 "
            "\u0636\u0645\u0627\u0646 "
            "\u0644\u0645\u062F\u0629 \u0633\u0646\u0629 \u0648\u0627\u062D\u062F\u0629 "
            "\u0645\u0646 "
            "\u062A\u0627\u0631\u064A\u062E \u0627\u0644\u0639\u0642\u062F "
            "\u0627\u0644\u062F\u0641\u0639 \u0639\u0646\u062F "
            "\u0627\u0644\u062A\u0633\u0644\u064A\u0645")
            .split(QLatin1Char(' '));
    QStringList words;
    for (int i = 0; i < 90; ++i)
        words.append(vocabulary[(i * 5) % vocabulary.size()]);
    return words;
}

inline std::vector<Run> LongParagraphRuns()
{
    const QStringList words = LongParagraphWords();
    std::vector<Run> runs;
    for (int i = 0; i < words.size(); ++i) {
        const QString blank = i + 1 < words.size() ? QStringLiteral(" ") : QString();
        Run run{words[i]};
        if (i % 7 == 3)
            run.style = Run::Bold;
        else if (i == 20 || i == 33 || i == 34)
            run.style = Run::Coloured;
        const bool boldWithBlank = run.style == Run::Bold && i % 2 == 1;
        if (boldWithBlank)
            run.text += blank;
        runs.push_back(run);
        if (!boldWithBlank)
            runs.push_back({blank});
    }
    return runs;
}

// The notes of OneLineNotes followed by the long paragraph as a document
// prints them, read back line by line: each note's words where its
// directions put them, the paragraph's words in order over its lines, no two
// letters overlapping, every line within the text column (from left to
// right, in points) and against the margin its direction begins from.
inline void ExpectPrintedInOrder(const std::vector<PrintedLine>& lines, double left, double right)
{
    constexpr double Near = 1.0;
    const std::vector<OneLineNote> notes = OneLineNotes();
    ASSERT_GE(lines.size(), notes.size() + 3);
    const auto expectInTheColumn = [&](const PrintedLine& line, bool rightToLeft) {
        const std::string words = line.texts().join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(line.overlaps.isEmpty()) << line.overlaps.join(", ").toStdString();
        EXPECT_GE(line.left(), left - Near) << words;
        EXPECT_LE(line.right(), right + Near) << words;
        EXPECT_NEAR(rightToLeft ? line.right() : line.left(), rightToLeft ? right : left, Near)
            << words;
    };
    for (std::size_t i = 0; i < notes.size(); ++i) {
        SCOPED_TRACE(notes[i].what);
        EXPECT_EQ(lines[i].texts(), notes[i].printed);
        expectInTheColumn(lines[i], notes[i].rightToLeft);
    }
    for (std::size_t i = notes.size(); i < lines.size(); ++i) {
        SCOPED_TRACE("line " + std::to_string(i - notes.size() + 1) + " of the paragraph");
        expectInTheColumn(lines[i], true);
    }
    EXPECT_EQ(ReadFromTheRight(lines, notes.size()), LongParagraphWords());
}

} // namespace RightToLeftNotes
