#pragma once

#include "report/PageOps.h"
#include "report/ReportTable.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

class QImage;
class QTextDocument;

// The report canvas: the surface every report is drawn on. It keeps the
// drawing state (font, alignment, line spacing, pen and brush, the current
// position, the rectangle of the next box or picture, the running header and
// footer), lays out paragraphs and tables itself with page breaks, and
// records each page as drawing operations (PageOps.h) that a painter replays
// onto the preview, the printer, a PDF file or an image (ReportPainter.h).
// Text is measured at one fixed resolution, so pages break alike everywhere.
// It needs no window.
//
// Units are twips (1440 to the inch) in the canvas frame: the printable area
// of a Letter page, whose origin lies a quarter inch in from the page's top
// left corner. The text column runs from 0.25 to 7.75 inch across the frame
// (half an inch from each edge of the paper) and from 0.5 to 10 inch down;
// the band above it holds the running header, the strip below the footer.
//
// The canvas keeps its settings from one document to the next: a setting a
// report does not make itself is what the previous drawing left.
class ReportCanvas
{
public:
    static constexpr double FrameOffset = 360;  // frame origin on the paper
    static constexpr double PaperWidth = 12240; // Letter, 8.5 inch
    static constexpr double PaperHeight = 15840;
    static constexpr double MarginLeft = 360;
    static constexpr double MarginRight = 11160;
    static constexpr double MarginTop = 720;
    static constexpr double MarginBottom = 14400;

    // The name of the window that owns the canvas ("frmPreview", "frmBanner" ...).
    explicit ReportCanvas(const QString& name = QString());

    const QString& name() const { return m_name; }

    // ---- Documents and pages
    // Starts a new document, which replaces the pages held; page 1 begins at
    // once and raises the new-page event. Returns false when it could not start.
    bool startDoc();
    // Finishes the document: the last page is closed.
    void endDoc();
    // True between startDoc and endDoc.
    bool isDrawing() const { return m_drawing; }
    // Ends the current page and begins the next one (raising the new-page
    // event). A heading still waiting for its first line moves to the new
    // page with it.
    void newPage();
    // The number of the page being drawn, the first being 1; 0 before any document.
    int currentPage() const { return static_cast<int>(m_pages.size()); }
    int pageCount() const { return static_cast<int>(m_pages.size()); }
    const std::vector<ReportPage>& pages() const { return m_pages; }

    // Called each time a page begins, the first page of a document included,
    // inside the call that began it. The handler may draw on the canvas.
    using NewPageHandler = std::function<void(ReportCanvas&)>;
    void setNewPageHandler(NewPageHandler handler) { m_newPageHandler = std::move(handler); }

    // The width and height of the frame (not of the paper).
    double pageWidth() const { return PaperWidth - 2 * FrameOffset; }
    double pageHeight() const { return PaperHeight - 2 * FrameOffset; }

    // ---- Current position
    double currentX() const { return m_x; }
    double currentY() const { return m_y; }
    void setCurrentX(double x) { m_x = x; }
    void setCurrentY(double y) { m_y = y; }

    // ---- Text style
    void setFontName(const QString& name) { m_font.family = name; }
    void setFontSize(double points);
    void setFontBold(bool bold) { m_font.bold = bold; }
    void setFontItalic(bool italic) { m_font.italic = italic; }
    void setFontUnderline(bool underline) { m_font.underline = underline; }
    void setTextColor(qint32 windowsColor) { m_textColor = windowsColor; }
    QString fontName() const { return m_font.family; }
    double fontSize() const { return m_font.sizeTwips / 20.0; }
    bool fontBold() const { return m_font.bold; }
    bool fontItalic() const { return m_font.italic; }
    qint32 textColor() const { return m_textColor; }
    // Percent of single spacing (100).
    void setLineSpacing(int percent) { m_lineSpacing = percent; }
    int lineSpacing() const { return m_lineSpacing; }
    // 0 left, 1 centred, 2 right; other values print at the left.
    void setTextAlign(int align) { m_textAlign = align; }
    int textAlign() const { return m_textAlign; }

