/*
 * Lays report content out from the top of the page down and records it as drawing operations in
 * twips, page by page. The cursor m_x, m_y says where the next paragraph or table goes; these ask
 * fitOnPage for room, and it calls newPage when a line or row would pass MarginBottom. newPage
 * finishes the old page with border, header and footer, begins the next one and runs the new-page
 * handler. addOp records what is drawn and notes when a heading has got the content it waits for,
 * since a heading still waiting moves to the new page. endDoc has to come last, as it gives the
 * last page its frame.
 */
#include "report/ReportCanvas.h"

#include "report/TextDirections.h"
#include "richtext/LineBreaker.h"
#include "richtext/WrappingDocumentLayout.h"
#include "values/Values.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QImage>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextList>

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <memory>
#include <type_traits>
#include <variant>

namespace {

// Tables: the room between a cell's text and its column's edges.
constexpr double CellPadX = 40;
// Room above and below a cell's text; rowHeight adds it twice and drawRow starts the text below it
// once.
constexpr double CellPadY = 15;
// Running header: the first line's top; footer: its first line's top.
constexpr double HeaderTop = 60;
// The footer stands below MarginBottom, where paragraphs and table rows do not normally reach.
constexpr double FooterTop = ReportCanvas::MarginBottom + 120;
// The room between the columns of the running header or footer, and the
// smallest size (6 points) a line too long for its column is drawn at
// before it is cut.
constexpr double HeaderGap = 120;
constexpr int HeaderSmallestSize = 120;

// Text is measured on a device of 1440 dots per inch: a twip is a pixel.
const QPaintDevice* measureDevice()
{
    // Built once, at the first call. The image counts dots per metre, so 1440 per inch becomes
    // 1440 / 0.0254, rounded to 56693. Its single pixel is never drawn on; it only carries the
    // resolution.
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        const int dotsPerMeter = qRound(1440 / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return &device;
}

QString drawnFamily(const QString& family)
{
    // The three names are matched whatever their case or outer blanks, and an empty name counts as
    // Arial. The names returned for them map to themselves, so mapping a family twice changes
    // nothing; richParagraph relies on this to skip families that need no change.
    const QString key = family.trimmed().toLower();
    if (key == QLatin1String("arial") || key.isEmpty())
        return QStringLiteral("Liberation Sans");
    if (key == QLatin1String("times new roman"))
        return QStringLiteral("Liberation Serif");
    if (key == QLatin1String("courier new"))
        return QStringLiteral("Liberation Mono");
    return family.trimmed();
}

int pointsToTwips(double points)
{
    // 10.5 points give 210 twips. The lower limit of 1 keeps zero and negative sizes from reaching
    // the font as a size it cannot take.
    return std::max(1, static_cast<int>(std::lround(points * 20.0)));
}

QFontMetricsF metrics(const OpFont& font)
{
    return QFontMetricsF(ReportFont(font), measureDevice());
}

Qt::PenStyle toPenStyle(int style)
{
    // Numbers outside 1 to 5, 0 among them, draw a solid line.
    switch (style) {
    case 1:
        return Qt::DashLine;
    case 2:
        return Qt::DotLine;
    case 3:
        return Qt::DashDotLine;
    case 4:
        return Qt::DashDotDotLine;
    case 5:
        return Qt::NoPen;
    default:
        return Qt::SolidLine;
    }
}

Qt::BrushStyle toBrushStyle(int style)
{
    // Here 0 is the solid fill, not the empty one; 1 and any number not listed leave the shape
    // unfilled.
    switch (style) {
    case 0:
        return Qt::SolidPattern;
    case 2:
        return Qt::HorPattern;
    case 3:
        return Qt::VerPattern;
    case 4:
        return Qt::BDiagPattern;
    case 5:
        return Qt::FDiagPattern;
    case 6:
        return Qt::CrossPattern;
    case 7:
        return Qt::DiagCrossPattern;
    default:
        return Qt::NoBrush;
    }
}

// The characters that stand for themselves in a header or footer text when
// a backslash goes before them (HeaderText).
bool escapedInHeader(QChar c)
{
    return c == QLatin1Char('\\') || c == QLatin1Char('{') || c == QLatin1Char('}') ||
           c == QLatin1Char('|');
}

// One character of a header or footer text: a character to print, or markup
// ("|" between parts, "{" "}" around one, '\n' for "\line").
struct HeaderChar
{
    QChar c;
    bool markup = false;
};
using HeaderChars = std::vector<HeaderChar>;

HeaderChars scanHeader(const QString& text)
{
    static const QString lineBreak = QStringLiteral("\\line");
    HeaderChars chars;
    // The escape is tested before "\line", so an escaped backslash followed by "line" prints as
    // the word with its backslash and breaks nothing. A backslash that starts neither form, or
    // ends the text, is printed as it stands.
    for (qsizetype i = 0; i < text.size();) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\\') && i + 1 < text.size() && escapedInHeader(text.at(i + 1))) {
            chars.push_back({text.at(i + 1), false});
            i += 2;
        } else if (QStringView(text).mid(i).startsWith(lineBreak)) {
            chars.push_back({QLatin1Char('\n'), true});
            i += lineBreak.size();
        } else {
            chars.push_back(
                {c, c == QLatin1Char('|') || c == QLatin1Char('{') || c == QLatin1Char('}')});
            ++i;
        }
    }
    return chars;
}

bool isMarkup(const HeaderChar& h, char c)
{
    return h.markup && h.c == QLatin1Char(c);
}

