/*
 * Lists the result of a model query by index without holding its full rows. load keeps the row ids
 * and model numbers in the order the query gives them; value and record turn an index into a block
 * of rows, which fetchBlock reads from the database on first use. The cached blocks are keyed by
 * position in the id list, so load and clear drop them whenever that list changes.
 */
#include "equipment/ModelRowSet.h"

#include "db/Database.h"
#include "db/Schema.h"

#include <QFileInfo>
#include <QSqlError>

namespace {
// Rows read by one fetch. Index 300 falls in block 300 / 128 = 2, at place 300 % 128 = 44.
constexpr int BlockSize = 128;
// Blocks kept in memory at most; a grid shows a few dozen rows at a time.
constexpr std::size_t MaxBlocks = 64;

} // namespace

ModelRowSet::ModelRowSet() = default;
ModelRowSet::~ModelRowSet() = default;

void ModelRowSet::clear()
{
    m_blocks.clear();
    m_rowIds.clear();
    m_models.clear();
    m_columns.clear();
    m_db.reset();
    m_path.clear();
}

// Works on locals until the query has answered, so an early return leaves the members and the
// listing they hold untouched.
bool ModelRowSet::load(const QString& path, const ModelQuery& query, QString* error)
{
    std::unique_ptr<Database> opened;
    Database* db = m_db.get();
    const QString absolute = QFileInfo(path).absoluteFilePath();
    if (!db || m_db->path() != absolute) {
        opened = Database::open(path, Database::Mode::ReadOnly, error);
        if (!opened)
            return false;
        db = opened.get();
    }
    const QString table = ModelDb::tableName(query.table);
    if (!db->hasTable(table)) {
        if (error)
            *error = QStringLiteral("The table \"%1\" is missing.").arg(table);
        return false;
    }
    QVariantList binds;
    QSqlQuery rows = db->query(
        query.sql(QStringLiteral("rowid, ") + QuoteIdentifier(QStringLiteral("Model")), &binds),
        binds);
    if (!rows.isActive()) {
        if (error)
            *error = rows.lastError().text();
        return false;
    }
    std::vector<qint64> ids;
    QStringList models;
    while (rows.next()) {
        ids.push_back(rows.value(0).toLongLong());
        models.append(rows.value(1).toString());
    }
    rows.finish();

    // The database held before is closed here, once the new one has delivered its rows.
    if (opened)
        m_db = std::move(opened);
    m_path = m_db->path();
    m_query = query;
    m_columns = m_db->columns(table);
    m_rowIds = std::move(ids);
    m_models = std::move(models);
    m_blocks.clear();
    return true;
}

void ModelRowSet::fetchBlock(int block) const
{
    // A full cache is emptied whole. This has to come before the reference below is taken, which
    // clearing would leave dangling.
    if (m_blocks.size() >= MaxBlocks)
        m_blocks.clear();
    std::vector<QVariantList>& rows = m_blocks[block];
    const int first = block * BlockSize;
    const int last = std::min(count(), first + BlockSize);
    // Each place starts as an empty list, so a row the query does not return reads as invalid
    // values and its block is not fetched again.
    rows.assign(static_cast<std::size_t>(last - first), QVariantList());
    if (!m_db || first >= last)
        return;
    QVariantList ids;
    QStringList marks;
    for (int i = first; i < last; ++i) {
        ids.append(m_rowIds[static_cast<std::size_t>(i)]);
        marks.append(QStringLiteral("?"));
    }
    QSqlQuery q = m_db->query(QStringLiteral("SELECT rowid, * FROM ") +
                                  QuoteIdentifier(ModelDb::tableName(m_query.table)) +
                                  QStringLiteral(" WHERE rowid IN (") +
                                  marks.join(QLatin1Char(',')) + QLatin1Char(')'),
                              ids);
    // IN promises no order, so the rows are put in place by their id.
    std::unordered_map<qint64, int> position;
    for (int i = first; i < last; ++i)
        position.emplace(m_rowIds[static_cast<std::size_t>(i)], i - first);
    const int columns = static_cast<int>(m_columns.size());
    while (q.next()) {
        const auto found = position.find(q.value(0).toLongLong());
        if (found == position.end())
            continue;
        QVariantList values;
        values.reserve(columns);
        // Column 0 of the result is the row id, which shifts the table's fields by one.
        for (int c = 0; c < columns; ++c)
            values.append(q.value(c + 1));
        rows[static_cast<std::size_t>(found->second)] = std::move(values);
    }
}

QVariant ModelRowSet::value(int i, int column) const
{
    if (i < 0 || i >= count())
        return {};
    const int block = i / BlockSize;
    auto found = m_blocks.find(block);
    if (found == m_blocks.end()) {
        fetchBlock(block);
        found = m_blocks.find(block);
    }
    const QVariantList& row = found->second[static_cast<std::size_t>(i % BlockSize)];
    return column >= 0 && column < row.size() ? row.at(column) : QVariant();
}

ModelRecord ModelRowSet::record(int i) const
{
    if (i < 0 || i >= count())
        return {};
    QVariantList values;
    for (int c = 0; c < m_columns.size(); ++c)
        values.append(value(i, c));
    return ModelRecord(m_columns, values);
}

namespace ModelSearch {
int find(const QStringList& models, int from, const QString& text)
{
    // Every string contains the empty one; without this test an empty search would stop at the
    // first row looked at.
    if (text.isEmpty())
        return -1;
    for (int i = std::max(0, from); i < models.size(); ++i) {
        if (models.at(i).contains(text, Qt::CaseInsensitive))
            return i;
    }
    return -1;
}
} // namespace ModelSearch
