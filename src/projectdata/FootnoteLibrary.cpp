/*
 * Reads and changes the footnotes kept in the FootNotes table of a material database, and works
 * out names for new or renamed ones. Each operation opens the file for itself and lets it go at
 * its end, so no connection or cached list outlives a call. Look-ups read the whole table through
 * rows() and pick from the result, while changes go through change(). Both leave their error in
 * the object, where errorMessage() finds it until the next operation clears it. Entries are
 * addressed by rowid, because names may occur more than once.
 */
#include "projectdata/FootnoteLibrary.h"

#include "settings/Globals.h"
#include "db/Database.h"
#include "materials/MaterialDatabase.h"
#include "project/Project.h"
#include "values/MessageText.h"

#include <QFileInfo>
#include <QSqlError>

#include <algorithm>
#include <memory>

// A footnote of the library becomes a footnote of a project whole.
static_assert(LargestMaterialDatabaseValue >= FootnoteTextLimit);

namespace {

const QString kMissingTable = QStringLiteral("The footnote library %1 has no table FootNotes.");

// Never NULL: a name or text the user left empty is stored as "".
QString notNull(const QString& text)
{
    // Qt binds a null QString as SQL NULL but an empty one as text. The two compare equal in C++,
    // so only isNull() tells them apart.
    return text.isNull() ? QStringLiteral("") : text;
}

// A longer name is cut without notice, so what is read back can differ from what was passed in.
// Comparisons with stored names need the cut form.
QString storedName(const QString& name)
{
    return notNull(name.left(kLibraryNameWidth));
}

// Counts by LibraryNamesMatch, so letter case is ignored and blanks are not.
int countMatches(const QStringList& names, const QString& name)
{
    return static_cast<int>(std::count_if(names.begin(), names.end(), [&name](const QString& n) {
        return LibraryNamesMatch(n, name);
    }));
}

// The first k from 2 on for which no name matches base + k.
QString firstFreeNumbered(const QStringList& names, const QString& base)
{
    // With "Note" and "Note2" taken, base "Note" gives "Note3". The limit keeps the search finite:
    // when 2 to 32766 are all taken, 32767 is used without a test.
    for (int k = 2; k < 32767; ++k) {
        const QString candidate = base + QString::number(k);
        if (countMatches(names, candidate) == 0)
            return candidate;
    }
    return base + QString::number(32767);
}

} // namespace

// The file name is appended directly, so gvProgramDirectory has to end with a separator.
QString FootnoteLibraryPath()
{
    return gvProgramDirectory + QStringLiteral("tallix.mdb");
}

// Compares absolute paths as text, a relative one being resolved against the current directory.
// Links are not followed, so a link to the library counts as another file.
bool IsFootnoteLibrary(const QString& path)
{
    return QFileInfo(path).absoluteFilePath() ==
           QFileInfo(FootnoteLibraryPath()).absoluteFilePath();
}

// Only the path is kept. A missing or damaged file shows itself at the first operation, not here.
FootnoteLibrary::FootnoteLibrary(QString path) : m_path(std::move(path)) {}

namespace {

// Opens the library and checks its table and fields; nullptr and the error
// otherwise.
std::unique_ptr<Database> openLibrary(const QString& path, Database::Mode mode, QString& error)
{
    // The checks run before any SQL, so a foreign or incomplete file gets a message naming the
    // missing table or field. On an early return the unique_ptr closes the database.
    auto db = OpenMaterialDatabase(path, mode);
    if (!db) {
        error = QStringLiteral("The footnote library %1 cannot be opened: %2.")
                    .arg(QuotedName(path), MaterialDatabaseOpenFault(path));
        return nullptr;
    }
    if (!db->hasTable(QStringLiteral("FootNotes"))) {
        error = kMissingTable.arg(QuotedName(path));
        return nullptr;
    }
    const QStringList columns = db->columns(QStringLiteral("FootNotes"));
    for (const QString& field : {QStringLiteral("FootNoteName"), QStringLiteral("Description")}) {
        // SQLite matches column names regardless of case, so a field spelt in other letters is
        // still usable.
        if (!columns.contains(field, Qt::CaseInsensitive)) {
            error = QStringLiteral("The footnote library %1 cannot be read: the field %2 of the "
                                   "table FootNotes is missing.")
                        .arg(QuotedName(path), field);
            return nullptr;
        }
    }
    return db;
}

} // namespace

// Every operation starts here, which wipes the error of the one before. The file is taken to be at
// fault exactly when it could not be opened or lacks its table or fields.
std::unique_ptr<Database> FootnoteLibrary::open(Database::Mode mode)
{
    m_error.clear();
    auto db = openLibrary(m_path, mode, m_error);
    m_fileAtFault = !db;
    return db;
}

