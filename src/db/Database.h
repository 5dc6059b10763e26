#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include <memory>

// A thin layer over Qt SQL on SQLite. Every desktop database of the program
// (project files, material databases, model databases, proposal formats) is
// an SQLite file reached through here. Each Database is one connection with a
// unique name, closed when the object goes. Opening never creates a file.
class Database
{
public:
    enum class Mode { ReadOnly, ReadWrite };

    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens an existing SQLite file; nullptr and the error text when the file
    // is missing or is not an SQLite database.
    static std::unique_ptr<Database> open(const QString& path, Mode mode, QString* error = nullptr);
    // Creates a new, empty database file at path (which must not exist).
    static std::unique_ptr<Database> create(const QString& path, QString* error = nullptr);

    QSqlDatabase& connection() { return m_db; }
    const QString& path() const { return m_path; }

    // A prepared statement on this connection; binds in order.
    QSqlQuery query(const QString& sql, const QVariantList& values = {});
    // Runs a statement with bound values; false and the error text on failure.
    bool exec(const QString& sql, const QVariantList& values = {}, QString* error = nullptr);

    bool hasTable(const QString& table);
    // Column names of a table in stored order.
    QStringList columns(const QString& table);

private:
    Database(QSqlDatabase db, QString path);

    QSqlDatabase m_db;
    QString m_path;
};

// Rolls back unless committed.
class Transaction
{
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    bool isActive() const { return m_active; }
    // Returns false and sets the error text when the commit failed.
    bool commit(QString* error = nullptr);

private:
    Database& m_db;
    bool m_active = false;
};
