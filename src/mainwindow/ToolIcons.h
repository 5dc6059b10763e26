#pragma once

#include <QIcon>
#include <QString>

// The toolbar picture of a tool key: a standard picture where the desktop
// style has one, else a small badge with the tool's initials.
QIcon ToolIcon(const QString& key);

// True when ToolIcon gives the key a picture.
bool HasToolIcon(const QString& key);
