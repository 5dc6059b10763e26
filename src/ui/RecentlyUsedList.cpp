/*
 * Keeps a block of earlier picks above a combo box's full list, stored in the per-user settings.
 * Saving checks the length setting, lets Record write the pick and the shifted block, then
 * rebuilds the box; rebuilding reads the stored block back and puts it above what follows the last
 * separator. The full list comes from the box's own entries, so the box must be filled before a
 * rebuild. The objectName is part of each settings key, so renaming a control loses its block.
 */
#include "ui/RecentlyUsedList.h"

#include "ui/FieldHelpers.h"
#include "ui/ListedNames.h"
#include "platform/MessageService.h"
#include "settings/ProgramRegistrySettings.h"
#include "values/Values.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace {

const QString ListSection = QStringLiteral("Recently Used List");

bool isSeparator(const QString& entry)
{
    return entry.trimmed() == RecentlyUsedSeparator();
}

// Index of the last separator line; -1 when there is none.
int lastSeparator(const QStringList& entries)
{
    for (int i = static_cast<int>(entries.size()) - 1; i >= 0; --i) {
        if (isSeparator(entries.at(i)))
            return i;
    }
    return -1;
}

QString positionKey(const QString& name, int position)
{
    return name + QString::number(position);
}

// Puts the rebuilt entries into the combo box without raising its change
// signals; it goes on showing the text it showed, where that is still listed.
void fill(QComboBox* combo, const QStringList& entries)
{
    // Read before ListNames, which clears the box.
    const QString shown = combo->currentText();
    const QSignalBlocker blocker(combo);
    ListNames(combo, entries);
    // findText gives -1 for a text no longer listed, which leaves no entry chosen; an editable box
    // still gets its text back below.
    combo->setCurrentIndex(combo->findText(shown));
    if (combo->isEditable())
        combo->setEditText(shown);
}

void showError(const char* procedure, int errorNumber)
{
    MsgBox(QStringLiteral("TALLIX encountered an error while in Sub %1.  Error:  %2")
               .arg(QLatin1String(procedure))
               .arg(errorNumber));
}

bool rebuild(QComboBox* combo, bool sorted, const char* procedure)
{
    if (!combo)
        return false;
    int errorNumber = 0;
    const std::optional<qint16> shown = RecentlyUsed::ShownCount(&errorNumber);
    if (!shown) {
        showError(procedure, errorNumber);
        return false;
    }
    // ListedNames gives the names themselves, not the one-line text shown, so a rebuild does not
    // alter them.
    fill(combo, RecentlyUsed::Rebuild(combo->objectName(), ListedNames(combo), *shown, sorted));
    return true;
}

} // namespace

QString RecentlyUsedSeparator()
{
    return QStringLiteral("-------------------------");
}

namespace RecentlyUsed {

std::optional<qint16> ShownCount(int* errorNumber)
{
    const QString text = ProgramRegistrySettings::GetSetting(
        QStringLiteral("Options"), QStringLiteral("Number of Most Recently Selected Items"),
        QStringLiteral("6"));
    const std::optional<double> number = ParseNumberText(text);
    if (!number) {
        if (errorNumber)
            *errorNumber = 13; // type mismatch
        return std::nullopt;
    }
    // 40000 is a number but exceeds 32767, so it ends here with error 6.
    const std::optional<qint16> count = RoundToInt16(*number);
    if (!count && errorNumber)
        *errorNumber = 6; // overflow
    return count;
}

QStringList Rebuild(const QString& name, const QStringList& entries, qint16 shown,
                    bool sortFullList)
{
    // Without a separator the index is -1 and the whole list is kept; otherwise the old block and
    // its separator are dropped, so repeated rebuilds do not pile up blocks.
    QStringList kept = entries.mid(lastSeparator(entries) + 1);
    if (sortFullList)
        SortStrings(kept, static_cast<qint16>(kept.size() - 2));

    QStringList rebuilt;
    // Empty positions are skipped and leave no gap; a count of 0 or less gives no block and no
    // separator.
    for (int position = 0; position < shown; ++position) {
        const QString value =
            ProgramRegistrySettings::GetSetting(ListSection, positionKey(name, position));
        if (!value.isEmpty())
            rebuilt << value;
    }
    if (!rebuilt.isEmpty())
        rebuilt << RecentlyUsedSeparator();
    for (const QString& entry : kept) {
        if (!entry.trimmed().isEmpty() && !isSeparator(entry))
            rebuilt << entry;
    }
    return rebuilt;
}

void Record(const QString& name, const QStringList& entries, int selected)
{
    if (selected < 0 || selected >= entries.size())
        return;
    const QString pick = entries.at(selected);
    // No separator means no block: 0 keeps both loops below from running.
    const int separator = std::max(lastSeparator(entries), 0);
    for (int i = 0; i < separator; ++i) {
        if (entries.at(i).trimmed() == pick.trimmed())
            return; // already in the block: the block keeps its order
    }
    if (pick.trimmed().isEmpty() || isSeparator(pick))
        return;

    // With B, C, the separator, then A, B, C listed, picking A writes A at 0, B at 1 and C at 2. A
    // position past the shown count may be written, but Rebuild does not read it.
    ProgramRegistrySettings::SaveSetting(ListSection, positionKey(name, 0), pick);
    // The block found moves down one position.
    for (int j = 1; j - 1 < separator && entries.at(j - 1) != RecentlyUsedSeparator(); ++j)
        ProgramRegistrySettings::SaveSetting(ListSection, positionKey(name, j), entries.at(j - 1));
}

} // namespace RecentlyUsed

void GetMostRecentlyUsedFileList(QComboBox* combo)
{
    rebuild(combo, false, "GetMostRecentlyUsedFileList");
}

void SaveMostRecentlyUsedFileList(QComboBox* combo)
{
    if (!combo)
        return;
    int errorNumber = 0;
    // Checked before recording, so a bad setting stores nothing.
    if (!RecentlyUsed::ShownCount(&errorNumber)) {
        showError("SaveMostRecentlyUsedFileList", errorNumber);
        return;
    }
    RecentlyUsed::Record(combo->objectName(), ListedNames(combo), combo->currentIndex());
    GetMostRecentlyUsedFileList(combo);
}

void GetMostRecentlyUsedFileListForActivebar(QComboBox* tool)
{
    rebuild(tool, true, "GetMostRecentlyUsedFileListForActivebar");
}

void SaveMostRecentlyUsedFileListForActivebar(QComboBox* tool)
{
    // No error number is asked for, as none is shown here.
    if (!tool || !RecentlyUsed::ShownCount())
        return;
    RecentlyUsed::Record(tool->objectName(), ListedNames(tool), tool->currentIndex());
    GetMostRecentlyUsedFileListForActivebar(tool);
}
