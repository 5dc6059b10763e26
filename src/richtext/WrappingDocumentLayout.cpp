/*
 * Breaks a text document's blocks into lines, places them down one endless page, and answers size,
 * hit-test and paint requests from the result. documentChanged() drives it: it clears the changed
 * blocks, has layOutBlock() break them, moves the blocks below, and stores the total in m_size,
 * which documentSize() and frameBoundingRect() return. The lines live in each block's QTextLayout,
 * placed relative to that block, and heights are not stored but summed again from lineAdvance().
 * draw() and hitTest() find their starting block through blockAt(), which counts on block
 * positions rising down the page. UseWrappingLayout() puts such a layout on a document.
 */
#include "richtext/WrappingDocumentLayout.h"

#include "richtext/LineBreaker.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextList>

#include <algorithm>
#include <cmath>

namespace {

// The text document's own layout places blocks and lines in 64ths of a
// pixel; so does this one, so that both put every line in the same place.
qreal fixed(qreal value)
{
    // Cuts towards zero, not down: 10.3 becomes 659/64 = 10.296875, and -10.3 becomes -10.296875.
    return std::trunc(value * 64) / 64;
}

// The resolution that lengths in a document are given at.
constexpr qreal kDocumentDpi = 96;

// The furthest down a text line can be placed (in 64ths of a pixel, in an int).
constexpr qreal kFurthestLinePlace = 33554431;

// A block's alignment as placed on the page: left and right trade places
// in a right-to-left block unless the alignment is absolute.
Qt::Alignment visualAlignment(Qt::LayoutDirection direction, Qt::Alignment alignment)
{
    if (!(alignment & Qt::AlignHorizontal_Mask))
        alignment |= Qt::AlignLeft;
    // Centred and justified text has no side to swap. With both bits in the mask, the exclusive or
    // turns left into right and right into left.
    if (!(alignment & Qt::AlignAbsolute) && (alignment & (Qt::AlignLeft | Qt::AlignRight))) {
        if (direction == Qt::RightToLeft)
            alignment ^= (Qt::AlignLeft | Qt::AlignRight);
        // Marked absolute so that the text layout, which also knows the direction, does not swap
        // the sides a second time.
        alignment |= Qt::AlignAbsolute;
    }
    return alignment;
}

// How far a line moves the flow down, and how far above its place the line
// is drawn, by the block's line height rule.
struct LineAdvance
{
    qreal advance = 0;
    // Positive draws the line higher than the flow's place, negative lower; it stays 0 for rules
    // other than fixed and minimum height.
    qreal raise = 0;
};

LineAdvance lineAdvance(const QTextBlockFormat& format, const QTextLine& line, qreal scale)
{
    LineAdvance result;
    const qreal rawHeight = std::ceil(line.ascent() + line.descent() + line.leading());
    result.advance = fixed(format.lineHeight(rawHeight, scale));
    const int rule = format.lineHeightType();
    if (rule == QTextBlockFormat::FixedHeight)
        result.raise = fixed(line.ascent() + std::max<qreal>(line.leading(), 0)) -
                       fixed(result.advance * 4 / 5);
    else if (rule == QTextBlockFormat::MinimumHeight)
        result.raise = fixed(line.height()) - result.advance;
    return result;
}

} // namespace

// The root frame's room for the blocks: its margins, border and padding.
struct WrappingDocumentLayout::Frame
{
    qreal left = 0;
    // An x coordinate, the right edge of the text area, whereas bottom is a height: the room kept
    // below the last block.
    qreal right = 0;
    qreal top = 0;
    qreal bottom = 0;
    qreal pageWidth = 0;
};

WrappingDocumentLayout::WrappingDocumentLayout(QTextDocument* document)
    : QAbstractTextDocumentLayout(document)
{
}

qreal WrappingDocumentLayout::deviceScale() const
{
    const QPaintDevice* device = paintDevice();
    // A 600 dpi device gives 6.25; without a device, one document unit is one pixel.
    return device ? device->logicalDpiY() / kDocumentDpi : 1.0;
}

