/*
 * Reads the formatting under a text cursor, changes the paragraphs it touches and decides what a
 * toolbar should show or apply. Properties are folded over the text fragments or paragraphs, and
 * one difference makes the result Mixed or empty. The paragraph changes share one walk that forms
 * a single undo step. ToolbarTick touches no document: it works on a selection already read, and
 * its caller must pass the returned last font values into the next tick.
 */
#include "projectdata/RichTextToolbar.h"

#include "richtext/RtfReader.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include <cmath>

namespace {

// Without a current value nothing has been seen yet. Mixed never equals a new True or False, so it
// stays: True, False, True gives True, Mixed, Mixed.
TriState combine(std::optional<TriState> current, bool value)
{
    const TriState next = value ? TriState::True : TriState::False;
    if (!current || *current == next)
        return next;
    return TriState::Mixed;
}

// An empty target with first false means a difference was found earlier, and it stays empty from
// then on. The caller must clear first itself.
template <class T> void combineValue(std::optional<T>& target, bool& first, const T& value)
{
    if (first) {
        target = value;
    } else if (target && !(*target == value)) {
        target.reset();
    }
}

// The mask drops the vertical flags before the comparison. Justified text counts as left.
int alignmentCode(Qt::Alignment alignment)
{
    switch (alignment & Qt::AlignHorizontal_Mask) {
    case Qt::AlignRight:
        return kAlignRight;
    case Qt::AlignHCenter:
        return kAlignCentre;
    default:
        return kAlignLeft;
    }
}

int indentTwips(const QTextBlockFormat& format)
{
    // The margin is a floating-point pixel count; truncating could turn a product just under 200
    // into 199.
    return static_cast<int>(std::lround(format.leftMargin() * RtfTwipsPerPixel));
}

QString familyOf(const QTextCharFormat& format, const QTextDocument* document)
{
    const QString family = format.fontFamilies().toStringList().value(0);
    if (!family.isEmpty())
        return family;
    return document ? document->defaultFont().family() : QString();
}

double sizeOf(const QTextCharFormat& format, const QTextDocument* document)
{
    if (format.fontPointSize() > 0)
        return format.fontPointSize();
    return document ? document->defaultFont().pointSizeF() : 0.0;
}

// Runs f on every block the cursor's selection touches, as one edit.
template <class F> void forEachBlock(QTextCursor& cursor, F f)
{
    QTextDocument* document = cursor.document();
    if (!document)
        return;
    QTextBlock block = document->findBlock(cursor.selectionStart());
    // The end block is looked up before any edit and is included even when the selection stops at
    // its very start. A plain caret visits exactly one block.
    const QTextBlock last = document->findBlock(cursor.selectionEnd());
    cursor.beginEditBlock();
    while (block.isValid()) {
        QTextCursor at(block);
        f(at, block);
        if (block == last)
            break;
        block = block.next();
    }
    cursor.endEditBlock();
}

// setBlockFormat replaces the whole format, so the present one is copied to keep alignment and
// list membership. Negative twips become 0.
void setIndent(QTextCursor& at, const QTextBlock& block, int twips)
{
    QTextBlockFormat format = block.blockFormat();
    format.setLeftMargin(std::max(twips, 0) / RtfTwipsPerPixel);
    at.setBlockFormat(format);
}

} // namespace

