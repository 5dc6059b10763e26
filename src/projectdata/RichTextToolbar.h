#pragma once

#include "richtext/FootnotePlaceholders.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <QTextCharFormat>

#include <optional>

class QTextCursor;

// The decisions of the footnote formatting toolbar, on a selection's
// properties, so they run without a window. Indents are in twips.

// The three footnote tokens the toolbar types are FinalPriceToken,
// EndFootnoteToken and PageBreakToken.

inline constexpr int kToolbarIndentStep = 200;
inline constexpr int kToolbarIndentLimit = 10000;

enum class TriState
{
    False,
    True,
    Mixed
};

// Alignment codes: 0 left, 1 right, 2 centre.
inline constexpr int kAlignLeft = 0;
inline constexpr int kAlignRight = 1;
inline constexpr int kAlignCentre = 2;

// A selection's properties; no value where the selection spans parts that
// differ (mixed).
struct RichTextSelection
{
    TriState bold = TriState::False;
    TriState italic = TriState::False;
    TriState underline = TriState::False;
    TriState bullet = TriState::False;
    std::optional<int> alignment = kAlignLeft;
    std::optional<int> leftIndent = 0;
    std::optional<QColor> color;
    std::optional<QString> fontName;
    std::optional<double> fontSize;
};

// The properties of the cursor's selection, or of the caret's position.
RichTextSelection ReadRichTextSelection(const QTextCursor& cursor);

// Bold, italics, underline: a False selection becomes True and the tool is
// checked; a True or mixed one becomes False and the tool unchecked. Returns
// the format to merge into the selection; checked receives the tool state.
enum class CharacterTool
{
    Bold,
    Italics,
    Underline
};
QTextCharFormat ToggleCharacterFormat(CharacterTool tool, const RichTextSelection& selection,
                                      bool& checked);

// Paragraph changes on every paragraph the cursor touches.
void SetParagraphAlignment(QTextCursor& cursor, int alignment);
// Bullet off: bullet on with the indent 200; bullet on or mixed: bullet off
// with the indent 0.
void ToggleBullets(QTextCursor& cursor);
// 200 twips less when above 0; 200 more when below 10000.
void IndentLeft(QTextCursor& cursor);
void IndentRight(QTextCursor& cursor);

// The font size list: "08", then every even size from 10 to 72.
QStringList ToolbarFontSizes();

// The remembered font name: 20 characters, blank-padded.
QString ToolbarLastFontName(const QString& name);

// Half to even, as the toolbar rounds sizes.
int RoundHalfEven(double value);

// One tick of the toolbar's state timer.
struct ToolbarTickInput
{
    bool boxHasFocus = false;
    RichTextSelection selection;
    QString fontsText;
    QString fontSizeText;
    QString lastFontName; // 20 characters
    int lastFontSize = 8;
};
struct ToolbarTickResult
{
    // Checked states to write; alignment tools only when the alignment is known.
    std::optional<bool> bold, italics, underline, bullets;
    std::optional<int> alignment;
    std::optional<QString> showFontName;  // new text of the font box
    std::optional<QString> showFontSize;  // new text of the size box
    std::optional<QString> applyFontName; // to the selection
    std::optional<int> applyFontSize;     // to the selection
    QString lastFontName;
    int lastFontSize = 8;
};
ToolbarTickResult ToolbarTick(const ToolbarTickInput& input);
