#pragma once

// A value longer than a program's reader takes, stored in a database file,
// and how much memory SQLite held while the file was read: a reader that
// took the value whole shows it in its peak.

#include "db/Database.h"

#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <limits>

// Stores a value of `bytes` bytes ("xxx…") in a column of every row of a
// table, or of the rows from the given one on (up to the other given one), as
// a text or as bytes.
inline void StoreLongValue(const QString& path, const QString& table, const QString& column,
                           qsizetype bytes, bool asBytes = false, qint64 fromRow = 0,
                           qint64 toRow = std::numeric_limits<qint64>::max())
{
    auto db = Database::open(path, Database::Mode::ReadWrite);
    ASSERT_TRUE(db) << path.toStdString();
    QString error;
    ASSERT_TRUE(db->exec(
        QStringLiteral("UPDATE [%1] SET [%2] = CAST(? AS %3) WHERE rowid >= ? AND rowid <= ?")
            .arg(table, column, asBytes ? "BLOB" : "TEXT"),
        {QByteArray(bytes, 'x'), fromRow, toRow}, &error))
        << error.toStdString();
}

// The most memory SQLite held at once from the start of the scope on: the
// value of a cell read whole is among it.
class SqliteMemoryPeak
{
public:
    SqliteMemoryPeak()
    {
        sqlite3_int64 current = 0;
        sqlite3_int64 highest = 0;
        sqlite3_status64(SQLITE_STATUS_MEMORY_USED, &current, &highest, 1);
    }
    qint64 bytes() const
    {
        sqlite3_int64 current = 0;
        sqlite3_int64 highest = 0;
        sqlite3_status64(SQLITE_STATUS_MEMORY_USED, &current, &highest, 0);
        return highest;
    }
};