RichTextSelection ReadRichTextSelection(const QTextCursor& cursor)
{
    RichTextSelection result;
    const QTextDocument* document = cursor.document();

    std::optional<TriState> bold, italic, underline;
    bool firstChar = true;
    const auto addChar = [&](const QTextCharFormat& f) {
        bold = combine(bold, f.fontWeight() >= QFont::DemiBold);
        italic = combine(italic, f.fontItalic());
        underline = combine(underline, f.fontUnderline());
        // Text without a brush is read as black, so it does not make a selection mixed when it
        // stands beside text explicitly coloured black.
        const QColor color =
            f.foreground().style() == Qt::NoBrush ? QColor(Qt::black) : f.foreground().color();
        combineValue(result.color, firstChar, color);
        combineValue(result.fontName, firstChar, familyOf(f, document));
        combineValue(result.fontSize, firstChar, sizeOf(f, document));
        firstChar = false;
    };

    if (!cursor.hasSelection() || !document) {
        addChar(cursor.charFormat());
    } else {
        const int start = cursor.selectionStart();
        const int end = cursor.selectionEnd();
        for (QTextBlock block = document->findBlock(start);
             block.isValid() && block.position() < end; block = block.next()) {
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment fragment = it.fragment();
                const int fStart = fragment.position();
                const int fEnd = fStart + fragment.length();
                // Both ranges exclude their end. With a selection from 5 to 10, fragments from 2
                // to 5 and from 10 to 12 are passed over, while one from 4 to 6 counts.
                if (fEnd <= start || fStart >= end)
                    continue;
                addChar(fragment.charFormat());
            }
        }
        // A selection over empty paragraphs has no fragments, so the cursor's own format supplies
        // the values.
        if (firstChar)
            addChar(cursor.charFormat());
    }
    result.bold = bold.value_or(TriState::False);
    result.italic = italic.value_or(TriState::False);
    result.underline = underline.value_or(TriState::False);

    std::optional<TriState> bullet;
    bool firstBlock = true;
    if (document) {
        QTextBlock block = document->findBlock(cursor.selectionStart());
        const QTextBlock last = document->findBlock(cursor.selectionEnd());
        while (block.isValid()) {
            bullet = combine(bullet, block.textList() != nullptr);
            // Both properties need the flag as it was before this paragraph, so each call gets a
            // copy and firstBlock is cleared after them.
            bool first = firstBlock;
            combineValue(result.alignment, first, alignmentCode(block.blockFormat().alignment()));
            first = firstBlock;
            combineValue(result.leftIndent, first, indentTwips(block.blockFormat()));
            firstBlock = false;
            if (block == last)
                break;
            block = block.next();
        }
    }
    result.bullet = bullet.value_or(TriState::False);
    return result;
}

// The returned format holds just the chosen tool's property, so merging it leaves the text's font,
// colour and other styles alone.
QTextCharFormat ToggleCharacterFormat(CharacterTool tool, const RichTextSelection& selection,
                                      bool& checked)
{
    QTextCharFormat format;
    switch (tool) {
    case CharacterTool::Bold:
        checked = selection.bold == TriState::False;
        format.setFontWeight(checked ? QFont::Bold : QFont::Normal);
        break;
    case CharacterTool::Italics:
        checked = selection.italic == TriState::False;
        format.setFontItalic(checked);
        break;
    case CharacterTool::Underline:
        checked = selection.underline == TriState::False;
        format.setFontUnderline(checked);
        break;
    }
    return format;
}

void SetParagraphAlignment(QTextCursor& cursor, int alignment)
{
    const Qt::Alignment value = alignment == kAlignCentre  ? Qt::AlignHCenter
                                : alignment == kAlignRight ? Qt::AlignRight
                                                           : Qt::AlignLeft;
    forEachBlock(cursor, [value](QTextCursor& at, const QTextBlock& block) {
        QTextBlockFormat format = block.blockFormat();
        format.setAlignment(value);
        at.setBlockFormat(format);
    });
}

void ToggleBullets(QTextCursor& cursor)
{
    // Decided once before the first edit, so paragraphs already changed cannot turn the decision
    // for later ones.
    const bool on = ReadRichTextSelection(cursor).bullet == TriState::False;
    QTextList* list = nullptr;
    forEachBlock(cursor, [&](QTextCursor& at, const QTextBlock& block) {
        if (on) {
            setIndent(at, block, kToolbarIndentStep);
            // Only the first paragraph can arrive here without a list. It joins the list of the
            // paragraph above or starts a new one, and the following paragraphs are added to the
            // same list.
            if (!list) {
                const QTextBlock previous = block.previous();
                if (previous.isValid() && previous.textList())
                    list = previous.textList();
            }
            if (list) {
                list->add(block);
            } else {
                QTextListFormat format;
                format.setStyle(QTextListFormat::ListDisc);
                format.setIndent(0);
                list = at.createList(format);
            }
        } else {
            if (QTextList* current = block.textList())
                current->remove(block);
            // Read after the removal, because leaving a list can pass the list's indent on to the
            // paragraph. In a mixed selection, plain paragraphs lose their left margin too.
            QTextBlockFormat format = block.blockFormat();
            format.setIndent(0);
            format.setObjectIndex(-1);
            format.setLeftMargin(0);
            at.setBlockFormat(format);
        }
    });
}

