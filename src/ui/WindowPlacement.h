#pragma once

#include <QString>

#include <optional>

class INIFileHandler;
class QWidget;

// Where windows appear: centring, placing a pop-up window beside a control
// clear of the taskbar, and keeping a window's placement in a section of
// Tallix.ini. The pure functions below take every measure as an argument so
// that they can be checked without a screen; the widget functions feed them
// from the screen and the windows.

// A window's placement as kept in its settings section, in twips.
// windowState: 0 normal, 1 minimised, 2 maximised.
struct WindowPlacementValues
{
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int windowState = 0;

    bool operator==(const WindowPlacementValues&) const = default;
};

// Applies the restore rules to values as read: a position below 0 or beyond
// the screen becomes 0, a size of 0 or less or beyond the screen becomes the
// screen's size, a state other than 0, 1 or 2 becomes 0.
WindowPlacementValues CheckedWindowPlacement(const WindowPlacementValues& stored, int screenWidth,
                                             int screenHeight);

// Reads the section's "Left", "Top", "Width", "Height" and "WindowState"
// (defaults 0, 0, half the screen's width and height, 0) and applies the
// restore rules.
WindowPlacementValues ReadWindowPlacement(const INIFileHandler& ini, const QString& section,
                                          int screenWidth, int screenHeight);

// True when the section holds a placement (its "WindowState" key).
bool WindowPlacementStored(const INIFileHandler& ini, const QString& section);

// Writes "Left", "Top", "Width", "Height" only when the state is normal, then
// "WindowState", so a window closed maximised keeps its last normal bounds.
void WriteWindowPlacement(INIFileHandler& ini, const QString& section,
                          const WindowPlacementValues& placement);

// Taskbar edge codes.
enum TaskbarEdge
{
    TaskbarBottom = 0,
    TaskbarTop = 1,
    TaskbarLeft = 2,
    TaskbarRight = 3
};

// A rectangle in screen pixels: left, top, right, bottom.
struct PixelRect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// The edge a taskbar of the given rectangle is docked at, on a screen of the
// given size in pixels. The rectangle reaches a little past the screen on its
// docked side and on the two sides next to it.
int TaskbarEdgeOf(const PixelRect& taskbar, int screenWidthPx, int screenHeightPx);
// The taskbar's thickness in twips, to the nearest whole twip.
int TaskbarThicknessOf(const PixelRect& taskbar, int screenWidthPx, int screenHeightPx,
                       double twipsPerPixelX, double twipsPerPixelY);

// The top-left corner that centres a form in an area (0 on an axis where the
// form is not smaller than the area).
struct WindowPosition
{
    int left = 0;
    int top = 0;

    bool operator==(const WindowPosition&) const = default;
};
WindowPosition CenteredPosition(int areaWidth, int areaHeight, int formWidth, int formHeight);

// The top-left corner that centres a form over its owner, kept on the screen.
WindowPosition CenteredOverPosition(int screenWidth, int screenHeight, int ownerLeft, int ownerTop,
                                    int ownerWidth, int ownerHeight, int formWidth, int formHeight);

// Where a pop-up window goes beside a control: below it when it fits, else
// above it when there is more room there (its height cut when it would pass
// the top margin), else below with its height cut. Twips; the control is
// given by its left and bottom edges on the screen and its height.
struct NearControlPlacement
{
    int left = 0;
    int top = 0;
    std::optional<int> height; // set when the form's height is to change

    bool operator==(const NearControlPlacement&) const = default;
};
NearControlPlacement PlacementNearControl(int screenWidth, int screenHeight, int taskbarEdge,
                                          int taskbarThickness, int controlLeft, int controlBottom,
                                          int controlHeight, int formWidth, int formHeight);

// The taskbar rectangle implied by the difference between a screen's full
// and available geometry (pixels relative to the screen); no reserved area
// gives a zero-thickness bottom taskbar.
PixelRect TaskbarRectFromScreen(int screenWidthPx, int screenHeightPx, int availableLeft,
                                int availableTop, int availableRight, int availableBottom);

// Widget functions.

// The program's main window (the top-level window named "frmMDI"), or nullptr.
QWidget* FindMainWindow();

// Centres a window on the screen, or an MDI child inside the main window's
// client area.
void CenterForm(QWidget* form);
// Centres a window over its owner (the owner's top-level window), kept on the
// screen; without an owner, CenterForm.
void CenterFormOver(QWidget* form, QWidget* owner);
// Places a pop-up window beside a control, clear of the taskbar; may reduce
// the window's height.
void PositionFormNearControl(QWidget* form, QWidget* control);
int GetTaskbarEdge();
int GetTaskbarThickness();

// Restores a window's placement from its section of Tallix.ini (through
// gvIniFileHandler): position only, or position and size; then its state.
void RestoreWindowPlacement(QWidget* form, const QString& section, bool positionOnly);
// The main window's first start, with no placement stored: it fills the
// available screen and opens maximised.
void ShowFirstStartMaximised(QWidget* window);
// Stores a window's placement in its section of Tallix.ini.
void SaveWindowPlacement(QWidget* form, const QString& section);
