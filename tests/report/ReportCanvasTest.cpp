#include "MissingGlyphs.h"
#include "PrintedWords.h"
#include "QStringPrinter.h"
#include "RightToLeftNotes.h"

#include "report/ReportCanvas.h"
#include "report/ReportPainter.h"
#include "report/ReportPrimitives.h"
#include "settings/ReportStyleSettings.h"
#include "values/Values.h"

#include "TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <functional>
#include <iterator>
#include <utility>
#include <vector>

namespace {

class ReportCanvasTest : public TallixTest
{
protected:
    void SetUp() override { ReportStyleSettings = ReportStyleFormat(); }
};

std::vector<const TextOp*> texts(const ReportPage& page)
{
    std::vector<const TextOp*> out;
    for (const PageOp& op : page.ops)
        if (const auto* t = std::get_if<TextOp>(&op))
            out.push_back(t);
    return out;
}

const TextOp* findText(const std::vector<ReportPage>& pages, const QString& text, int* pageNo)
{
    for (const ReportPage& page : pages)
        for (const TextOp* t : texts(page))
            if (t->text == text) {
                if (pageNo)
                    *pageNo = page.number;
                return t;
            }
    return nullptr;
}

// Prints the table from every height near the foot of the page, from `above`
// twips over the bottom margin down in steps of 20, and hands each page
// printed to check.
void EachPageOfTableNearTheFoot(const ReportTable& table, double above,
                                const std::function<void(const ReportPage&)>& check)
{
    for (double y = ReportCanvas::MarginBottom - above; y < ReportCanvas::MarginBottom; y += 20) {
        SCOPED_TRACE(y);
        ReportCanvas canvas;
        canvas.startDoc();
        canvas.setCurrentY(y);
        canvas.addTable(table);
        canvas.endDoc();
        for (const ReportPage& page : canvas.pages())
            check(page);
    }
}

// The left and right ends of what a page draws: its texts, lines and
// rectangles.
std::pair<double, double> inkSpan(const ReportPage& page)
{
    double left = ReportCanvas::MarginRight;
    double right = ReportCanvas::MarginLeft;
    const auto take = [&](double from, double to) {
        left = std::min(left, from);
        right = std::max(right, to);
    };
    for (const PageOp& op : page.ops) {
        if (const auto* t = std::get_if<TextOp>(&op))
            take(t->pos.x(), t->pos.x() + t->width);
        else if (const auto* l = std::get_if<LineOp>(&op))
            take(std::min(l->line.x1(), l->line.x2()), std::max(l->line.x1(), l->line.x2()));
        else if (const auto* r = std::get_if<RectOp>(&op))
            take(r->rect.left(), r->rect.right());
    }
    return {left, right};
}

QString runTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000))
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

TEST(ReportUnits, ConvertHundredthsAndTwips)
{
    struct Case
    {
        qint32 hundredths;
        qint32 twips;
    };
    for (const Case c : {Case{22, 317}, Case{2, 29}, Case{50, 720}, Case{100, 1440},
                         Case{778, 11203}, Case{1000, 14400}})
        EXPECT_EQ(InchHundredthsToTwips(c.hundredths), c.twips) << c.hundredths;
    for (const Case c : {Case{22, 317}, Case{50, 720}, Case{2, 36}, Case{8, 108}})
        EXPECT_EQ(TwipsToInchHundredths(c.twips), c.hundredths) << c.twips;
}

TEST(ReportUnits, ModelCellsAreEmptyWithoutAModelNumber)
{
    EXPECT_EQ(FormatModelMoney(0.0F, "X1"), "$0.00");
    EXPECT_EQ(FormatModelMoney(1234.5F, "X1"), "$1,234.50");
    EXPECT_EQ(FormatModelMoney(-12.0F, "X1"), "-$12.00");
    EXPECT_EQ(FormatModelMoney(1234.5F, "    "), "");
    EXPECT_EQ(FormatModelNumber(2.5F, "X1"), "2.50");
    EXPECT_EQ(FormatModelNumber(1234.5F, "X1"), "1,234.50");
    EXPECT_EQ(FormatModelNumber(13.0F, ""), "");
}

