/*
 * Builds the same documents twice, once left to Qt's own layout and once switched over by
 * UseWrappingLayout, and holds the second to the first. A shared table of cursor-driven cases
 * supplies the content, a table of devices supplies width, margin and resolution, and
 * DescribeLayout turns the resulting geometry into text that can be compared line by line. The
 * later tests run the whole table through one cursor into one document, then edit it, hit-test it
 * or paint it. Content, font and width have to match on both sides, or a difference would say
 * nothing about the layout.
 */
#include "richtext/WrappingDocumentLayout.h"

#include "QStringPrinter.h"
#include "WrappedLines.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QStringList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextList>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Where every line of a document lies, as its layout placed it.
QStringList DescribeLayout(QTextDocument& document)
{
    // Geometry becomes strings so that a failed comparison shows which block or line moved. The
    // numbers are compared as printed, to the precision arg() gives by default.
    QStringList lines;
    QAbstractTextDocumentLayout* layout = document.documentLayout();
    lines << QStringLiteral("size %1 x %2")
                 .arg(layout->documentSize().width())
                 .arg(layout->documentSize().height());
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // The block's position and its bounding box come from different places, the text layout
        // and the document layout, so both are recorded: one may be right while the other is not.
        const QRectF box = layout->blockBoundingRect(block);
        lines << QStringLiteral("block %1 at %2,%3 box %4,%5 %6x%7")
                     .arg(block.blockNumber())
                     .arg(block.layout()->position().x())
                     .arg(block.layout()->position().y())
                     .arg(box.x())
                     .arg(box.y())
                     .arg(box.width())
                     .arg(box.height());
        for (int i = 0; i < block.layout()->lineCount(); ++i) {
            const QTextLine line = block.layout()->lineAt(i);
            // Besides the rectangle given to the line, this records how wide its text really is
            // and the x of its first character. Alignment, indents and direction show up there
            // even when the rectangle is unchanged.
            lines << QStringLiteral("  line %1+%2 at %3,%4 %5x%6 text %7 from %8")
                         .arg(line.textStart())
                         .arg(line.textLength())
                         .arg(line.x())
                         .arg(line.y())
                         .arg(line.width())
                         .arg(line.height())
                         .arg(line.naturalTextWidth())
                         .arg(line.cursorToX(line.textStart()));
        }
    }
    return lines;
}

