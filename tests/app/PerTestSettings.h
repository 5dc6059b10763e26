#pragma once

#include "TestEnvironment.h"

#include <QSettings>
#include <QStandardPaths>

// Points the per-user settings of this test process at its own temporary
// folder, so tests that run in parallel processes never share them.
class PerTestSettingsTest : public TallixTest
{
protected:
    PerTestSettingsTest()
    {
        const QString folder = dataRoot.file(QStringLiteral("settings"));
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
    }
    ~PerTestSettingsTest() override
    {
        const QString standard =
            QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, standard);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, standard);
    }
};