    // ---- Text
    // Prints the text as a paragraph across the text column from the current
    // position down (breaking lines and pages) and moves the position below
    // it; the empty text prints an empty line.
    void paragraph(const QString& text);
    // Prints the text on the current line without ending it: at the current
    // position when aligned left (which then moves past the text), centred or
    // right-aligned in the text column otherwise.
    void text(const QString& text);
    // The width of the text in the current font.
    double textWidth(const QString& text) const;
    // The height of one line of the current font at the current line spacing.
    double lineHeight() const;
    // Prints rich text (fonts, sizes, colours, alignment, indents, bullets)
    // as paragraphs across the text column, breaking pages as needed.
    void richParagraph(const QTextDocument& document);

    // ---- Headings
    // What is drawn between beginHeading and endHeading is a heading: until
    // the first thing drawn after it, a page break moves it to the next page
    // with that thing, so no heading stands alone at the foot of a page. A
    // heading at the top of a page stays there.
    void beginHeading();
    void endHeading();

    // ---- Tables
    // Table lines: 0 none, 1 bottom, 2 top, 3 top and bottom, 4 box,
    // 5 column lines, 6 column lines with top and bottom, 7 every line.
    void setTableBorder(int border) { m_tableBorder = border; }
    int tableBorder() const { return m_tableBorder; }
    // Prints the table at the current position from the left margin, in the
    // current font (the header row bold), its columns as fittedColumns lays
    // them out; a table running past the page end continues on the next page
    // under its header row again.
    void addTable(const ReportTable& table);
    // The columns as the canvas lays them out in the current font. A column
    // with a widest text widens to hold it on one line; the room comes from
    // the widest column without one (down to half its width), then from the
    // text column beside the table. Where that is not enough, the widened
    // money columns (their widest text an amount) give back what is missing
    // in proportion; a column of other figures keeps its room. An amount in
    // a body cell ("$1,234.50", "-$5.00") never breaks across lines: one
    // wider than its column is drawn smaller.
    std::vector<TableColumn> fittedColumns(const std::vector<TableColumn>& columns) const;

    // Page lines drawn when a page is finished: 0 none, 1 bottom, 2 top,
    // 3 top and bottom, 4 a box around the text column.
    void setPageBorder(int border) { m_pageBorder = border; }
    void setColumns(int columns) { m_columns = columns; }

    // ---- Running header and footer, drawn on each page as it is finished:
    // up to three parts separated by "|" (left, centre, right); a part may be
    // wrapped in "{" "}" and broken into lines by "\line". A text put into
    // it goes through HeaderText, so none of its characters is read as markup.
    // Each line stays in its part's column: the centre one is the room kept
    // for it (setHdrCentreRoom) or its widest line, up to a third of the text
    // column; the left and right ones share the rest. A line too long for its
    // column is drawn smaller, down to 6 points, and then cut with an ellipsis.
    void setHeader(const QString& header) { m_header = header; }
    void setFooter(const QString& footer) { m_footer = footer; }
    const QString& header() const { return m_header; }
    const QString& footer() const { return m_footer; }
    void setHdrFontName(const QString& name) { m_hdrFont.family = name; }
    void setHdrFontSize(double points);
    void setHdrFontBold(bool bold) { m_hdrFont.bold = bold; }
    void setHdrFontItalic(bool italic) { m_hdrFont.italic = italic; }
    void setHdrColor(qint32 windowsColor) { m_hdrColor = windowsColor; }
    // The width in twips kept clear in the middle of the header and footer
    // (a picture drawn there); 0 keeps only what the centre part prints.
    void setHdrCentreRoom(double twips) { m_hdrCentreRoom = twips; }

    // ---- Boxes, lines and pictures
    void setX1(double v) { m_x1 = v; }
    void setY1(double v) { m_y1 = v; }
    void setX2(double v) { m_x2 = v; }
    void setY2(double v) { m_y2 = v; }
    double x1() const { return m_x1; }
    double y1() const { return m_y1; }
    double x2() const { return m_x2; }
    double y2() const { return m_y2; }
    void setPenColor(qint32 windowsColor) { m_penColor = windowsColor; }
    // Twips; lines are never drawn thinner than half a point.
    void setPenWidth(int width) { m_penWidth = width; }
    // 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, 5 none.
    void setPenStyle(int style) { m_penStyle = style; }
    void setBrushColor(qint32 windowsColor) { m_brushColor = windowsColor; }
    // 0 solid, 1 none (outline only), 2 to 7 hatched.
    void setBrushStyle(int style) { m_brushStyle = style; }
    qint32 brushColor() const { return m_brushColor; }
    int brushStyle() const { return m_brushStyle; }
    int penWidth() const { return m_penWidth; }
    qint32 penColor() const { return m_penColor; }
    // Draws the rectangle X1, Y1, X2, Y2 with the current pen and brush.
    void drawRectangle();
    void drawLine(double x1, double y1, double x2, double y2);
    // Places the picture in the rectangle X1, Y1, X2, Y2; a null picture draws nothing.
    void drawPicture(const QImage& picture);
    // Draws the chart in the rectangle X1, Y1, X2, Y2.
    void drawChart(const ChartData& chart);

