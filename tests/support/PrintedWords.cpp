/*
 * Reads the words of a PDF back with their places on the page, so that printed text can be
 * compared. PdfWords runs pdftotext and gives the pieces of each page; PrintedLines sorts them
 * into lines and joins touching pieces into words. LinesBelow does both for a whole file and keeps
 * what follows a heading, and ReadFromTheRight turns such lines into right-to-left reading order.
 * Boxes are in points, with y growing down the page.
 */
#include "PrintedWords.h"

#include <QProcess>
#include <QRegularExpression>

#include <algorithm>

std::vector<std::vector<PdfWord>> PdfWords(const QString& pdf)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    process.waitForFinished(30000);
    const QString html = QString::fromUtf8(process.readAllStandardOutput());
    // Page starts and words share one pattern so that they match in file order: each word goes to
    // the page opened last, and a page without words still keeps its place.
    static const QRegularExpression word(
        QStringLiteral("<page |<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" "
                       "yMax=\"([\\d.]+)\">([^<]*)</word>"));
    std::vector<std::vector<PdfWord>> pages;
    for (const QRegularExpressionMatch& m : word.globalMatch(html)) {
        if (m.captured(0) == QLatin1String("<page ")) {
            pages.emplace_back();
            continue;
        }
        QString text = m.captured(5);
        text.replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", "\"");
        // The ampersand comes last: "&amp;lt;" has to end as "&lt;", not as "<".
        text.replace("&apos;", "'").replace("&amp;", "&");
        const QPointF topLeft(m.captured(1).toDouble(), m.captured(2).toDouble());
        const QPointF bottomRight(m.captured(3).toDouble(), m.captured(4).toDouble());
        if (!pages.empty())
            pages.back().push_back({text, QRectF(topLeft, bottomRight)});
    }
    return pages;
}

QStringList PrintedLine::texts() const
{
    QStringList out;
    for (const PdfWord& word : words)
        out.append(word.text);
    return out;
}

namespace {

bool holdsRightToLeft(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) {
        return c.direction() == QChar::DirR || c.direction() == QChar::DirAL;
    });
}

// One word of touching pieces, left to right. A right-to-left word's
// letters stand in the file from its left end: it reads from its right end.
PdfWord joined(const std::vector<PdfWord>& pieces)
{
    PdfWord word{QString(), pieces.front().box};
    for (const PdfWord& piece : pieces) {
        word.text += piece.text;
        word.box = word.box.united(piece.box);
    }
    // Reversal comes before the normalization: a ligature turns over as one letter and is then
    // split into letters already in reading order. Whole code points are reversed, as swapping
    // UTF-16 units would break surrogate pairs.
    if (holdsRightToLeft(word.text.normalized(QString::NormalizationForm_KC))) {
        QList<uint> letters = word.text.toUcs4();
        std::reverse(letters.begin(), letters.end());
        word.text = QString::fromUcs4(reinterpret_cast<const char32_t*>(letters.constData()),
                                      letters.size());
    }
    word.text = word.text.normalized(QString::NormalizationForm_KC);
    return word;
}

// The piece without the marks that set the direction of the text around
// them (a reader sees none of them).
PdfWord seen(PdfWord piece)
{
    piece.text.removeIf([](QChar c) { return c.category() == QChar::Other_Format; });
    return piece;
}

} // namespace

std::vector<PrintedLine> PrintedLines(const std::vector<PdfWord>& page)
{
    // Pieces whose middles stand within a point of each other share a line
    // (their feet may not: a face that reaches deeper below the base line
    // than its neighbours has a box that does too); a gap under a tenth of
    // a point is no blank.
    constexpr double SameLine = 1.0;
    constexpr double Touching = 0.1;
    // With the last piece ending at 50.0, one starting at 50.05 joins its word and one at 50.3
    // starts a new word. One at 49.7 is noted as an overlap and still joined.
    constexpr double Overlap = 0.25;
    std::vector<PdfWord> pieces;
    for (const PdfWord& piece : page)
        if (const PdfWord shown = seen(piece); !shown.text.isEmpty())
            pieces.push_back(shown);
    std::sort(pieces.begin(), pieces.end(), [](const PdfWord& a, const PdfWord& b) {
        return a.box.center().y() < b.box.center().y();
    });
    std::vector<PrintedLine> lines;
    for (auto from = pieces.begin(); from != pieces.end();) {
        auto to = from;
        // The distance is taken from the line's first piece, not the previous one, so lines cannot
        // drift together: middles at 100.0, 100.6 and 101.2 give two lines.
        while (to != pieces.end() && to->box.center().y() - from->box.center().y() < SameLine)
            ++to;
        std::vector<PdfWord> line(from, to);
        from = to;
        std::sort(line.begin(), line.end(),
                  [](const PdfWord& a, const PdfWord& b) { return a.box.left() < b.box.left(); });
        PrintedLine printed;
        std::vector<PdfWord> word;
        for (const PdfWord& piece : line) {
            if (!word.empty()) {
                const PdfWord& last = word.back();
                if (piece.box.left() < last.box.right() - Overlap)
                    printed.overlaps.append(last.text + " / " + piece.text);
                if (piece.box.left() > last.box.right() + Touching) {
                    printed.words.push_back(joined(word));
                    word.clear();
                }
            }
            word.push_back(piece);
        }
        if (!word.empty())
            printed.words.push_back(joined(word));
        lines.push_back(printed);
    }
    return lines;
}

// The heading counts only when it stands alone on its line as one joined word. Once found, it
// holds for the following pages too, while top and bottom limit the lines on each page by the foot
// of their first word.
std::vector<PrintedLine> LinesBelow(const QString& pdf, const QString& heading, double top,
                                    double bottom)
{
    std::vector<PrintedLine> lines;
    bool below = false;
    for (const std::vector<PdfWord>& page : PdfWords(pdf))
        for (const PrintedLine& line : PrintedLines(page)) {
            const double foot = line.words.front().box.bottom();
            if (foot < top || foot > bottom)
                continue;
            if (below)
                lines.push_back(line);
            else
                below = line.texts() == QStringList{heading};
        }
    return lines;
}

// Only the words of a line are turned round; the lines stay in order, so "A B" over "C D" reads B,
// A, D, C.
QStringList ReadFromTheRight(const std::vector<PrintedLine>& lines, std::size_t first)
{
    QStringList read;
    for (std::size_t i = first; i < lines.size(); ++i) {
        QStringList words = lines[i].texts();
        std::reverse(words.begin(), words.end());
        read += words;
    }
    return read;
}