// Each paragraph moves from its own indent: 400 becomes 200, and 150 becomes 0 through the clamp
// in setIndent.
void IndentLeft(QTextCursor& cursor)
{
    forEachBlock(cursor, [](QTextCursor& at, const QTextBlock& block) {
        const int indent = indentTwips(block.blockFormat());
        if (indent > 0)
            setIndent(at, block, indent - kToolbarIndentStep);
    });
}

// The limit is tested before the step is added, so 9900 still moves to 10100 and then stays there.
void IndentRight(QTextCursor& cursor)
{
    forEachBlock(cursor, [](QTextCursor& at, const QTextBlock& block) {
        const int indent = indentTwips(block.blockFormat());
        if (indent < kToolbarIndentLimit)
            setIndent(at, block, indent + kToolbarIndentStep);
    });
}

QStringList ToolbarFontSizes()
{
    QStringList sizes{QStringLiteral("08")};
    for (int size = 10; size <= 72; size += 2)
        sizes << QString::number(size);
    return sizes;
}

QString ToolbarLastFontName(const QString& name)
{
    return name.left(20).leftJustified(20, QLatin1Char(' '));
}

// 8.5 gives 8 and 9.5 gives 10.
int RoundHalfEven(double value)
{
    return static_cast<int>(std::nearbyint(value)); // the default rounding mode is to even
}

namespace {
QString rtrimmed(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return text.left(end);
}
} // namespace

// Focus decides the direction: with it, the selection drives the buttons and font boxes; without
// it, the font boxes drive the selection. The last values are copied first so that they carry over
// when nothing changes.
ToolbarTickResult ToolbarTick(const ToolbarTickInput& input)
{
    ToolbarTickResult result;
    result.lastFontName = input.lastFontName;
    result.lastFontSize = input.lastFontSize;
    const RichTextSelection& s = input.selection;
    if (input.boxHasFocus) {
        result.bold = s.bold == TriState::True;
        result.italics = s.italic == TriState::True;
        result.underline = s.underline == TriState::True;
        result.bullets = s.bullet == TriState::True;
        // A mixed font has no value, so the font box keeps its text.
        if (s.fontName && *s.fontName != rtrimmed(input.lastFontName)) {
            result.showFontName = *s.fontName;
            result.lastFontName = ToolbarLastFontName(*s.fontName);
        }
        if (s.fontSize && QString::number(*s.fontSize) != QString::number(input.lastFontSize)) {
            result.showFontSize = QString::number(*s.fontSize);
            result.lastFontSize = RoundHalfEven(*s.fontSize);
        }
        result.alignment = s.alignment;
        // No apply value is set on this path, so what is shown for the caret is not written back
        // into the text.
        return result;
    }
    const QString fonts = input.fontsText.trimmed();
    if (!input.fontsText.isEmpty() && fonts != rtrimmed(input.lastFontName)) {
        result.applyFontName = fonts;
        result.lastFontName = ToolbarLastFontName(fonts);
    }
    bool ok = false;
    const double size = input.fontSizeText.trimmed().toDouble(&ok);
    // A size that is not a number, or none a font can have, is left alone.
    if (!input.fontSizeText.isEmpty() && ok && size >= 1 && size <= 1638) {
        // The rounded size is compared and applied. With 8 remembered, 8.4 changes nothing, while
        // 9.5 gives 10, which is remembered and not applied again at the next tick.
        const int whole = RoundHalfEven(size);
        if (whole != input.lastFontSize) {
            result.applyFontSize = whole;
            result.lastFontSize = whole;
        }
    }
    return result;
}