// The lines of one header or footer part: blanks at its ends and "{" "}"
// around it are dropped, "\line" breaks it (with the blank after it), and
// empty lines at its end are dropped.
QStringList partLines(HeaderChars part)
{
    // An escaped character is not markup, and neither is an ordinary blank, so the two tests
    // together find just the blanks of the text itself.
    const auto blank = [](const HeaderChar& h) { return !h.markup && h.c.isSpace(); };
    while (!part.empty() && blank(part.front()))
        part.erase(part.begin());
    while (!part.empty() && blank(part.back()))
        part.pop_back();
    // One brace is dropped at each end, after the outer blanks, so blanks inside the braces stay:
    // "{ A }" gives " A ". Braces further in are printed like other characters.
    if (!part.empty() && isMarkup(part.front(), '{'))
        part.erase(part.begin());
    if (!part.empty() && isMarkup(part.back(), '}'))
        part.pop_back();
    QStringList lines{QString()};
    bool lineStart = true;
    for (const HeaderChar& h : part) {
        if (isMarkup(h, '\n')) {
            lines.append(QString());
            lineStart = true;
            continue;
        }
        // One blank after a "\line" is dropped, as it only ends the mark: "A\line B" gives "A" and
        // "B". A second blank is kept, because lineStart is cleared by the first.
        if (!(lineStart && lines.size() > 1 && h.c == QLatin1Char(' ')))
            lines.last() += h.c;
        lineStart = false;
    }
    // Empty lines at the start or in the middle stay and take up their height when drawn. A part
    // without text gives an empty list.
    while (!lines.isEmpty() && lines.constLast().trimmed().isEmpty())
        lines.removeLast();
    return lines;
}

// The lines of the three parts of a header or footer text: left, centre,
// right. A "|" after the second one belongs to the right part.
std::array<QStringList, 3> headerParts(const QString& text)
{
    std::array<HeaderChars, 3> parts;
    std::size_t p = 0;
    for (const HeaderChar& h : scanHeader(text)) {
        // "A|B|C|D" gives "A", "B" and "C|D"; a text without a bar goes wholly to the left part.
        // An escaped bar is no markup and does not move on to the next part.
        if (isMarkup(h, '|') && p < 2)
            ++p;
        else
            parts[p].push_back(h);
    }
    return {partLines(parts[0]), partLines(parts[1]), partLines(parts[2])};
}

// Moves an operation down the page by dy twips.
void translateOp(PageOp& op, double dy)
{
    std::visit(
        [dy](auto& item) {
            using T = std::decay_t<decltype(item)>;
            // Texts are placed by a point and lines by their two ends; the remaining kinds all
            // have a rect. A new kind of operation without one needs its own branch here.
            if constexpr (std::is_same_v<T, TextOp>)
                item.pos.ry() += dy;
            else if constexpr (std::is_same_v<T, LineOp>)
                item.line.translate(0, dy);
            else
                item.rect.translate(0, dy);
        },
        op);
}

} // namespace

QColor ReportColor(qint32 windowsColor)
{
    // With the top bit set the low byte is an index of a Windows system colour; otherwise the
    // bytes hold red, green and blue from the lowest up. So 0x000000FF is pure red, while
    // 0x8000000F has index 15 and gives the light grey of a button face. The value is made
    // unsigned first so that the shifts and masks work on plain bits.
    const auto bits = static_cast<quint32>(windowsColor);
    if (bits & 0x80000000u) {
        switch (bits & 0xFFu) {
        case 5:  // window
        case 14: // highlight text
            return QColor(255, 255, 255);
        case 15: // button face
        case 4:  // menu
            return QColor(240, 240, 240);
        case 16: // button shadow
            return QColor(160, 160, 160);
        case 13: // highlight
            return QColor(0, 120, 215);
        default: // texts and frames
            return QColor(0, 0, 0);
        }
    }
    return QColor(static_cast<int>(bits & 0xFFu), static_cast<int>((bits >> 8) & 0xFFu),
                  static_cast<int>((bits >> 16) & 0xFFu));
}

QFont ReportFont(const OpFont& font)
{
    QFont qfont(drawnFamily(font.family));
    // The size is set in pixels, not points, because on the measuring device a pixel is a twip: a
    // 200-twip font measures the same wherever it is built. Hinting is turned down so that widths
    // are not bent to a device's pixel grid.
    qfont.setPixelSize(std::max(1, font.sizeTwips));
    qfont.setBold(font.bold);
    qfont.setItalic(font.italic);
    qfont.setUnderline(font.underline);
    qfont.setHintingPreference(QFont::PreferNoHinting);
    return qfont;
}

QString HeaderText(const QString& text)
{
    // The reverse of scanHeader: "A|B" becomes "A\|B" and is printed again as "A|B". Since
    // backslashes are escaped too, a "\line" in the given text is printed and does not break the
    // line. Text from outside has to pass through here before it is joined with bars or braces of
    // the caller's own.
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        if (escapedInHeader(c))
            escaped += QLatin1Char('\\');
        escaped += c;
    }
    return escaped;
}

double ReportTextWidth(const OpFont& font, const QString& text)
{
    return metrics(font).horizontalAdvance(text);
}

ReportCanvas::ReportCanvas(const QString& name) : m_name(name) {}

void ReportCanvas::setFontSize(double points)
{
    m_font.sizeTwips = pointsToTwips(points);
}

void ReportCanvas::setHdrFontSize(double points)
{
    m_hdrFont.sizeTwips = pointsToTwips(points);
}

// ---- Documents and pages

bool ReportCanvas::startDoc()
{
    // Pages, heading and warnings of an earlier document go; fonts, colours, borders and the
    // header and footer texts are not reset here. beginPage comes last because it may run the
    // new-page handler, which draws on the page just made.
    m_pages.clear();
    m_heading = Heading{};
    m_warnings.clear();
    m_drawing = true;
    beginPage();
    return true;
}

void ReportCanvas::endDoc()
{
    // m_drawing is cleared afterwards, so a second call does not draw the border, header and
    // footer again.
    if (m_drawing && !m_pages.empty())
        finishPage();
    m_drawing = false;
}

