/*
 * Opens a database file as a DatabaseSource and converts its cells to text, numbers and truth
 * values. OpenDatabaseSource chooses by the file's content: an SQLite file is queried in this
 * process by SqliteSource, while any other file goes to OpenJetSourceThrough, which runs a reader
 * process and hands its output to ReadDatabaseDump. Callers ask the source for rows, a SourceRow
 * for a SourceField, and the field for its converted value; a column that is not there gives a
 * Missing field, not an error.
 */
#include "foreign/DatabaseSource.h"

#include "db/Database.h"
#include "db/Schema.h"
#include "foreign/DatabaseDump.h"
#include "values/ReaderProcess.h"

#include <QDateTime>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlRecord>
#include <QLocale>

#include <cmath>

QString SourceField::text() const
{
    if (state != State::Value)
        return QString();
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    // The C locale keeps the point as the decimal sign on every machine, and the shortest form
    // writes just the digits needed to read the same double back: 0.1 gives "0.1".
    if (value.typeId() == QMetaType::Double)
        return QLocale::c().toString(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    return value.toString();
}

double SourceField::number() const
{
    if (state != State::Value)
        return 0.0;
    bool ok = false;
    const double n = value.typeId() == QMetaType::QString
                         ? QLocale::c().toDouble(value.toString().trimmed(), &ok)
                         : value.toDouble(&ok);
    // The text "inf" parses without an error, so ok alone would let an infinity through.
    return ok && std::isfinite(n) ? n : 0.0;
}

bool SourceField::isTrue() const
{
    if (state != State::Value)
        return false;
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    // Text counts by its number, not its wording: "-1" is true, while "True" held as text parses
    // to no number, gives 0 and is false.
    return number() != 0.0;
}

SourceRow::SourceRow(std::shared_ptr<const QStringList> names, QVariantList values)
    : m_names(std::move(names)), m_values(std::move(values))
{
}

const QStringList& SourceRow::names() const
{
    // A default-constructed row has no name list; the static one gives the returned reference
    // something that outlives the call.
    static const QStringList none;
    return m_names ? *m_names : none;
}

SourceField SourceRow::field(const QString& name) const
{
    const QStringList& all = names();
    // Stops at the shorter list, so a name without a value beside it reads as Missing; of two
    // names that differ just in case, the first wins.
    for (qsizetype i = 0; i < all.size() && i < m_values.size(); ++i) {
        if (all.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return fieldAt(i);
    }
    return {};
}

SourceField SourceRow::fieldAt(qsizetype column) const
{
    if (column < 0 || column >= names().size() || column >= m_values.size())
        return {};
    const QVariant& v = m_values.at(column);
    if (v.isNull())
        return {SourceField::State::Null, QVariant()};
    return {SourceField::State::Value, v};
}

namespace {

class SqliteSource : public DatabaseSource
{
public:
    explicit SqliteSource(std::unique_ptr<Database> db) : m_db(std::move(db)) {}

    QStringList tables() override { return m_db->tables(); }

    std::optional<std::vector<SourceRow>> rows(const QString& table, int maxRows,
                                               QString* error) override
    {
        // The stored name of the table, so no text from outside reaches the
        // statement.
        QString stored;
        for (const QString& name : m_db->tables()) {
            if (name.compare(table, Qt::CaseInsensitive) == 0)
                stored = name;
        }
        if (stored.isEmpty()) {
            if (error)
                *error = QStringLiteral("The table \"%1\" is missing.").arg(table);
            return std::nullopt;
        }
        QString quoted = stored;
        quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
        // A table name cannot be bound as a parameter, so it is quoted into the statement, while
        // the row count is bound. SQLite takes a negative LIMIT as no limit, and 0 gives no rows.
        QSqlQuery query =
            m_db->query(QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid LIMIT ?").arg(quoted),
                        {maxRows < 0 ? -1 : maxRows});
        if (!query.isActive()) {
            if (error)
                *error = query.lastError().text();
            return std::nullopt;
        }
        // One list serves all rows of the result: 1,000 rows of 20 columns hold 20 names, not
        // 20,000.
        auto names = std::make_shared<QStringList>();
        const QSqlRecord record = query.record();
        for (int i = 0; i < record.count(); ++i)
            names->append(record.fieldName(i));
        std::vector<SourceRow> rows;
        while (query.next()) {
            QVariantList values;
            for (int i = 0; i < record.count(); ++i) {
                QVariant v = query.value(i);
                if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int)
                    v = QVariant(v.toLongLong());
                values.append(v);
            }
            rows.emplace_back(names, values);
        }
        return rows;
    }

private:
    std::unique_ptr<Database> m_db;
};

} // namespace

std::unique_ptr<DatabaseSource> OpenSqliteSource(const QString& path, QString* error)
{
    auto db = Database::open(path, Database::Mode::ReadOnly, error);
    if (!db)
        return nullptr;
    return std::make_unique<SqliteSource>(std::move(db));
}

std::unique_ptr<DatabaseSource> OpenJetSource(const QString& path, QString* error,
                                              bool* readerFailed)
{
    return OpenJetSourceThrough(ReaderProgramPath(kJetReaderProgram), path, error, readerFailed);
}

std::unique_ptr<DatabaseSource> OpenJetSourceThrough(const QString& readerProgram,
                                                     const QString& path, QString* error,
                                                     bool* readerFailed,
                                                     std::chrono::milliseconds timeout)
{
    // Cleared before the first return, so a missing file or a refused dump leaves it false; only a
    // failed run of the reader sets it.
    if (readerFailed)
        *readerFailed = false;
    const auto fail = [&](const QString& why) -> std::unique_ptr<DatabaseSource> {
        if (error)
            *error = QStringLiteral("The file \"%1\" could not be read.  %2").arg(path, why);
        return nullptr;
    };
    if (!QFileInfo(path).isFile())
        return fail(QStringLiteral("It does not exist."));
    // A dump is never larger than a few times the file it comes from.
    const qsizetype largest =
        std::min<qint64>(kJetDumpLargestBytes, 16 * QFileInfo(path).size() + (1 << 20));
    // For a file of 102,400 bytes the cap is 1,638,400 + 1,048,576 = 2,686,976 bytes; from just
    // under 2 MB upwards the fixed 32 MB applies.
    const ReaderProcessOutput read = RunReaderProcess(readerProgram, {path}, timeout, largest);
    if (!read.ok) {
        if (readerFailed)
            *readerFailed = true;
        return fail(read.failure);
    }
    QString why;
    auto source = ReadDatabaseDump(read.output, &why);
    if (!source)
        return fail(why);
    return source;
}

std::unique_ptr<DatabaseSource> OpenDatabaseSource(const QString& path, QString* error,
                                                   bool* readerFailed)
{
    if (readerFailed)
        *readerFailed = false;
    if (IsSqliteFile(path))
        return OpenSqliteSource(path, error);
    return OpenJetSource(path, error, readerFailed);
}