TEST_F(ReportCanvasTest, NewPageEventRunsForEveryPageAndPagesBreakAtTheBottom)
{
    ReportCanvas canvas;
    std::vector<int> begun;
    canvas.setNewPageHandler([&](ReportCanvas& c) { begun.push_back(c.currentPage()); });
    canvas.startDoc();
    for (int i = 0; i < 120; ++i)
        canvas.paragraph(QStringLiteral("Line %1").arg(i));
    canvas.endDoc();
    ASSERT_GE(canvas.pageCount(), 2);
    EXPECT_EQ(begun.size(), std::size_t(canvas.pageCount()));
    EXPECT_EQ(begun.front(), 1);
    for (const ReportPage& page : canvas.pages())
        for (const TextOp* t : texts(page))
            EXPECT_LE(t->pos.y(), ReportCanvas::MarginBottom) << t->text.toStdString();
    int page = 0;
    ASSERT_TRUE(findText(canvas.pages(), "Line 119", &page));
    EXPECT_EQ(page, canvas.pageCount());
    // A new document replaces the old one.
    canvas.startDoc();
    canvas.endDoc();
    EXPECT_EQ(canvas.pageCount(), 1);
}

TEST_F(ReportCanvasTest, NearBottomTestBreaksOnlyPastNineInches)
{
    ReportCanvas canvas;
    canvas.startDoc();
    canvas.setCurrentY(12960);
    NewPageIfNearBottom(canvas);
    EXPECT_EQ(canvas.currentPage(), 1);
    canvas.setCurrentY(12961);
    NewPageIfNearBottom(canvas);
    EXPECT_EQ(canvas.currentPage(), 2);
}

TEST_F(ReportCanvasTest, HeadingBoxesFillTheirRectangleAndLeaveTheWindowBrush)
{
    ReportCanvas canvas;
    canvas.startDoc();
    DrawMainHeaderBar(canvas, 25, 100, 775, 122);
    DrawSecondaryHeaderBox(canvas, 25, 100, 775, 122);
    EXPECT_EQ(canvas.brushColor(), qint32(0x80000005u));
    const auto& ops = canvas.pages().front().ops;
    ASSERT_EQ(ops.size(), 2u);
    const auto& bar = std::get<RectOp>(ops[0]);
    const auto& box = std::get<RectOp>(ops[1]);
    EXPECT_EQ(bar.rect, QRectF(QPointF(360, 1440), QPointF(11160, 1901)));
    EXPECT_EQ(box.rect, QRectF(QPointF(360, 1440), QPointF(11160, 1757)));
    EXPECT_EQ(bar.brush.color, QColor(0xFF, 0xE0, 0xC0)); // &HC0E0FF is blue-green-red
    EXPECT_EQ(box.brush.style, Qt::SolidPattern);
}

TEST_F(ReportCanvasTest, AlignmentPlacesTextInTheColumn)
{
    ReportCanvas canvas;
    canvas.startDoc();
    canvas.setTextAlign(1);
    canvas.paragraph("Centred");
    canvas.setTextAlign(2);
    canvas.paragraph("Right");
    canvas.setTextAlign(0);
    canvas.paragraph("Left");
    PrintCenteredText(canvas, "Q", 600);
    const auto t = texts(canvas.pages().front());
    ASSERT_EQ(t.size(), 4u);
    const double middle = (ReportCanvas::MarginLeft + ReportCanvas::MarginRight) / 2;
    EXPECT_NEAR(t[0]->pos.x() + t[0]->width / 2, middle, 1);
    EXPECT_NEAR(t[1]->pos.x() + t[1]->width, ReportCanvas::MarginRight, 1);
    EXPECT_DOUBLE_EQ(t[2]->pos.x(), ReportCanvas::MarginLeft);
    EXPECT_NEAR(t[3]->pos.x() + t[3]->width / 2, 8640, 1);
    EXPECT_LT(t[0]->pos.y(), t[1]->pos.y());
    // Arial is measured and drawn as Liberation Sans.
    EXPECT_EQ(ReportFont(t[0]->font).family(), "Liberation Sans");
}

