/*
 * Keeps one row index tied to an entry of a project footnote list while entries are removed or
 * swapped. The list is fetched afresh for each call and only the index is held here, so show()
 * must come before storeText(), and the index is renumbered only after the list itself has
 * changed.
 */
#include "reportoptions/ReportFootnoteSide.h"

QStringList ReportFootnoteSide::names() const
{
    return FootnoteNames(list());
}

int ReportFootnoteSide::count() const
{
    return list().count;
}

std::optional<QString> ReportFootnoteSide::show(int row)
{
    const FootnoteList footnotes = list();
    if (row < 0 || row >= footnotes.count || size_t(row) >= footnotes.entries.size()) {
        m_shown.reset();
        return std::nullopt;
    }
    m_shown = row;
    return footnotes.entries[size_t(row)].Description;
}

bool ReportFootnoteSide::storeText(const QString& rtf)
{
    if (!m_shown)
        return false;
    return SetFootnoteDescription(list(), *m_shown, rtf);
}

bool ReportFootnoteSide::remove(int row)
{
    if (!RemoveFootnoteAt(list(), row))
        return false;
    // With entry 3 tied, removing row 1 makes the index 2, removing row 3 clears it and removing
    // row 5 leaves it.
    if (m_shown) {
        if (*m_shown == row)
            m_shown.reset();
        else if (*m_shown > row)
            --*m_shown;
    }
    return true;
}

std::optional<int> ReportFootnoteSide::move(int row, int delta)
{
    const int target = row + delta;
    if (row < 0 || target < 0 || target >= count() || !SwapFootnotes(list(), row, target))
        return std::nullopt;
    if (m_shown) {
        if (*m_shown == row)
            m_shown = target;
        else if (*m_shown == target)
            m_shown = row;
    }
    return target;
}
