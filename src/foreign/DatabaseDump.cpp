#include "foreign/DatabaseDump.h"

#include "values/Values.h"

#include <QDataStream>
#include <QDateTime>

#include <algorithm>
#include <climits>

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

// Steps over a text as QDataStream writes one; false when the bytes hold none.
bool skipText(QDataStream& in, quint64 left)
{
    quint32 bytes = 0;
    in >> bytes;
    if (in.status() != QDataStream::Ok)
        return false;
    if (bytes == 0xFFFFFFFF) // a null text
        return true;
    return bytes % 2 == 0 && bytes <= left && in.skipRawData(int(bytes)) == int(bytes);
}

// Steps over one value as readValue reads it; false when the bytes hold none.
bool skipValue(QDataStream& in, quint64 left)
{
    quint8 tag = 0;
    in >> tag;
    if (in.status() != QDataStream::Ok)
        return false;
    switch (tag) {
    case NullValue:
        return true;
    case TextValue:
        return skipText(in, left);
    case IntegerValue:
    case RealValue:
    case DateValue:
        return in.skipRawData(8) == 8;
    case YesNoValue:
        return in.skipRawData(1) == 1;
    default:
        return false;
    }
}

struct DumpedTable
{
    QString name;
    QString error;  // empty when the rows could be read
    qint64 at = -1; // where its column count stands in the dump
};

// The tables of a dump, whose rows are read from the dump when they are asked
// for: the dump was checked whole before, and holding it costs no more than
// its size, where rows built for every table would cost many times that.
class DumpSource : public DatabaseSource
{
public:
    explicit DumpSource(const QByteArray& dump) : m_dump(dump) {}

    QStringList tables() override
    {
        QStringList names;
        names.reserve(qsizetype(m_tables.size()));
        for (const DumpedTable& table : m_tables)
            names.append(table.name);
        return names;
    }

    std::optional<std::vector<SourceRow>> rows(const QString& table, int maxRows,
                                               QString* error) override
    {
        const auto fail = [error](const QString& why) -> std::optional<std::vector<SourceRow>> {
            if (error)
                *error = why;
            return std::nullopt;
        };
        const auto found = std::find_if(m_tables.begin(), m_tables.end(), [&](const auto& t) {
            return t.name.compare(table, Qt::CaseInsensitive) == 0;
        });
        if (found == m_tables.end())
            return fail(QStringLiteral("The table \"%1\" is missing.").arg(table));
        if (!found->error.isEmpty())
            return fail(found->error);
        QDataStream in(m_dump);
        prepare(in);
        in.device()->seek(found->at);
        quint32 columnCount = 0;
        in >> columnCount;
        auto names = std::make_shared<QStringList>();
        names->reserve(qsizetype(columnCount));
        for (quint32 c = 0; c < columnCount; ++c) {
            QString column;
            in >> column;
            names->append(column);
        }
        quint32 rowCount = 0;
        in >> rowCount;
        const quint32 count = maxRows < 0 ? rowCount : std::min(rowCount, quint32(maxRows));
        std::vector<SourceRow> rows;
        rows.reserve(count);
        for (quint32 r = 0; r < count && in.status() == QDataStream::Ok; ++r) {
            QVariantList values;
            values.reserve(qsizetype(columnCount));
            for (quint32 c = 0; c < columnCount; ++c) {
                QVariant v;
                readValue(in, v);
                values.append(v);
            }
            rows.emplace_back(names, std::move(values));
        }
        if (in.status() != QDataStream::Ok)
            return fail(QStringLiteral("The table \"%1\" cannot be read.").arg(found->name));
        return rows;
    }

    std::vector<DumpedTable> m_tables;

private:
    const QByteArray m_dump;
};

