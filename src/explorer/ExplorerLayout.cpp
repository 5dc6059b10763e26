/*
 * Computes where the explorer's controls go and keeps the window's placement and view mode in the
 * settings. The geometry is plain arithmetic on the values passed in, with no state held between
 * calls. Settings pass through ProgramRegistrySettings as text, so reading has to cope with
 * missing or malformed values.
 */
#include "explorer/ExplorerLayout.h"

#include "settings/ProgramRegistrySettings.h"
#include "values/Values.h"

#include <cmath>

namespace ExplorerLayout {

namespace {
const QString kSection = QStringLiteral("Settings");

double storedNumber(const char* key, double fallback)
{
    const QString text = ProgramRegistrySettings::GetSetting(kSection, QLatin1String(key));
    bool ok = false;
    // toFloat accepts "nan" and "inf" as valid, which is why finiteness is checked as well before
    // the value is used.
    const float value = text.trimmed().toFloat(&ok);
    return ok && std::isfinite(value) ? double(value) : fallback;
}

void storeNumber(const char* key, double value)
{
    // QString::number keeps six significant digits: 6500 is stored as "6500", 1234.567 as
    // "1234.57".
    ProgramRegistrySettings::SaveSetting(kSection, QLatin1String(key),
                                         QString::number(static_cast<float>(value)));
}
} // namespace

Layout SizeControls(double x, const Input& input)
{
    if (x < 1500)
        x = 1500;
    // Runs second so that the right limit wins: in a window 2500 wide, x is first raised to 1500
    // and then lowered to 1000.
    if (x > input.windowWidth - 1500)
        x = input.windowWidth - 1500;
    Layout layout;
    layout.splitter = x;
    layout.treeWidth = x;
    layout.splitterLeft = x;
    layout.listLeft = x + 40;
    // The 140 is the 40 gap before the list plus 100 left free at the right. With a window of 6500
    // and x at 2000, the list starts at 2040, is 4360 wide and ends at 6400.
    layout.listWidth = input.windowWidth - (layout.treeWidth + 140);
    layout.treeTitleWidth = layout.treeWidth;
    layout.listTitleLeft = layout.listLeft + 20;
    layout.listTitleWidth = layout.listWidth - 40;
    layout.treeTop = kTitleStripHeight + (input.toolbarVisible ? input.toolbarHeight : 0.0);
    layout.listTop = layout.treeTop;
    layout.treeHeight = input.innerHeight - (input.titlesTop + kTitleStripHeight) -
                        (input.statusBarVisible ? input.statusBarHeight : 0.0);
    layout.listHeight = layout.treeHeight;
    layout.splitterTop = layout.treeTop;
    layout.splitterHeight = layout.treeHeight;
    return layout;
}

double DragBarPosition(double position, double windowWidth)
{
    if (position < 500)
        return 500;
    if (position > windowWidth - 500)
        return windowWidth - 500;
    return position;
}

Placement ReadPlacement()
{
    // Supplies the fallback field by field, so one bad value does not discard the other three.
    const Placement defaults;
    return {storedNumber("ExplorerLeft", defaults.left), storedNumber("ExplorerTop", defaults.top),
            storedNumber("ExplorerWidth", defaults.width),
            storedNumber("ExplorerHeight", defaults.height)};
}

void WritePlacement(const Placement& placement)
{
    storeNumber("ExplorerLeft", placement.left);
    storeNumber("ExplorerTop", placement.top);
    storeNumber("ExplorerWidth", placement.width);
    storeNumber("ExplorerHeight", placement.height);
}

int ReadViewMode()
{
    const double mode = Val(ProgramRegistrySettings::GetSetting(
        kSection, QStringLiteral("ViewMode"), QStringLiteral("3")));
    // A number that RoundToInt16 cannot return as a 16-bit value also ends as mode 0.
    return RoundToInt16(mode).value_or(0);
}

void WriteViewMode(int mode)
{
    ProgramRegistrySettings::SaveSetting(kSection, QStringLiteral("ViewMode"),
                                         QString::number(mode));
}

} // namespace ExplorerLayout
