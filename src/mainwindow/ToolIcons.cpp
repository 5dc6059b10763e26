/*
 * Paints the toolbar's icons in code and hands them out by tool key. Two constant tables sort the
 * keys into drawn pictures and lettered badges, and ToolIcon looks in the first, then the second,
 * and has the matching function paint a 32 by 32 pixmap. Only the tables are kept between calls;
 * an icon is painted anew each time, so a caller that needs one often should hold on to it.
 * Painting on a QPixmap needs the application object to exist.
 */
#include "mainwindow/ToolIcons.h"

#include "ui/Pictures.h"

#include <QApplication>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {
// A coloured, rounded square with a few white letters, for tools without a drawn picture.
struct Badge
{
    // Not owned: it must outlive the table, as the string literals there do. Read as Latin-1.
    const char* text;
    // Written as 0xAARRGGBB; QColor drops the alpha of a QRgb, so a badge is opaque whatever the
    // first byte says.
    QRgb colour;
};

QIcon badgeIcon(const Badge& badge)
{
    QPixmap pixmap(32, 32);
    // A new pixmap's content is undefined, so the corners outside the square need this fill.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(badge.colour).darker(140));
    painter.setBrush(QColor(badge.colour));
    // The one-pixel outline is centred on the edge: at 2.5 it covers exactly the pixel from 2 to
    // 3, which keeps the straight sides sharp under antialiasing.
    painter.drawRoundedRect(QRectF(2.5, 2.5, 27, 27), 5, 5);
    QFont font = QApplication::font();
    font.setBold(true);
    // Three letters get the smaller size to fit the square: "GPD" is set at 10 pixels, "HW" at 13.
    // Pixels rather than points, as the pixmap's size is fixed too.
    font.setPixelSize(qstrlen(badge.text) > 2 ? 10 : 13);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(2, 2, 28, 28), Qt::AlignCenter, QString::fromLatin1(badge.text));
    return QIcon(pixmap);
}

// The pictures of the file and window tools, drawn here rather than taken
// from the desktop's icon theme: a theme look-up costs milliseconds a
// picture at start-up, and the toolbar looks the same on every desktop.
enum class Picture
{
    New,
    Open,
    Close,
    Save,
    Delete,
    Undo,
    Explorer,
    Preview
};