TEST_F(ReportCanvasTest, TableCellsHoldSeparatorsAndTablesBreakUnderTheirHeader)
{
    ReportCanvas canvas;
    canvas.startDoc();
    canvas.setTableBorder(7);
    ReportTable table = ReportTable::fromFormat("<+3000|>+2000", "Name|Price");
    table.addEmptyRow();
    table.addRow({"Acme | Sons; Ltd", "$1.00"});
    for (int i = 0; i < 80; ++i)
        table.addRow({QStringLiteral("Row %1").arg(i), "$2.00"});
    canvas.addTable(table);
    canvas.endDoc();

    int page = 0;
    const TextOp* cell = findText(canvas.pages(), "Acme | Sons; Ltd", &page);
    ASSERT_TRUE(cell);
    EXPECT_DOUBLE_EQ(cell->pos.x(), ReportCanvas::MarginLeft + 40);
    const TextOp* price = findText(canvas.pages(), "$1.00", nullptr);
    ASSERT_TRUE(price);
    EXPECT_NEAR(price->pos.x() + price->width, ReportCanvas::MarginLeft + 5000 - 40, 1);
    ASSERT_GE(canvas.pageCount(), 2);
    // Every page of the table starts with its header row.
    for (const ReportPage& p : canvas.pages()) {
        const auto t = texts(p);
        ASSERT_GE(t.size(), 2u);
        EXPECT_EQ(t[0]->text, "Name");
        EXPECT_TRUE(t[0]->font.bold);
    }
    ASSERT_TRUE(findText(canvas.pages(), "Row 79", &page));
    EXPECT_EQ(page, canvas.pageCount());
}

// A money column widens to hold the largest amount on one line in the
// table's font, the description column giving up the room; a totals line on
// the table's columns puts its figure under the table's. Where even the page
// has no room left (a very large font), an amount is drawn smaller, never
// broken over two lines, and the table with its lines keeps within the
// margins.
TEST_F(ReportCanvasTest, AmountsStayWholeOnOneLine)
{
    const QString largest = LargestAmountText();
    struct Case
    {
        double points;
        bool atTableSize;
    };
    for (const Case c : {Case{10, true}, Case{14, true}, Case{40, false}}) {
        SCOPED_TRACE(c.points);
        ReportCanvas canvas;
        canvas.startDoc();
        canvas.setFontSize(c.points);
        canvas.setTableBorder(7);
        ReportTable table =
            ReportTable::fromFormat("<+600|<+2600|>+1200|>+1400", "Qty|Item|Unit|Sale");
        table.headerShade = 0xC0C0C0;
        table.fitColumns({2, 3}, largest);
        table.addRow({"1", "Chiller", largest, largest});
        canvas.addTable(table);
        ReportTable totals;
        totals.columns = JoinLeadingColumns(canvas.fittedColumns(table.columns), 3);
        totals.addRow({"Totals:", largest});
        canvas.addTable(totals);
        canvas.endDoc();

        std::vector<const TextOp*> amounts;
        for (const ReportPage& page : canvas.pages())
            for (const TextOp* t : texts(page))
                if (t->text.contains(QLatin1Char('$')))
                    amounts.push_back(t);
        ASSERT_EQ(amounts.size(), 3U);
        for (const TextOp* amount : amounts) {
            EXPECT_EQ(amount->text, largest);
            EXPECT_EQ(amount->font.sizeTwips == qRound(c.points * 20), c.atTableSize);
            EXPECT_LE(amount->pos.x() + amount->width, ReportCanvas::MarginRight + 1);
        }
        EXPECT_NEAR(amounts[1]->pos.x() + amounts[1]->width,
                    amounts[2]->pos.x() + amounts[2]->width, 1);
        for (const ReportPage& page : canvas.pages()) {
            const auto [left, right] = inkSpan(page);
            EXPECT_GE(left, ReportCanvas::MarginLeft);
            EXPECT_LE(right, ReportCanvas::MarginRight);
        }
        if (c.points == 10) {
            int width = 0;
            for (const TableColumn& column : canvas.fittedColumns(table.columns))
                width += column.widthTwips;
            EXPECT_EQ(width, 5800) << "the table keeps its width";
        }
    }
}

