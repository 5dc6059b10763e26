#pragma once

#include <QString>

// The explorer window's layout and the settings it keeps, in twips, without
// widgets: the window measures itself, asks here, and places its controls.

namespace ExplorerLayout {

inline constexpr int kTitleStripHeight = 300;
inline constexpr int kSplitterWidth = 150;
inline constexpr int kMinimumWindowWidth = 3000;

struct Input
{
    double windowWidth = 0; // the window's outer width
    double innerHeight = 0; // the height of its client area
    double titlesTop = 0;   // where the title strip stands (under the toolbar)
    bool toolbarVisible = true;
    double toolbarHeight = 0;
    bool statusBarVisible = true;
    double statusBarHeight = 0;
};

struct Layout
{
    double splitter = 0; // the splitter position after clamping
    double treeTop = 0, treeWidth = 0, treeHeight = 0;
    double splitterLeft = 0, splitterTop = 0, splitterHeight = 0;
    double listLeft = 0, listTop = 0, listWidth = 0, listHeight = 0;
    double treeTitleWidth = 0;
    double listTitleLeft = 0, listTitleWidth = 0;
};

// The layout with the splitter at x: kept 1500 from the left and then 1500
// from the right edge (so a window narrower than 3000 gives the right edge's
// limit); the list fills the width beside the tree, both reach from under the
// title strip down to the status bar.
Layout SizeControls(double x, const Input& input);

// Where the drag bar stands while the splitter is dragged to a position: at
// least 500 from either edge of the window.
double DragBarPosition(double position, double windowWidth);

// The window's stored placement, twips, left and top from the main window's
// client area.
struct Placement
{
    double left = 1000;
    double top = 1000;
    double width = 6500;
    double height = 6500;
};

// Reads "ExplorerLeft", "ExplorerTop", "ExplorerWidth", "ExplorerHeight" of
// the per-user section "Settings"; a missing value, or one that is not a
// number, gives its default.
Placement ReadPlacement();
void WritePlacement(const Placement& placement);

// "ViewMode" of section "Settings": the details list's display mode, "3"
// (the report view) when missing; a text that does not start with a number
// gives 0.
int ReadViewMode();
void WriteViewMode(int mode);

} // namespace ExplorerLayout