void ReportCanvas::newPage()
{
    // With no page yet there is nothing to finish, so the call opens the document and its first
    // page.
    if (m_pages.empty()) {
        startDoc();
        return;
    }
    // A heading still waiting for its first line goes to the new page with
    // it, unless it already stands at the top of its page.
    std::vector<PageOp> heading;
    // A heading at the top of the page stays: moving it would gain no room and leave a page with
    // only its frame behind. The half twip allows for rounding in the sums that lead to m_y.
    const bool carry = (m_heading.waiting || m_heading.drawing) && !m_inNewPage &&
                       m_heading.page == currentPage() && m_heading.top > m_pageContentTop + 0.5;
    if (carry) {
        auto& ops = m_pages.back().ops;
        const auto first = ops.begin() + static_cast<std::ptrdiff_t>(m_heading.firstOp);
        heading.assign(std::make_move_iterator(first), std::make_move_iterator(ops.end()));
        // The heading is cut out before finishPage, which adds header and footer texts at the end
        // of the list and border lines at its start. After that, firstOp would no longer point at
        // the heading's first operation.
        ops.erase(first, ops.end());
    }
    // How far the cursor stands below the heading's top, taken before beginPage resets m_y.
    const double below = m_y - m_heading.top;
    finishPage();
    beginPage();
    if (!carry)
        return;
    // With the heading's top at 10000, the cursor at 10400 and the new page's content starting at
    // 1500, dy is -8500; the heading lands at 1500 and the cursor ends at 1900.
    const double dy = m_y - m_heading.top;
    // The record now describes the heading's new place, after whatever the new-page handler drew,
    // so that it is still right while the heading waits on this page.
    m_heading.page = currentPage();
    m_heading.firstOp = m_pages.back().ops.size();
    m_heading.top = m_y;
    for (PageOp& op : heading) {
        translateOp(op, dy);
        // Added directly and not through addOp, which would take the moved heading for the content
        // it waits for and end the wait.
        m_pages.back().ops.push_back(std::move(op));
    }
    m_y += below;
}

void ReportCanvas::beginHeading()
{
    // The page has to exist before its number and operation count are noted. An earlier heading
    // that still waits is forgotten and stays where it was drawn.
    ensureDocument();
    m_heading = Heading{};
    m_heading.drawing = true;
    m_heading.page = currentPage();
    m_heading.firstOp = m_pages.back().ops.size();
    m_heading.top = m_y;
}

void ReportCanvas::endHeading()
{
    // Without an open beginHeading nothing starts to wait. From here on, the first operation that
    // is not part of a page's frame ends the wait.
    if (!m_heading.drawing)
        return;
    m_heading.drawing = false;
    m_heading.waiting = true;
}

void ReportCanvas::addOp(PageOp op)
{
    // The first thing drawn after a heading (not the frame of a new page) is
    // what it heads: from then on the heading stays where it is.
    if (!m_heading.drawing && !m_inNewPage && !m_finishing)
        m_heading.waiting = false;
    // page() opens a document if there is none, so drawing before startDoc works too.
    page().ops.push_back(std::move(op));
}

void ReportCanvas::ensureDocument()
{
    if (m_pages.empty())
        startDoc();
}

ReportPage& ReportCanvas::page()
{
    ensureDocument();
    return m_pages.back();
}

void ReportCanvas::beginPage()
{
    ReportPage next;
    next.number = static_cast<int>(m_pages.size()) + 1;
    m_pages.push_back(std::move(next));
    m_x = MarginLeft;
    m_y = MarginTop;
    // Set once before the handler and again after it: the body begins wherever the handler left
    // m_y. fitOnPage and newPage compare with this value to tell whether anything of the body
    // stands above.
    m_pageContentTop = m_y;
    if (m_newPageHandler && !m_inNewPage) {
        // While the flag is set fitOnPage opens no page, and a page begun by the handler itself
        // would not run the handler again, so the two cannot call each other without end.
        m_inNewPage = true;
        m_newPageHandler(*this);
        m_inNewPage = false;
    }
    m_pageContentTop = m_y;
}

void ReportCanvas::finishPage()
{
    // Tells addOp that the header and footer texts are part of the frame and do not end a
    // heading's wait.
    m_finishing = true;
    drawPageBorder();
    drawHeaderFooter();
    m_finishing = false;
    m_pages.back().header = m_header;
    m_pages.back().footer = m_footer;
}

double ReportCanvas::fitOnPage(double y, double height)
{
    // Returns the top at which a band of this height can start: y itself, or the cursor on a fresh
    // page, which may already stand below a heading that moved along. With 300 twips left, a band
    // of 320 goes over. A band too tall for any page stays at the content's top and runs past the
    // foot, as another page would not help.
    if (m_inNewPage)
        return y;
    if (y + height > MarginBottom && y > m_pageContentTop + 0.5) {
        newPage();
        return m_y;
    }
    return y;
}

// ---- Text

double ReportCanvas::lineHeight() const
{
    // m_lineSpacing is a percentage: at 150, a font's spacing of 240 twips becomes 360.
    return metrics(m_font).lineSpacing() * m_lineSpacing / 100.0;
}

double ReportCanvas::textWidth(const QString& text) const
{
    return metrics(m_font).horizontalAdvance(text);
}

