#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

// The windows and services of other parts of the program that the main
// window's commands bring up, by tool key. This is the one place where a
// command is wired to its window: WindowCommands.cpp holds the table, one
// line per wired command. A command without a line shows "This option is
// not yet available in this program.".
namespace WindowCommands {

using Opener = std::function<void()>;

// Runs the opener of the key; shows the not-yet-available message and
// returns false when the key has none.
bool run(const QString& key);
// Runs the opener of the key when there is one, without a message otherwise.
bool runQuietly(const QString& key);
bool isWired(const QString& key);
// Every key with an opener.
QStringList wiredKeys();
// Replaces (or with an empty opener removes) the opener of a key.
void setOpener(const QString& key, Opener opener);
// The opener of a key; empty when the key has none.
Opener opener(const QString& key);

// Services of other subsystems that the frame's own commands call. Each is
// empty until wired in WindowCommands.cpp.
struct Services
{
    // Converts an earlier-edition project file into a new project (asks for
    // the new name, creates, saves and opens it); true when a project was made.
    std::function<bool(const QString& dosFile)> convertDosProject;
    // Imports a spreadsheet workbook into the material database in use.
    std::function<void()> importMaterialsFromExcel;
    // Reads the material database in use into memory; true when it loaded.
    std::function<bool()> loadMaterialsDatabase;
    // True while a material window has the material database open.
    std::function<bool()> materialDatabaseInUse;
    // Rebuilds the tree of every open project explorer window.
    std::function<void()> refreshExplorer;
};
Services& services();

// Shows a window modeless as a child of the main window and brings it to the
// front (loading it first when needed); a minimised one comes back as it was.
// A window that opens centred is centred in the main window once its frame
// has its size.
enum class ChildOpening
{
    Placed,  // where its placement or the main window puts it
    Centred, // in the middle of the main window's area
};
void ShowChildAndFront(QWidget* window, ChildOpening opening = ChildOpening::Placed);
// Shows a top-level window modeless and brings it to the front.
void ShowAndFront(QWidget* window);

} // namespace WindowCommands
