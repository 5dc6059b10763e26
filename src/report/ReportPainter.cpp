/*
 * Replays recorded page operations as drawing calls on a QPainter. PaintPage draws a page's ops in
 * their recorded order; RenderPageImage and PaintPages set up a device, scale the painter from
 * twips (1440 to the inch) to its resolution and then call it. WritePdf sends its pages through
 * PaintPages, which also starts the new sheets, and stores the result only once that has
 * succeeded.
 */
#include "report/ReportPainter.h"

#include "report/ReportCanvas.h"
#include "values/FileReplace.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>

namespace {

// Lines are never drawn thinner than half a point, so hairlines show on
// screen and on paper alike.
constexpr double ThinnestLine = 10;

QPen painterPen(const OpPen& pen)
{
    if (pen.style == Qt::NoPen)
        return QPen(Qt::NoPen);
    // A width of 0 becomes 10 twips here; Qt would draw it one device pixel wide, hardly visible
    // at printer resolution.
    QPen qpen(pen.color, std::max(pen.widthTwips, ThinnestLine), pen.style);
    qpen.setCapStyle(Qt::FlatCap);
    qpen.setJoinStyle(Qt::MiterJoin);
    return qpen;
}

// The overloads std::visit picks from, by kind of op. Text, rectangle and line ops set the painter
// state they need, because the painter still holds what an earlier op left.
struct OpPainter
{
    QPainter& painter;

    void operator()(const TextOp& op) const
    {
        painter.setFont(ReportFont(op.font));
        painter.setPen(op.color);
        painter.setLayoutDirection(op.direction);
        painter.drawText(op.pos, op.text);
    }
    void operator()(const RectOp& op) const
    {
        painter.setPen(painterPen(op.pen));
        if (op.brush.style == Qt::NoBrush)
            painter.setBrush(Qt::NoBrush);
        else
            painter.setBrush(QBrush(op.brush.color, op.brush.style));
        painter.drawRect(op.rect);
    }
    void operator()(const LineOp& op) const
    {
        painter.setPen(painterPen(op.pen));
        painter.drawLine(op.line);
    }
    void operator()(const ImageOp& op) const
    {
        if (op.image.isNull() || op.rect.isEmpty())
            return;
        // The image keeps its proportions and is centred: 200 by 100 in a 1000 by 1000 rectangle
        // becomes 1000 by 500, with 250 free above and below.
        const QSizeF size = QSizeF(op.image.size()).scaled(op.rect.size(), Qt::KeepAspectRatio);
        const QRectF target(op.rect.center().x() - size.width() / 2,
                            op.rect.center().y() - size.height() / 2, size.width(), size.height());
        painter.drawImage(target, op.image);
    }
    void operator()(const ChartOp& op) const { DrawChart(painter, op.rect, op.chart); }
};

} // namespace

void PaintPage(QPainter& painter, const ReportPage& page)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.translate(ReportCanvas::FrameOffset, ReportCanvas::FrameOffset);
    const OpPainter draw{painter};
    for (const PageOp& op : page.ops)
        std::visit(draw, op);
    painter.restore();
}

QImage RenderPageImage(const ReportPage& page, double dotsPerInch)
{
    const double scale = dotsPerInch / 1440.0;
    QImage image(std::max(1, qRound(ReportCanvas::PaperWidth * scale)),
                 std::max(1, qRound(ReportCanvas::PaperHeight * scale)), QImage::Format_RGB32);
    const int dotsPerMeter = qRound(dotsPerInch / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    // A new QImage holds undefined pixels, and PaintPage does not clear the paper.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(scale, scale);
    PaintPage(painter, page);
    return image;
}

bool PaintPages(QPagedPaintDevice& device, const std::vector<ReportPage>& pages, int first,
                int last, QString* errorText)
{
    QPainter painter;
    if (!painter.begin(&device)) {
        if (errorText)
            *errorText = QStringLiteral("The printer could not be started.");
        return false;
    }
    // Page numbers are clamped to those that exist: 0 to 5 of a three-page report draws 1 to 3.
    // When first ends up above last, the loop draws nothing.
    first = std::max(first, 1);
    last = std::min(last, static_cast<int>(pages.size()));
    const double scaleX = device.logicalDpiX() / 1440.0;
    const double scaleY = device.logicalDpiY() / 1440.0;
    for (int number = first; number <= last; ++number) {
        // begin() has already opened the first sheet, so only the later pages ask for a new one.
        if (number > first && !device.newPage()) {
            if (errorText)
                *errorText = QStringLiteral("The printer could not start a new page.");
            painter.end();
            return false;
        }
        // Without save and restore the scale would multiply from page to page.
        painter.save();
        painter.scale(scaleX, scaleY);
        PaintPage(painter, pages[static_cast<std::size_t>(number - 1)]);
        painter.restore();
    }
    return painter.end();
}

bool WritePdf(const std::vector<ReportPage>& pages, const QString& fileName, QString* errorText,
              const QString& title)
{
    // The document is made in memory and replaces the file only when whole.
    QBuffer file;
    file.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&file);
        writer.setCreator(QStringLiteral("TALLIX"));
        if (!title.isEmpty())
            writer.setTitle(title);
        // At 1440 dots per inch a device unit is one twip, so the scale in PaintPages comes to 1.
        writer.setResolution(1440);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                         QMarginsF(0, 0, 0, 0), QPageLayout::Point));
        // A report without pages still gives a PDF with one blank sheet.
        const std::vector<ReportPage> blank(1);
        const std::vector<ReportPage>& drawn = pages.empty() ? blank : pages;
        if (!PaintPages(writer, drawn, 1, static_cast<int>(drawn.size()), errorText))
            return false;
    }
    // The writer is gone before its buffer is read; a failed paint has returned earlier and left
    // the existing file alone.
    return WriteFileReplacing(fileName, file.data(), errorText);
}