// A device of 1440 dots per inch, as reports measure on.
QImage ReportDevice()
{
    // One pixel is enough, since the image lends its resolution for measuring and is never painted
    // on.
    QImage image(1, 1, QImage::Format_ARGB32);
    // QImage takes whole dots per metre: 1440 / 0.0254 is 56692.9, rounded to 56693, which
    // converts back to 1440 dots per inch.
    const int dotsPerMeter = qRound(1440 / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    return image;
}

// 159 characters, enough to wrap at the narrow widths, with a hyphen inside a word as a further
// place to break. Positions used in the later tests depend on this length.
const QString kWords = QStringLiteral(
    "The installation carries a one-year warranty on parts and labour; the total price "
    "includes all permits, removal of the old equipment and a first service visit.");

// Starts a new block and leaves the current one as it is, so a case that opens with this on an
// empty document has an empty first block. Passing the character format explicitly keeps the font
// of earlier text from carrying over.
void Paragraph(QTextCursor& cursor, const QTextBlockFormat& format, const QString& text,
               const QTextCharFormat& chars = QTextCharFormat())
{
    cursor.insertBlock(format);
    cursor.insertText(text, chars);
}

// A named recipe for content. It is run several times on different documents, so it must insert
// the same thing each time and keep no state.
struct Case
{
    const char* name;
    std::function<void(QTextCursor&)> build;
};

// The order counts: two tests run these one after another with a single cursor, so each case
// carries on from the block and formats the one before it left, and fixed character positions
// there rely on the result.
const Case kCases[] = {
    {"paragraphs of words",
     [](QTextCursor& c) {
         // Typed into the block the document already has, so this case starts with text and not
         // with an empty paragraph.
         c.insertText(kWords);
         Paragraph(c, {}, kWords + QLatin1Char(' ') + kWords);
         // A paragraph without text still takes up a place, and what follows must be moved down by
         // it.
         Paragraph(c, {}, QString());
         Paragraph(c, {}, QStringLiteral("Short."));
     }},
    {"alignments",
     [](QTextCursor& c) {
         for (Qt::Alignment a : {Qt::AlignHCenter, Qt::AlignRight, Qt::AlignJustify}) {
             QTextBlockFormat format;
             format.setAlignment(a);
             Paragraph(c, format, kWords + QLatin1Char(' ') + kWords);
         }
     }},
    {"margins, indents and a hanging first line",
     [](QTextCursor& c) {
         QTextBlockFormat format;
         format.setLeftMargin(30.5);
         format.setRightMargin(15.25);
         format.setTextIndent(20.3);
         Paragraph(c, format, kWords);
         // A negative indent hangs the first line out to the left. With the default indent width
         // of 40, the other lines start at 30.5 + 2 * 40 = 110.5 in the format's units and the
         // first at 97.8.
         format.setTextIndent(-12.7);
         format.setIndent(2);
         Paragraph(c, format, kWords);
     }},
    {"bullets",
     [](QTextCursor& c) {
         QTextListFormat list;
         list.setStyle(QTextListFormat::ListDisc);
         list.setIndent(0);
         // insertList opens a new block as the list's first item, so the text inserted next
         // belongs to that item.
         c.insertList(list);
         c.insertText(kWords);
         // The current block format carries the membership of the list, which makes this a second
         // bullet; an empty format would end the list.
         Paragraph(c, c.blockFormat(), QStringLiteral("Second point."));
         QTextListFormat indented;
         indented.setStyle(QTextListFormat::ListDecimal);
         indented.setIndent(1);
         c.insertList(indented);
         c.insertText(kWords);
     }},
    {"tabs and line breaks",
     [](QTextCursor& c) {
         QTextBlockFormat format;
         // The amount starts at 100 and "included" ends at 220. The line separator that follows
         // forces a new line inside the same block, so the tab stops hold for the rest too.
         format.setTabPositions({QTextOption::Tab(100, QTextOption::LeftTab),
                                 QTextOption::Tab(220, QTextOption::RightTab)});
         Paragraph(c, format,
                   QStringLiteral("Parts\t$1,200.00\tincluded") + QChar::LineSeparator + kWords +
                       QStringLiteral("\tend"));
     }},
    {"right to left",
     [](QTextCursor& c) {
         QTextBlockFormat format;
         format.setLayoutDirection(Qt::RightToLeft);
         format.setTextIndent(18);
         format.setLeftMargin(10);
         const QString hebrew =
             QStringLiteral("\u05d4\u05de\u05d7\u05d9\u05e8 \u05db\u05d5\u05dc\u05dc \u05d0\u05ea "
                            "\u05db\u05dc \u05d4\u05d4\u05d9\u05ea\u05e8\u05d9\u05dd ");
         Paragraph(c, format, hebrew + hebrew + hebrew + hebrew + hebrew + hebrew);
         format.setAlignment(Qt::AlignLeft);
         // Latin letters and digits run left to right inside a right-to-left line, so the order on
         // the page differs from the order in the text.
         Paragraph(c, format, hebrew + QStringLiteral("HVAC 2024 ") + hebrew + hebrew);
     }},
    {"fonts and sizes",
     [](QTextCursor& c) {
         QTextCharFormat big;
         big.setFontPointSize(22);
         big.setFontWeight(QFont::Bold);
         QTextCharFormat serif;
         serif.setFontFamilies({QStringLiteral("Liberation Serif")});
         serif.setFontItalic(true);
         // Text of 22 points shares a line with text of the 10-point default font, so that line's
         // height and baseline must come from the taller run.
         c.insertText(QStringLiteral("Note 1. "), big);
         c.insertText(kWords, serif);
         c.insertText(QStringLiteral(" and more words in the ordinary font"), QTextCharFormat());
     }},
    {"paragraph spacing",
     [](QTextCursor& c) {
         QTextBlockFormat format;
         format.setTopMargin(7.3);
         format.setBottomMargin(5.6);
         // Sets the margins on the block the cursor is already in. When the cases are run
         // together, that is the last paragraph of the fonts case, and the words are added to its
         // end.
         c.setBlockFormat(format);
         c.insertText(kWords);
         // The first gap has a bottom margin of 5.6 meeting a top margin of 2.1. Adding them would
         // give 7.7 and taking the larger 5.6, so the positions reveal which rule a layout
         // follows.
         format.setTopMargin(2.1);
         format.setBottomMargin(11.9);
         Paragraph(c, format, kWords);
         Paragraph(c, format, QStringLiteral("Last."));
     }},
    {"a long word among words",
     [](QTextCursor& c) {
         c.insertText(kWords + QLatin1Char(' ') + QString(700, QLatin1Char('W')) +
                      QLatin1Char(' ') + kWords + QLatin1Char(' ') +
                      QString(300, QLatin1Char('i')) + QStringLiteral(" end"));
     }},
    {"line heights",
     [](QTextCursor& c) {
         QTextBlockFormat format;
         // Here the line height is scaled by one and a half; the paragraph after it adds a fixed
         // 4.5 between lines instead.
         format.setLineHeight(150, QTextBlockFormat::ProportionalHeight);
         Paragraph(c, format, kWords);
         format.setLineHeight(4.5, QTextBlockFormat::LineDistanceHeight);
         Paragraph(c, format, kWords);
     }},
};

// Width and margin as handed to the document; report selects measuring on the high-resolution
// image.
struct Device
{
    const char* name;
    bool report;
    qreal width;
    qreal margin;
};

// At 1440 dots per inch, 10080 is a page of 7 inches. The width of 517.5 checks that fractions are
// not rounded away.
const Device kDevices[] = {
    {"screen", false, 310, 4},
    {"screen without margin", false, 517.5, 0},
    {"report page", true, 10080, 0},
    {"report page with margin", true, 6000, 4},
};

// Call this after UseWrappingLayout: the paint device is set on the layout the document has at
// that moment, and one put in later would not have it. The image is passed by reference because
// the layout holds on to its address, so it must outlive the layout's use of it.
void LayOut(QTextDocument& document, const Device& device, QImage& image)
{
    document.setDefaultFont(QFont(QStringLiteral("Liberation Sans"), 10));
    if (device.report)
        document.documentLayout()->setPaintDevice(&image);
    document.setDocumentMargin(device.margin);
    document.setTextWidth(device.width);
    document.documentLayout()->documentSize();
}

// Ordinary paragraphs lie exactly where the text document's own layout
// puts them, on the screen and on the report's page alike: the boxes, the
// editor and the printed page show what they showed before.
TEST(WrappingDocumentLayout, PlacesEveryLineAsTheTextDocumentLayoutDoes)
{
    for (const Device& device : kDevices) {
        for (const Case& c : kCases) {
            SCOPED_TRACE(std::string(device.name) + ": " + c.name);
            // Declared ahead of both documents, so it is destroyed after them.
            QImage image = ReportDevice();
            QTextDocument qt;
            QTextCursor qtCursor(&qt);
            c.build(qtCursor);
            LayOut(qt, device, image);

            QTextDocument ours;
            QTextCursor ourCursor(&ours);
            c.build(ourCursor);
            // The layout is swapped in when the text is already there; the other tests put it in
            // first, so both orders are covered.
            UseWrappingLayout(&ours);
            LayOut(ours, device, image);
            // Without this check, a switch that did nothing would compare Qt's layout with itself
            // and pass.
            ASSERT_NE(qobject_cast<WrappingDocumentLayout*>(ours.documentLayout()), nullptr);

            EXPECT_EQ(DescribeLayout(ours), DescribeLayout(qt));
        }
    }
}

// A run of text too long for any line is broken across lines; every other
// word stands whole on one line, and every line is the one the text
// document's own layout gives (where its slowness on long runs still lets
// it be compared).
TEST(WrappingDocumentLayout, BreaksOnlyARunTooLongForALine)
{
    // The blanks at both ends keep a neighbouring run a word of its own.
    const QString terms = QStringLiteral(" Terms and conditions apply; net 30 days. ");
    QString megabyteOfWords;
    // Grows by 9 characters a turn and stops at 1,000,008, the first multiple of 9 that reaches a
    // million.
    while (megabyteOfWords.size() < 1000 * 1000)
        megabyteOfWords += QStringLiteral("Warranty ");
    const QString hebrewRun(2000, QChar(0x05d0));
    struct Text
    {
        const char* name;
        QString text;
        // False for the megabyte texts, which are checked by WrapsAtWords alone.
        bool compared;
    };
    const Text texts[] = {
        {"one word of a megabyte", QString(1000 * 1000, QLatin1Char('W')), false},
        {"a megabyte of words", megabyteOfWords, false},
        {"words beside a run of 1,500 characters",
         terms + terms + QString(1500, QLatin1Char('X')) + terms + terms, true},
        {"a run just longer than the longest word looked along",
         terms + QString(257, QLatin1Char('X')) + terms + QString(256, QLatin1Char('X')) + terms,
         true},
        {"a long run of narrow letters that fits on a line",
         QString(300, QLatin1Char('i')) + terms + terms + QString(400, QLatin1Char('i')) + terms,
         true},
        {"a long run of right-to-left letters", terms + hebrewRun + terms, true},
        {"a long run after a tab, then a line break",
         QStringLiteral("Parts\t") + QString(2000, QLatin1Char('X')) + QChar::LineSeparator +
             terms + terms,
         true},
        {"a run with a soft hyphen and a no-break space",
         terms + QString(900, QLatin1Char('X')) + QChar(0x00ad) + QString(900, QLatin1Char('X')) +
             QChar(0x00a0) + QString(900, QLatin1Char('Y')) + terms,
         true},
    };
    const qreal width = 900;
    for (const Text& t : texts) {
        SCOPED_TRACE(t.name);
        QTextDocument ours;
        ours.setDefaultFont(QFont(QStringLiteral("Liberation Sans"), 10));
        UseWrappingLayout(&ours);
        ours.setPlainText(t.text);
        ours.setTextWidth(width);
        // None of the texts holds a paragraph break, and a line separator does not start a block,
        // so the first block is the whole text. With the default margin of 4, a line has 900 - 8 =
        // 892 to fill.
        EXPECT_TRUE(
            WrapsAtWords(*ours.firstBlock().layout(), t.text, width - 2 * ours.documentMargin()));
        if (!t.compared)
            continue;
        QTextDocument qt;
        qt.setDefaultFont(ours.defaultFont());
        qt.setPlainText(t.text);
        qt.setTextWidth(width);
        EXPECT_EQ(DescribeLayout(ours), DescribeLayout(qt));
    }
}

// Where the document changes, its blocks are laid out again and those
// after it moved: it lies as a document laid out afresh does.
TEST(WrappingDocumentLayout, LaysOutAnEditedDocumentAsAFreshOne)
{
    QTextDocument document;
    document.setDefaultFont(QFont(QStringLiteral("Liberation Sans"), 10));
    UseWrappingLayout(&document);
    // Font, layout and width are in place before any text, so each insertion below is itself a
    // change to a document already laid out.
    document.setTextWidth(310);
    QTextCursor cursor(&document);
    for (const Case& c : kCases)
        c.build(cursor);
    const auto at = [&document](int position) {
        QTextCursor c(&document);
        c.setPosition(position);
        return c;
    };
    struct Edit
    {
        const char* name;
        std::function<void()> edit;
    };
    // The edits add up: each works on what the one before it left, and the positions count in that
    // state. Clearing comes last because the others need text to work on.
    const Edit edits[] = {
        {"words typed in a paragraph",
         [&] { at(40).insertText(QStringLiteral("and a few more words typed here ")); }},
        {"a paragraph split", [&] { at(200).insertBlock(); }},
        {"two paragraphs joined",
         [&] {
             QTextCursor c = at(150);
             // By now the first paragraph ends at 191 and the split has left an 8-character piece
             // from 192 to 200. Removing 150 to 400 therefore takes out two paragraph breaks and
             // joins what remains on both sides.
             c.setPosition(400, QTextCursor::KeepAnchor);
             c.removeSelectedText();
         }},
        {"a paragraph centred",
         [&] {
             QTextBlockFormat format;
             format.setAlignment(Qt::AlignHCenter);
             at(90).mergeBlockFormat(format);
         }},
        {"words made large",
         [&] {
             QTextCursor c = at(20);
             c.setPosition(60, QTextCursor::KeepAnchor);
             QTextCharFormat large;
             large.setFontPointSize(20);
             c.mergeCharFormat(large);
         }},
        {"a long run pasted", [&] { at(300).insertText(QString(3000, QLatin1Char('Z'))); }},
        {"the last paragraph emptied",
         [&] {
             QTextCursor c(document.lastBlock());
             // Stops short of the block's end mark, so the paragraph remains, with no text in it.
             c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
             c.removeSelectedText();
         }},
        {"the page narrowed", [&] { document.setTextWidth(205.5); }},
        {"everything removed", [&] { document.clear(); }},
    };
    for (const Edit& edit : edits) {
        SCOPED_TRACE(edit.name);
        edit.edit();
        // The clone is taken after the edit and laid out from scratch. Nothing here sets its font
        // or width again, so it relies on clone() bringing them along.
        std::unique_ptr<QTextDocument> fresh(document.clone());
        UseWrappingLayout(fresh.get());
        EXPECT_EQ(DescribeLayout(document), DescribeLayout(*fresh));
    }
}

// A click lands where the text document's own layout puts it, and the
// text, its bullets, a selection and the cursor are drawn as it draws them.
TEST(WrappingDocumentLayout, HitsAndDrawsAsTheTextDocumentLayoutDoes)
{
    const auto build = [](QTextDocument& document) {
        document.setDefaultFont(QFont(QStringLiteral("Liberation Sans"), 10));
        QTextCursor cursor(&document);
        for (const Case& c : kCases)
            c.build(cursor);
        document.setTextWidth(310);
    };
    QTextDocument qt;
    build(qt);
    QTextDocument ours;
    UseWrappingLayout(&ours);
    build(ours);
    const QSizeF size = qt.documentLayout()->documentSize();
    // The hit grid and the images below use this one size for both documents, so a mismatch ends
    // the test here.
    ASSERT_EQ(ours.documentLayout()->documentSize(), size);

    // The grid runs from 10 before the page to 10 past it, so points off the page are tried too.
    // The first mismatch stops the test, which avoids a failure for each point after it.
    for (qreal y = -10; y < size.height() + 10; y += 3) {
        for (qreal x = -10; x < size.width() + 10; x += 7) {
            for (Qt::HitTestAccuracy accuracy : {Qt::FuzzyHit, Qt::ExactHit}) {
                ASSERT_EQ(ours.documentLayout()->hitTest(QPointF(x, y), accuracy),
                          qt.documentLayout()->hitTest(QPointF(x, y), accuracy))
                    << x << "," << y << (accuracy == Qt::ExactHit ? " exact" : " fuzzy");
            }
        }
    }

    const auto drawn = [&size](QTextDocument& document) {
        QImage image(size.toSize(), QImage::Format_ARGB32);
        // A new QImage has undefined pixels; without the fill, the two images could differ where
        // nothing was drawn.
        image.fill(Qt::white);
        QPainter painter(&image);
        QAbstractTextDocumentLayout::PaintContext context;
        context.cursorPosition = 57;
        QAbstractTextDocumentLayout::Selection selection;
        selection.cursor = QTextCursor(&document);
        selection.cursor.setPosition(30);
        // Keeping the anchor at 30 selects up to 700, from the first paragraph across an empty one
        // into the centred one. The cursor at 57 falls inside the selection.
        selection.cursor.setPosition(700, QTextCursor::KeepAnchor);
        selection.format.setBackground(Qt::darkBlue);
        selection.format.setForeground(Qt::white);
        context.selections.append(selection);
        // Cuts 40 off the top and the bottom, so lines crossing or beyond the clip's edges have to
        // be treated alike as well.
        context.clip = QRectF(0, 40, size.width(), size.height() - 80);
        document.documentLayout()->draw(&painter, context);
        return image;
    };
    // Compares pixel by pixel; a failure tells that the images differ, not where.
    EXPECT_TRUE(drawn(ours) == drawn(qt));
}

} // namespace
