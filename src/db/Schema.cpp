/*
 * Turns table definitions into SQL and into finished database files. CreateDatabaseFile has
 * BuildDatabaseFile fill a temporary file and then publishes it under the final name. The building
 * runs the statements of CreateTableStatements inside one transaction, so a failure at any table
 * leaves none of them committed.
 */
#include "db/Schema.h"

#include "db/Database.h"
#include "values/FileReplace.h"

#include <QFile>

// The pointer leads into the fields vector and is valid only until that vector changes; nullptr
// when no name matches.
const FieldDef* TableDef::field(const QString& fieldName) const
{
    for (const FieldDef& f : fields) {
        if (f.name.compare(fieldName, Qt::CaseInsensitive) == 0)
            return &f;
    }
    return nullptr;
}

// SQLite derives the affinity from parts of the name: SMALLINT contains INT and is integer, DOUBLE
// contains DOUB and is real, while BOOLEAN matches nothing and becomes numeric.
QString DeclaredType(const FieldDef& field)
{
    switch (field.type) {
    case FieldType::Boolean:
        return QStringLiteral("BOOLEAN");
    case FieldType::Integer:
        return QStringLiteral("SMALLINT");
    case FieldType::Long:
        return QStringLiteral("INTEGER");
    case FieldType::Single:
        return QStringLiteral("REAL");
    case FieldType::Double:
        return QStringLiteral("DOUBLE");
    case FieldType::Text:
        return QStringLiteral("TEXT(%1)").arg(field.size);
    case FieldType::Memo:
        return QStringLiteral("LONGTEXT");
    }
    // Reached only by a value outside the enumeration.
    return QStringLiteral("TEXT");
}

QString QuoteIdentifier(const QString& name)
{
    // Names come from the code; a "]" would end the quoting early.
    QString escaped = name;
    escaped.replace(QLatin1Char(']'), QStringLiteral("]]"));
    return QLatin1Char('[') + escaped + QLatin1Char(']');
}

QStringList CreateTableStatements(const TableDef& table)
{
    QStringList columns;
    for (const FieldDef& field : table.fields) {
        QString column = QuoteIdentifier(field.name) + QLatin1Char(' ') + DeclaredType(field);
        // A field Name of size 40 becomes "[Name] TEXT(40) CHECK ([Name] <> '')". NULL still
        // passes, because SQLite rejects a row only when the check is false, not when it is NULL.
        if ((field.type == FieldType::Text || field.type == FieldType::Memo) &&
            !field.allowZeroLength)
            column += QStringLiteral(" CHECK (%1 <> '')").arg(QuoteIdentifier(field.name));
        columns << column;
    }
    QStringList statements;
    statements << QStringLiteral("CREATE TABLE %1 (%2)")
                      .arg(QuoteIdentifier(table.name), columns.join(QStringLiteral(", ")));
    for (const IndexDef& index : table.indexes) {
        QStringList fields;
        for (const QString& f : index.fields)
            fields << QuoteIdentifier(f);
        // Index names are per database in SQLite, per table in the desktop
        // database; the table name keeps them apart.
        statements << QStringLiteral("CREATE INDEX %1 ON %2 (%3)")
                          .arg(QuoteIdentifier(table.name + QLatin1Char('.') + index.name),
                               QuoteIdentifier(table.name), fields.join(QStringLiteral(", ")));
    }
    return statements;
}

// Tables made before a failure are not undone here; that takes a transaction around the call, as
// in BuildDatabaseFile.
bool CreateTables(Database& db, const std::vector<TableDef>& tables, QString* error)
{
    for (const TableDef& table : tables) {
        for (const QString& statement : CreateTableStatements(table)) {
            if (!db.exec(statement, {}, error))
                return false;
        }
    }
    return true;
}

bool BuildDatabaseFile(const QString& path, const std::vector<TableDef>& tables, QString* error)
{
    auto db = Database::create(path, error);
    if (!db)
        return false;
    // Declared after db and so destroyed before it: a rollback still finds the connection open.
    // The connection itself is closed on return, before the caller moves or removes the file.
    Transaction transaction(*db);
    return CreateTables(*db, tables, error) && transaction.commit(error);
}

bool CreateDatabaseFile(const QString& path, const std::vector<TableDef>& tables, QString* error)
{
    // A temporary file of a creation cut short is the same name: it goes.
    const QString temporary = CopyTemporaryFile(path);
    // Database::create needs a path where no file exists, so a leftover would make the build fail.
    RemoveDatabaseFile(temporary);
    if (BuildDatabaseFile(temporary, tables, error) && PublishNewFile(temporary, path, error))
        return true;
    RemoveDatabaseFile(temporary);
    return false;
}

// Results are ignored, as a missing file is the normal case for most of these names.
void RemoveDatabaseFile(const QString& path)
{
    QFile::remove(path);
    for (const char* suffix : SqliteCompanionSuffixes)
        QFile::remove(path + QLatin1String(suffix));
}

// The marks follow the order of columns, so columns[0] is bound at SQLite's index 1.
QString InsertStatement(const QString& table, const QStringList& columns)
{
    QStringList names;
    QStringList marks;
    for (const QString& column : columns) {
        names << QuoteIdentifier(column);
        marks << QStringLiteral("?");
    }
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(QuoteIdentifier(table), names.join(QStringLiteral(", ")),
             marks.join(QStringLiteral(", ")));
}
