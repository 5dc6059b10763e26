#pragma once

#include "db/Database.h"

#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <memory>
#include <optional>
#include <vector>

// The footnote library: the table FootNotes (FootNoteName, Description) of
// the program's own price database, gvProgramDirectory + "tallix.mdb", shared
// by every project. Rows have no key; they are listed in stored order and
// named by their row number. Names reach the database only as bound values,
// so any character may appear in a name.
//
// Each operation opens the file on its own. An operation that fails returns
// false, no value or -1, and errorString() says why.

// gvProgramDirectory + "tallix.mdb".
QString FootnoteLibraryPath();
// Whether the file at path is the footnote library.
bool IsFootnoteLibrary(const QString& path);

// Library names are at most this long.
inline constexpr int kLibraryNameWidth = 255;

// The name a footnote gets when its name was unusable.
inline const QString kFallbackFootnoteName = QStringLiteral("TALLIX FOOTNOTE");

struct LibraryFootnote
{
    qint64 row = 0;
    QString name;
    QString description;
};

class FootnoteLibrary
{
public:
    explicit FootnoteLibrary(QString path = FootnoteLibraryPath());

    const QString& path() const { return m_path; }
    const QString& errorString() const { return m_error; }
    // The error text for the user: where the file itself is at fault (it
    // cannot be opened, lacks the table FootNotes or a field of it, or holds
    // a row that cannot be read), followed by the commands that mend it.
    QString errorMessage() const;

    // Every row in stored order.
    std::optional<std::vector<LibraryFootnote>> rows();
    // Every FootNoteName in stored order.
    std::optional<QStringList> ListLibraryFootnotes();
    // The first row whose name equals the name exactly (letter case
    // counting); no value when there is none or the read failed.
    std::optional<LibraryFootnote> ReadLibraryFootnote(const QString& name);
    std::optional<LibraryFootnote> readRow(qint64 row);
    bool WriteLibraryFootnote(qint64 row, const QString& rtf);
    // True when some row's name, blanks around it removed, equals the name
    // with its blanks removed (letter case counting). No value on failure.
    std::optional<bool> LibraryFootnoteNameInUse(const QString& name);
    bool RenameLibraryFootnote(qint64 row, const QString& name);
    // Deletes every row whose stored name equals the name with the blanks
    // around it removed (letter case counting); the number deleted, or -1.
    int DeleteLibraryFootnotes(const QString& name);
    // Appends a row; its row number, or no value.
    std::optional<qint64> addLibraryFootnote(const QString& name, const QString& rtf);
    bool deleteRow(qint64 row);

private:
    // Opens the file, clearing the last error; nullptr, the error and the
    // file at fault when it cannot be opened or lacks the table or a field.
    std::unique_ptr<Database> open(Database::Mode mode);
    // Runs a statement that changes the library; no value and the error, its
    // cause in words, when it failed.
    std::optional<QSqlQuery> change(Database& db, const QString& sql, const QVariantList& values);

    QString m_path;
    QString m_error;
    bool m_fileAtFault = false;
};

// The comparison the library's name rules use: equal texts, letter case
// ignored, every character taken literally.
bool LibraryNamesMatch(const QString& stored, const QString& name);

// The start name of a new library entry: "New Footnote", or "New Footnote"
// followed by the first k from 2 on that no name matches.
QString DefaultLibraryFootnoteName(const QStringList& names);

// The final name of a library entry as its editor closes, and the messages to
// show in order. otherNames are the names of every other row of the library;
// typedName is the name the user left in the name box.
struct FinalFootnoteName
{
    QString name;
    QStringList messages;
};
FinalFootnoteName FinalLibraryFootnoteName(const QStringList& otherNames, const QString& typedName);