// A figure wider than its column was made for (a sum an old file holds past
// the largest amount, a percentage of a price a thousand times its cost) is
// drawn smaller, whole on one line within its column, never broken.
TEST_F(ReportCanvasTest, FiguresPastWhatTheirColumnsHoldStayWholeOnOneLine)
{
    ReportCanvas canvas;
    canvas.startDoc();
    ReportTable table =
        ReportTable::fromFormat("<+2600|>+1000|>+1000|>+1400", "Item|Margin|Mark-up|Sale");
    table.fitColumns({3}, LargestAmountText());
    const QStringList row = {"Chiller", "-239900.0", "714285614.3", "$12,345,678,901,234.57"};
    table.addRow(row);
    table.addRow({"Totals", "", "", "$449,999,999.96"});
    canvas.addTable(table);
    canvas.endDoc();

    QStringList figures;
    for (const ReportPage& page : canvas.pages())
        for (const TextOp* t : texts(page))
            if (t->text.contains(QRegularExpression(QStringLiteral("[0-9]"))))
                figures << t->text;
    EXPECT_EQ(figures, QStringList({row[1], row[2], row[3], "$449,999,999.96"}));
    double right = ReportCanvas::MarginLeft;
    for (const TableColumn& column : canvas.fittedColumns(table.columns)) {
        right += column.widthTwips;
        for (const ReportPage& page : canvas.pages())
            for (const TextOp* t : texts(page))
                if (t->pos.x() < right && t->pos.x() > right - column.widthTwips)
                    EXPECT_LE(t->pos.x() + t->width, right) << t->text.toStdString();
    }
}

// A quantity column widens to hold the largest quantity on one line, and
// keeps that room where the page has none left for the amounts beside it,
// which are drawn smaller: a quantity is never drawn smaller, so it would
// break over two lines.
TEST_F(ReportCanvasTest, QuantitiesStayWholeOnOneLine)
{
    const QString largest = LargestAmountText();
    for (const double points : {10.0, 14.0, 40.0}) {
        SCOPED_TRACE(points);
        ReportCanvas canvas;
        canvas.startDoc();
        canvas.setFontSize(points);
        ReportTable table =
            ReportTable::fromFormat("<+600|<+2600|>+1200|>+1400", "Qty|Item|Unit|Sale");
        table.fitColumns({0}, "32767").fitColumns({2, 3}, largest);
        table.addRow({"32767", "Chiller", largest, largest});
        canvas.addTable(table);
        canvas.endDoc();

        QStringList figures;
        for (const ReportPage& page : canvas.pages())
            for (const TextOp* t : texts(page))
                if (t->text.contains(QLatin1Char('3')) || t->text.contains(QLatin1Char('$')))
                    figures << t->text;
        EXPECT_EQ(figures, QStringList({"32767", largest, largest}));
        // The amounts give back all the page lacks, the quantity's growth
        // too: the table stays within the margins.
        int width = 0;
        for (const TableColumn& column : canvas.fittedColumns(table.columns))
            width += column.widthTwips;
        EXPECT_LE(width, ReportCanvas::MarginRight - ReportCanvas::MarginLeft);
        for (const ReportPage& page : canvas.pages()) {
            const auto [left, right] = inkSpan(page);
            EXPECT_GE(left, ReportCanvas::MarginLeft);
            EXPECT_LE(right, ReportCanvas::MarginRight);
        }
    }
}

TEST_F(ReportCanvasTest, ATableHeaderNeverStandsWithoutItsFirstRowAtThePageFoot)
{
    // From every height near the foot of the page: wherever the header row
    // is drawn, a row of the table is drawn under it on the same page.
    ReportTable table = ReportTable::fromFormat("<+3000|>+2000", "Name|Price");
    for (int i = 0; i < 3; ++i)
        table.addRow({QStringLiteral("Row %1").arg(i), "$2.00"});
    EachPageOfTableNearTheFoot(table, 1200, [](const ReportPage& page) {
        bool header = false;
        bool row = false;
        for (const TextOp* t : texts(page)) {
            header = header || t->text == "Name";
            row = row || t->text.startsWith("Row ");
        }
        EXPECT_EQ(header, row) << "page " << page.number;
    });
}

TEST_F(ReportCanvasTest, AGroupOfRowsNeverLeavesItsFirstRowAloneAtThePageFoot)
{
    // Groups of rows, each opened by an empty row, as the equipment tables
    // print a system's units: from every height near the foot of the page,
    // a group's first row is on the page of its second.
    ReportTable table = ReportTable::fromFormat("<+3000|>+2000", "Unit|Price");
    for (const char* group : {"Cooling", "Heating"}) {
        table.addRow({QString(), QString()});
        for (int i = 0; i < 3; ++i)
            table.addRow({QStringLiteral("%1 %2").arg(QLatin1String(group)).arg(i), "$2.00"});
    }
    EachPageOfTableNearTheFoot(table, 2400, [](const ReportPage& page) {
        for (const char* group : {"Cooling", "Heating"}) {
            bool first = false;
            bool second = false;
            for (const TextOp* t : texts(page)) {
                first = first || t->text == QStringLiteral("%1 0").arg(QLatin1String(group));
                second = second || t->text == QStringLiteral("%1 1").arg(QLatin1String(group));
            }
            EXPECT_EQ(first, second) << group << " on page " << page.number;
        }
    });
}