    // ---- Problems met while drawing (a picture that could not be read ...),
    // for the window that shows the document to report; cleared by startDoc.
    void addWarning(const QString& text);
    const QStringList& warnings() const { return m_warnings; }

private:
    struct Line
    {
        QString text;
        double width = 0;
    };

    ReportPage& page();
    void beginPage();
    void finishPage();
    void ensureDocument();
    // Records an operation on the current page.
    void addOp(PageOp op);
    // Breaks the page when an item of that height does not fit below y and
    // the page already holds something; returns the y to draw at.
    double fitOnPage(double y, double height);
    std::vector<Line> breakLines(const QString& text, const OpFont& font, double width) const;
    void emitText(double x, double baseline, const OpFont& font, qint32 color, const QString& text,
                  double width);
    void drawHeaderFooter();
    // The font and text a header or footer line is drawn with in a column
    // of that width.
    std::pair<OpFont, QString> fitHeaderLine(const QString& line, double room) const;
    void drawPageBorder();
    OpPen currentPen() const;
    OpBrush currentBrush() const;
    // The font of a cell: a figure (an amount, a percentage, a number) in a
    // body cell wider than the room is made smaller until it fits on one
    // line.
    OpFont cellFont(const OpFont& font, const QString& cell, double room, bool body) const;
    // Lays out one table row; returns its height.
    double rowHeight(const ReportTable& table, const QStringList& cells, const OpFont& font,
                     bool body) const;
    void drawRow(const ReportTable& table, const QStringList& cells, const OpFont& font, bool body,
                 double top);
    void drawTableLines(const ReportTable& table, double top, double headerBottom,
                        const std::vector<double>& rowBottoms);

    QString m_name;
    std::vector<ReportPage> m_pages;
    QStringList m_warnings;
    NewPageHandler m_newPageHandler;
    bool m_drawing = false;
    bool m_inNewPage = false;
    bool m_finishing = false; // the page's border, header and footer are being drawn
    // The heading drawn last, while it waits for what it heads.
    struct Heading
    {
        bool drawing = false;
        bool waiting = false;
        int page = 0;            // the page it stands on (1 for the first)
        std::size_t firstOp = 0; // its first operation on that page
        double top = 0;          // the position where it began
    };
    Heading m_heading;
    double m_pageContentTop = MarginTop; // y where the page's body began

    double m_x = MarginLeft;
    double m_y = MarginTop;
    OpFont m_font{QStringLiteral("Arial"), 200, false, false, false};
    qint32 m_textColor = 0;
    int m_lineSpacing = 100;
    int m_textAlign = 0;
    int m_tableBorder = 0;
    int m_pageBorder = 0;
    int m_columns = 1;

    QString m_header;
    QString m_footer;
    OpFont m_hdrFont{QStringLiteral("Arial"), 160, false, false, false};
    qint32 m_hdrColor = 0;
    double m_hdrCentreRoom = 0;

    double m_x1 = 0, m_y1 = 0, m_x2 = 0, m_y2 = 0;
    qint32 m_penColor = 0;
    int m_penWidth = 0;
    int m_penStyle = 0;
    qint32 m_brushColor = 0;
    int m_brushStyle = 0;
};

// The paper colour of a Windows colour value (&H00BBGGRR, or a system colour
// &H80000000 plus its index): system colours take their usual light-theme
// values (the window colour is white, the window text black), whatever the
// screen's theme.
QColor ReportColor(qint32 windowsColor);

// The text written into a running header or footer (ReportCanvas::setHeader)
// so that it prints as it is: each backslash, "{", "}" and "|" in it gets a
// backslash before it.
QString HeaderText(const QString& text);

// The font the canvas draws and measures for a recorded font ("Arial" is
// drawn with its metric-compatible Liberation Sans).
QFont ReportFont(const OpFont& font);
// The width in twips of a text in a font, measured as the canvas measures.
double ReportTextWidth(const OpFont& font, const QString& text);
