#pragma once

#include <QString>

#include <functional>

class QWidget;

// What the explorer windows need of the main window, installed by it; each
// is empty (and the explorer does without) until then.
struct ExplorerWindowHooks
{
    // The project open in the main window; empty when none is open.
    std::function<QString()> openProjectFile;
    // The main window's Open command on a project file.
    std::function<void(const QString& path)> openProject;
    // Shows a window as a child of the main window and brings it forward.
    std::function<void(QWidget* window)> showChild;
    // The main window's way of opening a file or folder with its associated
    // program (it reports its own failure).
    std::function<void(QWidget* owner, const QString& path)> openAssociatedProgram;
};
ExplorerWindowHooks& ExplorerHooks();
