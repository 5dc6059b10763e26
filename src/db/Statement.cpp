/*
 * Wraps SQLite's C interface for prepared statements, next to Qt's own SQL classes. A Statement is
 * prepared on construction, takes its values through the bind methods, and is then either run
 * whole by execute or stepped row by row with next, after which the column readers apply to the
 * current row. Errors are collected in m_error instead of being thrown. The connection is borrowed
 * and must outlive the statement.
 */
#include "db/Statement.h"

#include "db/Database.h"

#include <QByteArray>
#include <QFile>
#include <QLocale>

#include <sqlite3.h>

Statement::Statement(Database& db, const QString& sql) : Statement(db.handle(), sql) {}

// Failure leaves m_statement null and the reason in m_error; execute and next then return false.
// Only the first statement of the text is prepared.
Statement::Statement(sqlite3* handle, const QString& sql) : m_handle(handle)
{
    if (!handle) {
        m_error = QStringLiteral("The database is not open.");
        return;
    }
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(handle, text.constData(), int(text.size()), &m_statement, nullptr) !=
        SQLITE_OK) {
        m_error = QString::fromUtf8(sqlite3_errmsg(handle));
        sqlite3_finalize(m_statement);
        m_statement = nullptr;
    }
}

Statement::~Statement()
{
    sqlite3_finalize(m_statement);
}

// Keeps the first error only, since later ones are often its consequence. Execute refuses to run
// while one is noted, so no row is written with a value missing.
void Statement::noteBindError(int result)
{
    if (result != SQLITE_OK && m_error.isEmpty())
        m_error = QString::fromUtf8(sqlite3_errstr(result));
}

void Statement::bindNull(int index)
{
    noteBindError(sqlite3_bind_null(m_statement, index));
}

void Statement::bindInteger(int index, qint64 value)
{
    noteBindError(sqlite3_bind_int64(m_statement, index, value));
}

void Statement::bindDouble(int index, double value)
{
    noteBindError(sqlite3_bind_double(m_statement, index, value));
}

// The length is in bytes, so "abc" passes 6. SQLITE_TRANSIENT makes SQLite copy the text at once,
// so value may go before the statement runs. Storing NULL takes bindNull.
void Statement::bindText(int index, const QString& value)
{
    noteBindError(sqlite3_bind_text16(m_statement, index, value.utf16(),
                                      int(value.size() * qsizetype(sizeof(char16_t))),
                                      SQLITE_TRANSIENT));
}

// Runs the statement once and resets it, so it can be bound and run again; bindings not replaced
// keep their values. A row it returns is discarded. After a failure m_error stays set, and further
// calls return false without running.
bool Statement::execute()
{
    if (!m_statement)
        return false;
    if (!m_error.isEmpty()) {
        sqlite3_reset(m_statement);
        return false;
    }
    const int result = sqlite3_step(m_statement);
    // The error of a failed step is reported by the reset.
    const int reset = sqlite3_reset(m_statement);
    if (result == SQLITE_DONE || result == SQLITE_ROW)
        return true;
    m_error = QString::fromUtf8(sqlite3_errmsg(m_handle));
    if (m_error.isEmpty())
        m_error = QString::fromUtf8(sqlite3_errstr(reset));
    return false;
}

// False means either the end of the rows or an error; m_error tells them apart.
bool Statement::next()
{
    if (!m_statement)
        return false;
    const int result = sqlite3_step(m_statement);
    if (result == SQLITE_ROW)
        return true;
    if (result != SQLITE_DONE) {
        m_error = QString::fromUtf8(sqlite3_errmsg(m_handle));
        // The low byte is the primary result code, so the test also holds when SQLite reports an
        // extended code.
        m_valueTooLarge = (result & 0xff) == SQLITE_TOOBIG;
    }
    return false;
}

int Statement::columnCount() const
{
    return m_statement ? sqlite3_column_count(m_statement) : 0;
}

QString Statement::columnName(int column) const
{
    return m_statement ? QString::fromUtf8(sqlite3_column_name(m_statement, column)) : QString();
}

bool Statement::isNull(int column) const
{
    return sqlite3_column_type(m_statement, column) == SQLITE_NULL;
}