// The rows of a table, as far as a dump with cellsLeft cells still to hold
// can take them. No value and why when the table cannot be read or is
// larger; otherwise its cells are taken from cellsLeft.
std::optional<std::vector<SourceRow>> rowsToDump(DatabaseSource& source, const QString& table,
                                                 quint64& cellsLeft, QString& why)
{
    // Its first row tells its columns, so that no more rows are read than the
    // dump can take.
    auto rows = source.rows(table, 1, &why);
    if (!rows || rows->empty())
        return rows;
    const auto columns = quint64(rows->front().names().size());
    if (columns == 0)
        return rows;
    const quint64 mostRows = cellsLeft < columns ? 0 : (cellsLeft - columns) / columns;
    if (mostRows > 0)
        rows = source.rows(table, int(std::min<quint64>(mostRows + 1, INT_MAX)), &why);
    if (!rows)
        return rows;
    const quint64 cells = columns * (1 + rows->size());
    if (cells > cellsLeft) {
        why = QStringLiteral("The table \"%1\" is too large to be read.").arg(table);
        return std::nullopt;
    }
    cellsLeft -= cells;
    return rows;
}

} // namespace

bool WriteDatabaseDump(DatabaseSource* source, const QString& openError, QIODevice& out)
{
    QDataStream stream(&out);
    prepare(stream);
    const QStringList tables = source ? source->tables() : QStringList();
    if (!source || quint64(tables.size()) > kJetDumpMostTables) {
        stream << kMagic << false
               << (source ? QStringLiteral("It holds more than %1 tables.").arg(kJetDumpMostTables)
                          : openError);
        return stream.status() == QDataStream::Ok;
    }
    stream << kMagic << true << quint32(tables.size());
    quint64 cellsLeft = kJetDumpMostCells;
    for (const QString& table : tables) {
        QString why;
        const auto rows = rowsToDump(*source, table, cellsLeft, why);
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
            for (qsizetype c = 0; c < names.size(); ++c) {
                const SourceField field = row.fieldAt(c);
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
    // A list that holds more tables or cells than a dump may, and is whole up
    // to there, is told by its size.
    const auto tooLarge = [](quint64 most, const char* what) {
        return QStringLiteral(
                   "Its reader sent back a table list that is too large: more than %1 %2.")
            .arg(FormatNumber(double(most), QStringLiteral("#,##0")), QLatin1String(what));
    };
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
    auto source = std::make_unique<DumpSource>(bytes);
    quint32 tableCount = 0;
    in >> tableCount;
    // Every count is checked against the bytes left and against what a dump
    // may hold, and the values are only stepped over here, so no dump makes
    // this side allocate or loop beyond the dump's size and limits.
    const auto left = [&]() { return quint64(bytes.size() - in.device()->pos()); };
    if (in.status() != QDataStream::Ok)
        return fail(broken);
    source->m_tables.reserve(std::min(tableCount, kJetDumpMostTables));
    quint64 cells = 0;
    for (quint32 t = 0; t < tableCount; ++t) {
        if (t == kJetDumpMostTables)
            return fail(tooLarge(kJetDumpMostTables, "tables"));
        DumpedTable table;
        bool ok = false;
        in >> table.name >> ok;
        if (!ok) {
            in >> table.error;
            if (table.error.isEmpty())
                table.error = QStringLiteral("The table \"%1\" cannot be read.").arg(table.name);
        } else {
            table.at = in.device()->pos();
            quint32 columnCount = 0;
            in >> columnCount;
            if (in.status() != QDataStream::Ok || columnCount > kMostColumns)
                return fail(broken);
            for (quint32 c = 0; c < columnCount; ++c) {
                if (!skipText(in, left()))
                    return fail(broken);
            }
            quint32 rowCount = 0;
            in >> rowCount;
            cells += columnCount * (1 + quint64(rowCount));
            if (in.status() != QDataStream::Ok || (columnCount == 0 && rowCount != 0) ||
                quint64(rowCount) * columnCount > left())
                return fail(broken);
            if (cells > kJetDumpMostCells)
                return fail(tooLarge(kJetDumpMostCells, "cells"));
            for (quint64 v = 0; v < quint64(rowCount) * columnCount; ++v) {
                if (!skipValue(in, left()))
                    return fail(broken);
            }
        }
        if (in.status() != QDataStream::Ok)
            return fail(broken);
        source->m_tables.push_back(std::move(table));
    }
    if (in.status() != QDataStream::Ok || !in.atEnd())
        return fail(broken);
    return source;
}
