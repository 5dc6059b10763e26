#pragma once

#include <QIcon>
#include <QString>

// The toolbar picture of a tool key: a drawn picture for the file and window
// tools, else a small badge with the tool's initials.
QIcon ToolIcon(const QString& key);

// True when ToolIcon gives the key a picture.
bool HasToolIcon(const QString& key);
