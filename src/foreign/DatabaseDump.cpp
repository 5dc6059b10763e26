#include "foreign/DatabaseDump.h"

#include <QDataStream>
#include <QDateTime>

#include <map>

namespace {

constexpr quint32 kMagic = 0x544A4431; // "TJD1"
// More fields than any Jet table can have.
constexpr quint32 kMostColumns = 4096;

// How each value is written: a tag, then the value.
enum Tag : quint8
{
    NullValue = 0,
    TextValue = 1,
    IntegerValue = 2,
    RealValue = 3,
    DateValue = 4, // milliseconds since 1970 UTC
    YesNoValue = 5,
};

void prepare(QDataStream& stream)
{
    stream.setVersion(QDataStream::Qt_6_4);
    stream.setFloatingPointPrecision(QDataStream::DoublePrecision);
}

void writeValue(QDataStream& out, const QVariant& v)
{
    if (v.isNull()) {
        out << quint8(NullValue);
        return;
    }
    switch (v.typeId()) {
    case QMetaType::Bool:
        out << quint8(YesNoValue) << v.toBool();
        return;
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::UChar:
        out << quint8(IntegerValue) << qint64(v.toLongLong());
        return;
    case QMetaType::Double:
    case QMetaType::Float:
        out << quint8(RealValue) << v.toDouble();
        return;
    case QMetaType::QDateTime:
        out << quint8(DateValue) << qint64(v.toDateTime().toMSecsSinceEpoch());
        return;
    default:
        out << quint8(TextValue) << v.toString();
        return;
    }
}

bool readValue(QDataStream& in, QVariant& v)
{
    quint8 tag = 0;
    in >> tag;
    switch (tag) {
    case NullValue:
        v = QVariant();
        return true;
    case TextValue: {
        QString text;
        in >> text;
        // A text read back is never Null.
        v = text.isNull() ? QVariant(QString(QLatin1String(""))) : QVariant(text);
        return true;
    }
    case IntegerValue: {
        qint64 n = 0;
        in >> n;
        v = QVariant(n);
        return true;
    }
    case RealValue: {
        double d = 0;
        in >> d;
        v = QVariant(d);
        return true;
    }
    case DateValue: {
        qint64 ms = 0;
        in >> ms;
        v = QVariant(QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC));
        return true;
    }
    case YesNoValue: {
        bool b = false;
        in >> b;
        v = QVariant(b);
        return true;
    }
    default:
        return false;
    }
}

struct DumpedTable
{
    QString error; // empty when the rows could be read
    std::vector<SourceRow> rows;
};

class DumpSource : public DatabaseSource
{
public:
    QStringList tables() override { return m_names; }

    std::optional<std::vector<SourceRow>> rows(const QString& table, int maxRows,
                                               QString* error) override
    {
        for (qsizetype i = 0; i < m_names.size(); ++i) {
            if (m_names[i].compare(table, Qt::CaseInsensitive) != 0)
                continue;
            const DumpedTable& dumped = m_tables[std::size_t(i)];
            if (!dumped.error.isEmpty()) {
                if (error)
                    *error = dumped.error;
                return std::nullopt;
            }
            std::vector<SourceRow> rows = dumped.rows;
            if (maxRows >= 0 && rows.size() > std::size_t(maxRows))
                rows.resize(std::size_t(maxRows));
            return rows;
        }
        if (error)
            *error = QStringLiteral("The table \"%1\" is missing.").arg(table);
        return std::nullopt;
    }

    QStringList m_names;
    std::vector<DumpedTable> m_tables;
};

} // namespace

bool WriteDatabaseDump(DatabaseSource* source, const QString& openError, QIODevice& out)
{
    QDataStream stream(&out);
    prepare(stream);
    stream << kMagic << bool(source != nullptr);
    if (!source) {
        stream << openError;
        return stream.status() == QDataStream::Ok;
    }
    const QStringList tables = source->tables();
    stream << quint32(tables.size());
    for (const QString& table : tables) {
        QString why;
        const auto rows = source->rows(table, -1, &why);
        stream << table << bool(rows.has_value());
        if (!rows) {
            stream << (why.isEmpty() ? QStringLiteral("The table \"%1\" cannot be read.").arg(table)
                                     : why);
            continue;
        }
        const QStringList names = rows->empty() ? QStringList() : rows->front().names();
        stream << quint32(names.size());
        for (const QString& name : names)
            stream << name;
        stream << quint32(names.isEmpty() ? 0 : rows->size());
        if (names.isEmpty())
            continue;
        for (const SourceRow& row : *rows) {
            for (const QString& name : names) {
                const SourceField field = row.field(name);
                writeValue(stream, field.isNull() || field.isMissing() ? QVariant() : field.value);
            }
        }
    }
    return stream.status() == QDataStream::Ok;
}

std::unique_ptr<DatabaseSource> ReadDatabaseDump(const QByteArray& bytes, QString* error)
{
    const auto fail = [error](const QString& why) -> std::unique_ptr<DatabaseSource> {
        if (error)
            *error = why;
        return nullptr;
    };
    const QString broken = QStringLiteral("Its reader sent back something that is not a whole "
                                          "table list.");
    QDataStream in(bytes);
    prepare(in);
    quint32 magic = 0;
    bool opened = false;
    in >> magic >> opened;
    if (in.status() != QDataStream::Ok || magic != kMagic)
        return fail(broken);
    if (!opened) {
        QString why;
        in >> why;
        if (in.status() != QDataStream::Ok || !in.atEnd())
            return fail(broken);
        return fail(why);
    }
    auto source = std::make_unique<DumpSource>();
    quint32 tableCount = 0;
    in >> tableCount;
    // Every count is checked against the bytes left, so no count a damaged
    // dump holds can make this side allocate or loop beyond the dump's size.
    const auto remaining = [&]() { return quint64(bytes.size() - in.device()->pos()); };
    if (in.status() != QDataStream::Ok || tableCount > remaining())
        return fail(broken);
    for (quint32 t = 0; t < tableCount; ++t) {
        QString name;
        bool ok = false;
        in >> name >> ok;
        DumpedTable table;
        if (!ok) {
            in >> table.error;
            if (table.error.isEmpty())
                table.error = QStringLiteral("The table \"%1\" cannot be read.").arg(name);
        } else {
            quint32 columnCount = 0;
            in >> columnCount;
            if (in.status() != QDataStream::Ok || columnCount > kMostColumns ||
                columnCount > remaining())
                return fail(broken);
            auto names = std::make_shared<QStringList>();
            for (quint32 c = 0; c < columnCount && in.status() == QDataStream::Ok; ++c) {
                QString column;
                in >> column;
                names->append(column);
            }
            quint32 rowCount = 0;
            in >> rowCount;
            if (in.status() != QDataStream::Ok || (columnCount == 0 && rowCount != 0) ||
                quint64(rowCount) * columnCount > remaining())
                return fail(broken);
            table.rows.reserve(rowCount);
            for (quint32 r = 0; r < rowCount; ++r) {
                QVariantList values;
                values.reserve(columnCount);
                for (quint32 c = 0; c < columnCount; ++c) {
                    QVariant v;
                    if (!readValue(in, v) || in.status() != QDataStream::Ok)
                        return fail(broken);
                    values.append(v);
                }
                table.rows.emplace_back(names, values);
            }
        }
        if (in.status() != QDataStream::Ok)
            return fail(broken);
        source->m_names.append(name);
        source->m_tables.push_back(std::move(table));
    }
    if (in.status() != QDataStream::Ok || !in.atEnd())
        return fail(broken);
    return source;
}
