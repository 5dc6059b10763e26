/*
 * Paints one page of a canvas's document at a chosen zoom and reports mouse clicks on it. Page,
 * zoom and document changes update the state and ask for a repaint; paintEvent then fetches the
 * picture through renderedPage, which draws the page anew only when its cached copy is for another
 * page or zoom. The canvas is held by reference, so it must outlive the widget, and
 * documentChanged must be called after it is redrawn.
 */
#include "reports/ReportPreviewWidget.h"

#include "report/ReportCanvas.h"
#include "report/ReportPainter.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {

// A magnifying glass, the pointer over the page.
QCursor magnifierCursor()
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // A wide white stroke under the black one keeps the glass visible on dark parts of a page.
    painter.setPen(QPen(Qt::white, 5));
    painter.drawEllipse(QRectF(3, 3, 17, 17));
    painter.drawLine(QPointF(18, 18), QPointF(28, 28));
    painter.setPen(QPen(Qt::black, 2.5));
    painter.setBrush(QColor(255, 255, 255, 90));
    painter.drawEllipse(QRectF(3, 3, 17, 17));
    painter.setPen(QPen(Qt::black, 4, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(18, 18), QPointF(28, 28));
    painter.end();
    // The hot spot lies at the middle of the lens, which spans 3 to 20 both ways.
    return QCursor(pixmap, 11, 11);
}

} // namespace

ReportPreviewWidget::ReportPreviewWidget(const ReportCanvas& canvas, QWidget* parent)
    : QWidget(parent), m_canvas(canvas)
{
    setCursor(magnifierCursor());
    // Qt does not clear the background first, so paintEvent has to fill the whole widget in both
    // of its branches.
    setAttribute(Qt::WA_OpaquePaintEvent, true);
    documentChanged();
}

int ReportPreviewWidget::pageCount() const
{
    return m_canvas.pageCount();
}

void ReportPreviewWidget::setPage(int page)
{
    const int count = pageCount();
    // An empty document is handled apart because std::clamp needs a lower bound no greater than
    // the upper. Page 9 of 4 becomes 4.
    page = count == 0 ? 0 : std::clamp(page, 1, count);
    if (page == m_page)
        return;
    m_page = page;
    update();
}

void ReportPreviewWidget::setZoom(int percent)
{
    percent = std::clamp(percent, MinimumZoom, MaximumZoom);
    if (percent == m_zoom)
        return;
    m_zoom = percent;
    refit();
}

void ReportPreviewWidget::documentChanged()
{
    m_page = pageCount() > 0 ? 1 : 0;
    m_cachedPage = -1;
    refit();
}

QSize ReportPreviewWidget::pageSize() const
{
    // Pixels per twip, 1440 twips to the inch: at 96 dots per inch and zoom 150 this is 0.1. The
    // height swaps in the vertical resolution.
    const double scale = logicalDpiX() / 1440.0 * m_zoom / 100.0;
    return QSize(std::max(1, qRound(ReportCanvas::PaperWidth * scale)),
                 std::max(1, qRound(ReportCanvas::PaperHeight * scale * logicalDpiY() /
                                    std::max(1, logicalDpiX()))));
}

QSize ReportPreviewWidget::sizeHint() const
{
    return pageSize();
}

void ReportPreviewWidget::refit()
{
    // No valid page is numbered -1, so the next paint must draw the page again.
    m_cachedPage = -1;
    setFixedSize(pageSize());
    update();
}

QImage ReportPreviewWidget::renderedPage() const
{
    if (m_page < 1 || m_page > pageCount())
        return QImage();
    if (m_cachedPage != m_page || m_cachedZoom != m_zoom) {
        // Drawn in device pixels, then marked with the ratio so it is shown at its logical size:
        // 96 dots per inch at zoom 150 and ratio 2 gives 288.
        const double dpi = logicalDpiX() * m_zoom / 100.0 * devicePixelRatioF();
        m_cache = RenderPageImage(m_canvas.pages()[static_cast<std::size_t>(m_page - 1)], dpi);
        m_cache.setDevicePixelRatio(devicePixelRatioF());
        m_cachedPage = m_page;
        m_cachedZoom = m_zoom;
    }
    return m_cache;
}

void ReportPreviewWidget::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    const QImage image = renderedPage();
    if (image.isNull()) {
        painter.fillRect(rect(), palette().color(QPalette::Mid));
        return;
    }
    painter.fillRect(rect(), Qt::white);
    painter.drawImage(QPoint(0, 0), image);
}

void ReportPreviewWidget::mousePressEvent(QMouseEvent* event)
{
    m_pressInside = true;
    emit pressed(event->button());
}

void ReportPreviewWidget::mouseReleaseEvent(QMouseEvent* event)
{
    // Dragging off the page before letting go cancels the click.
    if (m_pressInside && rect().contains(event->position().toPoint()))
        emit clicked();
    m_pressInside = false;
}