TEST_F(ReportCanvasTest, AtThePageFootEmptyLinesOpenNoPageAndHeadingsGoWithWhatTheyHead)
{
    ReportCanvas canvas;
    const double line = canvas.lineHeight();
    // Fills the page up to `left` free lines above its foot.
    const auto fill = [&](int left) {
        canvas.startDoc();
        while (canvas.currentY() + (left + 1) * line <= ReportCanvas::MarginBottom)
            canvas.paragraph(QStringLiteral("Body"));
    };

    // Empty lines at the foot of the last page: no page holding nothing.
    fill(1);
    for (int i = 0; i < 3; ++i)
        canvas.paragraph(QString());
    canvas.endDoc();
    EXPECT_EQ(canvas.pageCount(), 1);

    // A heading with one line of room: it moves with the empty line under it
    // and its first line, and keeps their spacing.
    fill(1);
    canvas.beginHeading();
    canvas.paragraph(QStringLiteral("Heading"));
    canvas.endHeading();
    canvas.paragraph(QString());
    canvas.paragraph(QStringLiteral("First line"));
    canvas.endDoc();
    int headingPage = 0;
    int firstPage = 0;
    const TextOp* heading = findText(canvas.pages(), "Heading", &headingPage);
    const TextOp* first = findText(canvas.pages(), "First line", &firstPage);
    ASSERT_TRUE(heading && first);
    EXPECT_EQ(headingPage, 2);
    EXPECT_EQ(firstPage, 2);
    EXPECT_NEAR(first->pos.y() - heading->pos.y(), 2 * line, 0.5);

    // A table header keeps the rows down to the first that holds text.
    fill(2);
    ReportTable table = ReportTable::fromFormat("<+3000|>+2000", "Name|Price");
    table.addEmptyRow();
    table.addRow({"Acme", "$1.00"});
    canvas.addTable(table);
    canvas.endDoc();
    int namePage = 0;
    ASSERT_TRUE(findText(canvas.pages(), "Name", &namePage));
    EXPECT_EQ(namePage, 2);
    EXPECT_EQ(canvas.pageCount(), 2);
}

TEST(ReportTableFormat, ReadsAlignmentAndWidth)
{
    const auto columns = ParseTableFormat("<+2090|>+1400|^+600|<~3600|x");
    ASSERT_EQ(columns.size(), 5u);
    EXPECT_EQ(columns[0], (TableColumn{2090, TableColumn::Align::Left}));
    EXPECT_EQ(columns[1], (TableColumn{1400, TableColumn::Align::Right}));
    EXPECT_EQ(columns[2], (TableColumn{600, TableColumn::Align::Center}));
    EXPECT_EQ(columns[3], (TableColumn{3600, TableColumn::Align::Left}));
    EXPECT_EQ(columns[4].widthTwips, 1440);
    EXPECT_EQ(SplitTableHeader("|COOLING|HEATING|"), QStringList({"", "COOLING", "HEATING", ""}));
    EXPECT_TRUE(SplitTableHeader("").isEmpty());
}

TEST_F(ReportCanvasTest, HeaderAndFooterAreDrawnWithTheTextsInForceAtPageEnd)
{
    ReportCanvas canvas;
    canvas.setNewPageHandler([](ReportCanvas& c) {
        c.setHeader(QStringLiteral("{Left one\\line Left two}||{Right\\line Page %1}")
                        .arg(c.currentPage()));
        c.setFooter(QStringLiteral("||Monday"));
    });
    canvas.startDoc();
    canvas.paragraph("Body");
    canvas.newPage();
    canvas.endDoc();
    ASSERT_EQ(canvas.pageCount(), 2);
    EXPECT_EQ(canvas.pages()[1].footer, "||Monday");
    const QString page2 = PageText(canvas.pages()[1]);
    EXPECT_TRUE(page2.contains("Left one\nLeft two\nRight\nPage 2\nMonday")) << page2.toStdString();
    int page = 0;
    const TextOp* right = findText(canvas.pages(), "Page 2", &page);
    ASSERT_TRUE(right);
    EXPECT_EQ(page, 2);
    EXPECT_NEAR(right->pos.x() + right->width, ReportCanvas::MarginRight, 1);
}

