#pragma once

#include <QByteArray>
#include <QColor>
#include <QSize>
#include <QString>

#include <deque>
#include <optional>
#include <variant>
#include <vector>

class QImage;

// An append-only model of a word-processor document, written to a .docx file
// by DocxWriter. Lengths are points (72 per inch); the writer turns them into
// the file's twips by rounding. Colours are RGB; no value means the word
// processor's automatic colour.
namespace Docx {

inline constexpr double PointsPerInch = 72.0;

// inches * 72 in single precision, as the program's layouts give their
// measures: 5.1 inches is 367.19998 points.
double InchesToPoints(float inches);

struct CharFormat
{
    QString font = QStringLiteral("Arial");
    double size = 12.0;
    bool bold = false;
    bool italic = false;
    std::optional<QRgb> color;
    // The text is right to left (Arabic, Hebrew): its blanks and figures
    // take that direction too.
    bool rightToLeft = false;

    bool operator==(const CharFormat&) const = default;
};

enum class Alignment
{
    Left,
    Center,
    Right,
    Justify
};
enum class TabAlignment
{
    Left,
    Center,
    Right
};

struct TabStop
{
    double position = 0.0;
    TabAlignment alignment = TabAlignment::Left;

    bool operator==(const TabStop&) const = default;
};

enum class BorderStyle
{
    None,
    Single
};

// One edge. width is the line's width and spacing its distance from the text,
// both in points.
struct Border
{
    BorderStyle style = BorderStyle::None;
    double width = 0.5;
    std::optional<QRgb> color;
    double spacing = 0.0;

    static Border single(double width = 0.5) { return Border{BorderStyle::Single, width, {}, 0.0}; }
    bool operator==(const Border&) const = default;
};

// A pattern of the foreground over the background: 25 percent shading is the
// grey box the headings stand in. percent is one of 0, 5, 10, 12, 15, 20, 25,
// 30, 35, 37, 40, 45, 50, 55, 60, 62, 65, 70, 75, 80, 85, 87, 90, 95, 100.
struct Shading
{
    int percent = 25;
    std::optional<QRgb> foreground;
    std::optional<QRgb> background = qRgb(255, 255, 255);

    bool operator==(const Shading&) const = default;
};

struct ParagraphBorders
{
    Border top, left, bottom, right, between;

    bool operator==(const ParagraphBorders&) const = default;
};

struct ParagraphFormat
{
    // Left and Right are where lines begin and end: in a right-to-left
    // paragraph lines begin at the right margin, and Left aligns them there.
    Alignment alignment = Alignment::Left;
    bool rightToLeft = false;
    std::vector<TabStop> tabStops;
    std::optional<Shading> shading;
    std::optional<ParagraphBorders> borders;

    bool operator==(const ParagraphFormat&) const = default;
};

// Live fields: the word processor shows the current page number or date.
enum class FieldKind
{
    Page,
    Date
};

struct Run
{
    enum class Kind
    {
        Text,
        Tab,
        LineBreak,
        PageBreak,
        Field,
        Picture
    };
    Kind kind = Kind::Text;
    QString text; // Text: the text; Field: the result shown until it is updated
    CharFormat format;
    FieldKind field = FieldKind::Page;
    int picture = -1; // index into Document::pictures()
    double width = 0.0;
    double height = 0.0;
};

class Paragraph
{
public:
    // mark is the format of the paragraph mark, which sets the height of an
    // empty paragraph.
    explicit Paragraph(ParagraphFormat format = {}, CharFormat mark = {});

    // Tabs in the text become tab runs and line breaks ("\r\n", "\r" or "\n")
    // line-break runs; an empty text adds nothing.
    Paragraph& addText(const QString& text, const CharFormat& format);
    Paragraph& addTab(const CharFormat& format);
    Paragraph& addPageBreak();
    // result is the text shown until the word processor updates the field.
    Paragraph& addField(FieldKind field, const QString& result, const CharFormat& format);
    // A picture of the document, inline, at the given size in points.
    Paragraph& addPicture(int picture, double width, double height);

    const ParagraphFormat& format() const { return m_format; }
    void setRightToLeft(bool rightToLeft) { m_format.rightToLeft = rightToLeft; }
    const CharFormat& markFormat() const { return m_mark; }
    const std::vector<Run>& runs() const { return m_runs; }
    // The text of the text and field runs, a tab for each tab run and "\n" for
    // each line break.
    QString plainText() const;

private:
    ParagraphFormat m_format;
    CharFormat m_mark;
    std::vector<Run> m_runs;
};

class Cell
{
public:
    explicit Cell(double width) : m_width(width) {}

    Paragraph& addParagraph(ParagraphFormat format = {}, CharFormat mark = {});
    // The cell's own edges, drawn over the table's borders.
    void setTopEdge(const Border& border) { m_top = border; }
    void setBottomEdge(const Border& border) { m_bottom = border; }

