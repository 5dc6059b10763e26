#pragma once

#include "project/Project.h"

#include <QString>
#include <QStringList>

#include <vector>

// The open project's two footnote lists: the sales proposal's (FootNotes,
// gvNumOfFootnotes) and the optional accessories report's (AccRptFootNotes,
// gvNumOfAccRptFootnotes). Every change through these functions sets
// gvProjectChanged. Positions count from 0; a position outside 0 to count - 1
// changes nothing and returns false.

enum class FootnoteListKind
{
    Selected, // the sales proposal's footnotes
    AccRpt    // the optional accessories report's footnotes
};

// The mode words the footnote windows are opened with.
inline const QString kFootnoteModeDatabase = QStringLiteral("Database");
inline const QString kFootnoteModeSelected = QStringLiteral("Selected");
inline const QString kFootnoteModeAccRpt = QStringLiteral("AccRpt");

QString FootnoteModeWord(FootnoteListKind kind);

// One list of a project: its entries and its count.
struct FootnoteList
{
    std::vector<FootnoteRec>& entries;
    qint16& count;
};

// The list of the open project.
FootnoteList ProjectFootnoteList(FootnoteListKind kind);

// Appends an entry: the name cut or padded to 255 characters, the text as
// given. False when the list already holds the most a count can hold.
bool AppendFootnote(FootnoteList list, const QString& name, const QString& rtf);
bool AppendFootnote(FootnoteListKind kind, const QString& name, const QString& rtf);
// Removes the entry; the entries after it move up one place.
bool RemoveFootnoteAt(FootnoteList list, int position);
// Exchanges the names and texts of two entries.
bool SwapFootnotes(FootnoteList list, int first, int second);
// The name becomes the text without surrounding blanks; an empty result keeps
// the old name (and returns false).
bool RenameFootnoteAt(FootnoteList list, int position, const QString& text);
// Replaces the entry's text; true when it changed.
bool SetFootnoteDescription(FootnoteList list, int position, const QString& rtf);
// Replaces the entry's name (cut or padded as by AppendFootnote) and text;
// true when either changed.
bool SetFootnoteEntry(FootnoteList list, int position, const QString& name, const QString& rtf);
// The names of entries 0 to count - 1 as stored (padded to 255 characters).
QStringList FootnoteNames(FootnoteList list);