// A new picture needs its enum value, a case here and a row in pictures(); without the case its
// icon stays fully transparent.
QIcon pictureIcon(Picture picture)
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor blue(40, 80, 170);
    const QColor folder(230, 190, 80);
    switch (picture) {
    case Picture::New:
        DrawPage(p, QRectF(7.5, 3.5, 17, 25), blue);
        break;
    case Picture::Open: {
        DrawFolder(p, QRectF(3, 6, 24, 21), folder.darker(115));
        // The front flap, painted over the darker back: its top edge is shifted to the right of
        // its bottom edge, so the folder seems to stand open.
        const QPointF flap[] = {{3, 27}, {8.5, 14}, {30, 14}, {25, 27}};
        p.setPen(QPen(folder.darker(150), 1));
        p.setBrush(folder);
        p.drawPolygon(flap, 4);
        break;
    }
    case Picture::Close:
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(200, 45, 40));
        p.drawEllipse(QRectF(4, 4, 24, 24));
        p.setPen(QPen(Qt::white, 3.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(11, 11), QPointF(21, 21));
        p.drawLine(QPointF(21, 11), QPointF(11, 21));
        break;
    case Picture::Save: {
        // The square's upper right corner is cut between (24, 5) and (27, 8); the shutter and
        // label are then painted on top.
        const QPointF disk[] = {{5, 5}, {24, 5}, {27, 8}, {27, 27}, {5, 27}};
        p.setPen(QPen(blue.darker(140), 1));
        p.setBrush(blue);
        p.drawPolygon(disk, 5);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(9, 5.5, 13, 9));
        p.setBrush(QColor(200, 205, 215));
        p.drawRect(QRectF(10, 19, 12, 8));
        p.setBrush(blue);
        p.drawRect(QRectF(12, 20.5, 3, 5));
        break;
    }
    case Picture::Delete: {
        const QColor metal(120, 128, 140);
        p.setPen(QPen(metal.darker(150), 1));
        p.setBrush(metal);
        p.drawRect(QRectF(13, 3.5, 6, 3));
        p.drawRect(QRectF(6.5, 6.5, 19, 3.5));
        // The can narrows from 15 wide at the top to 11 at the bottom.
        const QPointF body[] = {{8.5, 11}, {23.5, 11}, {21.5, 28.5}, {10.5, 28.5}};
        p.setBrush(metal.lighter(130));
        p.drawPolygon(body, 4);
        p.setPen(QPen(metal.darker(150), 1.5));
        for (const double x : {12.5, 16.0, 19.5})
            p.drawLine(QPointF(x, 14), QPointF(x, 25.5));
        break;
    }
    case Picture::Undo: {
        QPainterPath curve;
        curve.moveTo(25, 26);
        curve.cubicTo(28, 14, 19, 7, 10, 12.5);
        p.setPen(QPen(blue, 3.5, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawPath(curve);
        // Painted after the curve so that it covers the curve's rounded end at (10, 12.5).
        const QPointF head[] = {{4, 15}, {13, 6}, {14.5, 17}};
        p.setPen(Qt::NoPen);
        p.setBrush(blue);
        p.drawPolygon(head, 3);
        break;
    }
    case Picture::Explorer:
        DrawFolder(p, QRectF(3, 6, 26, 21), folder);
        break;
    case Picture::Preview:
        DrawPage(p, QRectF(4.5, 2.5, 17, 24), blue);
        p.setPen(QPen(QColor(60, 60, 60), 2.5));
        // The alpha of 200 lets the page painted before show faintly through the lens.
        p.setBrush(QColor(200, 225, 250, 200));
        p.drawEllipse(QPointF(18.5, 18.5), 6.5, 6.5);
        p.setPen(QPen(QColor(60, 60, 60), 4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(23.5, 23.5), QPointF(28.5, 28.5));
        break;
    }
    // Ended by hand, as p would otherwise still be painting on the pixmap while the icon is made
    // from it.
    p.end();
    return QIcon(pixmap);
}

// Built at the first call and shared from then on. Keys are matched exactly, letter case included.
const QHash<QString, Picture>& pictures()
{
    static const QHash<QString, Picture> pictures = {
        {"ToolNew", Picture::New},
        {"ToolOpen", Picture::Open},
        {"ToolClose", Picture::Close},
        {"ToolSave", Picture::Save},
        {"ToolDelete", Picture::Delete},
        {"ToolUndo", Picture::Undo},
        {"ToolProjectExplorer", Picture::Explorer},
        {"ToolPreview", Picture::Preview},
    };
    return pictures;
}

// A key belongs in one table only: ToolIcon would never reach a badge whose key also has a
// picture.
const QHash<QString, Badge>& badges()
{
    static const QHash<QString, Badge> badges = {
        {"ToolCut", {"Cut", 0xff8a5a44}},
        {"ToolCopy", {"Cpy", 0xff8a5a44}},
        {"ToolPaste", {"Pst", 0xff8a5a44}},
        {"ToolSelectAll", {"All", 0xff8a5a44}},
        {"ToolGPD", {"GPD", 0xff2e6da4}},
        {"ToolSystemQuotes", {"$", 0xff2e7d32}},
        {"ToolMaterialCosts", {"M", 0xff2e6da4}},
        {"ToolLaborCosts", {"L", 0xff2e6da4}},
        {"ToolFootnotes", {"Fn", 0xff2e6da4}},
        {"ToolHotWater", {"HW", 0xffc62828}},
        {"ToolMaterialLists", {"ML", 0xff6a1b9a}},
        {"ToolLaborLists", {"LL", 0xff6a1b9a}},
        {"ToolModelDB", {"MDB", 0xff00838f}},
        {"ToolMaterialDB", {"DB", 0xff00838f}},
        {"ToolConvertARIGAMA", {"ARI", 0xff5d4037}},
        {"ToolReportOptions", {"RO", 0xff455a64}},
        {"ToolPrint", {"Prt", 0xff455a64}},
        {"ToolHalvorn", {"H", 0xffef6c00}},
        {"ToolOmberly", {"O", 0xffef6c00}},
        {"ToolBrantel", {"B", 0xffef6c00}},
        {"ToolCorvaneToolbar", {"TB", 0xffef6c00}},
    };
    return badges;
}
} // namespace

// True exactly for the keys for which ToolIcon paints something.
bool HasToolIcon(const QString& key)
{
    return pictures().contains(key) || badges().contains(key);
}

QIcon ToolIcon(const QString& key)
{
    if (const auto it = pictures().constFind(key); it != pictures().constEnd())
        return pictureIcon(*it);
    if (const auto it = badges().constFind(key); it != badges().constEnd())
        return badgeIcon(*it);
    // An unknown key gives a null icon, which callers can tell by isNull().
    return QIcon();
}