bool Statement::isText(int column) const
{
    return sqlite3_column_type(m_statement, column) == SQLITE_TEXT;
}

QString Statement::text(int column) const
{
    switch (sqlite3_column_type(m_statement, column)) {
    case SQLITE_NULL:
        return QString();
    case SQLITE_INTEGER:
        return QString::number(sqlite3_column_int64(m_statement, column));
    case SQLITE_FLOAT:
        return QString::number(sqlite3_column_double(m_statement, column), 'g',
                               QLocale::FloatingPointShortest);
    // Only text and blobs remain here, the two types for which textBytes has a value, so the
    // result can be dereferenced.
    default:
        // Text and bytes alike, as UTF-8.
        return QString::fromUtf8(*textBytes(column));
    }
}

std::optional<QByteArrayView> Statement::textBytes(int column) const
{
    // The type is read first because SQLite leaves it undefined once a value has been converted.
    const int type = sqlite3_column_type(m_statement, column);
    if (type != SQLITE_TEXT && type != SQLITE_BLOB)
        return std::nullopt;
    // The text is requested before its length, so that the length counts the UTF-8 bytes. The view
    // points into SQLite's memory and ends with the next step or reset.
    const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
    return QByteArrayView(data, sqlite3_column_bytes(m_statement, column));
}

// NULL and text that is no number give 0 with ok false, which sets them apart from a stored 0.
// Whole numbers beyond 2^53 lose their last digits: 9007199254740993 reads as 9007199254740992.
double Statement::number(int column, bool* ok) const
{
    bool converted = true;
    double value = 0.0;
    switch (sqlite3_column_type(m_statement, column)) {
    case SQLITE_NULL:
        converted = false;
        break;
    case SQLITE_INTEGER:
        value = double(sqlite3_column_int64(m_statement, column));
        break;
    case SQLITE_FLOAT:
        value = sqlite3_column_double(m_statement, column);
        break;
    case SQLITE_BLOB: {
        const auto* data = static_cast<const char*>(sqlite3_column_blob(m_statement, column));
        value = QByteArray(data, sqlite3_column_bytes(m_statement, column)).toDouble(&converted);
        break;
    }
    default:
        value = text(column).toDouble(&converted);
        break;
    }
    if (ok)
        *ok = converted;
    // A failed conversion can leave infinity in value, as "1e999" does; the caller gets 0 instead.
    return converted ? value : 0.0;
}

// The variant follows the type of the stored value, not the declared type of the column. Blobs are
// copied and so outlast the row.
QVariant Statement::value(int column) const
{
    switch (sqlite3_column_type(m_statement, column)) {
    case SQLITE_NULL:
        return QVariant();
    case SQLITE_INTEGER:
        return QVariant(qint64(sqlite3_column_int64(m_statement, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(m_statement, column));
    case SQLITE_BLOB: {
        const auto* data = static_cast<const char*>(sqlite3_column_blob(m_statement, column));
        return QVariant(QByteArray(data, sqlite3_column_bytes(m_statement, column)));
    }
    default:
        return QVariant(text(column));
    }
}

void LimitValueSize(sqlite3* handle, int bytes)
{
    // Passing -1 only asks for the current limit. The limit is lowered and never raised: with 1000
    // in force, a call with 2000 changes nothing.
    if (handle && sqlite3_limit(handle, SQLITE_LIMIT_LENGTH, -1) > bytes)
        sqlite3_limit(handle, SQLITE_LIMIT_LENGTH, bytes);
}

ReadOnlyFile::ReadOnlyFile(const QString& path)
{
    // SQLite would take an empty name as a request for a temporary database.
    if (path.isEmpty())
        return;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &m_handle, SQLITE_OPEN_READONLY,
                        nullptr) != SQLITE_OK) {
        // A failed open usually still yields a handle, which has to be closed; closing null does
        // nothing.
        sqlite3_close(m_handle);
        m_handle = nullptr;
    }
}

// Statements on this handle must be gone by now, as sqlite3_close refuses to close a connection
// that still has any.
ReadOnlyFile::~ReadOnlyFile()
{
    sqlite3_close(m_handle);
}
