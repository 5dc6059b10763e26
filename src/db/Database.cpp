#include "db/Database.h"

#include "db/DurableFiles.h"
#include "db/Schema.h"
#include "db/Statement.h"

#include "values/FileReplace.h"
#include "values/MessageText.h"
#include "values/Values.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cfloat>
#include <cmath>

namespace {

QString nextConnectionName()
{
    static std::atomic<quint64> counter{0};
    return QStringLiteral("tallix-db-%1").arg(++counter);
}

void setError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

// SQLite opens lazily: a file of another kind is only noticed at the first
// read of the schema.
bool checkReadable(QSqlDatabase& db, QString* error)
{
    QSqlQuery probe(db);
    if (!probe.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")) || !probe.next()) {
        setError(error, probe.lastError().text());
        return false;
    }
    return true;
}

} // namespace

Database::Database(QSqlDatabase db, QString path, Mode mode)
    : m_db(std::move(db)), m_path(std::move(path)), m_mode(mode)
{
}

Database::~Database()
{
    close();
}

void Database::close()
{
    if (!m_db.isValid())
        return;
    const QString name = m_db.connectionName();
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(name);
}

std::unique_ptr<Database> Database::open(const QString& path, Mode mode, QString* error)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists() || !info.isFile()) {
        setError(error, QStringLiteral("The file \"%1\" does not exist.").arg(path));
        return nullptr;
    }
    if (!info.isReadable()) {
        setError(error, QStringLiteral("The file \"%1\" cannot be read.").arg(path));
        return nullptr;
    }
    UseDurableDatabaseFiles();
    // No other handle to the connection may outlive the object, or removing
    // it on failure would leave it "still in use".
    std::unique_ptr<Database> result(
        new Database(QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nextConnectionName()),
                     info.absoluteFilePath(), mode));
    result->m_db.setDatabaseName(info.absoluteFilePath());
    if (mode == Mode::ReadOnly)
        result->m_db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    if (!result->m_db.open()) {
        setError(error, QStringLiteral("The file \"%1\" cannot be opened: %2")
                            .arg(path, result->m_db.lastError().text()));
        return nullptr;
    }
    QString why;
    if (!checkReadable(result->m_db, &why)) {
        // A write cut short (a crash, a power failure) leaves a journal that
        // only a writing connection may roll back; a read-only connection
        // refuses the file until then. The rollback restores the file as it
        // was before that write.
        static thread_local bool recovering = false;
        if (mode == Mode::ReadOnly && !recovering &&
            QFileInfo::exists(info.absoluteFilePath() + QStringLiteral("-journal"))) {
            result.reset();
            recovering = true;
            const bool rolledBack = open(path, Mode::ReadWrite, nullptr) != nullptr;
            auto retry = rolledBack ? open(path, Mode::ReadOnly, error) : nullptr;
            recovering = false;
            if (retry)
                return retry;
        }
        setError(error, QStringLiteral("The file \"%1\" is not a database: %2").arg(path, why));
        return nullptr;
    }
    return result;
}

