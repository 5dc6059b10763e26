#include "settings/ProgramRegistrySettings.h"

#include <QSettings>

namespace {

QSettings programSettings()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope,
                     QStringLiteral("Corvane Software"), QStringLiteral("Tallix"));
}

// Section and key become one settings key; a "/" or "\" inside either would
// open a group of its own, so they are stored as "_".
QString settingsKey(const QString& section, const QString& key)
{
    auto clean = [](QString text) {
        text.replace(QLatin1Char('/'), QLatin1Char('_'));
        text.replace(QLatin1Char('\\'), QLatin1Char('_'));
        return text;
    };
    return clean(section) + QLatin1Char('/') + clean(key);
}

} // namespace

namespace ProgramRegistrySettings {

QString GetSetting(const QString& section, const QString& key, const QString& defaultValue)
{
    const QSettings settings = programSettings();
    const QVariant value = settings.value(settingsKey(section, key));
    return value.isValid() ? value.toString() : defaultValue;
}

bool SaveSetting(const QString& section, const QString& key, const QString& value)
{
    QSettings settings = programSettings();
    const QString name = settingsKey(section, key);
    // The value already stored is not written again: each write waits for
    // the disk.
    const QVariant stored = settings.value(name);
    if (stored.isValid() && stored.toString() == value && settings.status() == QSettings::NoError)
        return true;
    settings.setValue(name, value);
    settings.sync();
    return settings.status() == QSettings::NoError;
}

bool DeleteSetting(const QString& section, const QString& key)
{
    QSettings settings = programSettings();
    settings.remove(settingsKey(section, key));
    settings.sync();
    return settings.status() == QSettings::NoError;
}

} // namespace ProgramRegistrySettings
