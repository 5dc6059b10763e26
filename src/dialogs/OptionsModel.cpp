/*
 * Moves option values between the program and two stores. The registry options are read and
 * written one at a time under one section name, while the wallpaper values travel together as one
 * struct through an INI handler that the caller supplies. Unusable flags and wallpaper values are
 * replaced while reading; the writing side stores what it is given without checking it.
 */
#include "dialogs/OptionsModel.h"

#include "settings/INIFileHandler.h"
#include "settings/ProgramRegistrySettings.h"
#include "values/Values.h"

#include <cmath>

namespace {
const QString kShowExplorer = QStringLiteral("Show Explorer at Startup");
const QString kShowTips = QStringLiteral("Show Tips at Startup");
const QString kDoubleClick = QStringLiteral("Double-clicking in Explorer");
const QString kRecentItems = QStringLiteral("Number of Most Recently Selected Items");

const QString kMode = QStringLiteral("WallPaperCenterTileStretchOrFit");
const QString kChoice = QStringLiteral("WallpaperPictureOrColorOption");
const QString kFile = QStringLiteral("WallpaperPictureFilename");
const QString kCustom = QStringLiteral("WallpaperLastCustomColorSelected");
const QString kFreeArea = QStringLiteral("MostRecentBackgroundColorWhetherCustomOrDefault");

// The stored text taken as a number; text that is no number counts as 0.
double registryNumber(const QString& key, const QString& missing)
{
    const double value =
        Val(ProgramRegistrySettings::GetSetting(RegistryOptions::Section(), key, missing));
    // An infinite or NaN result becomes 0 as well, so the flag readers, which compare with 0, take
    // it as off.
    return std::isfinite(value) ? value : 0;
}

bool store(const QString& key, const QString& value)
{
    return ProgramRegistrySettings::SaveSetting(RegistryOptions::Section(), key, value);
}

// The validity test also covers the value returned for a missing key, so both colour fields pass
// through the same check.
qint32 colorOrDefault(qint32 value, qint32 fallback)
{
    return IsValidWindowsColor(value) ? value : fallback;
}
} // namespace

namespace RegistryOptions {
QString Section()
{
    return QStringLiteral("Options");
}

bool ShowExplorerAtStartup()
{
    // Any number except 0 counts as on: a stored "2" reads as true just like "1".
    return registryNumber(kShowExplorer, QStringLiteral("1")) != 0;
}

bool ShowTipsAtStartup()
{
    return registryNumber(kShowTips, QStringLiteral("1")) != 0;
}

bool DoubleClickOpensProject()
{
    return registryNumber(kDoubleClick, QStringLiteral("1")) != 0;
}

QString MostRecentlySelectedItems()
{
    // Returned as the stored text, without the number conversion of the flags, so a caller that
    // needs a count must convert and check it.
    return ProgramRegistrySettings::GetSetting(Section(), kRecentItems, QStringLiteral("6"));
}

bool SetShowExplorerAtStartup(int checkValue)
{
    return store(kShowExplorer, QString::number(checkValue));
}

bool SetShowTipsAtStartup(int checkValue)
{
    return store(kShowTips, QString::number(checkValue));
}

bool SetDoubleClickOpensProject(bool open)
{
    return store(kDoubleClick, open ? QStringLiteral("1") : QStringLiteral("0"));
}

bool SetMostRecentlySelectedItems(const QString& text)
{
    return store(kRecentItems, text);
}
} // namespace RegistryOptions

QString WallpaperSection()
{
    return QStringLiteral("Miscellaneous");
}

WallpaperSettings ReadWallpaperSettings(const INIFileHandler& ini)
{
    const WallpaperSettings defaults;
    const QString section = WallpaperSection();
    WallpaperSettings s;
    const int choice = ini.MyGetAppProfileInteger(section, kChoice, 0);
    // A stored 3 falls outside 0 to 2 and becomes 0, the default colour.
    s.WallpaperPictureOrColorOption = (choice >= 0 && choice <= 2) ? choice : 0;
    s.WallpaperPictureFilename = ini.MyGetAppProfileString(section, kFile, QString());
    const qint32 mode = ini.MyGetAppProfileLong(section, kMode, 0);
    // The range is tested on the 32-bit value before it is narrowed to int; a stored 4 becomes 0,
    // which centres the picture.
    s.WallPaperCenterTileStretchOrFit = (mode >= 0 && mode <= 3) ? int(mode) : 0;
    // The system colour 0x8000000C has its top bit set, so as a qint32 it is -2147483636, and that
    // signed decimal is what the writer stores.
    s.WallpaperLastCustomColorSelected =
        colorOrDefault(ini.MyGetAppProfileLong(section, kCustom, ApplicationWorkspaceColor),
                       defaults.WallpaperLastCustomColorSelected);
    s.MostRecentBackgroundColorWhetherCustomOrDefault =
        colorOrDefault(ini.MyGetAppProfileLong(section, kFreeArea, ApplicationWorkspaceColor),
                       defaults.MostRecentBackgroundColorWhetherCustomOrDefault);
    return s;
}

bool WriteWallpaperSettings(INIFileHandler& ini, const WallpaperSettings& s)
{
    const QString section = WallpaperSection();
    bool ok = true;
    const auto write = [&](const QString& key, const QString& value) {
        // The write stands left of the &&, so a failed key does not stop the ones after it; one
        // failure still makes the final result false.
        ok = ini.MyWriteAppProfileString(section, key, value) && ok;
    };
    write(kMode, QString::number(s.WallPaperCenterTileStretchOrFit));
    write(kChoice, QString::number(s.WallpaperPictureOrColorOption));
    write(kFile, s.WallpaperPictureFilename);
    write(kCustom, QString::number(s.WallpaperLastCustomColorSelected));
    write(kFreeArea, QString::number(s.MostRecentBackgroundColorWhetherCustomOrDefault));
    return ok;
}
