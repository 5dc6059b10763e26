#pragma once

#include <QAbstractTextDocumentLayout>
#include <QSizeF>

#include <vector>

class QPainter;
class QTextBlock;
class QTextBlockFormat;
class QTextDocument;
class QTextFrame;

// Lays out a document of paragraphs (the rich text of footnotes: fonts,
// alignment, indents, bullets, tabs, line breaks, either direction) as
// the text document's own layout does, in a time that grows with the
// text's length, however long a run with no place to wrap: every line is
// broken by a LineBreaker. The page has no height (no page breaks); tables,
// floating frames and pictures are not laid out.
//
// Blocks are laid out again where the document changes, the rest moved;
// nothing is laid out while the page has no size (an editing box not yet
// shown).
class WrappingDocumentLayout : public QAbstractTextDocumentLayout
{
    Q_OBJECT
    Q_PROPERTY(int cursorWidth READ cursorWidth WRITE setCursorWidth)

public:
    explicit WrappingDocumentLayout(QTextDocument* document);

    void draw(QPainter* painter, const PaintContext& context) override;
    int hitTest(const QPointF& point, Qt::HitTestAccuracy accuracy) const override;
    int pageCount() const override;
    QSizeF documentSize() const override;
    QRectF frameBoundingRect(QTextFrame* frame) const override;
    QRectF blockBoundingRect(const QTextBlock& block) const override;

    // Where each line of the block stands below the block's top. A text
    // line holds its place only to some 33 million device pixels (a block of
    // a quarter of a million lines at the report's resolution is taller);
    // these hold it however tall the block.
    std::vector<qreal> lineTops(const QTextBlock& block) const;

    int cursorWidth() const { return m_cursorWidth; }
    void setCursorWidth(int width) { m_cursorWidth = width; }

protected:
    void documentChanged(int from, int charsRemoved, int charsAdded) override;

private:
    struct Frame;
    Frame rootFrame() const;
    qreal deviceScale() const;
    void layOutBlock(const QTextBlock& block, const QTextBlockFormat& format, const Frame& frame,
                     qreal top);
    qreal blockHeight(const QTextBlock& block) const;
    QTextBlock blockAt(qreal y) const;
    void drawBlock(QPainter* painter, const PaintContext& context, const QTextBlock& block) const;
    void drawBullet(QPainter* painter, const PaintContext& context, const QTextBlock& block,
                    const QTextCharFormat* selection) const;

    QSizeF m_size;
    int m_cursorWidth = 1;
};

// Makes the document laid out by a WrappingDocumentLayout, measuring on the
// device its layout measured on before; a document laid out so already is
// left as it is.
WrappingDocumentLayout* UseWrappingLayout(QTextDocument* document);
