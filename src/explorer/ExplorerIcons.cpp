/*
 * Paints the explorer's pictures with QPainter instead of loading image files. A node's picture is
 * chosen by its NodeImage on a 16-pixel square, a tool's by the text of its key on a 24-pixel
 * square. Both start from a transparent canvas and combine a few shapes: a page, a folder and a
 * lettered box. Nothing is cached here, so a call paints its icon anew; pixmaps need the running
 * GUI application, so neither function may be called before it exists.
 */
#include "explorer/ExplorerIcons.h"

#include "ui/Pictures.h"

#include <QPainter>
#include <QPixmap>

namespace {

// Ties the tools of one group together by colour, from a word found anywhere in the key.
// "ToolCopySelectedSystem" comes out teal, while "ToolPasteProject" holds none of the three words
// and gets the blue at the end.
QColor groupColour(const QString& key)
{
    if (key.contains(QStringLiteral("System")))
        return QColor(0, 128, 128);
    if (key.contains(QStringLiteral("Material")))
        return QColor(150, 90, 30);
    if (key.contains(QStringLiteral("Labor")))
        return QColor(40, 130, 40);
    return QColor(40, 80, 170);
}

// Leaves its own pen, brush and font set on the painter, so a caller that draws more afterwards
// must set them again.
void drawLetter(QPainter& p, const QRectF& r, const QString& letter, const QColor& colour)
{
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawRoundedRect(r, 2, 2);
    QFont font;
    font.setBold(true);
    // Four fifths of the box height, cut to whole pixels: a box 8 high gives 6, one 14 high gives
    // 11, one 18 high gives 14.
    font.setPixelSize(int(r.height() * 0.8));
    p.setFont(font);
    // Text is drawn with the pen, so the NoPen that kept the box free of an outline has to be
    // replaced or the letter would not show.
    p.setPen(Qt::white);
    p.drawText(r, Qt::AlignCenter, letter);
}

QPixmap canvas(int size)
{
    QPixmap pixmap(size, size);
    // A new QPixmap has undefined contents; without this fill, stray pixels could show around the
    // drawing.
    pixmap.fill(Qt::transparent);
    return pixmap;
}

} // namespace

QIcon NodeIcon(NodeImage image)
{
    QPixmap pixmap = canvas(16);
    {
        // The painter lives in an inner block so that it has finished with the pixmap before the
        // icon is made from it.
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor folder(230, 190, 80);
        switch (image) {
        case NodeImage::Root:
            p.setPen(QPen(QColor(40, 80, 170), 1.2));
            p.setBrush(QColor(200, 220, 250));
            // A globe: the circle, a line across the middle as its equator and a narrow ellipse as
            // its meridians.
            p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
            p.drawLine(QPointF(1.5, 8), QPointF(14.5, 8));
            p.drawEllipse(QRectF(5, 1.5, 6, 13));
            break;
        case NodeImage::ProgramFolder:
            DrawFolder(p, QRectF(1, 2.5, 14, 11), folder);
            break;
        // The sibling programs share one paler folder and differ just in the letter at its lower
        // right corner.
        case NodeImage::OmberlyFolder:
        case NodeImage::BrantelFolder:
        case NodeImage::HalvornFolder: {
            DrawFolder(p, QRectF(1, 2.5, 14, 11), folder.lighter(115));
            const QString letter = image == NodeImage::OmberlyFolder   ? QStringLiteral("O")
                                   : image == NodeImage::BrantelFolder ? QStringLiteral("B")
                                                                       : QStringLiteral("H");
            drawLetter(p, QRectF(7, 7, 8, 8), letter, QColor(90, 90, 140));
            break;
        }
        case NodeImage::ProjectFile:
        case NodeImage::ProjectWithBackup:
        case NodeImage::ProjectWithWorkingCopy:
            DrawPage(p, QRectF(2.5, 1.5, 10, 13), QColor(40, 80, 170));
            // The badge covers the lower right corner, from 8 to 16 in both directions, over the
            // page already drawn. A plain ProjectFile matches neither test and keeps the bare
            // page.
            if (image == NodeImage::ProjectWithBackup)
                drawLetter(p, QRectF(8, 8, 8, 8), QStringLiteral("B"), QColor(200, 110, 20));
            else if (image == NodeImage::ProjectWithWorkingCopy)
                drawLetter(p, QRectF(8, 8, 8, 8), QStringLiteral("T"), QColor(30, 140, 60));
            break;
        case NodeImage::Systems:
            drawLetter(p, QRectF(1, 1, 14, 14), QStringLiteral("S"), QColor(0, 128, 128));
            break;
        case NodeImage::Materials:
            drawLetter(p, QRectF(1, 1, 14, 14), QStringLiteral("M"), QColor(150, 90, 30));
            break;
        case NodeImage::Labor:
            drawLetter(p, QRectF(1, 1, 14, 14), QStringLiteral("L"), QColor(40, 130, 40));
            break;
        case NodeImage::Footnotes:
            drawLetter(p, QRectF(1, 1, 14, 14), QStringLiteral("F"), QColor(110, 110, 110));
            break;
        }
    }
    return QIcon(pixmap);
}