std::vector<ReportCanvas::Line> ReportCanvas::breakLines(const QString& text, const OpFont& font,
                                                         double width) const
{
    std::vector<Line> lines;
    QString all = text;
    // The pairs are replaced before the single carriage returns; the other way round each pair
    // would turn into two breaks.
    all.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    all.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QFont qfont = ReportFont(font);
    const QFontMetricsF fm(qfont, measureDevice());
    const QStringList pieces = all.split(QLatin1Char('\n'));
    for (const QString& piece : pieces) {
        if (piece.trimmed().isEmpty()) {
            // A blank piece keeps its place as an empty line of width 0, so "A\n\nB" gives three
            // lines, and an empty text gives one.
            lines.push_back({});
            continue;
        }
        QTextLayout layout(piece, qfont, measureDevice());
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        LineBreaker breaker(layout, piece);
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            breaker.setLineWidth(line, width);
            QString part = piece.mid(line.textStart(), line.textLength());
            // Blanks at the end are cut before measuring, so that centred and right-aligned lines
            // are placed by the text that shows.
            while (part.endsWith(QLatin1Char(' ')))
                part.chop(1);
            lines.push_back({part, fm.horizontalAdvance(part)});
        }
        layout.endLayout();
    }
    return lines;
}

void ReportCanvas::emitText(double x, double baseline, const OpFont& font, qint32 color,
                            const QString& text, double width)
{
    // An empty line records nothing, so blank lines after a heading do not end its wait.
    if (text.isEmpty())
        return;
    addOp(TextOp{QPointF(x, baseline), font, ReportColor(color), text, width});
}

void ReportCanvas::paragraph(const QString& text)
{
    ensureDocument();
    const QFontMetricsF fm = metrics(m_font);
    const double height = fm.lineSpacing() * m_lineSpacing / 100.0;
    const double columnWidth = MarginRight - MarginLeft;
    // The text is broken once for the whole paragraph; only the placing of each line depends on
    // the page.
    const std::vector<Line> lines = breakLines(text, m_font, columnWidth);
    for (const Line& line : lines) {
        // An empty line that no longer fits opens no page: the space it
        // stands for ends at the page foot, and whatever follows begins the
        // next page. So no page holds nothing but its frame. Under a heading
        // still waiting for what it heads, the line goes with the heading.
        const bool headingWaits = m_heading.waiting && m_heading.page == currentPage();
        if (line.text.isEmpty() && !headingWaits && !m_inNewPage && m_y + height > MarginBottom &&
            m_y > m_pageContentTop + 0.5) {
            // The cursor is put at the foot or left below it, so the next band of any height fails
            // the test in fitOnPage and opens the page. With 100 twips left and lines of 240, the
            // first empty line moves the cursor to MarginBottom and further ones change nothing.
            m_y = std::max(m_y, static_cast<double>(MarginBottom));
            continue;
        }
        // fitOnPage may change m_y by opening a page, which is why the cursor is set from top
        // afterwards and not just increased.
        const double top = fitOnPage(m_y, height);
        double x = MarginLeft;
        if (m_textAlign == 1)
            x = MarginLeft + (columnWidth - line.width) / 2;
        else if (m_textAlign == 2)
            x = MarginRight - line.width;
        emitText(x, top + fm.ascent(), m_font, m_textColor, line.text, line.width);
        m_y = top + height;
    }
    m_x = MarginLeft;
}

void ReportCanvas::text(const QString& text)
{
    ensureDocument();
    if (text.isEmpty())
        return;
    const QFontMetricsF fm = metrics(m_font);
    const double width = fm.horizontalAdvance(text);
    double x = m_x;
    if (m_textAlign == 1)
        x = MarginLeft + (MarginRight - MarginLeft - width) / 2;
    else if (m_textAlign == 2)
        x = MarginRight - width;
    else
        m_x += width;
    emitText(x, m_y + fm.ascent(), m_font, m_textColor, text, width);
}