TEST_F(ReportCanvasTest, RichTextKeepsItsFormattingAndBreaksPages)
{
    QTextDocument doc;
    doc.setHtml("<p>Plain <b>bold</b> <i>italic</i></p>" +
                QString("<p>filler paragraph</p>").repeated(100));
    ReportCanvas canvas;
    canvas.startDoc();
    canvas.richParagraph(doc);
    canvas.endDoc();
    const TextOp* bold = findText(canvas.pages(), "bold", nullptr);
    const TextOp* italic = findText(canvas.pages(), "italic", nullptr);
    ASSERT_TRUE(bold);
    ASSERT_TRUE(italic);
    EXPECT_TRUE(bold->font.bold);
    EXPECT_TRUE(italic->font.italic);
    EXPECT_GT(italic->pos.x(), bold->pos.x());
    EXPECT_GE(canvas.pageCount(), 2);
    for (const ReportPage& page : canvas.pages())
        for (const TextOp* t : texts(page))
            EXPECT_LE(t->pos.y(), ReportCanvas::MarginBottom);
}

// A paragraph of right-to-left words stands against the right margin, each
// of its lines whole within the margins, as a left-to-right one stands
// against the left.
TEST_F(ReportCanvasTest, RightToLeftParagraphsStandWithinTheMargins)
{
    QTextDocument doc;
    doc.setPlainText(QStringLiteral("\u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD "
                                    "total $5.00\n"
                                    "\u0645\u0631\u062D\u0628\u0627 ") +
                     QStringLiteral("\u0628\u0627\u0644\u0639\u0627\u0644\u0645 ").repeated(40) +
                     QStringLiteral("\nLeft to right"));
    ReportCanvas canvas;
    canvas.startDoc();
    canvas.richParagraph(doc);
    canvas.endDoc();
    int lines = 0;
    for (const ReportPage& page : canvas.pages())
        for (const TextOp* t : texts(page)) {
            ++lines;
            EXPECT_GE(t->pos.x(), ReportCanvas::MarginLeft - 0.5) << t->text.toStdString();
            EXPECT_LE(t->pos.x() + t->width, ReportCanvas::MarginRight + 0.5)
                << t->text.toStdString();
        }
    EXPECT_GE(lines, 4);
    const auto holding = [&](const char* words) -> const TextOp* {
        for (const ReportPage& page : canvas.pages())
            for (const TextOp* t : texts(page))
                if (t->text.contains(QLatin1String(words)))
                    return t;
        return nullptr;
    };
    const TextOp* hebrew = holding("total");
    const TextOp* latin = holding("Left to right");
    ASSERT_TRUE(hebrew);
    ASSERT_TRUE(latin);
    EXPECT_NEAR(hebrew->pos.x() + hebrew->width, ReportCanvas::MarginRight, 1.0);
    EXPECT_NEAR(latin->pos.x(), ReportCanvas::MarginLeft, 1.0);
}

// A line of a right-to-left paragraph that begins with left-to-right words
// prints in the paragraph's direction: those words stand at its right end,
// where reading the line begins, and the right-to-left words after them to
// their left.
TEST_F(ReportCanvasTest, ALineThatBeginsWithLatinWordsKeepsItsParagraphsDirection)
{
    const QString total = QStringLiteral("\u0627\u0644\u0643\u0644\u064A");
    const QString amount = QStringLiteral("\u0627\u0644\u0645\u0628\u0644\u063A");
    // As many words before them as push "ABC DEF" to the start of a line.
    ReportCanvas canvas;
    bool begins = false;
    for (int words = 20; words < 200 && !begins; ++words) {
        QTextDocument doc;
        doc.setPlainText(QString(total + " ").repeated(words) + "ABC DEF " + amount + " " + total);
        canvas.startDoc();
        canvas.richParagraph(doc);
        canvas.endDoc();
        for (const TextOp* t : texts(canvas.pages().front()))
            begins = begins || t->text.startsWith(QLatin1String("ABC"));
    }
    ASSERT_TRUE(begins);
    const QString pdf = dataRoot.file("latin-first.pdf");
    ASSERT_TRUE(WritePdf(canvas.pages(), pdf));
    const std::vector<PrintedLine> lines = PrintedLines(PdfWords(pdf).at(0));
    ASSERT_GE(lines.size(), 2);
    const PrintedLine& line = lines.back();
    EXPECT_EQ(line.texts(), QStringList({total, amount, "ABC", "DEF"}));
    EXPECT_NEAR(line.right(), (ReportCanvas::FrameOffset + ReportCanvas::MarginRight) / 20, 0.5);
    EXPECT_TRUE(line.overlaps.isEmpty()) << line.overlaps.join(", ").toStdString();
}

