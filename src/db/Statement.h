#pragma once

#include <QByteArrayView>
#include <QString>

#include <optional>

#include <QVariant>

class Database;
struct sqlite3;
struct sqlite3_stmt;

// One SQL statement prepared once on a Database's connection and run as
// often as needed, its values bound by position (1 is the first "?") and its
// columns read by position, straight to and from SQLite: no placeholder is
// looked up and no value is boxed on the way. For the work that moves many
// rows (a project's save, a material database's load); everything else goes
// through Database::query and Database::exec.
//
// The statement belongs to its Database's connection and must go before the
// Database closes. SQL text is built from the code only; values are bound.
class Statement
{
public:
    Statement(Database& db, const QString& sql);
    // The same on a connection opened straight through SQLite (ReadOnlyFile).
    Statement(sqlite3* handle, const QString& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // False when the statement could not be prepared; error() says why.
    bool isValid() const { return m_statement != nullptr; }
    // Why preparing, binding or the last step failed.
    const QString& error() const { return m_error; }

    // Values for the next run. A text is copied.
    void bindNull(int index);
    void bindInteger(int index, qint64 value);
    void bindDouble(int index, double value);
    void bindText(int index, const QString& value);

    // Runs a statement that returns no rows with the values bound, then
    // makes it ready for new values. False and error() on failure.
    bool execute();

    // Steps to the next row of a query: false at the end (error() empty) or
    // on failure (error() set).
    bool next();
    // True when the last step failed on a value larger than the connection
    // allows (LimitValueSize); none of its bytes were read.
    bool valueTooLarge() const { return m_valueTooLarge; }

    // The columns a query returns, and the name of each (0 is the first).
    int columnCount() const;
    QString columnName(int column) const;

    // The columns of the current row (0 is the first).
    bool isNull(int column) const;
    // True when the value is stored as a text (not Null, a number or bytes).
    bool isText(int column) const;
    // The value as text, as Qt's SQLite driver gives it: a text as stored,
    // a whole number in decimals, a real number in its shortest form, bytes
    // as UTF-8. Null gives a null text.
    QString text(int column) const;
    // The stored bytes of a text or a byte value, as UTF-8, valid until the
    // next step; no value for Null and numbers.
    std::optional<QByteArrayView> textBytes(int column) const;
    // The value as a number, as Qt's SQLite driver converts it: numbers as
    // stored, a text or bytes parsed (ok false when they are no number).
    // Null gives 0 with ok false.
    double number(int column, bool* ok = nullptr) const;
    // The value as Qt's SQLite driver gives it: a whole number as qint64, a
    // real number as double, a text as QString, bytes as QByteArray, Null as
    // an invalid value.
    QVariant value(int column) const;

private:
    void noteBindError(int result);

    sqlite3_stmt* m_statement = nullptr;
    sqlite3* m_handle = nullptr;
    QString m_error;
    bool m_valueTooLarge = false;
};

// Makes every statement on the connection, Qt's included, fail at a value of
// more than `bytes` ("string or blob too big") instead of reading it: a row
// is stepped without reading such a value into memory, and no such value is
// written. A lower limit already set stays.
void LimitValueSize(sqlite3* handle, int bytes);

// A database file opened read-only straight through SQLite, with none of a
// Qt connection's set-up, for reading a few rows of many files in a row.
// Opening never creates a file. A file that is not a database, or whose
// journal must be rolled back first, fails at its first Statement; such a
// file is then read through Database, which knows these cases. Every
// Statement on the file must go before it.
class ReadOnlyFile
{
public:
    explicit ReadOnlyFile(const QString& path);
    ~ReadOnlyFile();
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    // nullptr when the file could not be opened.
    sqlite3* handle() const { return m_handle; }

private:
    sqlite3* m_handle = nullptr;
};