sqlite3* Database::handle()
{
    if (!m_db.isOpen())
        return nullptr;
    // Qt's SQLite driver hands out its connection's handle under this name.
    const QVariant value = m_db.driver()->handle();
    if (!value.isValid() || qstrcmp(value.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(value.constData());
}

std::unique_ptr<Database> Database::create(const QString& path, QString* error)
{
    const QFileInfo info(path);
    if (path.isEmpty() || info.exists()) {
        setError(error, QStringLiteral("The file \"%1\" already exists.").arg(path));
        return nullptr;
    }
    UseDurableDatabaseFiles();
    std::unique_ptr<Database> result(
        new Database(QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nextConnectionName()),
                     info.absoluteFilePath(), Mode::ReadWrite));
    result->m_db.setDatabaseName(info.absoluteFilePath());
    if (!result->m_db.open() || !checkReadable(result->m_db, error)) {
        setError(error, QStringLiteral("The file \"%1\" cannot be created: %2")
                            .arg(path, result->m_db.lastError().text()));
        return nullptr;
    }
    return result;
}

QSqlQuery Database::query(const QString& sql, const QVariantList& values)
{
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        return q;
    for (const QVariant& value : values)
        q.addBindValue(value);
    q.exec();
    return q;
}

bool Database::exec(const QString& sql, const QVariantList& values, QString* error)
{
    QSqlQuery q(m_db);
    if (!q.prepare(sql)) {
        setError(error, q.lastError().text());
        return false;
    }
    for (const QVariant& value : values)
        q.addBindValue(value);
    if (!q.exec()) {
        setError(error, q.lastError().text());
        return false;
    }
    return true;
}

QStringList Database::tables()
{
    QStringList names;
    // Read straight through SQLite: Qt's driver hands SQLite the statement's
    // text as UTF-16, which SQLite refuses when it is longer than the values
    // the connection reads (LimitValueSize).
    Statement q(*this, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND "
                                      "name NOT LIKE 'sqlite_%' ORDER BY rowid"));
    while (q.next())
        names << q.text(0);
    return names;
}

namespace {

// The lines of one check that are not "ok", and whether the check stopped at
// a value longer than the connection reads (LimitValueSize).
struct CheckLines
{
    QStringList problems;
    bool stoppedAtLongValue = false;
};

CheckLines runCheck(Database& db, const QString& sql)
{
    CheckLines lines;
    Statement check(db, sql);
    while (check.next()) {
        const QString line = check.text(0);
        if (line != QStringLiteral("ok"))
            lines.problems << line;
    }
    if (check.valueTooLarge())
        lines.stoppedAtLongValue = true;
    // A page so damaged that the check itself stops is damage too.
    else if (!check.error().isEmpty())
        lines.problems << check.error();
    return lines;
}

// A table name as an SQL text literal, its quotes doubled.
QString textLiteral(const QString& text)
{
    QString quoted = text;
    quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

} // namespace

QStringList Database::damage(Check depth)
{
    const QString pragma = depth == Check::Quick ? QStringLiteral("PRAGMA quick_check")
                                                 : QStringLiteral("PRAGMA integrity_check");
    CheckLines whole = runCheck(*this, pragma);
    if (!whole.stoppedAtLongValue)
        return whole.problems;
    // The check reads the texts of number columns, and stops at one longer
    // than the connection reads, wherever that table comes in its order. Each
    // table is then checked on its own; one that holds such a value is left
    // to its reader, which meets the value too and cannot read past it. The
    // pragma's own form takes the table's name: the table-valued form is
    // refused by a connection that reads only short values.
    QStringList problems = whole.problems;
    const QStringList names = tables();
    if (names.isEmpty())
        problems << QStringLiteral("The tables of the file cannot be listed.");
    for (const QString& table : names)
        problems << runCheck(*this,
                             pragma + QLatin1Char('(') + textLiteral(table) + QLatin1Char(')'))
                        .problems;
    problems.removeDuplicates();
    return problems;
}

QString Database::longValue(const QString& table, std::optional<qint64> afterRow)
{
    const QString from = QuoteIdentifier(table);
    const QString after = afterRow ? QStringLiteral(" WHERE rowid > ?") : QString();
    // The rows are stepped until one cannot be read; the row after the last
    // one read is the one that holds the long value.
    std::optional<qint64> lastRead = afterRow;
    QStringList names;
    {
        Statement rows(*this,
                       QStringLiteral("SELECT rowid, * FROM %1%2 ORDER BY rowid").arg(from, after));
        if (afterRow)
            rows.bindInteger(1, *afterRow);
        while (rows.next())
            lastRead = rows.value(0).toLongLong();
        if (!rows.valueTooLarge())
            return QString();
        for (int i = 1; i < rows.columnCount(); ++i)
            names << rows.columnName(i);
    }
    const QString next = lastRead ? QStringLiteral(" WHERE rowid > ?") : QString();
    for (const QString& column : std::as_const(names)) {
        Statement cell(*this, QStringLiteral("SELECT %1 FROM %2%3 ORDER BY rowid LIMIT 1")
                                  .arg(QuoteIdentifier(column), from, next));
        if (lastRead)
            cell.bindInteger(1, *lastRead);
        if (!cell.next() && cell.valueTooLarge())
            return QStringLiteral("the column %1 of the table %2 holds more than %3 MB, more than "
                                  "TALLIX keeps of any field")
                .arg(column, table)
                .arg(sqlite3_limit(handle(), SQLITE_LIMIT_LENGTH, -1) / (1024 * 1024));
    }
    return QString();
}

QString Database::longValue()
{
    for (const QString& table : tables()) {
        if (QString found = longValue(table); !found.isEmpty())
            return found;
    }
    return QString();
}

bool Database::hasTable(const QString& table)
{
    QSqlQuery q =
        query(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND "
                             "lower(name) = lower(?)"),
              {table});
    return q.next() && q.value(0).toInt() > 0;
}