void ReportCanvas::richParagraph(const QTextDocument& source)
{
    ensureDocument();
    // Fonts, margin and width are changed below, so the work is done on a copy and the caller's
    // document stays as it is.
    std::unique_ptr<QTextDocument> doc(source.clone());
    // The fonts are those drawn, and the layout measures at the canvas's
    // resolution, so the lines break as they are drawn.
    QFont defaultFont = ReportFont(m_font);
    // Replaces the pixel size from ReportFont. At 1440 dots per inch 10 points are 200 pixels, the
    // same 200 twips, and the size can be read back in points when the runs are recorded.
    defaultFont.setPointSizeF(m_font.sizeTwips / 20.0);
    doc->setDefaultFont(defaultFont);
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            const QStringList families = format.fontFamilies().toStringList();
            const QString family = families.value(0);
            // Only the first family counts. A fragment that names none takes the default font,
            // which is already mapped.
            if (family.isEmpty() || drawnFamily(family) == family)
                continue;
            QTextCursor cursor(doc.get());
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            // The merged format holds nothing but the family, so the fragment's weight, size and
            // colour are kept.
            QTextCharFormat mapped;
            mapped.setFontFamilies(QStringList{drawnFamily(family)});
            cursor.mergeCharFormat(mapped);
        }
    }
    // The lines break as the footnote boxes break them, wrapped at word
    // boundaries in a time that grows only with the text's length, and the
    // document is laid out once, when the page gets its width.
    doc->setPageSize(QSizeF(0, 0));
    WrappingDocumentLayout* documentLayout = UseWrappingLayout(doc.get());
    // Device and margin are set before the width, so that the layout started by the width already
    // measures in twips and begins at x = 0.
    documentLayout->setPaintDevice(const_cast<QPaintDevice*>(measureDevice()));
    doc->setDocumentMargin(0);
    doc->setTextWidth(MarginRight - MarginLeft);

    double offset = m_y; // page y minus document y
    double bottom = m_y;
    // The document is laid out as one long strip, and offset carries its lines onto the pages. If
    // a line at 12000 in the document would start at 15000 but goes to 1500 on a new page, offset
    // changes from 3000 to -10500 and the lines after it follow.
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        const QRectF box = documentLayout->blockBoundingRect(block);
        const QTextLayout* layout = block.layout();
        const QPointF origin = layout->position();
        const QString blockText = block.text();
        const std::vector<qreal> lineTops = documentLayout->lineTops(block);
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            const double docTop = origin.y() + lineTops[static_cast<std::size_t>(i)];
            double top = docTop + offset;
            const double placed = fitOnPage(top, line.height());
            if (placed != top) {
                offset = placed - docTop;
                top = placed;
            }
            const double baseline = top + line.ascent();
            const double left = MarginLeft + origin.x();
            // The layout gives no bullet as text, so one is drawn before an item's first line,
            // ending 120 twips left of it. Every kind of list gets this same sign. Its size is the
            // block's own or, where none is set, the canvas font's.
            if (i == 0 && block.textList()) {
                const QFont bulletFont = block.charFormat().font();
                OpFont font = m_font;
                font.sizeTwips =
                    pointsToTwips(bulletFont.pointSizeF() > 0 ? bulletFont.pointSizeF()
                                                              : m_font.sizeTwips / 20.0);
                const QString bullet(QChar(0x2022));
                const double width = metrics(font).horizontalAdvance(bullet);
                emitText(left + line.x() - width - 120, baseline, font, m_textColor, bullet, width);
            }
            const int lineStart = line.textStart();
            const int lineEnd = lineStart + line.textLength();
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment fragment = it.fragment();
                // Fragment positions count from the start of the document and line positions from
                // the start of the block. The fragment is then cut to the line: 25 to 40 on a line
                // from 10 to 30 leaves 25 to 30.
                const int fragmentStart = fragment.position() - block.position();
                const int start = std::max(fragmentStart, lineStart);
                const int end = std::min(fragmentStart + fragment.length(), lineEnd);
                if (start >= end)
                    continue;
                const QTextCharFormat format = fragment.charFormat();
                const QFont qfont = format.font();
                OpFont font;
                font.family = qfont.families().value(0, qfont.family());
                font.sizeTwips = pointsToTwips(qfont.pointSizeF() > 0 ? qfont.pointSizeF()
                                                                      : m_font.sizeTwips / 20.0);
                font.bold = qfont.bold();
                font.italic = qfont.italic();
                font.underline = qfont.underline();
                const QBrush foreground = format.foreground();
                // A fragment without a colour of its own takes the canvas's text colour.
                const QColor color = foreground.style() == Qt::NoBrush ? ReportColor(m_textColor)
                                                                       : foreground.color();
                // One run per stretch between tabs. A stretch that is the whole
                // line is drawn as the line's text, in the paragraph's
                // direction, where the layout put it. Part of a line is cut
                // where its direction changes; each piece stands where the
                // layout put it and is drawn in its own direction, so its
                // characters keep the order they have in the paragraph.
                int runStart = start;
                while (runStart < end) {
                    int runEnd = runStart;
                    while (runEnd < end && blockText.at(runEnd) != QLatin1Char('\t') &&
                           blockText.at(runEnd) != QChar::LineSeparator)
                        ++runEnd;
                    int drawnEnd = runEnd;
                    // Blanks are dropped only where the stretch reaches the line's end; elsewhere
                    // they belong between two words or fragments and are kept.
                    if (runEnd == lineEnd)
                        while (drawnEnd > runStart &&
                               blockText.at(drawnEnd - 1) == QLatin1Char(' '))
                            --drawnEnd;
                    if (runStart == lineStart && runEnd == lineEnd && drawnEnd > runStart) {
                        const QString run = blockText.mid(runStart, drawnEnd - runStart);
                        const double width = metrics(font).horizontalAdvance(run);
                        addOp(TextOp{QPointF(left + line.naturalTextRect().x(), baseline), font,
                                     color, run, width, block.textDirection()});
                    } else if (drawnEnd > runStart) {
                        for (const DirectionRun& piece :
                             LineDirectionRuns(line, blockText, runStart, drawnEnd)) {
                            const QString run = blockText.mid(piece.start, piece.end - piece.start);
                            const double width = metrics(font).horizontalAdvance(run);
                            // A right-to-left piece begins at its right end.
                            const double x = piece.rightToLeft ? piece.right - width : piece.left;
                            addOp(TextOp{QPointF(left + x, baseline), font, color, run, width,
                                         piece.rightToLeft ? Qt::RightToLeft : Qt::LeftToRight});
                        }
                    }
                    // Steps over the tab or line separator. Nothing is drawn for it, but the next
                    // stretch is placed by the layout, which has already left the room for it.
                    runStart = runEnd + 1;
                }
            }
            bottom = top + line.height();
        }
        // The block's box can reach below its last line, for instance by the space after a
        // paragraph, and that space is kept before what follows.
        bottom = std::max(bottom, box.bottom() + offset);
    }
    m_y = bottom;
    m_x = MarginLeft;
}

// ---- Tables

namespace {

// An amount of money as the reports print it: "$1,234.50", "-$5.00", or a
// subtracted one, "-  $5.00".
bool isAmount(const QString& cell)
{
    // Thousands need their commas: "$1,234.50" matches, "$1234.50" and "$5" do not.
    static const QRegularExpression amount(
        QStringLiteral("^-?[ ]*\\$[0-9]{1,3}(,[0-9]{3})*\\.[0-9]{2}$"));
    return amount.match(cell).hasMatch();
}

} // namespace

OpFont ReportCanvas::cellFont(const OpFont& font, const QString& cell, double room, bool body) const
{
    OpFont fitted = font;
    // Header cells and ordinary text keep their size and wrap; a figure is made smaller instead,
    // as one broken over two lines would be misread.
    if (!body || !ReadsAsFigure(cell))
        return fitted;
    // Each round scales by room / width: 200 twips at a width of 1000 and room for 900 become 180.
    // As widths do not shrink exactly with the size, it measures again, and each round takes off
    // at least one twip, so the loop ends.
    for (double width = metrics(fitted).horizontalAdvance(cell);
         width > room && fitted.sizeTwips > 1; width = metrics(fitted).horizontalAdvance(cell))
        fitted.sizeTwips =
            std::max(1, std::min(fitted.sizeTwips - 1,
                                 static_cast<int>(std::floor(fitted.sizeTwips * room / width))));
    return fitted;
}

