#pragma once

#include <QColor>
#include <QPainter>
#include <QRectF>

// Small pictures drawn for toolbars and trees, the same on every desktop and
// without a look-up in the desktop's icon theme.

// A page with its top right corner folded.
void DrawPage(QPainter& p, const QRectF& r, const QColor& edge, const QColor& fill = Qt::white);

// A closed folder with its tab at the top left.
void DrawFolder(QPainter& p, const QRectF& r, const QColor& colour);
