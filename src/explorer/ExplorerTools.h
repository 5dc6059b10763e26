#pragma once

#include "explorer/ExplorerNodes.h"

#include <QString>
#include <QStringList>

#include <map>
#include <vector>

// The explorer's tools: one per key, shared by its toolbar band "Explorer
// Toolbar" and its tree's pop-up band "TreeViewPopup", and which of them the
// selected node enables.

namespace ExplorerTools {

struct Tool
{
    QString key;
    QString caption;
};
// Every tool of the two bands with its caption.
const std::vector<Tool>& Tools();
QString Caption(const QString& key);

struct BandEntry
{
    QString key;
    bool beginGroup = false; // a separator stands before it
};
inline const QString ToolbarBand = QStringLiteral("Explorer Toolbar");
inline const QString PopupBand = QStringLiteral("TreeViewPopup");
const std::vector<BandEntry>& Band(const QString& name);

// The fourteen tools that act on the selected node, in the order they are
// switched off.
const QStringList& SelectionTools();

} // namespace ExplorerTools

// The explorer clipboard, shared by every explorer window: set by the copy
// commands, never cleared during a run. It says where the copied thing is
// found, not its values: a paste reads the file when it runs. Projects are
// named by their full paths.
extern QString gvCopiedProjectFile;
extern bool gvSystemCopied;
extern qint16 gvCopiedSystemNumber; // 1 to 5
extern QString gvCopiedSystemProject;
extern bool gvMaterialCopied;
extern QString gvCopiedMaterialProject;
extern QString gvCopiedMaterialDescription;
extern qint64 gvCopiedMaterialRow; // the stored row the list showed
extern bool gvLaborCopied;
extern QString gvCopiedLaborProject;
extern QString gvCopiedLaborDescription;
extern qint64 gvCopiedLaborRow;

// Enabled states of the selection tools by key.
using ToolStates = std::map<QString, bool>;

struct ToolConditions
{
    bool projectCopied = false;  // gvCopiedProjectFile is not empty
    bool systemCopied = false;   // gvSystemCopied
    bool materialCopied = false; // gvMaterialCopied
    bool laborCopied = false;    // gvLaborCopied
    int systemNodes = 0;         // the children of the selected Systems node
    // The node belongs to the project open in the main window: the tools
    // that would change or delete that file stay off.
    bool openProject = false;

    // The clipboard's state now.
    static ToolConditions FromClipboard();
};

// All fourteen selection tools off.
void SetExplorerToolbarState(ToolStates& states);

// The states after a node of that kind is shown. A conditional tool whose
// condition does not hold keeps the state it had; a node of no kind changes
// nothing; no node selected turns all fourteen off.
void SetToolStatesForNode(ToolStates& states, NodeKind kind, const ToolConditions& conditions);
