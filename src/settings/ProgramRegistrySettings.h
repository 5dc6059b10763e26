#pragma once

#include <QString>

// The program's per-user settings store: text values by section and key,
// kept in the platform's native settings of "Corvane Software" / "Tallix".
// Every write is synced to disk at once.
namespace ProgramRegistrySettings {

// The stored value, or defaultValue when the key is not stored.
QString GetSetting(const QString& section, const QString& key,
                   const QString& defaultValue = QString());

// Returns false when the settings could not be written. A value equal to
// the one stored is not written again.
bool SaveSetting(const QString& section, const QString& key, const QString& value);

// Removes the key; returns false when the settings could not be written.
bool DeleteSetting(const QString& section, const QString& key);

} // namespace ProgramRegistrySettings
