#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

// Read-only access to a desktop database of another program by table and
// field name: the commercial load program's Jet files through libmdb, and an
// SQLite file with the same tables (the tests' stand-in, since no Jet file
// can be written here). Table and field names match without regard to case.

// One field of a row: missing (the table has no field of that name), Null,
// or a value. Values come as QString (text and memo), qint64 (byte,
// integer, long), double (single, double, currency), QDateTime (date) or
// bool (yes/no).
struct SourceField
{
    enum class State
    {
        Missing,
        Null,
        Value
    };
    State state = State::Missing;
    QVariant value;

    bool isMissing() const { return state == State::Missing; }
    bool isNull() const { return state == State::Null; }
    // The value as text; empty for a missing or Null field.
    QString text() const;
    // The value as a finite number; 0 for a missing or Null field, a text
    // that is not a number, and a number that is not finite.
    double number() const;
    // The value compared with True: a yes/no or a number that is not 0.
    bool isTrue() const;
};

// One row: its fields in the table's order.
class SourceRow
{
public:
    SourceRow() = default;
    SourceRow(std::shared_ptr<const QStringList> names, QVariantList values);

    SourceField field(const QString& name) const;
    // The field of the column at that place in names().
    SourceField fieldAt(qsizetype column) const;
    const QStringList& names() const;

private:
    std::shared_ptr<const QStringList> m_names;
    QVariantList m_values; // a null QVariant stands for Null
};

class DatabaseSource
{
public:
    virtual ~DatabaseSource() = default;

    // The user tables of the file, in the file's order.
    virtual QStringList tables() = 0;
    // The first maxRows rows of a table in stored order (all rows for a
    // negative maxRows). No value and the error text when the table is
    // missing or cannot be read.
    virtual std::optional<std::vector<SourceRow>> rows(const QString& table, int maxRows,
                                                       QString* error = nullptr) = 0;
};

// Reads a Jet database (".mdb", ".brn") whole, through the Jet reading
// program's process (DatabaseDump.h). nullptr and "The file "…" could not be
// read." with the reason when the file is not a Jet database, or the reading
// crashed, hit its limits or ran out of time; the program goes on either way.
// readerFailed tells the last apart: the reader did not finish its work.
std::unique_ptr<DatabaseSource> OpenJetSource(const QString& path, QString* error = nullptr,
                                              bool* readerFailed = nullptr);

// Opens an SQLite file read-only. nullptr and the error text when the file is
// missing or not an SQLite database.
std::unique_ptr<DatabaseSource> OpenSqliteSource(const QString& path, QString* error = nullptr);

// The source a file's content calls for: SQLite for an SQLite file, Jet for
// anything else.
std::unique_ptr<DatabaseSource> OpenDatabaseSource(const QString& path, QString* error = nullptr,
                                                   bool* readerFailed = nullptr);