std::vector<TableColumn> ReportCanvas::fittedColumns(const std::vector<TableColumn>& columns) const
{
    // Columns that name a widest text are widened to hold it, and the width this costs is found in
    // three places in turn: the widest wrapping column, the free room beside the table, and the
    // money columns themselves. For instance, a wrapping column of 6000 beside a price column of
    // 1000 that needs 1300 ends as 5700 and 1300, and the table is as wide as before.
    std::vector<TableColumn> fitted = columns;
    // The room a column needs for its widest text on one line, with the
    // cell's padding and a twip for rounding.
    const auto needed = [this](const TableColumn& column) {
        const double text = metrics(m_font).horizontalAdvance(column.widest);
        // A text of 812.3 twips needs 813 + 80 + 1 = 894.
        return static_cast<int>(std::ceil(text)) + 2 * static_cast<int>(CellPadX) + 1;
    };
    std::vector<int> growth(fitted.size(), 0);
    int missing = 0;
    int total = 0;
    for (std::size_t c = 0; c < fitted.size(); ++c) {
        // Adds up the widths as given, before any growth, so that the free room beside the table
        // can be worked out below.
        total += fitted[c].widthTwips;
        if (fitted[c].widest.isEmpty())
            continue;
        growth[c] = std::max(0, needed(fitted[c]) - fitted[c].widthTwips);
        fitted[c].widthTwips += growth[c];
        missing += growth[c];
    }
    if (missing == 0)
        return fitted;

    // The widest column that wraps its text gives up to half its width.
    const auto giver = std::max_element(fitted.begin(), fitted.end(),
                                        [](const TableColumn& a, const TableColumn& b) {
                                            // Columns with a widest text rank as -1 and lose to
                                            // any that wraps. If no column wraps, one of them is
                                            // still returned, which is why the emptiness of widest
                                            // is tested again below.
                                            const int wa = a.widest.isEmpty() ? a.widthTwips : -1;
                                            const int wb = b.widest.isEmpty() ? b.widthTwips : -1;
                                            return wa < wb;
                                        });
    if (giver != fitted.end() && giver->widest.isEmpty()) {
        const int given = std::min(missing, giver->widthTwips / 2);
        giver->widthTwips -= given;
        missing -= given;
    }
    // Then the table widens into the text column.
    const int textColumn = static_cast<int>(MarginRight - MarginLeft);
    // With a text column of 10000, given widths of 9800 and 300 still missing, the table widens by
    // 200 and 100 stay missing.
    missing -= std::min(missing, std::max(0, textColumn - total));

    // What is still missing the widened money columns give back; their
    // amounts are drawn smaller (cellFont). A column of other figures (a
    // quantity) keeps its room, as nothing draws them smaller.
    int grown = 0;
    for (std::size_t c = 0; c < fitted.size(); ++c)
        grown += isAmount(fitted[c].widest) ? growth[c] : 0;
    // The debt is fixed before the loop, as missing shrinks in it and would spoil the later
    // shares.
    const int owed = missing;
    for (std::size_t c = 0; c < fitted.size() && missing > 0; ++c) {
        if (!isAmount(fitted[c].widest))
            continue;
        // Each column gives back in proportion to its growth. With 100 owed and growths of 200 and
        // 100, the first returns 67, rounded up, and the second the 33 still missing.
        const int back = std::min(
            {growth[c], missing, static_cast<int>(std::ceil(double(owed) * growth[c] / grown))});
        fitted[c].widthTwips -= back;
        missing -= back;
    }
    return fitted;
}

double ReportCanvas::rowHeight(const ReportTable& table, const QStringList& cells,
                               const OpFont& font, bool body) const
{
    // Starting from one line of the row's font gives a row of empty cells the height of a text
    // line, so it works as a spacing row.
    double most = metrics(font).lineSpacing();
    for (std::size_t c = 0; c < table.columns.size(); ++c) {
        // value() gives an empty text past the end of the list, so a row may have fewer cells than
        // the table has columns.
        const QString cell = cells.value(static_cast<qsizetype>(c));
        if (cell.isEmpty())
            continue;
        const double width = std::max(table.columns[c].widthTwips - 2 * CellPadX, 1.0);
        // The cell is measured in the font it will be drawn in, since a figure made smaller needs
        // fewer or lower lines.
        const OpFont f = cellFont(font, cell, width, body);
        const auto lines = static_cast<double>(breakLines(cell, f, width).size());
        most = std::max(most, lines * metrics(f).lineSpacing());
    }
    // Two lines of 230 twips at 100 percent give 460 + 30 = 490.
    return most * m_lineSpacing / 100.0 + 2 * CellPadY;
}

void ReportCanvas::drawRow(const ReportTable& table, const QStringList& cells, const OpFont& font,
                           bool body, double top)
{
    double left = MarginLeft;
    for (std::size_t c = 0; c < table.columns.size(); ++c) {
        const TableColumn& column = table.columns[c];
        const QString cell = cells.value(static_cast<qsizetype>(c));
        if (!cell.isEmpty()) {
            // Width, font and line breaks have to be worked out just as in rowHeight, or the text
            // would not fit the height kept for the row. The row is drawn at top without a look at
            // the page's foot; addTable has checked that before.
            const double width = std::max(column.widthTwips - 2 * CellPadX, 1.0);
            const OpFont f = cellFont(font, cell, width, body);
            const QFontMetricsF fm = metrics(f);
            const double line = fm.lineSpacing() * m_lineSpacing / 100.0;
            const std::vector<Line> lines = breakLines(cell, f, width);
            double y = top + CellPadY;
            for (const Line& l : lines) {
                double x = left + CellPadX;
                if (column.align == TableColumn::Align::Right)
                    x = left + column.widthTwips - CellPadX - l.width;
                else if (column.align == TableColumn::Align::Center)
                    x = left + (column.widthTwips - l.width) / 2;
                emitText(x, y + fm.ascent(), f, m_textColor, l.text, l.width);
                y += line;
            }
        }
        // Empty cells move the edge along as well, so later cells stay in their columns.
        left += column.widthTwips;
    }
}

