#pragma once

#include "project/ProjectFields.h"
#include "values/Values.h"

#include <QString>
#include <QVariant>

#include <memory>
#include <optional>

class Database;

// Read-only access to the stored rows of a project file for the explorer:
// the file is opened for one read and closed when the object goes, so no
// file stays open between two events. A value that cannot be read (a file
// that is not a project file, a missing table, column or row, a Null or a
// number out of its field's range) comes back empty, never as a value of
// another file or row.
class StoredFile
{
public:
    // Opens an existing file read-only; opening never creates a file.
    explicit StoredFile(const QString& path);
    ~StoredFile();
    StoredFile(const StoredFile&) = delete;
    StoredFile& operator=(const StoredFile&) = delete;

    Database* database() const { return m_db.get(); }

private:
    std::unique_ptr<Database> m_db;
};

// The rows of one table in stored order, each with its row id; no rows when
// the file is not open or has no such table. Rows that stop at one that
// cannot be read, or a table that cannot be read at all, say why in
// failure().
class StoredRows
{
public:
    StoredRows(const StoredFile& file, const QString& table);

    bool next();
    // Moves on to the next row whose column holds the number; false (and no
    // current row) when none follows.
    bool findNext(const char* column, int number);
    bool hasRow() const { return m_hasRow; }
    qint64 rowId() const { return m_hasRow ? m_reader->rowId() : -1; }
    // Invalid when there is no current row or no such column.
    QVariant value(const char* column) const;
    // A text column of the current row cut to the width its column is
    // declared with in a project file, no more of it read; no value as
    // value() gives none.
    std::optional<QString> text(const char* column) const;
    // Why the table, or the row after the last one read, cannot be read
    // (ProjectTableReader::failure); empty while it can be.
    QString failure() const;

private:
    std::optional<ProjectTableReader> m_reader;
    bool m_hasRow = false;
};

// Stored values as the explorer shows them: no value when it cannot be read.
namespace StoredValue {
std::optional<QString> text(const QVariant& value);
std::optional<float> single(const QVariant& value);
// A percentage, in full.
std::optional<double> percentage(const QVariant& value);
// An amount, to the cent.
std::optional<Money> money(const QVariant& value);
std::optional<qint16> integer(const QVariant& value);
} // namespace StoredValue