// Returns the rows in rowid order. An empty list means a readable library without footnotes,
// nullopt means that reading failed and m_error says why.
std::optional<std::vector<LibraryFootnote>> FootnoteLibrary::rows()
{
    auto db = open(Database::Mode::ReadOnly);
    if (!db)
        return std::nullopt;
    // The first row is read as the query starts: one that cannot be read
    // leaves the query inactive.
    QSqlQuery query = db->query(QStringLiteral(
        "SELECT rowid, [FootNoteName], [Description] FROM [FootNotes] ORDER BY rowid"));
    std::vector<LibraryFootnote> result;
    while (query.isActive() && query.next()) {
        result.push_back({query.value(0).toLongLong(), DbValue::text(query.value(1)),
                          DbValue::text(query.value(2))});
    }
    // A row that cannot be read ends the library there: none of it is shown
    // as if it were all.
    if (query.lastError().isValid()) {
        // The causes are tried from the most exact to the most general: an overlong value,
        // searched for with the last row that was read (or none), then damage, and the SQL error
        // only when neither gives a text.
        QString why =
            db->longValue(QStringLiteral("FootNotes"),
                          result.empty() ? std::nullopt : std::optional(result.back().row));
        if (why.isEmpty())
            why = DamageFound(*db);
        if (why.isEmpty())
            why = SqlErrorInWords(query.lastError(), m_path);
        m_error = QStringLiteral("The footnote library %1 cannot be read: %2.")
                      .arg(QuotedName(m_path), why);
        // open() had cleared this flag because the file opened well. Setting it makes
        // errorMessage() add the advice on mending the file.
        m_fileAtFault = true;
        return std::nullopt;
    }
    return result;
}

// Expects a database from open(), which has already cleared the old error. The fault flag is left
// alone, so a failed change is reported without the mending advice. The query is returned so that
// callers can ask it for the affected rows or the new rowid.
std::optional<QSqlQuery> FootnoteLibrary::change(Database& db, const QString& sql,
                                                 const QVariantList& values)
{
    QSqlQuery query = db.query(sql, values);
    if (query.isActive())
        return query;
    QString why = DamageFound(db);
    if (why.isEmpty())
        why = SqlErrorInWords(query.lastError(), m_path);
    m_error = QStringLiteral("The footnote library %1 cannot be changed: %2.")
                  .arg(QuotedName(m_path), why);
    return std::nullopt;
}

QString FootnoteLibrary::errorMessage() const
{
    return m_fileAtFault ? m_error + QStringLiteral("\n\n") + MaterialDatabaseMending(m_path)
                         : m_error;
}

// Names come in rowid order with duplicates and empty ones kept, so a position in this list
// matches the position in rows().
std::optional<QStringList> FootnoteLibrary::ListLibraryFootnotes()
{
    const auto all = rows();
    if (!all)
        return std::nullopt;
    QStringList names;
    for (const LibraryFootnote& row : *all)
        names << row.name;
    return names;
}

// The name must match exactly, case and blanks included, and the lowest rowid wins among
// duplicates. nullopt can mean a failed read or no such name: m_error is empty in the second case.
std::optional<LibraryFootnote> FootnoteLibrary::ReadLibraryFootnote(const QString& name)
{
    const auto all = rows();
    if (!all)
        return std::nullopt;
    for (const LibraryFootnote& row : *all) {
        if (row.name == name)
            return row;
    }
    return std::nullopt;
}

// As with the look-up by name, nullopt with an empty m_error means that the row is no longer
// there.
std::optional<LibraryFootnote> FootnoteLibrary::readRow(qint64 row)
{
    const auto all = rows();
    if (!all)
        return std::nullopt;
    for (const LibraryFootnote& entry : *all) {
        if (entry.row == row)
            return entry;
    }
    return std::nullopt;
}

// True says that the statement ran. An UPDATE that matches no row also succeeds in SQL, so it does
// not prove that the row still exists.
bool FootnoteLibrary::WriteLibraryFootnote(qint64 row, const QString& rtf)
{
    auto db = open(Database::Mode::ReadWrite);
    return db &&
           change(*db, QStringLiteral("UPDATE [FootNotes] SET [Description] = ? WHERE rowid = ?"),
                  {notNull(rtf), row});
}

// Blanks around both names are ignored but letter case counts: " Note " uses the name "Note",
// "note" does not. nullopt means the library could not be read, so it must not be taken for "not
// in use".
std::optional<bool> FootnoteLibrary::LibraryFootnoteNameInUse(const QString& name)
{
    const auto names = ListLibraryFootnotes();
    if (!names)
        return std::nullopt;
    const QString wanted = name.trimmed();
    return std::any_of(names->begin(), names->end(),
                       [&wanted](const QString& n) { return n.trimmed() == wanted; });
}

