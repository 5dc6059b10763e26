#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// The program's command vocabulary: every menu entry and toolbar button is a
// tool with a key. The same key may stand in several bands; every copy runs
// the same command.
struct ToolDefinition
{
    QString key;
    QString caption; // menu text, "&" marks the access key
    QString toolTip;
    QString statusText;  // shown while the tool is highlighted
    QString subMenuBand; // non-empty: the tool only opens this pop-up band
};

// One entry of a band: a tool key, with a separator line before it when
// beginGroup is set.
struct BandEntry
{
    QString key;
    bool beginGroup = false;
};

struct BandDefinition
{
    enum Kind
    {
        MenuBar,
        Toolbar,
        Popup
    };
    QString name;
    Kind kind = Popup;
    std::vector<BandEntry> entries;
};

namespace CommandTable {

// The commands in the order the dispatcher compares their keys, followed by
// the recent-file tools and the tools that open a sub-menu.
const std::vector<ToolDefinition>& tools();
// The tool of the key, or nullptr.
const ToolDefinition* find(const QString& key);
// The bands as designed: "Main Menu", "Main Toolbar" and the pop-up bands.
const std::vector<BandDefinition>& bands();
const BandDefinition* band(const QString& name);

// The 22 tools that need an open project, each with the band it is reached
// through.
struct BandTool
{
    QString band;
    QString key;
};
const std::vector<BandTool>& projectTools();

// The toolbar's own captions of a few tools (without access key); empty when
// the toolbar shows the menu caption.
QString toolbarCaption(const QString& key);

// "RecentFile1" .. "RecentFile20" -> 1 .. 20; 0 for any other key.
int recentFileNumber(const QString& key);
constexpr int MaxRecentFiles = 20;

} // namespace CommandTable
