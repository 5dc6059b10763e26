#pragma once

#include "report/ReportChart.h"

#include <QColor>
#include <QImage>
#include <QLineF>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <variant>
#include <vector>

// What a laid-out page holds: the drawing operations recorded by the report
// canvas, in drawing order, in twips of the canvas frame (the printable area
// of the page, see ReportCanvas). A painter replays them onto any device.

// A font as the canvas records it: the size in twips (a 10-point font is 200),
// so text measured at layout is drawn at the same size on every device.
struct OpFont
{
    QString family;
    int sizeTwips = 200;
    bool bold = false;
    bool italic = false;
    bool underline = false;

    bool operator==(const OpFont&) const = default;
};

struct OpPen
{
    QColor color = Qt::black;
    double widthTwips = 0; // 0: the thinnest line the device draws
    Qt::PenStyle style = Qt::SolidLine;

    bool operator==(const OpPen&) const = default;
};

struct OpBrush
{
    QColor color = Qt::white;
    Qt::BrushStyle style = Qt::NoBrush;

    bool operator==(const OpBrush&) const = default;
};

// One run of text in one font; pos is the left end of its baseline. The
// text is laid out in its direction: with Qt::LayoutDirectionAuto, that of
// its first letter of a strong direction.
struct TextOp
{
    QPointF pos;
    OpFont font;
    QColor color;
    QString text;
    double width = 0; // measured at layout
    Qt::LayoutDirection direction = Qt::LayoutDirectionAuto;
};

struct RectOp
{
    QRectF rect;
    OpPen pen;
    OpBrush brush;
};

struct LineOp
{
    QLineF line;
    OpPen pen;
};

// A picture scaled into the rectangle, its shape kept and centred.
struct ImageOp
{
    QRectF rect;
    QImage image;
};

struct ChartOp
{
    QRectF rect;
    ChartData chart;
};

using PageOp = std::variant<TextOp, RectOp, LineOp, ImageOp, ChartOp>;

struct ReportPage
{
    int number = 1; // 1 for the first page of the document
    std::vector<PageOp> ops;
    // The running header and footer texts in force when the page was
    // finished (also drawn as text operations).
    QString header;
    QString footer;
};

// One line per operation, numbers rounded to whole twips, for tests to
// compare:
//   T x y "family" size-in-points [B][I][U] [rtl] #rrggbb "text"
//   R x1 y1 x2 y2 pen=#rrggbb/width/style brush=#rrggbb/style
//   L x1 y1 x2 y2 pen=#rrggbb/width/style
//   I x1 y1 x2 y2 WxH
//   C x1 y1 x2 y2 chart-dump
QString DumpOp(const PageOp& op);
QString DumpPage(const ReportPage& page);
// The texts of the page's text operations in drawing order, one per line.
QString PageText(const ReportPage& page);