    double width() const { return m_width; }
    const std::deque<Paragraph>& paragraphs() const { return m_paragraphs; }
    const std::optional<Border>& topEdge() const { return m_top; }
    const std::optional<Border>& bottomEdge() const { return m_bottom; }

private:
    double m_width;
    std::deque<Paragraph> m_paragraphs;
    std::optional<Border> m_top;
    std::optional<Border> m_bottom;
};

class Row
{
public:
    explicit Row(const std::vector<double>& widths);

    int cellCount() const { return static_cast<int>(m_cells.size()); }
    Cell& cell(int index) { return m_cells.at(static_cast<std::size_t>(index)); }
    const Cell& cell(int index) const { return m_cells.at(static_cast<std::size_t>(index)); }
    const std::vector<Cell>& cells() const { return m_cells; }

private:
    std::vector<Cell> m_cells;
};

struct TableBorders
{
    Border top, left, bottom, right, insideHorizontal, insideVertical;

    static TableBorders none() { return {}; }
    static TableBorders box(const Border& edge) { return {edge, edge, edge, edge, {}, {}}; }
    bool operator==(const TableBorders&) const = default;
};

class Table
{
public:
    // One column per width, in points. cellText is the format of the empty
    // paragraph that closes a cell left without text.
    explicit Table(std::vector<double> columnWidths, CharFormat cellText = {});

    Row& addRow();
    // Rules a row with its own top and bottom edges (a header row's lines).
    void setRowEdges(int row, const Border& top, const Border& bottom);

    TableBorders borders;
    std::optional<Shading> shading;
    // The blank between the cell edges and the text, left and right.
    static constexpr double DefaultCellMargin = 5.4;
    double cellMarginLeft = DefaultCellMargin;
    double cellMarginRight = DefaultCellMargin;

    const std::vector<double>& columnWidths() const { return m_widths; }
    int columnCount() const { return static_cast<int>(m_widths.size()); }
    const CharFormat& cellTextFormat() const { return m_cellText; }
    int rowCount() const { return static_cast<int>(m_rows.size()); }
    Row& row(int index) { return m_rows.at(static_cast<std::size_t>(index)); }
    const Row& row(int index) const { return m_rows.at(static_cast<std::size_t>(index)); }
    const std::deque<Row>& rows() const { return m_rows; }

private:
    std::vector<double> m_widths;
    CharFormat m_cellText;
    std::deque<Row> m_rows;
};

using Block = std::variant<Paragraph, Table>;

struct PageSetup
{
    double width = 612.0;
    double height = 792.0;
    double topMargin = 72.0;
    double bottomMargin = 72.0;
    double leftMargin = 72.0;
    double rightMargin = 72.0;
    double gutter = 0.0;
    double headerDistance = 36.0;
    double footerDistance = 36.0;
    // Page 1 has a header and footer of its own (firstPageHeader/Footer).
    bool differentFirstPage = false;

    bool operator==(const PageSetup&) const = default;
};

struct Picture
{
    QByteArray png;
    QSize pixels;
    // The picture's own size in points, from its resolution (96 dots per inch
    // when it names none).
    double naturalWidth = 0.0;
    double naturalHeight = 0.0;
};

// A block list for the body and one paragraph list for each header and
// footer. Blocks and paragraphs are only ever appended; references returned
// by the add functions stay valid while the document lives.
class Document
{
public:
    PageSetup page;

    Paragraph& addParagraph(ParagraphFormat format = {}, CharFormat mark = {});
    Table& addTable(std::vector<double> columnWidths, CharFormat cellText = {});

    // The header and footer of every page, or of every page but the first
    // when page.differentFirstPage is set.
    Paragraph& addHeaderParagraph(ParagraphFormat format = {}, CharFormat mark = {});
    Paragraph& addFooterParagraph(ParagraphFormat format = {}, CharFormat mark = {});
    // The footer of page 1 when page.differentFirstPage is set; its header
    // is then blank.
    Paragraph& addFirstPageFooterParagraph(ParagraphFormat format = {}, CharFormat mark = {});

    // Stores the picture as PNG and returns its index for Paragraph::addPicture;
    // no value for a null image or one that cannot be encoded.
    std::optional<int> addPicture(const QImage& image);

    const std::deque<Block>& body() const { return m_body; }
    const std::deque<Paragraph>& header() const { return m_header; }
    const std::deque<Paragraph>& footer() const { return m_footer; }
    const std::deque<Paragraph>& firstPageHeader() const { return m_firstHeader; }
    const std::deque<Paragraph>& firstPageFooter() const { return m_firstFooter; }
    const std::vector<Picture>& pictures() const { return m_pictures; }

    // The width between the margins.
    double textWidth() const
    {
        return page.width - page.leftMargin - page.rightMargin - page.gutter;
    }

private:
    std::deque<Block> m_body;
    std::deque<Paragraph> m_header;
    std::deque<Paragraph> m_footer;
    std::deque<Paragraph> m_firstHeader;
    std::deque<Paragraph> m_firstFooter;
    std::vector<Picture> m_pictures;
};

} // namespace Docx
