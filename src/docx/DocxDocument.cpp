/*
 * Builds the document model in memory: paragraphs collect runs, tables collect rows of cells, and
 * the document keeps them in the order they were added. A paragraph's add functions return the
 * paragraph itself, so calls can be chained, while those of cells, tables and documents return the
 * new element for the caller to fill. Pictures are encoded and stored by the document first; a
 * picture run then refers to them by index.
 */
#include "docx/DocxDocument.h"

#include <QBuffer>
#include <QImage>

namespace Docx {

double InchesToPoints(float inches)
{
    // Rounded to single precision before it is widened, so the result keeps the float's error.
    const float points = inches * 72.0F;
    return static_cast<double>(points);
}

Paragraph::Paragraph(ParagraphFormat format, CharFormat mark)
    : m_format(std::move(format)), m_mark(std::move(mark))
{
}

// Cuts the text into runs: "a\tb\r\nc" becomes text a, tab, text b, line break, text c, all in the
// same format.
Paragraph& Paragraph::addText(const QString& text, const CharFormat& format)
{
    QString pending;
    const auto flush = [&]() {
        // Two tabs in a row must not leave an empty text run between them.
        if (pending.isEmpty())
            return;
        Run run;
        run.kind = Run::Kind::Text;
        run.text = pending;
        run.format = format;
        m_runs.push_back(std::move(run));
        pending.clear();
    };
    const auto addBreak = [&](Run::Kind kind) {
        // The text gathered so far has to come before the break in the run list.
        flush();
        Run run;
        run.kind = kind;
        run.format = format;
        m_runs.push_back(std::move(run));
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        if (ch == QLatin1Char('\t')) {
            addBreak(Run::Kind::Tab);
        } else if (ch == QLatin1Char('\r') || ch == QLatin1Char('\n')) {
            // Steps over the "\n" of a pair, which the next pass would otherwise turn into a
            // second break.
            if (ch == QLatin1Char('\r') && i + 1 < text.size() &&
                text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            addBreak(Run::Kind::LineBreak);
        } else {
            pending.append(ch);
        }
    }
    // Text after the last break is still waiting here.
    flush();
    return *this;
}

Paragraph& Paragraph::addTab(const CharFormat& format)
{
    Run run;
    run.kind = Run::Kind::Tab;
    run.format = format;
    m_runs.push_back(std::move(run));
    return *this;
}

Paragraph& Paragraph::addPageBreak()
{
    Run run;
    run.kind = Run::Kind::PageBreak;
    run.format = m_mark;
    m_runs.push_back(std::move(run));
    return *this;
}

Paragraph& Paragraph::addField(FieldKind field, const QString& result, const CharFormat& format)
{
    Run run;
    run.kind = Run::Kind::Field;
    run.field = field;
    run.text = result;
    run.format = format;
    m_runs.push_back(std::move(run));
    return *this;
}

// The index is not checked here; the writer leaves out the picture of a run whose index is out of
// range.
Paragraph& Paragraph::addPicture(int picture, double width, double height)
{
    Run run;
    run.kind = Run::Kind::Picture;
    run.picture = picture;
    run.width = width;
    run.height = height;
    run.format = m_mark;
    m_runs.push_back(std::move(run));
    return *this;
}

QString Paragraph::plainText() const
{
    QString text;
    for (const Run& run : m_runs) {
        switch (run.kind) {
        case Run::Kind::Text:
        case Run::Kind::Field:
            text += run.text;
            break;
        case Run::Kind::Tab:
            text += QLatin1Char('\t');
            break;
        case Run::Kind::LineBreak:
            text += QLatin1Char('\n');
            break;
        // These have no counterpart in plain text and are dropped.
        case Run::Kind::PageBreak:
        case Run::Kind::Picture:
            break;
        }
    }
    return text;
}

Paragraph& Cell::addParagraph(ParagraphFormat format, CharFormat mark)
{
    return m_paragraphs.emplace_back(std::move(format), std::move(mark));
}

Row::Row(const std::vector<double>& widths)
{
    m_cells.reserve(widths.size());
    for (const double width : widths)
        m_cells.emplace_back(width);
}

Table::Table(std::vector<double> columnWidths, CharFormat cellText)
    : m_widths(std::move(columnWidths)), m_cellText(std::move(cellText))
{
}

Row& Table::addRow()
{
    return m_rows.emplace_back(m_widths);
}

void Table::setRowEdges(int row, const Border& top, const Border& bottom)
{
    // An index out of range throws here. Rows hold no edges of their own, so the lines are set on
    // the cells.
    Row& target = this->row(row);
    for (int i = 0; i < target.cellCount(); ++i) {
        target.cell(i).setTopEdge(top);
        target.cell(i).setBottomEdge(bottom);
    }
}

Paragraph& Document::addParagraph(ParagraphFormat format, CharFormat mark)
{
    // A deque keeps references to its elements valid when more are appended at the end.
    return std::get<Paragraph>(m_body.emplace_back(Paragraph(std::move(format), std::move(mark))));
}

Table& Document::addTable(std::vector<double> columnWidths, CharFormat cellText)
{
    return std::get<Table>(
        m_body.emplace_back(Table(std::move(columnWidths), std::move(cellText))));
}

Paragraph& Document::addHeaderParagraph(ParagraphFormat format, CharFormat mark)
{
    return m_header.emplace_back(std::move(format), std::move(mark));
}

Paragraph& Document::addFooterParagraph(ParagraphFormat format, CharFormat mark)
{
    return m_footer.emplace_back(std::move(format), std::move(mark));
}

Paragraph& Document::addFirstPageFooterParagraph(ParagraphFormat format, CharFormat mark)
{
    return m_firstFooter.emplace_back(std::move(format), std::move(mark));
}

std::optional<int> Document::addPicture(const QImage& image)
{
    if (image.isNull())
        return std::nullopt;
    Picture picture;
    QBuffer buffer(&picture.png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        return std::nullopt;
    picture.pixels = image.size();
    // A resolution below 1 dot per inch is no resolution at all.
    const double dpiX = image.dotsPerMeterX() * 0.0254;
    // 0.0254 metres make an inch: 3780 dots per metre are about 96 dpi.
    const double dpiY = image.dotsPerMeterY() * 0.0254;
    // At 96 dpi, 192 pixels give 192 * 72 / 96 = 144 points. Width and height are worked out
    // apart, as the two resolutions may differ.
    picture.naturalWidth = image.width() * PointsPerInch / (dpiX >= 1.0 ? dpiX : 96.0);
    picture.naturalHeight = image.height() * PointsPerInch / (dpiY >= 1.0 ? dpiY : 96.0);
    m_pictures.push_back(std::move(picture));
    return static_cast<int>(m_pictures.size()) - 1;
}

} // namespace Docx
