#pragma once

#include "values/Values.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include <memory>
#include <optional>

class QSqlError;
struct sqlite3;

// A thin layer over Qt SQL on SQLite. Every desktop database of the program
// (project files, material databases, model databases, proposal formats) is
// an SQLite file reached through here. Each Database is one connection with a
// unique name, closed when the object goes. Opening never creates a file.
//
// SQL text is never built from user or file text: values are bound, table and
// column names come from the code.
class Database
{
public:
    enum class Mode
    {
        ReadOnly,
        ReadWrite
    };

    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens an existing SQLite file; nullptr and the error text when the file
    // is missing or is not an SQLite database. ReadOnly never writes the file.
    static std::unique_ptr<Database> open(const QString& path, Mode mode, QString* error = nullptr);
    // Creates a new, empty database file at path (which must not exist).
    static std::unique_ptr<Database> create(const QString& path, QString* error = nullptr);

    QSqlDatabase& connection() { return m_db; }
    // SQLite's own handle of the connection, for Statement; nullptr when the
    // connection is closed.
    sqlite3* handle();
    const QString& path() const { return m_path; }
    Mode mode() const { return m_mode; }

    // A prepared statement on this connection; binds in order. The statement
    // is executed; check isActive() / lastError() on the result.
    QSqlQuery query(const QString& sql, const QVariantList& values = {});
    // Runs a statement with bound values; false and the error text on failure.
    bool exec(const QString& sql, const QVariantList& values = {}, QString* error = nullptr);

    // Table names are compared without regard to case.
    bool hasTable(const QString& table);
    // Column names of a table in stored order.
    QStringList columns(const QString& table);
    // Every table name of the file in creation order.
    QStringList tables();

    // What SQLite finds wrong in the file, one line each; empty for a sound
    // file. Quick checks every page and the links between them, so a page
    // that reads as garbage is found before any table is read; Full also
    // checks each index against its table. A check reads no value longer
    // than the connection reads (LimitValueSize): a table holding one is
    // left to whoever reads it, as the reading fails there too.
    enum class Check
    {
        Quick,
        Full
    };
    QStringList damage(Check depth = Check::Quick);

    // Where a table holds a value longer than the connection reads
    // (LimitValueSize), in the first row that holds one after the given row
    // id (from the first row when none is given), as a sentence for the user
    // without its capital and full stop: "the column UnitCst of the table
    // Materials holds more than 16 MB, more than TALLIX keeps of any field".
    // Empty when the table holds none there. Each row is read in turn, none
    // of its values longer than the connection reads.
    QString longValue(const QString& table, std::optional<qint64> afterRow = std::nullopt);
    // The same for the first table of the file, in creation order, that
    // holds such a value.
    QString longValue();

    // Closes the connection early (before the file is renamed or removed).
    void close();

private:
    Database(QSqlDatabase db, QString path, Mode mode);

    QSqlDatabase m_db;
    QString m_path;
    Mode m_mode = Mode::ReadOnly;
};

// True when the file begins with the SQLite header (whatever its name).
bool IsSqliteFile(const QString& path);

// What the lines of Database::damage say, as a clause for the user without
// its capital and full stop: the pages that are damaged ("it is damaged at
// pages 3 and 12") and the indexes that no longer match their tables ("its
// index "Materials.Key" does not match its table"); "it is damaged" when the
// lines name neither.
QString DamageInWords(const QStringList& problems);
// What the quick check, then the whole one, finds wrong in the file, in words
// (DamageInWords); empty for a sound file.
QString DamageFound(Database& db);

// Why a statement on the database file at path failed, in words, as a
// clause for the user without its capital and full stop ("the file is
// read-only", "its folder cannot be written", "the disk is full", "another
// program is using it", "it is damaged" ...), from the result code SQLite
// gave; never the engine's own text.
QString SqlErrorInWords(const QSqlError& error, const QString& path);

// Rolls back unless committed.
class Transaction
{
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    bool isActive() const { return m_active; }
    // Returns false and sets the error text when the commit failed. A commit
    // reported done survives a power cut, as every commit does
    // (DurableFiles.h), or the disk could not confirm it and it is noted so.
    bool commit(QString* error = nullptr);

private:
    Database& m_db;
    bool m_active = false;
};

// Reading and writing single fields the way the stored files hold them.
namespace DbValue {
// Column value by name regardless of case; an invalid QVariant when missing.
QVariant field(const QSqlQuery& query, const QString& name);
// NULL and missing read as the empty text.
QString text(const QVariant& value);
// NULL and missing read as 0. So does a value outside the range of the
// type; whole numbers are rounded, halves to even.
Money single(const QVariant& value);
// A stored amount of money, to the cent; NULL, missing, a value that is not
// finite and one beyond the largest amount read as 0.
Money money(const QVariant& value);
qint16 integer(const QVariant& value);
qint32 longInt(const QVariant& value);
// Booleans are stored as -1/0 and read as "not zero".
bool boolean(const QVariant& value);
inline QVariant fromBool(bool value)
{
    return QVariant(value ? -1 : 0);
}
} // namespace DbValue
