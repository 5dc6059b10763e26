#pragma once

// Whether text is drawn with the letters of its script. A character that
// neither the font nor any face Qt falls back to holds is drawn as glyph 0
// of the font: an empty box, or nothing at all.

#include <QFont>
#include <QGlyphRun>
#include <QString>
#include <QTextLayout>

#include <algorithm>

// The glyphs of the laid-out text that stand for a character no face holds.
// (Line by line: the layout of a document's block knows its text only
// through the block.)
inline qsizetype MissingGlyphs(const QTextLayout& layout)
{
    qsizetype missing = 0;
    for (int i = 0; i < layout.lineCount(); ++i)
        for (const QGlyphRun& run : layout.lineAt(i).glyphRuns()) {
            const QList<quint32> glyphs = run.glyphIndexes();
            missing += std::count(glyphs.begin(), glyphs.end(), 0u);
        }
    return missing;
}

// The same for `text` drawn on one line in `font`.
inline qsizetype MissingGlyphs(const QString& text, const QFont& font)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    return MissingGlyphs(layout);
}
