#pragma once

#include <QString>

#include <optional>

// The changes the explorer's commands make to project files on disk: whole
// files pasted and deleted, a system pasted or cleared, a material or labour
// line pasted or deleted. A file is never edited in place: its rows are
// changed in a copy beside it, in one transaction, and the copy is moved over
// the file (values/FileReplace.h) only once the program loads it as a
// project. So a change is all there or not at all, even when the file is open
// in another window or the program stops midway. The file is read as File >
// Open reads it (pricing/ReadJob.h), and what it brings in so is written with
// the change. A change whose totals,
// worked out as the program works them out for the open project, would take
// a line, a row, the tax or a total of the file beyond the largest amount is
// refused, naming the file and the figure, and the file stays as it was.
// Values are bound, never written into SQL text. Nothing here shows a
// message.

// What became of a change.
struct FileEditResult
{
    enum class Status
    {
        Done,
        Refused, // nothing was changed; the message says why
        Failed,  // nothing was changed; the message is the error
    };
    Status status = Status::Failed;
    QString message;
    int system = 0; // the system a paste filled
    // For a change made: what the user is told of it (the file's "Profit
    // (%)" could not price its new figures, so its total was kept), or empty.
    QString note;
    // For a change made to a file that held what the program does not take
    // as it held it, or a paste that brought such: what the user is told of
    // it, as File > Open tells it (ReadJobMessage), or empty.
    QString read;

    bool done() const { return status == Status::Done; }
};

// ---- Whole project files ----------------------------------------------------

// The file name a paste makes of a typed name.
struct PastedProjectName
{
    enum class Kind
    {
        Empty,      // nothing typed but blanks, or cancelled
        NotAllowed, // a path separator, "..", or a control character
        Period,     // a period without the extension ".tlw" at the end
        Name,
    };
    Kind kind = Kind::Empty;
    QString fileName; // for Name: the name as typed, blanks kept, with ".tlw"
};
// The name with ".tlw" appended unless it ends in ".tlw" in any letter case.
PastedProjectName PastedProjectFileName(const QString& typed);

// "A project file name cannot contain "/", "\", ".." or control characters."
QString NameNotAllowedMessage();

// Removes a project file and its database journal, if any; its working copy
// stays. A read-only or missing file is not removed. False and the error text
// on failure.
bool DeleteProjectFile(const QString& path, QString* error);

// ---- Systems ------------------------------------------------------------------

// Pastes system sourceSystem (1 to 5) of the source file into the first free
// system of the target: the first ModelInfo row, in stored order, whose three
// sale prices are 0. The source's prices, models and operating costs are read
// first, whole, and written in one transaction; the target's choices of the
// systems whose costs are the existing ones stay. The target's equipment
// totals are then derived again. Refused when the source no longer holds the
// system or the target has no free system.
FileEditResult PasteSystem(const QString& source, int sourceSystem, const QString& target);

// Clears a system (1 to 5) of a project file: each of its rows in the five
// per-system tables holds 0 and "" in every field but its number, so the
// file loads and the system counts as not priced. The equipment totals are
// then derived again.
FileEditResult ClearSystem(const QString& path, int system);

// ---- Material and labour lines ---------------------------------------------

enum class EntryTable
{
    Materials,
    Labor,
};

// A line as the explorer lists it: the file, its stored row, and its
// description as the list shows it (without outer blanks).
struct EntryRef
{
    QString path;
    qint64 rowId = -1;
    QString description;
};

// The description of a Materials list row "2 - Pipe": what follows the first
// "- ", or the whole text when there is none.
QString MaterialRowDescription(const QString& itemText);

// Appends a copy of the line to the target's table, with every stored value
// as the source holds it now. The line is the stored row when it still shows
// the description, else the first listed line of the source whose description
// equals it, else the first that contains it (literal text, letter case
// ignored). Refused when no line matches, and when the target already holds
// as many lines as a project keeps (1000 material lines, 15 labour lines).
FileEditResult PasteEntry(EntryTable table, const EntryRef& entry, const QString& target);

// "The material entry "Pipe" is no longer in Job.tlw."
QString EntryNoLongerStoredMessage(EntryTable table, const EntryRef& entry);

// True when the stored row is still listed with the description.
bool EntryIsStored(EntryTable table, const EntryRef& entry);

// Deletes exactly the stored row; refused when it is no longer listed with
// the description.
FileEditResult DeleteEntry(EntryTable table, const EntryRef& entry);
