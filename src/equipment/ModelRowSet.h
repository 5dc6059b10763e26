#pragma once

#include "equipment/ModelQueries.h"
#include "equipment/ModelRecord.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <unordered_map>
#include <vector>

class Database;

// The rows a tab lists: the row ids and model numbers of the query's result,
// in stored order, with the full rows read from the database on demand. The
// database is held open read-only for as long as the set lists its rows.
class ModelRowSet
{
public:
    ModelRowSet();
    ~ModelRowSet();
    ModelRowSet(const ModelRowSet&) = delete;
    ModelRowSet& operator=(const ModelRowSet&) = delete;

    // Opens the file read-only (or keeps it open when it is the same file) and
    // runs the query; false and the error text when either fails, and the set
    // then keeps what it listed before.
    bool load(const QString& path, const ModelQuery& query, QString* error = nullptr);
    // Empties the set and closes its database.
    void clear();

    bool isOpen() const { return m_db != nullptr; }
    const QString& path() const { return m_path; }
    const ModelQuery& query() const { return m_query; }
    int count() const { return static_cast<int>(m_rowIds.size()); }
    // The field names of the table, in stored order.
    const QStringList& columns() const { return m_columns; }
    const QStringList& models() const { return m_models; }

    // The full row at index i (0 <= i < count()); an empty record when the
    // row cannot be read.
    ModelRecord record(int i) const;
    // One field of the row at index i.
    QVariant value(int i, int column) const;

private:
    void fetchBlock(int block) const;

    std::unique_ptr<Database> m_db;
    QString m_path;
    ModelQuery m_query;
    QStringList m_columns;
    std::vector<qint64> m_rowIds;
    QStringList m_models;
    mutable std::unordered_map<int, std::vector<QVariantList>> m_blocks;
};

namespace ModelSearch {
// The index of the first model number at or after index from that contains
// text, compared literally without regard to case; -1 when there is none.
int find(const QStringList& models, int from, const QString& text);
} // namespace ModelSearch