void ReportCanvas::drawTableLines(const ReportTable& table, double top, double headerBottom,
                                  const std::vector<double>& rowBottoms)
{
    // The styles from 1 to 7 add up from these lines: 1 bottom, 2 top, 3 both, 4 a box, 5 lines
    // between the columns, 6 those with top and bottom, 7 all of these and a line under each row.
    // Each style also draws the line below the header row, if there is one. Other numbers draw
    // nothing.
    if (m_tableBorder <= 0 || m_tableBorder > 7)
        return;
    const double bottom = rowBottoms.empty() ? headerBottom : rowBottoms.back();
    double right = MarginLeft;
    for (const TableColumn& column : table.columns)
        right += column.widthTwips;
    const OpPen pen{QColor(0, 0, 0), 0, Qt::SolidLine};
    auto hline = [&](double y) { addOp(LineOp{QLineF(MarginLeft, y, right, y), pen}); };
    auto vline = [&](double x) { addOp(LineOp{QLineF(x, top, x, bottom), pen}); };
    const int b = m_tableBorder;
    if (b == 2 || b == 3 || b == 4 || b == 6 || b == 7)
        hline(top);
    if (headerBottom > top)
        hline(headerBottom);
    if (b == 7) {
        // The last row is left out, as its lower edge is the table's bottom line drawn next.
        for (std::size_t i = 0; i + 1 < rowBottoms.size(); ++i)
            hline(rowBottoms[i]);
    }
    // Without rows the bottom is the header's lower edge, which already has its line.
    if ((b == 1 || b == 3 || b == 4 || b == 6 || b == 7) && bottom > headerBottom)
        hline(bottom);
    if (b == 5 || b == 6 || b == 7) {
        double x = MarginLeft;
        for (std::size_t c = 0; c + 1 < table.columns.size(); ++c) {
            x += table.columns[c].widthTwips;
            vline(x);
        }
    }
    if (b == 4 || b == 7) {
        vline(MarginLeft);
        vline(right);
    }
}

void ReportCanvas::addTable(const ReportTable& given)
{
    ensureDocument();
    if (given.columns.empty())
        return;
    ReportTable table = given;
    table.columns = fittedColumns(given.columns);
    OpFont headerFont = m_font;
    headerFont.bold = true;
    const bool hasHeader = !table.header.isEmpty();
    const double headerHeight = hasHeader ? rowHeight(table, table.header, headerFont, false) : 0;
    double tableWidth = 0;
    for (const TableColumn& column : table.columns)
        tableWidth += column.widthTwips;

    // Draws the header row at top and returns where the rows begin. It runs again on every page
    // the table goes on to. The shade is recorded before the texts, because operations are painted
    // in order and it would cover them otherwise.
    auto drawHeader = [&](double top) {
        if (!hasHeader)
            return top;
        if (table.headerShade) {
            const QColor shade = ReportColor(*table.headerShade);
            addOp(RectOp{QRectF(MarginLeft, top, tableWidth, headerHeight),
                         OpPen{shade, 0, Qt::NoPen}, OpBrush{shade, Qt::SolidPattern}});
        }
        drawRow(table, table.header, headerFont, false, top);
        return top + headerHeight;
    };

    // The header row does not stand alone at the foot of a page: it keeps
    // the rows up to the first that holds any text (an empty spacing row
    // heads nothing); a table kept together keeps all its rows.
    const auto holdsText = [](const QStringList& row) {
        return std::any_of(row.begin(), row.end(), [](const QString& c) { return !c.isEmpty(); });
    };
    // The first row of a group (rows that an empty row opens) does not
    // stand alone at the foot of a page either: it goes with the row after
    // it.
    const auto opensGroup = [&](std::size_t i) {
        return i > 0 && i + 1 < table.rows.size() && !holdsText(table.rows[i - 1]) &&
               holdsText(table.rows[i]) && holdsText(table.rows[i + 1]);
    };
    double firstRows = 0;
    for (std::size_t i = 0; i < table.rows.size(); ++i) {
        firstRows += rowHeight(table, table.rows[i], m_font, true);
        // When the table is kept together this test never ends the loop, and firstRows becomes the
        // height of all the rows.
        if (holdsText(table.rows[i]) && !table.keepTogether) {
            if (opensGroup(i))
                firstRows += rowHeight(table, table.rows[i + 1], m_font, true);
            break;
        }
    }
    // Asked before anything of the table is recorded, so a heading that still waits above it goes
    // to the new page with it. A kept-together table taller than a page starts at the top of one
    // and is broken by the loop below.
    double top = fitOnPage(m_y, headerHeight + firstRows);
    double headerBottom = drawHeader(top);
    double y = headerBottom;
    std::vector<double> rowBottoms;
    for (std::size_t i = 0; i < table.rows.size(); ++i) {
        const QStringList& row = table.rows[i];
        const double height = rowHeight(table, row, m_font, true);
        const double needed =
            opensGroup(i) ? height + rowHeight(table, table.rows[i + 1], m_font, true) : height;
        if (!m_inNewPage && y + needed > MarginBottom &&
            (!rowBottoms.empty() || top > m_pageContentTop + 0.5)) {
            // The lines of this part go in before newPage, as addOp writes to the last page.
            // rowBottoms is then emptied, so that the next part's lines cover only its own rows.
            drawTableLines(table, top, headerBottom, rowBottoms);
            rowBottoms.clear();
            newPage();
            top = m_y;
            headerBottom = drawHeader(top);
            y = headerBottom;
        }
        drawRow(table, row, m_font, true, y);
        y += height;
        rowBottoms.push_back(y);
    }
    drawTableLines(table, top, headerBottom, rowBottoms);
    m_y = y;
    m_x = MarginLeft;
}

