#include "ui/ToolbarExtensionStyle.h"

#include "platform/LogoPicture.h"

#include <QApplication>
#include <QPixmap>
#include <QStyleOption>

namespace {
// One of the built-in style's arrows in the sizes it comes in, or an icon
// without pictures when one of them cannot be read.
QIcon arrowFromFiles(const char* stem, std::initializer_list<int> sizes)
{
    QIcon icon;
    for (const int size : sizes) {
        const QImage picture = ReadPictureByContent(
            QStringLiteral(":/qt-project.org/styles/commonstyle/images/%1-%2.png")
                .arg(QLatin1String(stem))
                .arg(size),
            1);
        if (picture.isNull())
            return QIcon();
        icon.addPixmap(QPixmap::fromImage(picture));
    }
    return icon;
}

// The built-in style of the Qt the program was built with is known to draw
// these arrows from those files; another version's is left to draw its own.
bool builtWithThisQt()
{
    return QLatin1String(qVersion())
        .startsWith(
            QLatin1String(QT_STRINGIFY(QT_VERSION_MAJOR) "." QT_STRINGIFY(QT_VERSION_MINOR) "."));
}
} // namespace

ToolbarExtensionStyle::ToolbarExtensionStyle()
    : QProxyStyle(QApplication::style()->name()), m_ownArrows(builtWithThisQt())
{
}

QIcon ToolbarExtensionStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption* option,
                                          const QWidget* widget) const
{
    if (m_ownArrows && baseStyle()->name() == QLatin1String("fusion")) {
        const bool rightToLeft =
            option ? option->direction == Qt::RightToLeft : QGuiApplication::isRightToLeft();
        std::optional<QIcon>* arrow = nullptr;
        QIcon (*read)() = nullptr;
        if (standardIcon == SP_ToolBarHorizontalExtensionButton && rightToLeft) {
            arrow = &m_horizontalRightToLeft;
            read = [] { return arrowFromFiles("toolbar-ext-h-rtl", {8, 16, 32}); };
        } else if (standardIcon == SP_ToolBarHorizontalExtensionButton) {
            arrow = &m_horizontal;
            read = [] { return arrowFromFiles("toolbar-ext-h", {8, 16, 32}); };
        } else if (standardIcon == SP_ToolBarVerticalExtensionButton) {
            arrow = &m_vertical;
            read = [] { return arrowFromFiles("toolbar-ext-v", {5, 10, 20}); };
        }
        if (arrow) {
            if (!*arrow)
                *arrow = read();
            if (!(*arrow)->isNull())
                return **arrow;
        }
    }
    return QProxyStyle::standardIcon(standardIcon, option, widget);
}

void InstallToolbarExtensionStyle()
{
    if (!dynamic_cast<ToolbarExtensionStyle*>(QApplication::style()))
        QApplication::setStyle(new ToolbarExtensionStyle);
}