// Tests the copy, paste and delete prefixes first, so one drawing serves projects, systems,
// materials and labour, told apart by colour. The remaining tools are matched by their whole key.
QIcon ExplorerToolIcon(const QString& key)
{
    QPixmap pixmap = canvas(24);
    {
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor colour = groupColour(key);
        const QColor tint = colour.lighter(190);
        if (key.startsWith(QStringLiteral("ToolCopy"))) {
            DrawPage(p, QRectF(3.5, 2.5, 11, 14), colour, tint);
            DrawPage(p, QRectF(9.5, 7.5, 11, 14), colour, tint);
        } else if (key.startsWith(QStringLiteral("ToolPaste"))) {
            p.setPen(QPen(QColor(110, 80, 40), 1.2));
            p.setBrush(QColor(210, 170, 110));
            p.drawRoundedRect(QRectF(3.5, 4.5, 13, 17), 2, 2);
            p.setBrush(QColor(150, 150, 150));
            p.drawRect(QRectF(7, 2.5, 6, 4));
            DrawPage(p, QRectF(10.5, 8.5, 10, 13), colour, tint);
        } else if (key.startsWith(QStringLiteral("ToolDelete"))) {
            DrawPage(p, QRectF(4.5, 2.5, 12, 16), colour, tint);
            p.setPen(QPen(QColor(200, 30, 30), 2.5, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(12, 13), QPointF(20, 21));
            p.drawLine(QPointF(20, 13), QPointF(12, 21));
        } else if (key == QStringLiteral("ToolOpenSelectedProject")) {
            DrawFolder(p, QRectF(2, 6, 18, 14), QColor(230, 190, 80));
            DrawPage(p, QRectF(10.5, 2.5, 10, 13), colour);
        } else if (key == QStringLiteral("ToolRefreshProjectList")) {
            p.setPen(QPen(QColor(30, 140, 60), 2.5, Qt::SolidLine, Qt::RoundCap));
            p.setBrush(Qt::NoBrush);
            // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three
            // o'clock. The arc starts at 40 degrees and sweeps 280 to end at 320, which leaves an
            // 80 degree gap on the right; the triangle below sits at its starting end as the arrow
            // head.
            p.drawArc(QRectF(4, 4, 16, 16), 40 * 16, 280 * 16);
            p.setBrush(QColor(30, 140, 60));
            p.setPen(Qt::NoPen);
            p.drawPolygon(QPolygonF({QPointF(15, 1), QPointF(22, 6), QPointF(14, 9)}));
        } else if (key == QStringLiteral("ToolExploreWithWinExplorer")) {
            DrawFolder(p, QRectF(2, 4, 20, 16), QColor(230, 190, 80));
        } else if (key == QStringLiteral("ToolExploreProjectInNewWindow")) {
            p.setPen(QPen(colour, 1.5));
            p.setBrush(Qt::white);
            p.drawRect(QRectF(2.5, 4.5, 19, 15));
            p.setBrush(colour);
            // A filled strip along the top edge turns the white rectangle into a window with a
            // title bar.
            p.drawRect(QRectF(2.5, 4.5, 19, 4));
        } else if (key == QStringLiteral("ToolHelp")) {
            drawLetter(p, QRectF(3, 3, 18, 18), QStringLiteral("?"), QColor(40, 80, 170));
        } else {
            // Catches "ToolExpand" and also any key not known above, so an unknown tool shows a
            // plus sign rather than an empty picture.
            drawLetter(p, QRectF(3, 3, 18, 18),
                       key == QStringLiteral("ToolExpandAll") ? QStringLiteral("++")
                                                              : QStringLiteral("+"),
                       QColor(90, 90, 90));
        }
    }
    return QIcon(pixmap);
}
