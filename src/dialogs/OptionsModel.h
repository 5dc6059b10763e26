#pragma once

#include "ui/ColorHandler.h"

#include <QString>

class INIFileHandler;

// The options the options dialog keeps outside section [Options] (whose
// reading and writing is OptionsSettings of the program frame): the four
// per-user registry values of section "Options" and the main window's
// background in section [Miscellaneous].

// Windows colour of the application workspace, the default background.
inline constexpr qint32 ApplicationWorkspaceColor = qint32(0x8000000Cu);

// Per-user registry values of section "Options". Check values read as
// checked when their number is not 0; a value that is no number reads as 0.
namespace RegistryOptions {
QString Section();              // "Options"
bool ShowExplorerAtStartup();   // "Show Explorer at Startup", missing 1
bool ShowTipsAtStartup();       // "Show Tips at Startup", missing 1
bool DoubleClickOpensProject(); // "Double-clicking in Explorer": 0 expands, else opens; missing 1
QString MostRecentlySelectedItems(); // "Number of Most Recently Selected Items", missing "6"
bool SetShowExplorerAtStartup(int checkValue);
bool SetShowTipsAtStartup(int checkValue);
bool SetDoubleClickOpensProject(bool open); // stores "1", or "0" to expand
bool SetMostRecentlySelectedItems(const QString& text);
} // namespace RegistryOptions

// The main window's background, section [Miscellaneous]. A stored value out
// of range (a choice outside 0 to 2, a mode outside 0 to 3, a colour that is
// no colour) is taken as its default.
struct WallpaperSettings
{
    int WallpaperPictureOrColorOption = 0; // 0 default colour, 1 custom colour, 2 picture
    QString WallpaperPictureFilename;
    int WallPaperCenterTileStretchOrFit = 0; // 0 centre, 1 tile, 2 stretch, 3 fit
    qint32 WallpaperLastCustomColorSelected = ApplicationWorkspaceColor;
    qint32 MostRecentBackgroundColorWhetherCustomOrDefault = ApplicationWorkspaceColor;
};

QString WallpaperSection(); // "Miscellaneous"
WallpaperSettings ReadWallpaperSettings(const INIFileHandler& ini);
// Writes the five keys in the order the main window's readers expect:
// mode, choice, file name, custom colour, free-area colour. Returns false
// when a write failed.
bool WriteWallpaperSettings(INIFileHandler& ini, const WallpaperSettings& settings);