WrappingDocumentLayout::Frame WrappingDocumentLayout::rootFrame() const
{
    const QTextFrameFormat format = document()->rootFrame()->frameFormat();
    const qreal scale = deviceScale();
    // Scaled lengths end up as whole pixels: a border of 1 at scale 6.25 takes 6 pixels.
    const auto length = [scale](qreal value) { return std::round(fixed(value * scale)); };
    const qreal edge = length(format.border()) + length(format.padding());
    Frame frame;
    // A negative page width counts as 0 here; layOutBlock() looks at the page size itself to turn
    // wrapping off in that case.
    frame.pageWidth = std::max<qreal>(0, document()->pageSize().width());
    frame.left = length(format.leftMargin()) + edge;
    frame.right = fixed(frame.pageWidth) - length(format.rightMargin()) - edge;
    frame.top = length(format.topMargin()) + edge;
    frame.bottom = length(format.bottomMargin()) + edge;
    return frame;
}

// Breaks one block into lines and places it at the given top. Line positions are stored relative
// to the block's own position, so documentChanged() can later move the block without breaking it
// again.
void WrappingDocumentLayout::layOutBlock(const QTextBlock& block, const QTextBlockFormat& format,
                                         const Frame& frame, qreal top)
{
    QTextDocument* doc = document();
    QTextLayout* layout = block.layout();
    const Qt::LayoutDirection direction = block.textDirection();
    const qreal scale = deviceScale();

    // The block's indent steps and its list's add up: one of each, with an indent width of 40 and
    // scale 1, gives 80 pixels. They are taken from the side where reading starts, the right one
    // in a right-to-left block.
    qreal indent = format.indent();
    if (const QTextList* list = block.textList())
        indent += list->format().indent();
    indent = indent == 0 ? 0 : fixed(indent * scale * doc->indentWidth());
    const bool leftToRight = direction != Qt::RightToLeft;
    const qreal left = frame.left + fixed(format.leftMargin()) + (leftToRight ? indent : 0);
    const qreal right = frame.right - fixed(format.rightMargin()) - (leftToRight ? 0 : indent);

    QTextOption option = doc->defaultTextOption();
    option.setTextDirection(direction);
    option.setTabs(format.tabPositions());
    Qt::Alignment alignment = option.alignment();
    // A block format without this property still reports left, so asking it unconditionally would
    // override the document's default alignment.
    if (format.hasProperty(QTextFormat::BlockAlignment))
        alignment = format.alignment();
    option.setAlignment(visualAlignment(direction, alignment));
    // With manual wrap a line ends only at a line break in the text, so a paragraph may run past
    // the right edge.
    if (format.nonBreakableLines() || doc->pageSize().width() < 0)
        option.setWrapMode(QTextOption::ManualWrap);
    layout->setTextOption(option);
    layout->setPosition(QPointF(frame.left, top));

    // Starting the layout drops the lines the block had; createLine() works only between this call
    // and endLayout().
    layout->beginLayout();
    LineBreaker breaker(*layout, block.text());
    const qreal textIndent = fixed(format.textIndent());
    qreal y = 0;
    bool first = true;
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        // Has to come before the line is measured: line.height(), which lineAdvance() uses, counts
        // the leading only when this is set.
        line.setLeadingIncluded(true);
        qreal lineLeft = left;
        qreal lineRight = right;
        if (first) {
            if (leftToRight)
                lineLeft += textIndent;
            else
                lineRight -= textIndent;
            first = false;
        }
        const qreal width = lineRight - lineLeft;
        breaker.setLineWidth(line, width);
        // A line that does not fit however it wraps (a character wider
        // than the line) is as wide as it needs.
        if (fixed(line.naturalTextWidth()) > width) {
            QTextOption anywhere = option;
            if (option.wrapMode() == QTextOption::WrapAtWordBoundaryOrAnywhere)
                anywhere.setWrapMode(QTextOption::WrapAnywhere);
            // The looser wrap mode holds for this one line. The block's option is put back right
            // after, or the lines that follow would break inside words too.
            layout->setTextOption(anywhere);
            line.setLineWidth(std::max(line.naturalTextWidth(), width));
            layout->setTextOption(option);
        }
        const LineAdvance advance = lineAdvance(format, line, scale);
        // A text line holds its place in 64ths of a pixel, to some 33
        // million pixels: a line further down is placed no further, and
        // lineTops() says where it stands.
        line.setPosition(
            QPointF(lineLeft - frame.left, std::min(y - advance.raise, kFurthestLinePlace)));
        // The running sum is not capped, unlike the place given to the line. blockHeight() and
        // lineTops() repeat this sum from the stored lines, so a change to how lines advance
        // belongs in lineAdvance(), where the three share it.
        y += advance.advance;
    }
    layout->endLayout();
}

