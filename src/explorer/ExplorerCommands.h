#pragma once

#include <QString>

class frmExplorer;

// The commands of the explorer's tools, by key: navigation, whole project
// files, systems, material and labour lines. Each runs on the window whose
// tool was clicked and on the node and row selected there at that moment.
// A command never writes to the project open in the main window.

// Registers every command with frmExplorer::SetToolHandler (again).
void InstallExplorerCommands();

// The project file the selected node belongs to: the project node itself or
// the one above its Systems, System, Materials, Labor or Footnotes node; empty
// for any other node and when none is selected.
QString FindSelectedProjectFile(const frmExplorer& window);

// The first words of the message that reports a failed command.
inline constexpr const char* kExplorerErrorReport =
    "The following error occurred in Sub ActiveBar_Click: ";
