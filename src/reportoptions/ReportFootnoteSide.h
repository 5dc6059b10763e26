#pragma once

#include "projectdata/FootnoteLists.h"

#include <QString>
#include <QStringList>

#include <optional>

// One of the report options dialog's two footnote lists (the sales
// proposal's or the accessories report's) with the entry its text box is
// tied to. Both lists of the dialog are driven by this one model: every
// change goes through the project's footnote list functions (which mark the
// project changed), and the box's text only ever reaches the entry it was
// filled from.
class ReportFootnoteSide
{
public:
    explicit ReportFootnoteSide(FootnoteListKind kind) : m_kind(kind) {}

    FootnoteListKind kind() const { return m_kind; }
    // The entries' names as stored, one per row, in print order.
    QStringList names() const;
    int count() const;

    // Ties the box to the entry of the row and returns its text; no value for
    // a row without an entry (the tie is then let go).
    std::optional<QString> show(int row);
    // The entry the box is tied to.
    std::optional<int> shownEntry() const { return m_shown; }
    // Lets go of the entry (after the list was rebuilt from outside).
    void release() { m_shown.reset(); }

    // Stores the box's text into the entry it is tied to; false when there
    // is none or the text is unchanged.
    bool storeText(const QString& rtf);
    // Removes the entry of the row; the tie follows its entry or is let go.
    bool remove(int row);
    // Moves the entry of the row one place up (-1) or down (+1); the new row,
    // or no value when it cannot move. The tie follows the entries.
    std::optional<int> move(int row, int delta);

private:
    FootnoteList list() const { return ProjectFootnoteList(m_kind); }

    FootnoteListKind m_kind;
    std::optional<int> m_shown;
};