// Three lines that advance 15 each, with no raise, give 0, 15 and 30. A block without lines gives
// an empty vector, which callers must check before using front().
std::vector<qreal> WrappingDocumentLayout::lineTops(const QTextBlock& block) const
{
    const QTextLayout* layout = block.layout();
    const QTextBlockFormat format = block.blockFormat();
    const qreal scale = deviceScale();
    std::vector<qreal> tops;
    tops.reserve(static_cast<std::size_t>(layout->lineCount()));
    qreal y = 0;
    for (int i = 0; i < layout->lineCount(); ++i) {
        const LineAdvance advance = lineAdvance(format, layout->lineAt(i), scale);
        tops.push_back(y - advance.raise);
        y += advance.advance;
    }
    return tops;
}

// The sum of the line advances alone: margins are left to documentChanged(), and a raise does not
// change it. A block without lines is 0 high.
qreal WrappingDocumentLayout::blockHeight(const QTextBlock& block) const
{
    const QTextLayout* layout = block.layout();
    const QTextBlockFormat format = block.blockFormat();
    const qreal scale = deviceScale();
    qreal y = 0;
    for (int i = 0; i < layout->lineCount(); ++i)
        y += lineAdvance(format, layout->lineAt(i), scale).advance;
    return y;
}

void WrappingDocumentLayout::documentChanged(int from, int charsRemoved, int charsAdded)
{
    Q_UNUSED(charsRemoved);
    QTextDocument* doc = document();
    QTextBlock first = doc->findBlock(from);
    // The block of the last added character: from 10 with 5 added, that is position 14. The step
    // to the next block below makes stop exclusive; an invalid stop lets the loop run to the
    // document's end.
    QTextBlock stop = doc->findBlock(std::max(0, from + charsAdded - 1));
    if (stop.isValid())
        stop = stop.next();
    if (!first.isValid())
        first = doc->begin();
    for (QTextBlock block = first; block.isValid() && block != stop; block = block.next())
        block.clearLayout();
    // The changed blocks have lost their lines by now, so leaving here is not forgotten: a later
    // pass lays out a block with no lines even when its range does not touch it.
    if (doc->pageSize().isNull())
        return;

    const Frame frame = rootFrame();
    const qreal scale = deviceScale();
    const auto margin = [scale](qreal value) { return value > 0 ? fixed(value * scale) : 0; };
    // The flow goes on below the block before the first one changed.
    qreal y = frame.top;
    // The nearest visible block above supplies both the place to go on from and the bottom margin
    // that meets the first block's top margin.
    QTextBlockFormat previous;
    bool afterBlock = false;
    for (QTextBlock before = first.previous(); before.isValid(); before = before.previous()) {
        if (!before.isVisible())
            continue;
        previous = before.blockFormat();
        y = fixed(before.layout()->position().y()) + blockHeight(before);
        afterBlock = true;
        break;
    }
    qreal contentsRight = 0;
    for (QTextBlock block = first; block.isValid(); block = block.next()) {
        if (!block.isVisible())
            continue;
        const QTextBlockFormat format = block.blockFormat();
        // Neighbouring margins overlap instead of adding up: 8 below one block and 12 above the
        // next leave 12. The first visible block gets no top margin, and the last one's bottom
        // margin is not added to the document's height.
        if (afterBlock)
            y += margin(std::max(format.topMargin(), previous.bottomMargin()));
        QTextLayout* layout = block.layout();
        // With from 10 and nothing added, a block at 5 of length 7 is changed and one starting at
        // 12 is not. The second bound is inclusive, so a block starting right after the added text
        // is laid out again as well.
        const bool changed =
            block.position() + block.length() > from && block.position() <= from + charsAdded;
        // A block that keeps its lines only gets a new position, which keeps an edit near the top
        // of a long document from breaking all the text below it again.
        if (changed || layout->lineCount() == 0)
            layOutBlock(block, format, frame, y);
        else
            layout->setPosition(QPointF(frame.left, y));
        y += blockHeight(block);
        previous = format;
        afterBlock = true;
    }
    // The widest line of every block, for a page narrower than its text.
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        const QTextBlockFormat format = block.blockFormat();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            contentsRight =
                std::max(contentsRight,
                         frame.left + line.x() + line.naturalTextWidth() + format.rightMargin());
        }
    }
    // The right margin is added to the widest line: on a page 400 wide with its right edge at 396,
    // text reaching 500 makes the document 504 wide.
    const QSizeF size(std::max(frame.pageWidth, contentsRight + (frame.pageWidth - frame.right)),
                      y + frame.bottom);
    if (size != m_size) {
        // Stored before the signal, because a receiver may ask documentSize() straight away.
        m_size = size;
        emit documentSizeChanged(m_size);
    }
    // Sent even when the size is unchanged, since the text can differ within the same size.
    // Without a rectangle it asks for a repaint of the whole document.
    emit update();
}

