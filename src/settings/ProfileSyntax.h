#pragma once

#include <QString>

#include <optional>

// The line syntax of initialisation files as Windows reads them, shared by
// the program's own settings files and the profile reader of other programs'
// settings files.

// The section name of a "[name]" line, blanks trimmed; no value for any other
// line.
std::optional<QString> ProfileSectionName(const QString& line);

// The key name of a "key=value" line, blanks trimmed; no value for a ";"
// comment or a line without "=".
std::optional<QString> ProfileKeyName(const QString& line);

// The value of a key line: blanks around it removed and, as Windows does, a
// pair of enclosing quotation marks dropped.
QString ProfileLineValue(const QString& line);

// Section and key names match without regard to case or surrounding blanks.
bool SameProfileName(const QString& a, const QString& b);