// A run of text too long for a line is broken across lines, each within
// the margins; every other word stands whole on one line; and the lines,
// read in order down the pages, hold the whole text. So for a rich
// paragraph (a footnote) and a plain one alike, for a word long enough to
// be taller than a text layout can place lines (at 72 points), and for a
// word of a megabyte.
TEST_F(ReportCanvasTest, ARunTooLongForALineIsBrokenAndEveryWordStandsWhole)
{
    const QString terms = QStringLiteral("Terms and conditions apply; net 30 days.");
    const QString mixed =
        QStringList{terms, QString(3000, QLatin1Char('W')), terms, terms}.join(QLatin1Char(' '));
    struct Paragraph
    {
        const char* name;
        QString text;
        bool rich;
        double points;
    };
    const Paragraph paragraphs[] = {
        {"a footnote of words beside a long run", mixed, true, 10},
        {"a plain paragraph of words beside a long run", mixed, false, 10},
        {"a footnote of one word of a megabyte", QString(1000 * 1000, QLatin1Char('W')), true, 10},
        {"a footnote of words beside a run taller than a text layout places lines",
         terms + QLatin1Char(' ') + QString(200 * 1000, QLatin1Char('W')) + QLatin1Char(' ') +
             terms,
         true, 72},
    };
    // A piece of the long run: the words hold no W.
    const auto isRun = [](const QString& word) {
        return word.count(QLatin1Char('W')) == word.size();
    };
    for (const Paragraph& p : paragraphs) {
        SCOPED_TRACE(p.name);
        ReportCanvas canvas;
        canvas.startDoc();
        if (p.rich) {
            QTextDocument doc;
            QTextCursor cursor(&doc);
            QTextCharFormat format;
            format.setFontPointSize(p.points);
            cursor.insertText(p.text, format);
            canvas.richParagraph(doc);
        } else {
            canvas.setFontSize(p.points);
            canvas.paragraph(p.text);
        }
        canvas.endDoc();

        QString read;
        QStringList words;
        for (const ReportPage& page : canvas.pages()) {
            double above = -1;
            for (const TextOp* t : texts(page)) {
                ASSERT_GE(t->pos.x(), ReportCanvas::MarginLeft - 0.5);
                ASSERT_LE(t->pos.x() + t->width, ReportCanvas::MarginRight + 0.5);
                ASSERT_GT(t->pos.y(), above) << "a line over another";
                ASSERT_LE(t->pos.y(), ReportCanvas::MarginBottom);
                above = t->pos.y();
                read += t->text;
                for (const QString& word : t->text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                    if (!isRun(word))
                        words << word;
            }
        }
        QString whole = p.text;
        whole.remove(QLatin1Char(' '));
        read.remove(QLatin1Char(' '));
        EXPECT_TRUE(read == whole)
            << "the lines hold " << read.size() << " of " << whole.size() << " characters";
        QStringList ordinary;
        for (const QString& word : p.text.split(QLatin1Char(' ')))
            if (!isRun(word))
                ordinary << word;
        EXPECT_EQ(words, ordinary);
    }
}

// Arabic and Hebrew words of a footnote, upright, bold, italic and bold
// italic, in each face the reports name, print with the letters of their
// script: every letter is drawn with a glyph of a face that holds it (where
// the slanted face of a family lacks the script, a face Qt slants stands in
// for it, not the empty box of the missing letter), and the PDF file holds
// every word, each paragraph's words in order from its right end.
TEST_F(ReportCanvasTest, FootnoteWordsPrintWithTheirLettersInEveryStyle)
{
    struct Style
    {
        const char* name;
        bool bold;
        bool italic;
    };
    const Style styles[] = {
        {"upright", false, false},
        {"bold", true, false},
        {"italic", false, true},
        {"bold italic", true, true},
    };
    const QStringList families = {"Arial", "Times New Roman", "Courier New"};
    const QStringList words = {RightToLeftNotes::TotalWord, RightToLeftNotes::Sum};

    QTextDocument doc;
    QTextCursor cursor(&doc);
    std::vector<QStringList> paragraphs;
    for (const QString& family : families) {
        if (!paragraphs.empty())
            cursor.insertBlock();
        paragraphs.emplace_back();
        for (const Style& style : styles)
            for (const QString& word : words) {
                QTextCharFormat format;
                format.setFontFamilies(QStringList{family});
                format.setFontWeight(style.bold ? QFont::Bold : QFont::Normal);
                format.setFontItalic(style.italic);
                if (!paragraphs.back().isEmpty())
                    cursor.insertText(QStringLiteral(" "), format);
                cursor.insertText(word, format);
                paragraphs.back() << word;
            }
    }
    ReportCanvas canvas;
    canvas.startDoc();
    canvas.richParagraph(doc);
    canvas.endDoc();
    ASSERT_EQ(canvas.pageCount(), 1);

    for (const TextOp* t : texts(canvas.pages().front())) {
        const auto style = std::find_if(std::begin(styles), std::end(styles), [t](const Style& s) {
            return s.bold == t->font.bold && s.italic == t->font.italic;
        });
        SCOPED_TRACE(t->font.family.toStdString() + ", " + style->name + ": " +
                     t->text.toStdString());
        EXPECT_EQ(MissingGlyphs(t->text, ReportFont(t->font)), 0);
    }

    const QString pdf = dataRoot.file("styles.pdf");
    ASSERT_TRUE(WritePdf(canvas.pages(), pdf));
    const std::vector<PrintedLine> lines = PrintedLines(PdfWords(pdf).at(0));
    ASSERT_EQ(lines.size(), paragraphs.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(families[static_cast<qsizetype>(i)].toStdString());
        QStringList read = lines[i].texts();
        std::reverse(read.begin(), read.end());
        EXPECT_EQ(read, paragraphs[i]);
    }
}

TEST_F(ReportCanvasTest, PdfHoldsTheTextInOrderOnLetterPages)
{
    ReportCanvas canvas;
    canvas.setNewPageHandler(
        [](ReportCanvas& c) { c.setHeader(QStringLiteral("||Page %1").arg(c.currentPage())); });
    canvas.startDoc();
    canvas.setFontSize(14);
    canvas.setFontBold(true);
    canvas.paragraph("Quarterly Heating Proposal");
    canvas.setFontSize(10);
    canvas.setFontBold(false);
    ReportTable table = ReportTable::fromFormat("<+3000|>+2000", "Unit|Price");
    table.addRow({"Furnace", "$1,234.50"});
    canvas.addTable(table);
    canvas.newPage();
    canvas.paragraph("Second page text");
    canvas.endDoc();

    const QString pdf = dataRoot.file("report.pdf");
    QString error;
    ASSERT_TRUE(WritePdf(canvas.pages(), pdf, &error)) << error.toStdString();
    const QString info = runTool("pdfinfo", {pdf});
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+2"))) << info.toStdString();
    EXPECT_TRUE(info.contains("612 x 792 pts")) << info.toStdString();
    const QString text = runTool("pdftotext", {"-layout", pdf, "-"});
    const qsizetype title = text.indexOf("Quarterly Heating Proposal");
    const qsizetype furnace = text.indexOf("Furnace");
    const qsizetype second = text.indexOf("Second page text");
    EXPECT_GE(title, 0) << text.toStdString();
    EXPECT_GT(furnace, title);
    EXPECT_GT(second, furnace);
    EXPECT_TRUE(text.contains("$1,234.50"));
    EXPECT_TRUE(text.contains("Page 2"));

    // A file that cannot be written is reported and not left half-written.
    EXPECT_FALSE(WritePdf(canvas.pages(), dataRoot.file("missing/dir/x.pdf"), &error));
    EXPECT_FALSE(error.isEmpty());

    const QImage image = RenderPageImage(canvas.pages().front(), 96);
    EXPECT_EQ(image.size(), QSize(816, 1056));
    image.save(QDir(TestPngDirectory()).filePath("report-canvas-page1.png"));
}