QSizeF WrappingDocumentLayout::documentSize() const
{
    return m_size;
}

int WrappingDocumentLayout::pageCount() const
{
    return 1;
}

QRectF WrappingDocumentLayout::frameBoundingRect(QTextFrame* frame) const
{
    if (frame != document()->rootFrame())
        return QRectF();
    return QRectF(QPointF(0, 0), m_size);
}

QRectF WrappingDocumentLayout::blockBoundingRect(const QTextBlock& block) const
{
    if (document()->pageSize().isNull() || !block.isValid() || !block.isVisible())
        return QRectF();
    // The text layout's own bounding rectangle, but as tall as the lines
    // placed however tall the block.
    const QTextLayout* layout = block.layout();
    QRectF rect = layout->boundingRect();
    rect.moveTopLeft(layout->position());
    const std::vector<qreal> tops = lineTops(block);
    if (!tops.empty()) {
        qreal top = tops.front();
        qreal bottom = tops.front();
        for (std::size_t i = 0; i < tops.size(); ++i) {
            top = std::min(top, tops[i]);
            bottom = std::max(bottom, tops[i] + layout->lineAt(static_cast<int>(i)).height());
        }
        rect.setHeight(bottom - top);
    }
    return rect;
}

QTextBlock WrappingDocumentLayout::blockAt(qreal y) const
{
    // The last block that starts at or above y; blocks lie in order down the page.
    QTextDocument* doc = document();
    int low = 0;
    int high = doc->blockCount() - 1;
    while (low < high) {
        // Rounded up so that the search always shrinks: with low 0 and high 1 it tries 1, whereas
        // rounding down would try 0 and could repeat forever. A y above all blocks ends at block
        // 0.
        const int middle = low + (high - low + 1) / 2;
        if (doc->findBlockByNumber(middle).layout()->position().y() <= y)
            low = middle;
        else
            high = middle - 1;
    }
    return doc->findBlockByNumber(low);
}

// An exact hit returns -1 unless the point lies on a line's text; otherwise the nearest cursor
// position is returned.
int WrappingDocumentLayout::hitTest(const QPointF& point, Qt::HitTestAccuracy accuracy) const
{
    QTextDocument* doc = document();
    const int last = doc->rootFrame()->lastPosition();
    QTextBlock block = blockAt(point.y());
    while (block.isValid() && !block.isVisible())
        block = block.previous();
    if (!block.isValid())
        return accuracy == Qt::ExactHit ? -1 : 0;
    const QTextLayout* layout = block.layout();
    const QRectF text = layout->boundingRect().translated(layout->position());
    int position = block.position();
    if (point.y() < text.top())
        return accuracy == Qt::ExactHit ? -1 : position;
    // Position plus length is the start of the next block. In the last block that lies past the
    // end, so it is capped: a block at 20 of length 6 gives 25, not 26.
    if (point.y() > text.bottom())
        return accuracy == Qt::ExactHit ? -1 : std::min(position + block.length(), last);

    const QPointF inBlock = point - layout->position();
    bool exact = false;
    int offset = 0;
    for (int i = 0; i < layout->lineCount(); ++i) {
        const QTextLine line = layout->lineAt(i);
        const QRectF rect = line.naturalTextRect();
        // A line below the point caps the offset at its start and a line above pushes it to its
        // end, so a point in a gap between two lines gets the place where they meet.
        if (rect.top() > inBlock.y()) {
            offset = std::min(offset, line.textStart());
        } else if (rect.bottom() <= inBlock.y()) {
            offset = std::max(offset, line.textStart() + line.textLength());
        } else {
            exact = rect.left() <= inBlock.x() && rect.right() >= inBlock.x();
            offset = line.xToCursor(inBlock.x(), accuracy == Qt::ExactHit
                                                     ? QTextLine::CursorOnCharacter
                                                     : QTextLine::CursorBetweenCharacters);
            break;
        }
    }
    if (accuracy == Qt::ExactHit && !exact)
        return -1;
    position += offset;
    // Text being composed by an input method is in the layout but not yet in the document, so a
    // position may pass the document's end by its length.
    if (!layout->preeditAreaText().isEmpty())
        return std::clamp(position, 0, last + static_cast<int>(layout->preeditAreaText().size()));
    return std::clamp(position, 0, last);
}