// Does not look for duplicates. FinalLibraryFootnoteName settles the name beforehand.
bool FootnoteLibrary::RenameLibraryFootnote(qint64 row, const QString& name)
{
    auto db = open(Database::Mode::ReadWrite);
    return db &&
           change(*db, QStringLiteral("UPDATE [FootNotes] SET [FootNoteName] = ? WHERE rowid = ?"),
                  {storedName(name), row});
}

// Removes every row of that name and returns how many there were: 0 when none matched, -1 when the
// library could not be opened or changed.
int FootnoteLibrary::DeleteLibraryFootnotes(const QString& name)
{
    auto db = open(Database::Mode::ReadWrite);
    if (!db)
        return -1;
    // The stored name is compared as stored, letter case counting: SQLite's
    // "=" on text compares the characters exactly. A name never set reads as
    // the empty name.
    const QString wanted = notNull(name.trimmed());
    // The name is bound twice, once for each question mark. It must not be null: comparing with
    // SQL NULL is never true, so neither condition would find the empty names.
    const std::optional<QSqlQuery> query =
        change(*db,
               QStringLiteral("DELETE FROM [FootNotes] WHERE [FootNoteName] = ? "
                              "OR (? = '' AND [FootNoteName] IS NULL)"),
               {wanted, wanted});
    return query ? query->numRowsAffected() : -1;
}

// Returns the new row's rowid, by which the entry can be changed or deleted even when another has
// the same name.
std::optional<qint64> FootnoteLibrary::addLibraryFootnote(const QString& name, const QString& rtf)
{
    auto db = open(Database::Mode::ReadWrite);
    if (!db)
        return std::nullopt;
    const std::optional<QSqlQuery> query = change(
        *db,
        QStringLiteral("INSERT INTO [FootNotes] ([FootNoteName], [Description]) VALUES (?, ?)"),
        {storedName(name), notNull(rtf)});
    if (!query)
        return std::nullopt;
    return query->lastInsertId().toLongLong();
}

// Deletes a single entry by rowid, leaving others of the same name in place.
bool FootnoteLibrary::deleteRow(qint64 row)
{
    auto db = open(Database::Mode::ReadWrite);
    return db && change(*db, QStringLiteral("DELETE FROM [FootNotes] WHERE rowid = ?"), {row});
}

// Looser than the look-ups by name, which count letter case, so that names differing only in case
// are treated as duplicates when a new name is chosen.
bool LibraryNamesMatch(const QString& stored, const QString& name)
{
    return stored.compare(name, Qt::CaseInsensitive) == 0;
}

// The number follows without a blank: once "New Footnote" is taken, the next is "New Footnote2".
QString DefaultLibraryFootnoteName(const QStringList& names)
{
    const QString base = QStringLiteral("New Footnote");
    if (countMatches(names, base) == 0)
        return base;
    return firstFreeNumbered(names, base);
}

// otherNames must not contain the entry being named, since it is added below and would count
// twice. At most one message concerns the typed text, and a second can follow when the resulting
// name is taken.
FinalFootnoteName FinalLibraryFootnoteName(const QStringList& otherNames, const QString& typedName)
{
    FinalFootnoteName result;
    QString stored = storedName(typedName);
    if (typedName.contains(QLatin1Char('\''))) {
        result.messages << QStringLiteral(
            "Footnote Names cannot have the character ' in them.  The Foot Note Name has been "
            "changed to TALLIX FOOTNOTE.");
        stored = kFallbackFootnoteName;
    } else if (typedName.trimmed().isEmpty()) {
        result.messages << QStringLiteral(
            "You have not entered a Footnote name.  The Footnote Name has been changed to TALLIX "
            "FOOTNOTE.");
        stored = kFallbackFootnoteName;
    }

    const QString trimmed = stored.trimmed();
    QStringList all = otherNames;
    all << stored;
    // The entry itself is one match; a second one means another entry has the name.
    if (countMatches(all, trimmed) >= 2) {
        // With "Note" in the library and "note" typed, the list holds two matches, so the entry
        // becomes "note2". The fallback name goes through the same test, so repeated fallbacks are
        // numbered too.
        stored = firstFreeNumbered(all, trimmed);
        result.messages << QStringLiteral("You already have a footnote with this name.  This "
                                          "footnote will be renamed to %1.")
                               .arg(stored);
    }
    // Neither the fallback name nor an added number has been through the width limit yet.
    result.name = storedName(stored);
    return result;
}
