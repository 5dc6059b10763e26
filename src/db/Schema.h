#pragma once

#include <QString>
#include <QStringList>

#include <vector>

class Database;

// Table definitions of the program's database files, and how their field
// types are declared in SQLite. The declared types keep the desktop
// database's field kinds apart and give SQLite the right affinity:
//   Boolean "BOOLEAN" (stored -1/0), Integer "SMALLINT" (16-bit),
//   Long "INTEGER", Single "REAL", Double "DOUBLE", Text(n) "TEXT(n)",
//   Memo "LONGTEXT".
// SQLite does not check text sizes; writers check them in code.
enum class FieldType
{
    Boolean,
    Integer,
    Long,
    Single,
    Double,
    Text,
    Memo
};

struct FieldDef
{
    QString name;
    FieldType type = FieldType::Text;
    int size = 0;                // Text only
    bool allowZeroLength = true; // Text and Memo: "" accepted
};

struct IndexDef
{
    QString name;
    QStringList fields;
};

struct TableDef
{
    QString name;
    std::vector<FieldDef> fields;
    std::vector<IndexDef> indexes;

    const FieldDef* field(const QString& fieldName) const; // regardless of case
};

// "TEXT(40)", "SMALLINT" ...
QString DeclaredType(const FieldDef& field);
// A name as an SQL identifier: "Part Number" -> "[Part Number]".
QString QuoteIdentifier(const QString& name);
// The CREATE TABLE statement (and CREATE INDEX statements) of a definition.
QStringList CreateTableStatements(const TableDef& table);
// Creates the tables in order; false and the error text on the first failure.
bool CreateTables(Database& db, const std::vector<TableDef>& tables, QString* error = nullptr);

// Builds a database of the tables, empty, at exactly path, which must not
// exist; the tables are made in one transaction. False and the error text on
// failure; the file may then be left half built.
bool BuildDatabaseFile(const QString& path, const std::vector<TableDef>& tables,
                       QString* error = nullptr);

// Creates an empty database of the tables at path: built under the path's
// temporary name (CopyTemporaryFile) and moved into place only when complete,
// never over a file of that name. False and the error text on failure;
// nothing is left behind then.
bool CreateDatabaseFile(const QString& path, const std::vector<TableDef>& tables,
                        QString* error = nullptr);

// Removes a database file and its journal, log and index files, whatever is
// there of them.
void RemoveDatabaseFile(const QString& path);

// "INSERT INTO [T] ([a], [b]) VALUES (?, ?)" for the given columns.
QString InsertStatement(const QString& table, const QStringList& columns);