void WrappingDocumentLayout::draw(QPainter* painter, const PaintContext& context)
{
    const bool clipped = context.clip.isValid();
    // With a clip, the walk starts at the block holding its top and stops at the first laid-out
    // block below it, so the cost follows what is shown and not the document's length.
    QTextBlock block = clipped ? blockAt(context.clip.top()) : document()->begin();
    for (; block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        const QRectF rect = layout->boundingRect().translated(layout->position());
        if (clipped && layout->lineCount() > 0 && rect.top() > context.clip.bottom())
            break;
        if (!block.isVisible() || (clipped && rect.bottom() < context.clip.top()))
            continue;
        drawBlock(painter, context, block);
    }
}

// Paints from back to front: background, bullet, text with its selections, then the cursor.
void WrappingDocumentLayout::drawBlock(QPainter* painter, const PaintContext& context,
                                       const QTextBlock& block) const
{
    QTextLayout* layout = block.layout();
    const QRectF rect = layout->boundingRect().translated(layout->position());
    const QTextBlockFormat format = block.blockFormat();
    const QBrush background = format.background();
    if (background != Qt::NoBrush) {
        painter->save();
        // A patterned or gradient brush then starts at the block's corner and not at the painter's
        // origin.
        painter->setBrushOrigin(rect.topLeft());
        painter->fillRect(rect, background);
        painter->restore();
    }

    QList<QTextLayout::FormatRange> selections;
    const int start = block.position();
    const int length = block.length();
    const QTextCharFormat* bulletSelection = nullptr;
    for (const Selection& range : context.selections) {
        // Selections become offsets within the block and may reach outside it: for a block at 20,
        // a selection from 15 to 25 gives -5 and 5.
        const int from = range.cursor.selectionStart() - start;
        const int to = range.cursor.selectionEnd() - start;
        if (from < length && to > 0 && to > from) {
            selections.append({from, to - from, range.format});
        } else if (!range.cursor.hasSelection() &&
                   range.format.hasProperty(QTextFormat::FullWidthSelection) &&
                   block.contains(range.cursor.position())) {
            // A full-width selection marks the whole line its cursor is on.
            const QTextLine line = layout->lineForTextPosition(range.cursor.position() - start);
            QTextLayout::FormatRange whole{line.textStart(), line.textLength(), range.format};
            // On the block's last line the range also takes in the paragraph's end mark, which
            // counts in the block's length but not in the line's.
            if (whole.start + whole.length == length - 1)
                ++whole.length;
            selections.append(whole);
        }
        // The bullet counts as selected only when the selection starts before the block and goes
        // on into it; selecting the block's own text from its first character leaves the bullet
        // unmarked. If several selections qualify, the last one wins.
        if (from < 0 && to >= 1)
            bulletSelection = &range.format;
    }

    if (const QTextList* list = block.textList();
        list && list->format().style() != QTextListFormat::ListStyleUndefined)
        drawBullet(painter, context, block, bulletSelection);

    const QPen pen = painter->pen();
    painter->setPen(context.palette.color(QPalette::Text));
    // No offset is passed, since the layout adds its own position.
    layout->draw(painter, QPointF(), selections, context.clip);
    const int cursor = context.cursorPosition;
    if (cursor >= start && cursor < start + length)
        layout->drawCursor(painter, QPointF(), cursor - start, m_cursorWidth);
    else if (cursor < -1 && !layout->preeditAreaText().isEmpty())
        layout->drawCursor(painter, QPointF(), layout->preeditAreaPosition() - (cursor + 2),
                           m_cursorWidth);
    painter->setPen(pen);
}

