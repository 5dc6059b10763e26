#include "report/TextDirections.h"

#include <QGlyphRun>
#include <QList>
#include <QRectF>
#include <QString>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <limits>
#include <utility>

namespace {

// Glyphs closer than this (in the layout's units) stand together.
constexpr double Touching = 0.5;

// A piece of the range and where its glyphs stand; a piece that draws no
// glyph is not drawn.
struct Piece
{
    DirectionRun run;
    bool drawn = false;
    bool oneRun = true; // one direction, its glyphs together
};

Piece measure(const QTextLine& line, int start, int end)
{
    Piece piece;
    piece.run.start = start;
    piece.run.end = end;
    std::vector<std::pair<double, double>> spans;
    for (const QGlyphRun& glyphs : line.glyphRuns(start, end - start)) {
        if (glyphs.glyphIndexes().isEmpty())
            continue;
        if (spans.empty())
            piece.run.rightToLeft = glyphs.isRightToLeft();
        else if (glyphs.isRightToLeft() != piece.run.rightToLeft)
            piece.oneRun = false;
        const QRectF box = glyphs.boundingRect();
        spans.emplace_back(box.left(), box.right());
    }
    if (spans.empty())
        return piece;
    std::sort(spans.begin(), spans.end());
    piece.drawn = true;
    piece.run.left = spans.front().first;
    piece.run.right = spans.front().second;
    for (const auto& [left, right] : spans) {
        if (left > piece.run.right + Touching)
            piece.oneRun = false;
        piece.run.right = std::max(piece.run.right, right);
    }
    return piece;
}

// Whether a cut before the character would part it from the one before:
// the second half of a surrogate pair, or a mark (an accent, a vowel sign)
// that goes with the letter before it.
bool belongsToThePrevious(QChar c)
{
    return c.isLowSurrogate() || c.isMark();
}

// A place between start and end where the text may be cut without parting
// a character from its marks or a surrogate pair; start when there is none.
int middleOf(const QString& text, int start, int end)
{
    const int middle = start + (end - start) / 2;
    for (int at = middle; at < end; ++at)
        if (!belongsToThePrevious(text.at(at)))
            return at;
    for (int at = middle - 1; at > start; --at)
        if (!belongsToThePrevious(text.at(at)))
            return at;
    return start;
}

// Cuts the range in halves until each piece is of one direction.
void cut(const QTextLine& line, const QString& text, int start, int end, std::vector<Piece>& pieces)
{
    const Piece piece = measure(line, start, end);
    const int middle = piece.oneRun ? start : middleOf(text, start, end);
    if (middle == start) {
        pieces.push_back(piece);
        return;
    }
    cut(line, text, start, middle, pieces);
    cut(line, text, middle, end, pieces);
}

// Whether the run that follows `before` in the text stands where reading
// on from it goes: at its left end when right to left, at its right end
// otherwise (or over it, where a cut fell within a cluster of glyphs).
bool readsOn(const DirectionRun& before, const DirectionRun& after)
{
    if (before.rightToLeft != after.rightToLeft)
        return false;
    if (before.rightToLeft)
        return after.right >= before.left - Touching && after.right <= before.right + Touching;
    return after.left <= before.right + Touching && after.left >= before.left - Touching;
}

} // namespace

std::vector<DirectionRun> LineDirectionRuns(const QTextLine& line, const QString& text, int start,
                                            int end)
{
    std::vector<Piece> pieces;
    if (start < end)
        cut(line, text, start, end, pieces);
    std::vector<DirectionRun> runs;
    int pending = -1; // where characters that draw nothing began, before any run
    for (const Piece& piece : pieces) {
        if (!piece.drawn) {
            if (!runs.empty())
                runs.back().end = piece.run.end;
            else if (pending < 0)
                pending = piece.run.start;
            continue;
        }
        if (!runs.empty() && readsOn(runs.back(), piece.run)) {
            DirectionRun& last = runs.back();
            last.end = piece.run.end;
            last.left = std::min(last.left, piece.run.left);
            last.right = std::max(last.right, piece.run.right);
            continue;
        }
        runs.push_back(piece.run);
        if (pending >= 0) {
            runs.back().start = pending;
            pending = -1;
        }
    }
    if (runs.empty() && start < end)
        runs.push_back({start, end, false, 0, 0});
    return runs;
}

std::vector<DirectionRun> TextDirectionRuns(const QString& text)
{
    const int length = static_cast<int>(text.size());
    const bool anyRightToLeft = std::any_of(text.begin(), text.end(), [](QChar c) {
        return c.direction() == QChar::DirR || c.direction() == QChar::DirAL;
    });
    if (!anyRightToLeft)
        return length > 0 ? std::vector<DirectionRun>{{0, length, false, 0, 0}}
                          : std::vector<DirectionRun>{};
    QTextLayout layout(text);
    QTextOption option;
    option.setTextDirection(text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    std::vector<DirectionRun> runs;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(std::numeric_limits<float>::max());
        const int from = line.textStart();
        for (const DirectionRun& run :
             LineDirectionRuns(line, text, from, from + line.textLength()))
            runs.push_back(run);
    }
    layout.endLayout();
    return runs;
}
