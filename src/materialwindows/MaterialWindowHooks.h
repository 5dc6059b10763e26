#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QWidget;

// Windows of other parts of the program that the material and labour
// windows open, and how their windows are shown. Each is set by the main
// window when it wires its commands; while one is not set, its command shows
// "This option is not yet available in this program."
struct MaterialWindowHooks
{
    // Shows a window as a child of the main window and brings it forward.
    // Without it the window is shown as a window of its own.
    std::function<void(QWidget* window)> showChild;
    // The material database editor (shown modeless).
    std::function<void()> showMaterialDatabaseEditor;
    // The list manager for material lists, opened by the material selection
    // window (which stays open).
    std::function<void()> openMaterialListManager;
    // The labour costs window (shown modeless).
    std::function<void()> showLaborCosts;
};
MaterialWindowHooks& MaterialHooks();

// Shows a window through the showChild hook, or alone.
void ShowMaterialWindow(QWidget* window);
// Hides a window (with its frame in the main window) without unloading it.
void HideMaterialWindow(QWidget* window);
// True when a window is loaded but hidden (by HideMaterialWindow).
bool IsMaterialWindowHidden(const QWidget* window);

// Runs a hook, or says that the option is not available yet.
void RunMaterialHook(const std::function<void()>& hook, QWidget* parent = nullptr);

// The guard of the main window's material commands: while a material window
// has the material database (gvMaterialDatabaseInUse), shows "Database
// already open elsewhere" and returns true; otherwise returns false.
bool RefuseWhileMaterialDatabaseInUse(QWidget* parent = nullptr);

// The categories of the material database at path (ReadMaterialCategories);
// when they cannot be read, says why, what cannot be done with them (with
// edited, adding, renaming and deleting them too) and the commands that mend
// the database (UnreadableCategoriesMessage), and returns no value.
std::optional<QStringList> ReadCategoriesSayingWhyNot(const QString& path, bool edited,
                                                      QWidget* parent);