QStringList Database::columns(const QString& table)
{
    QStringList names;
    // The table name is bound through the table-valued pragma, never spliced.
    QSqlQuery q =
        query(QStringLiteral("SELECT name FROM pragma_table_info(?) ORDER BY cid"), {table});
    while (q.next())
        names << q.value(0).toString();
    return names;
}

Transaction::Transaction(Database& db) : m_db(db)
{
    m_active = m_db.connection().transaction();
}

Transaction::~Transaction()
{
    if (m_active)
        m_db.connection().rollback();
}

bool Transaction::commit(QString* error)
{
    if (!m_active) {
        setError(error, QStringLiteral("No transaction is active."));
        return false;
    }
    if (!m_db.connection().commit()) {
        setError(error, m_db.connection().lastError().text());
        m_db.connection().rollback();
        m_active = false;
        return false;
    }
    m_active = false;
    // The commit brought its journal's removal to the disk (DurableFiles.h).
    return true;
}

namespace DbValue {

QVariant field(const QSqlQuery& query, const QString& name)
{
    const QSqlRecord record = query.record();
    int index = record.indexOf(name);
    if (index < 0) {
        for (int i = 0; i < record.count(); ++i) {
            if (record.fieldName(i).compare(name, Qt::CaseInsensitive) == 0) {
                index = i;
                break;
            }
        }
    }
    return index < 0 ? QVariant() : query.value(index);
}

QString text(const QVariant& value)
{
    return value.isNull() ? QString() : value.toString();
}

// Stored numbers are range-checked before they are narrowed: a value that
// does not fit the field's type reads as 0, never as an overflowed conversion;
// a number kept as a 4-byte real reads as the decimal it stands for.
Money single(const QVariant& value)
{
    bool ok = false;
    const double number = value.isNull() ? 0.0 : value.toDouble(&ok);
    if (!ok || !std::isfinite(number) || std::fabs(number) > double(FLT_MAX))
        return 0.0;
    return SingleDecimalValue(number);
}

Money money(const QVariant& value)
{
    return AmountOrZero(single(value));
}

qint16 integer(const QVariant& value)
{
    bool ok = false;
    const double number = value.isNull() ? 0.0 : value.toDouble(&ok);
    return ok ? RoundToInt16(number).value_or(0) : qint16(0);
}

qint32 longInt(const QVariant& value)
{
    bool ok = false;
    const double number = value.isNull() ? 0.0 : value.toDouble(&ok);
    return ok ? RoundToInt32(number).value_or(0) : 0;
}

bool boolean(const QVariant& value)
{
    return !value.isNull() && value.toLongLong() != 0;
}

} // namespace DbValue

bool IsSqliteFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return file.read(16) == QByteArray("SQLite format 3\0", 16);
}

