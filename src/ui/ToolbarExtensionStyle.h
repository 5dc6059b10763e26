#pragma once

#include <QIcon>
#include <QProxyStyle>

#include <optional>

// The application's own style with the arrows of the menu bar's and the
// toolbars' extension buttons read straight as the PNG files they are. The
// built-in style reads them through the picture reader's format detection,
// which loads every picture plug-in on the system to ask it about a PNG file;
// the main window's menu bar asks for its arrow before the window's first
// frame. Another style, the style of another Qt version than the program was
// built with, and an arrow whose files cannot be read so are left to the
// style itself.
class ToolbarExtensionStyle : public QProxyStyle
{
public:
    ToolbarExtensionStyle();

    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;

private:
    bool m_ownArrows = false; // the Qt in use is the one built with
    // Read at the first request; an icon without pictures when unreadable.
    mutable std::optional<QIcon> m_horizontal;
    mutable std::optional<QIcon> m_horizontalRightToLeft;
    mutable std::optional<QIcon> m_vertical;
};

// Makes the application's style a ToolbarExtensionStyle over the one in use;
// called before the first window is made.
void InstallToolbarExtensionStyle();
