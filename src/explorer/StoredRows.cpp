#include "explorer/StoredRows.h"

#include "db/Database.h"
#include "db/Schema.h"
#include "values/Values.h"

#include <QSqlRecord>

#include <cfloat>
#include <cmath>

StoredFile::StoredFile(const QString& path) : m_db(Database::open(path, Database::Mode::ReadOnly))
{
}

StoredFile::~StoredFile() = default;

StoredRows::StoredRows(const StoredFile& file, const QString& table)
{
    Database* db = file.database();
    if (!db || !db->hasTable(table))
        return;
    m_query = QSqlQuery(db->connection());
    m_query.setForwardOnly(false);
    // rowid comes first under a name no project column has.
    if (!m_query.exec(QStringLiteral("SELECT rowid AS explorer_rowid, * FROM %1 ORDER BY rowid")
                          .arg(QuoteIdentifier(table))))
        return;
    m_active = true;
    const QSqlRecord record = m_query.record();
    for (int i = 1; i < record.count(); ++i)
        m_columns.insert(record.fieldName(i).toLower(), i);
}

bool StoredRows::next()
{
    m_hasRow = m_active && m_query.next();
    return m_hasRow;
}

bool StoredRows::findFirst(const QString& column, int number)
{
    if (!m_active)
        return false;
    m_hasRow = m_query.first();
    while (m_hasRow) {
        bool ok = false;
        const QVariant stored = value(column);
        if (!stored.isNull() && stored.toDouble(&ok) == number && ok)
            return true;
        m_hasRow = m_query.next();
    }
    return false;
}

qint64 StoredRows::rowId() const
{
    return m_hasRow ? m_query.value(0).toLongLong() : -1;
}

QVariant StoredRows::value(const QString& column) const
{
    if (!m_hasRow)
        return {};
    const auto it = m_columns.constFind(column.toLower());
    return it == m_columns.constEnd() ? QVariant() : m_query.value(*it);
}

namespace StoredValue {

std::optional<QString> text(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    return value.toString();
}

namespace {
std::optional<double> number(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    bool ok = false;
    const double result = value.toDouble(&ok);
    if (!ok || !std::isfinite(result))
        return std::nullopt;
    return result;
}
} // namespace

std::optional<float> single(const QVariant& value)
{
    const std::optional<double> stored = number(value);
    if (!stored || std::fabs(*stored) > double(FLT_MAX))
        return std::nullopt;
    return static_cast<float>(*stored);
}

std::optional<qint16> integer(const QVariant& value)
{
    const std::optional<double> stored = number(value);
    return stored ? RoundToInt16(*stored) : std::nullopt;
}

} // namespace StoredValue