QString DamageInWords(const QStringList& problems)
{
    // SQLite's check names a page as "Page 7: …", "Tree 2 page 7 cell 0: …" or
    // "On tree page 7 cell 0: …", an index that does not match its table as
    // "row 3 missing from index …", "wrong # of entries in index …" or
    // "non-unique entry in index …".
    static const QRegularExpression page(QStringLiteral("\\bpage (\\d+)"),
                                         QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression index(QStringLiteral("\\bin index (.+)$|from index (.+)$"));
    QList<qint64> pages;
    QStringList indexes;
    for (const QString& problem : problems) {
        for (const QString& line : problem.split(QLatin1Char('\n'))) {
            if (const QRegularExpressionMatch found = index.match(line); found.hasMatch()) {
                const QString name =
                    found.captured(1).isEmpty() ? found.captured(2) : found.captured(1);
                if (!indexes.contains(name))
                    indexes << name;
                continue;
            }
            if (const QRegularExpressionMatch found = page.match(line); found.hasMatch()) {
                const qint64 number = found.captured(1).toLongLong();
                if (!pages.contains(number))
                    pages << number;
            }
        }
    }
    // A list of at most five, the rest counted: "3, 12 and 13", "1, 2, 3, 4, 5
    // and 7 more".
    const auto listed = [](const QStringList& items) {
        constexpr qsizetype shown = 5;
        if (items.size() > shown + 1)
            return items.first(shown).join(QStringLiteral(", ")) +
                   QStringLiteral(" and %1 more").arg(items.size() - shown);
        if (items.size() == 1)
            return items.first();
        return items.first(items.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") +
               items.last();
    };
    QStringList said;
    if (!pages.isEmpty()) {
        std::sort(pages.begin(), pages.end());
        QStringList numbers;
        for (const qint64 number : std::as_const(pages))
            numbers << QString::number(number);
        said << (pages.size() == 1 ? QStringLiteral("it is damaged at page ")
                                   : QStringLiteral("it is damaged at pages ")) +
                    listed(numbers);
    }
    if (!indexes.isEmpty()) {
        QStringList names;
        for (const QString& name : std::as_const(indexes))
            names << QuotedName(name);
        said << (indexes.size() == 1 ? QStringLiteral("its index %1 does not match its table")
                                     : QStringLiteral("its indexes %1 do not match their tables"))
                    .arg(listed(names));
    }
    return said.isEmpty() ? QStringLiteral("it is damaged") : said.join(QStringLiteral("; "));
}

QString SqlErrorInWords(const QSqlError& error, const QString& path)
{
    const QFileInfo file(path);
    const QFileInfo folder(file.absolutePath());
    // Writing needs the file and, for the journal beside it, its folder.
    const auto notWritten = [&] {
        if (file.isFile() && !file.isWritable())
            return QStringLiteral("the file is read-only");
        if (!folder.isWritable())
            return QStringLiteral("its folder cannot be written");
        return QStringLiteral("the file cannot be written");
    };
    bool known = false;
    const int code = error.nativeErrorCode().toInt(&known) & 0xff;
    switch (known ? code : -1) {
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_CANTOPEN:
        return notWritten();
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return QStringLiteral("another program is using it");
    case SQLITE_FULL:
        return QStringLiteral("the disk is full");
    case SQLITE_IOERR:
        return QStringLiteral("the disk could not be read or written");
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return QStringLiteral("it is damaged");
    case SQLITE_NOMEM:
        return QStringLiteral("there was not enough memory to read it");
    case SQLITE_TOOBIG:
        return QStringLiteral("it holds a value longer than TALLIX reads");
    default:
        break;
    }
    return known ? QStringLiteral("the database engine failed on it (error %1)").arg(code)
                 : QStringLiteral("the database engine failed on it");
}

QString DamageFound(Database& db)
{
    for (const Database::Check depth : {Database::Check::Quick, Database::Check::Full}) {
        if (const QStringList damage = db.damage(depth); !damage.isEmpty())
            return DamageInWords(damage);
    }
    return QString();
}
