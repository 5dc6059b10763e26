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

// One word of touching pieces, left to right: a right-to-left word reads
// from its right end.
PdfWord joined(const std::vector<PdfWord>& pieces)
{
    PdfWord word{QString(), pieces.front().box};
    QStringList texts;
    for (const PdfWord& piece : pieces) {
        texts.append(piece.text.normalized(QString::NormalizationForm_KC));
        word.box = word.box.united(piece.box);
    }
    const bool rightToLeft = std::all_of(texts.begin(), texts.end(), holdsRightToLeft);
    if (rightToLeft)
        std::reverse(texts.begin(), texts.end());
    word.text = texts.join(QString());
    return word;
}

} // namespace

std::vector<PrintedLine> PrintedLines(const std::vector<PdfWord>& page)
{
    // Pieces whose feet stand within a point of each other share a line; a
    // gap under a tenth of a point is no blank.
    constexpr double SameLine = 1.0;
    constexpr double Touching = 0.1;
    constexpr double Overlap = 0.25;
    std::vector<PdfWord> pieces = page;
    std::sort(pieces.begin(), pieces.end(),
              [](const PdfWord& a, const PdfWord& b) { return a.box.bottom() < b.box.bottom(); });
    std::vector<PrintedLine> lines;
    for (auto from = pieces.begin(); from != pieces.end();) {
        auto to = from;
        while (to != pieces.end() && to->box.bottom() - from->box.bottom() < SameLine)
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