void WrappingDocumentLayout::drawBullet(QPainter* painter, const PaintContext& context,
                                        const QTextBlock& block,
                                        const QTextCharFormat* selection) const
{
    const QTextLayout* layout = block.layout();
    if (layout->lineCount() == 0)
        return;
    const QTextCharFormat charFormat = QTextCursor(block).charFormat();
    QFont font = charFormat.font();
    // Resolved again for the device, so that a size in points has the same measure as in the
    // laid-out text.
    if (paintDevice())
        font = QFont(font, paintDevice());
    const QFontMetrics metrics(font);
    const QTextList* list = block.textList();
    int style = list->format().style();
    const QTextBlockFormat format = block.blockFormat();
    // A style set on the block itself takes precedence over its list's style.
    if (format.hasProperty(QTextFormat::ListStyle))
        style = format.intProperty(QTextFormat::ListStyle);

    const Qt::LayoutDirection direction = block.textDirection();
    const QRectF firstLine = layout->lineAt(0).naturalTextRect();
    // Rounded to whole pixels; in a right-to-left block the bullet is then measured from the first
    // line's right end.
    QPointF position = layout->position().toPoint() + firstLine.topLeft().toPoint();
    if (direction == Qt::RightToLeft)
        position.rx() += firstLine.width();

    QString number;
    QSizeF size;
    switch (style) {
    case QTextListFormat::ListDisc:
    case QTextListFormat::ListCircle:
    case QTextListFormat::ListSquare:
        size = QSizeF(metrics.lineSpacing() / 3, metrics.lineSpacing() / 3);
        break;
    default:
        number = list->itemText(block);
        size = QSizeF(metrics.horizontalAdvance(number), metrics.height());
        break;
    }
    QRectF rect(position, size);
    // One space separates bullet and text. Left to right, a space of 4 and a bullet 5 wide shift
    // it by -9, so it covers the pixels from 9 to 4 before the text; right to left it goes 4 past
    // the line's end.
    qreal shift = metrics.horizontalAdvance(QLatin1Char(' '));
    if (direction == Qt::LeftToRight)
        shift = -shift - size.width();
    rect.translate(shift, metrics.height() / 2 - size.height() / 2);

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    if (selection) {
        painter->setPen(QPen(selection->foreground(), 0));
        painter->fillRect(rect, selection->background());
    } else {
        QBrush foreground = charFormat.foreground();
        if (foreground == Qt::NoBrush)
            foreground = context.palette.text();
        painter->setPen(QPen(foreground, 0));
    }
    switch (style) {
    case QTextListFormat::ListDisc:
        // The disc is filled in the pen's colour, so the brush must be taken before the pen is
        // switched off.
        painter->setBrush(painter->pen().brush());
        painter->setPen(Qt::NoPen);
        painter->drawEllipse(rect);
        break;
    case QTextListFormat::ListCircle:
        // Half a pixel puts the thin outline on pixel centres, which keeps it sharp under
        // antialiasing.
        painter->drawEllipse(rect.translated(0.5, 0.5));
        break;
    case QTextListFormat::ListSquare:
        painter->fillRect(rect, painter->pen().brush());
        break;
    default: {
        QTextLayout marker(number, font, paintDevice());
        // The rectangle was already measured and put on the right side, so the number starts at
        // its left edge in either direction.
        QTextOption option(Qt::AlignLeft | Qt::AlignAbsolute);
        option.setTextDirection(direction);
        marker.setTextOption(option);
        marker.beginLayout();
        if (QTextLine line = marker.createLine(); line.isValid())
            line.setLeadingIncluded(true);
        marker.endLayout();
        marker.draw(painter, QPointF(rect.left(), position.y()));
        break;
    }
    }
    painter->restore();
}

WrappingDocumentLayout* UseWrappingLayout(QTextDocument* document)
{
    // Looked up among the document's children because documentLayout() would create a default
    // layout if there were none.
    auto* existing =
        document->findChild<QAbstractTextDocumentLayout*>(QString(), Qt::FindDirectChildrenOnly);
    if (auto* wrapping = qobject_cast<WrappingDocumentLayout*>(existing))
        return wrapping;
    auto* layout = new WrappingDocumentLayout(document);
    // Must happen before setDocumentLayout(), which deletes the old layout and lays the whole text
    // out with the new one, measuring on this device.
    if (existing)
        layout->setPaintDevice(existing->paintDevice());
    document->setDocumentLayout(layout);
    return layout;
}