// ---- Header, footer and page border

void ReportCanvas::drawHeaderFooter()
{
    const QFontMetricsF fm = metrics(m_hdrFont);
    const double columnWidth = MarginRight - MarginLeft;
    auto drawParts = [&](const QString& text, double top) {
        const std::array<QStringList, 3> parts = headerParts(text);
        // The middle column: the room kept for the centre, else its widest
        // line (up to a third of the text column); the left and right
        // columns take the rest, a gap from it.
        double centre = m_hdrCentreRoom;
        if (centre <= 0)
            for (const QString& line : parts[1])
                centre = std::max(centre, std::min(fm.horizontalAdvance(line), columnWidth / 3));
        // With a text column of 10000 and a centre of 2000, each side gets 4000 - 120 = 3880. The
        // centre takes the same room off both sides, so it stays in the middle of the page.
        const double side = (columnWidth - centre) / 2 - HeaderGap;
        for (std::size_t p = 0; p < parts.size(); ++p) {
            double y = top;
            for (const QString& line : parts[p]) {
                // Each line is fitted by itself: a long one is made smaller without changing its
                // neighbours.
                const auto [font, shown] = fitHeaderLine(line, p == 1 ? centre : side);
                const double width = metrics(font).horizontalAdvance(shown);
                double x = MarginLeft;
                if (p == 1)
                    x = MarginLeft + (columnWidth - width) / 2;
                else if (p == 2)
                    x = MarginRight - width;
                emitText(x, y + fm.ascent(), font, m_hdrColor, shown, width);
                // Steps by the spacing of the full-size font, even after a line made smaller, so
                // that the lines of the three parts stay level.
                y += fm.lineSpacing();
            }
        }
    };
    drawParts(m_header, HeaderTop);
    drawParts(m_footer, FooterTop);
}

std::pair<OpFont, QString> ReportCanvas::fitHeaderLine(const QString& line, double room) const
{
    OpFont font = m_hdrFont;
    // A header font that is already below the limit keeps its size; it is not enlarged to reach
    // it.
    const int smallest = std::min(font.sizeTwips, HeaderSmallestSize);
    for (double width = metrics(font).horizontalAdvance(line);
         width > room && font.sizeTwips > smallest; width = metrics(font).horizontalAdvance(line))
        font.sizeTwips = std::max(
            smallest, std::min(font.sizeTwips - 1,
                               static_cast<int>(std::floor(font.sizeTwips * room / width))));
    // A line that fits comes back unchanged; one still too long ends in an ellipsis. The room can
    // be negative when the centre takes nearly the whole width, and counts as 0 then.
    return {font, metrics(font).elidedText(line, Qt::ElideRight, std::max(0.0, room))};
}

void ReportCanvas::drawPageBorder()
{
    const OpPen pen{QColor(0, 0, 0), 0, Qt::SolidLine};
    std::vector<PageOp> lines;
    auto hline = [&](double y) {
        lines.push_back(LineOp{QLineF(MarginLeft, y, MarginRight, y), pen});
    };
    switch (m_pageBorder) {
    case 1:
        hline(MarginBottom);
        break;
    case 2:
        hline(MarginTop);
        break;
    case 3:
        hline(MarginTop);
        hline(MarginBottom);
        break;
    case 4:
        // The box is a frame only: with NoBrush the white given here is not painted.
        lines.push_back(
            RectOp{QRectF(QPointF(MarginLeft, MarginTop), QPointF(MarginRight, MarginBottom)), pen,
                   OpBrush{QColor(255, 255, 255), Qt::NoBrush}});
        break;
    default:
        return;
    }
    // Under everything else on the page.
    auto& ops = m_pages.back().ops;
    // Goes into the list directly, because addOp can only add at the end, above the content.
    ops.insert(ops.begin(), lines.begin(), lines.end());
}

// ---- Boxes, lines and pictures

OpPen ReportCanvas::currentPen() const
{
    // A negative width counts as 0, the thinnest line the device draws.
    return OpPen{ReportColor(m_penColor), static_cast<double>(std::max(0, m_penWidth)),
                 toPenStyle(m_penStyle)};
}

OpBrush ReportCanvas::currentBrush() const
{
    return OpBrush{ReportColor(m_brushColor), toBrushStyle(m_brushStyle)};
}

void ReportCanvas::drawRectangle()
{
    // The two corners may be given in any order, as normalized() swaps them where needed. Like the
    // line, picture and chart below, the rectangle leaves the cursor alone and opens no new page
    // when it passes the foot.
    addOp(RectOp{QRectF(QPointF(m_x1, m_y1), QPointF(m_x2, m_y2)).normalized(), currentPen(),
                 currentBrush()});
}

void ReportCanvas::drawLine(double x1, double y1, double x2, double y2)
{
    addOp(LineOp{QLineF(x1, y1, x2, y2), currentPen()});
}

void ReportCanvas::drawPicture(const QImage& picture)
{
    // A null picture records nothing, so it does not end a heading's wait either.
    if (picture.isNull())
        return;
    addOp(ImageOp{QRectF(QPointF(m_x1, m_y1), QPointF(m_x2, m_y2)).normalized(), picture});
}

void ReportCanvas::drawChart(const ChartData& chart)
{
    addOp(ChartOp{QRectF(QPointF(m_x1, m_y1), QPointF(m_x2, m_y2)).normalized(), chart});
}

void ReportCanvas::addWarning(const QString& text)
{
    // The same text is kept once, however often a layout step reports it; startDoc empties the
    // list.
    if (!m_warnings.contains(text))
        m_warnings.append(text);
}
