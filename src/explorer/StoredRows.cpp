/*
 * Steps through one table of a read-only project file and hands its values out as optionals.
 * next() settles whether there is a current row, and value() and text() ask m_hasRow before they
 * touch the reader. The reader works on the database that StoredFile owns, so keep that object
 * until the rows have been read.
 */
#include "explorer/StoredRows.h"

#include "db/Database.h"
#include "project/ProjectSchema.h"

StoredFile::StoredFile(const QString& path) : m_db(Database::open(path, Database::Mode::ReadOnly))
{
}

// Defined here because the header only declares Database, and deleting it through the unique_ptr
// needs the full type.
StoredFile::~StoredFile() = default;

StoredRows::StoredRows(const StoredFile& file, const QString& table)
{
    if (Database* db = file.database())
        m_reader.emplace(*db, table);
}

bool StoredRows::next()
{
    // A missing table is ruled out before the reader is asked to step.
    m_hasRow = m_reader && m_reader->exists() && m_reader->next();
    return m_hasRow;
}

bool StoredRows::findNext(const char* column, int number)
{
    while (next()) {
        // An unreadable value gives an empty optional, which equals no number, so such a row is
        // passed over.
        if (StoredValue::integer(value(column)) == number)
            return true;
    }
    return false;
}

QVariant StoredRows::value(const char* column) const
{
    return m_hasRow ? m_reader->value(column) : QVariant();
}

std::optional<QString> StoredRows::text(const char* column) const
{
    if (!m_hasRow)
        return std::nullopt;
    const int width = DeclaredTextWidth(m_reader->table(), QLatin1String(column));
    if (width > 0)
        return m_reader->fieldText(column, width);
    return StoredValue::text(m_reader->value(column));
}

QString StoredRows::failure() const
{
    return m_reader ? m_reader->failure() : QString();
}

namespace StoredValue {
namespace {
template <typename T> std::optional<T> stored(const QVariant& value)
{
    T target{};
    return value.isValid() && ReadStoredValue(value, target) ? std::optional<T>(target)
                                                             : std::nullopt;
}
} // namespace

std::optional<QString> text(const QVariant& value)
{
    return stored<QString>(value);
}

std::optional<float> single(const QVariant& value)
{
    return stored<float>(value);
}

std::optional<double> percentage(const QVariant& value)
{
    return stored<double>(value);
}

std::optional<Money> money(const QVariant& value)
{
    const std::optional<double> amount = stored<double>(value);
    return amount ? std::optional<Money>(RoundMoney(*amount)) : std::nullopt;
}

std::optional<qint16> integer(const QVariant& value)
{
    return stored<qint16>(value);
}
} // namespace StoredValue
