#include "mainwindow/ToolIcons.h"

#include <QApplication>
#include <QHash>
#include <QPainter>
#include <QPixmap>
#include <QStyle>

namespace {
struct Badge
{
    const char* text;
    QRgb colour;
};

QIcon badgeIcon(const Badge& badge)
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(badge.colour).darker(140));
    painter.setBrush(QColor(badge.colour));
    painter.drawRoundedRect(QRectF(2.5, 2.5, 27, 27), 5, 5);
    QFont font = QApplication::font();
    font.setBold(true);
    font.setPixelSize(qstrlen(badge.text) > 2 ? 10 : 13);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(2, 2, 28, 28), Qt::AlignCenter, QString::fromLatin1(badge.text));
    return QIcon(pixmap);
}

const QHash<QString, QStyle::StandardPixmap>& standardPictures()
{
    static const QHash<QString, QStyle::StandardPixmap> standard = {
        {"ToolNew", QStyle::SP_FileIcon},
        {"ToolOpen", QStyle::SP_DialogOpenButton},
        {"ToolClose", QStyle::SP_DialogCloseButton},
        {"ToolSave", QStyle::SP_DialogSaveButton},
        {"ToolDelete", QStyle::SP_TrashIcon},
        {"ToolUndo", QStyle::SP_ArrowBack},
        {"ToolProjectExplorer", QStyle::SP_DirIcon},
        {"ToolPreview", QStyle::SP_FileDialogContentsView},
    };
    return standard;
}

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

bool HasToolIcon(const QString& key)
{
    return standardPictures().contains(key) || badges().contains(key);
}

QIcon ToolIcon(const QString& key)
{
    if (const auto it = standardPictures().constFind(key); it != standardPictures().constEnd())
        return QApplication::style()->standardIcon(*it);
    if (const auto it = badges().constFind(key); it != badges().constEnd())
        return badgeIcon(*it);
    return QIcon();
}
