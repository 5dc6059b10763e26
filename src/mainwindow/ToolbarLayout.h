#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// The main toolbar's layout: its buttons in order, each a tool key or
// ToolbarSeparator(), and the side of the main window it is docked at. It is
// kept in the file "toolbar.lyt" of the data root:
//
//   [Main Toolbar]
//   Dock=Top
//   Buttons=ToolNew ToolOpen | ToolSave
//
// and read back at the next start.

struct ToolbarLayout
{
    QStringList buttons;
    QString dock = QStringLiteral("Top"); // Top, Left, Right or Bottom
};

// The entry that stands for a separator line.
QString ToolbarSeparator();

// The toolbar as designed, from the command table.
QStringList DefaultToolbarButtons();

// Every command that can be a toolbar button (not the recent files, not an
// entry that only opens a menu), in the order of the command table. One
// without a picture shows its name.
QStringList ToolbarCandidates();

// The layout a file's text holds, or nothing when it holds none. Unknown
// tools, repeated ones and separators at either end or beside another are
// passed over; an unknown dock side counts as the top.
std::optional<ToolbarLayout> ParseToolbarLayout(const QByteArray& text);

// The file text of a layout.
QByteArray ToolbarLayoutText(const ToolbarLayout& layout);
