#pragma once

#include <QRectF>
#include <QString>
#include <QStringList>

#include <vector>

// What a PDF file prints, read back with pdftotext as a reader sees the page.

// A word pdftotext found on a page, its box in points from the paper's top
// left corner. A right-to-left word comes one letter at a time.
struct PdfWord
{
    QString text;
    QRectF box;
};

// The words of each page of the PDF file (pdftotext -bbox).
std::vector<std::vector<PdfWord>> PdfWords(const QString& pdf);

// A line of print: the words standing on one base line, left to right, each
// made of the letters and words that touch (no blank between them), its text
// in reading order (a right-to-left word's letters from its right end), its
// letters as the font draws them (NFKC: an Arabic letter's shape is the
// letter) and without the invisible marks that set directions.
struct PrintedLine
{
    std::vector<PdfWord> words;
    // Boxes of the line's letters or words that overlap, as "a / b".
    QStringList overlaps;

    QStringList texts() const;
    double left() const { return words.empty() ? 0 : words.front().box.left(); }
    double right() const { return words.empty() ? 0 : words.back().box.right(); }
};

// The lines of a page, top to bottom.
std::vector<PrintedLine> PrintedLines(const std::vector<PdfWord>& page);

// The lines of the PDF file below the line that reads `heading` alone, page
// after page, of those whose feet stand between top and bottom (points down
// the paper: the text column, without the running header and footer).
std::vector<PrintedLine> LinesBelow(const QString& pdf, const QString& heading, double top,
                                    double bottom);

// The words of the lines from `first` on, each line read from its right
// end, one line after the other: a right-to-left paragraph's words in the
// order written.
QStringList ReadFromTheRight(const std::vector<PrintedLine>& lines, std::size_t first);
