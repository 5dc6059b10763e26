/*
 * Edits a project's footnote list through a FootnoteList, a pair of references to an entry vector
 * and its count, so a handle passed by value still changes the list it was made from. The count,
 * not the vector's size, says how many footnotes there are. Appending and removing move both
 * together and then restore the spare entry past the last footnote. Edits by position check the
 * position first, and a refused one returns before gvProjectChanged is set.
 */
#include "projectdata/FootnoteLists.h"

#include "settings/Globals.h"

#include <limits>
#include <utility>

namespace {

// Keeps the lists' one spare entry past the last footnote.
void ensureSpare(FootnoteList list)
{
    // A negative count is taken as 0, so even an empty list has one entry. The sum is made in
    // size_t, where a full count of 32767 gives 32768 instead of overflowing.
    const size_t wanted = static_cast<size_t>(std::max<qint16>(list.count, 0)) + 1;
    if (list.entries.size() < wanted)
        list.entries.resize(wanted);
}

bool validPosition(const FootnoteList& list, int position)
{
    // The count and the vector are separate variables and may disagree, so a position must lie
    // within both before it is used as an index.
    return position >= 0 && position < list.count &&
           static_cast<size_t>(position) < list.entries.size();
}

} // namespace

QString FootnoteModeWord(FootnoteListKind kind)
{
    return kind == FootnoteListKind::AccRpt ? kFootnoteModeAccRpt : kFootnoteModeSelected;
}

FootnoteList ProjectFootnoteList(FootnoteListKind kind)
{
    if (kind == FootnoteListKind::AccRpt)
        return {AccRptFootNotes, gvNumOfAccRptFootnotes};
    return {FootNotes, gvNumOfFootnotes};
}

bool AppendFootnote(FootnoteList list, const QString& name, const QString& rtf)
{
    if (list.count < 0)
        list.count = 0;
    // One more would not fit in the qint16 count, which would turn negative and make the list look
    // empty.
    if (list.count == std::numeric_limits<qint16>::max())
        return false;
    ++list.count;
    ensureSpare(list);
    // Taken only after ensureSpare, whose resize may move the entries and leave an earlier
    // reference dangling. With a count going from 2 to 3, the new footnote goes to index 2 and the
    // spare is index 3.
    FootnoteRec& entry = list.entries[static_cast<size_t>(list.count - 1)];
    entry.Name = name;
    entry.Description = rtf;
    // The vector may have been longer already, with old contents in this place.
    list.entries[static_cast<size_t>(list.count)] = FootnoteRec();
    gvProjectChanged = true;
    return true;
}

bool AppendFootnote(FootnoteListKind kind, const QString& name, const QString& rtf)
{
    return AppendFootnote(ProjectFootnoteList(kind), name, rtf);
}

bool RemoveFootnoteAt(FootnoteList list, int position)
{
    if (!validPosition(list, position))
        return false;
    list.entries.erase(list.entries.begin() + position);
    --list.count;
    ensureSpare(list);
    gvProjectChanged = true;
    return true;
}

bool SwapFootnotes(FootnoteList list, int first, int second)
{
    if (!validPosition(list, first) || !validPosition(list, second))
        return false;
    if (first == second)
        return true;
    std::swap(list.entries[static_cast<size_t>(first)], list.entries[static_cast<size_t>(second)]);
    gvProjectChanged = true;
    return true;
}

bool RenameFootnoteAt(FootnoteList list, int position, const QString& text)
{
    if (!validPosition(list, position))
        return false;
    const QString name = text.trimmed();
    if (name.isEmpty())
        return false;
    list.entries[static_cast<size_t>(position)].Name = name;
    gvProjectChanged = true;
    return true;
}

bool SetFootnoteDescription(FootnoteList list, int position, const QString& rtf)
{
    if (!validPosition(list, position))
        return false;
    QString& description = list.entries[static_cast<size_t>(position)].Description;
    // False also means the text was the same already, so callers cannot read it as a bad position
    // alone.
    if (description == rtf)
        return false;
    description = rtf;
    gvProjectChanged = true;
    return true;
}

bool SetFootnoteEntry(FootnoteList list, int position, const QString& name, const QString& rtf)
{
    if (!validPosition(list, position))
        return false;
    // The name passes through a record's own Name field first, so the comparison below sees it in
    // its stored form.
    FootnoteRec wanted;
    wanted.Name = name;
    wanted.Description = rtf;
    FootnoteRec& entry = list.entries[static_cast<size_t>(position)];
    if (entry == wanted)
        return false;
    entry = wanted;
    gvProjectChanged = true;
    return true;
}

QStringList FootnoteNames(FootnoteList list)
{
    QStringList names;
    for (int i = 0; i < list.count && static_cast<size_t>(i) < list.entries.size(); ++i)
        names << list.entries[static_cast<size_t>(i)].Name.text();
    return names;
}
