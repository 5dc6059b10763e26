/*
 * Draws a page and a folder as plain shapes scaled to the given rectangle; both leave their pen
 * and brush set on the painter.
 */
#include "ui/Pictures.h"

#include <QPainterPath>

void DrawPage(QPainter& p, const QRectF& r, const QColor& edge, const QColor& fill)
{
    const double fold = r.width() * 0.3;
    QPainterPath page;
    page.moveTo(r.left(), r.top());
    page.lineTo(r.right() - fold, r.top());
    page.lineTo(r.right(), r.top() + fold);
    page.lineTo(r.right(), r.bottom());
    page.lineTo(r.left(), r.bottom());
    page.closeSubpath();
    p.setPen(QPen(edge, 1.2));
    p.setBrush(fill);
    p.drawPath(page);
}

void DrawFolder(QPainter& p, const QRectF& r, const QColor& colour)
{
    p.setPen(QPen(colour.darker(150), 1));
    p.setBrush(colour);
    const double tab = r.height() * 0.25;
    // The tab reaches one unit into the body, which is drawn second and covers the tab's lower
    // edge.
    p.drawRect(QRectF(r.left(), r.top(), r.width() * 0.45, tab + 1));
    p.drawRect(QRectF(r.left(), r.top() + tab, r.width(), r.height() - tab));
}
