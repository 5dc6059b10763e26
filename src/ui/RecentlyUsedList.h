#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class QComboBox;

// Recently selected entries at the top of a drop-down list: the entries the
// user picked before (newest first), the separator line, then the full list.
// The block is stored under the control's objectName in section
// "Recently Used List" of the per-user settings (key: name + position, e.g.
// "cmbFont0"); section "Options", key "Number of Most Recently Selected
// Items" (default 6) gives how many positions are shown.

// The separator line between the recent block and the full list.
QString RecentlyUsedSeparator();

// The list logic on plain entries, for controls of any kind.
namespace RecentlyUsed {

// The number of positions shown; no value (with the error number 13 for a
// text that is no number, 6 for one outside 16 bits) when the setting cannot
// be read as a 16-bit whole number.
std::optional<qint16> ShownCount(int* errorNumber = nullptr);

// The rebuilt entries: the stored block of `name`, the separator when the
// block shows anything, then the entries below the last separator of
// `entries` (all of them when there is none) without blank entries and
// separator lines; sorted first when sortFullList is set.
QStringList Rebuild(const QString& name, const QStringList& entries, qint16 shown,
                    bool sortFullList);

// Records the pick of entries[selected] at the top of the stored block of
// `name` unless it is blank, the separator or already in the block.
void Record(const QString& name, const QStringList& entries, int selected);

} // namespace RecentlyUsed

// Rebuilds a combo box's entries from the stored block. A length setting that
// is no 16-bit number shows "TALLIX encountered an error while in Sub
// GetMostRecentlyUsedFileList.  Error:  " with the error number and leaves
// the control as it was.
void GetMostRecentlyUsedFileList(QComboBox* combo);
// Records the combo box's current entry and rebuilds it; on a bad length
// setting it shows its message and does not rebuild.
void SaveMostRecentlyUsedFileList(QComboBox* combo);

// The same for a combo tool of a toolbar (the tool's objectName is its name):
// the rebuild sorts the full list below the separator, and the save fails
// silently.
void GetMostRecentlyUsedFileListForActivebar(QComboBox* tool);
void SaveMostRecentlyUsedFileListForActivebar(QComboBox* tool);
