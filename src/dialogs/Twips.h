#pragma once

#include <QRect>
#include <QWidget>

// Window layouts are designed in twips (1440 per inch); these convert them
// with the logical DPI of the widget's screen.
namespace Twips {

inline int toPixelsX(const QWidget* widget, int twips)
{
    return qRound(double(twips) * widget->logicalDpiX() / 1440.0);
}

inline int toPixelsY(const QWidget* widget, int twips)
{
    return qRound(double(twips) * widget->logicalDpiY() / 1440.0);
}

inline int fromPixelsX(const QWidget* widget, int pixels)
{
    return qRound(double(pixels) * 1440.0 / widget->logicalDpiX());
}

inline int fromPixelsY(const QWidget* widget, int pixels)
{
    return qRound(double(pixels) * 1440.0 / widget->logicalDpiY());
}

// Places a child at a rectangle given in twips of its parent's inside.
inline void place(QWidget* child, int left, int top, int width, int height)
{
    const QWidget* ref = child->parentWidget() ? child->parentWidget() : child;
    child->setGeometry(toPixelsX(ref, left), toPixelsY(ref, top), toPixelsX(ref, width),
                       toPixelsY(ref, height));
}

} // namespace Twips
