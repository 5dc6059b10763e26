// libmdb reads the pages, and the rows are walked here so that a Null field
// can be told from an empty text.
#include "jetreading/JetFile.h"

#include "foreign/DatabaseDump.h"
#include "values/ReaderProcess.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLocale>

// glib before mdbtools.h, whose C linkage block would otherwise wrap glib's
// C++ templates.
#include <glib.h>
#include <mdbtools.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// Flags and mask of a row's offset in a data page.
constexpr int RowDeletedFlag = 0x4000;
// Clears the flag bits above the offset: 0x4123 is a deleted row at 0x0123.
constexpr int RowOffsetMask = 0x1FFF;

// Takes ownership of a text libmdb allocated and frees it with glib's own function; a null pointer
// gives a null QString.
QString fromMdbText(char* text)
{
    if (!text)
        return QString();
    const QString value = QString::fromUtf8(text);
    g_free(text);
    return value;
}

// Starts at the highest byte and shifts down to the lowest, so the result does not depend on the
// machine's byte order.
qint64 littleEndian64(const unsigned char* bytes)
{
    quint64 value = 0;
    for (int i = 7; i >= 0; --i)
        value = (value << 8) | bytes[i];
    return static_cast<qint64>(value);
}

// A Jet date: days since 30 December 1899, the fraction the time of day
// (whose sign follows the date's for days before that).
QVariant jetDate(double days)
{
    // The bound also keeps the cast to whole days within range. An unusable date becomes an empty
    // text, which stays distinct from a Null field.
    if (!std::isfinite(days) || std::fabs(days) > 3e6)
        return QVariant(QString());
    // Truncation toward zero splits -1.25 into day -1 and a fraction of 0.25, which is 29 December
    // 1899 at 06:00.
    const double whole = std::trunc(days);
    const double fraction = std::fabs(days - whole);
    const QDate date = QDate(1899, 12, 30).addDays(static_cast<qint64>(whole));
    const auto msecs = static_cast<int>(std::llround(fraction * 86400000.0));
    // A fraction just below 1 can round to 86400000 ms, which QTime would wrap to midnight of the
    // same day; the cap holds it at the day's last millisecond.
    return QDateTime(date, QTime(0, 0).addMSecs(std::min(msecs, 86399999)), Qt::UTC);
}

// Serves the user tables of one open Jet database. It owns the libmdb handle and closes it when
// destroyed; the catalog entries and the page buffer used by the methods belong to that handle.
class JetSource : public DatabaseSource
{
public:
    explicit JetSource(MdbHandle* mdb) : m_mdb(mdb) {}
    ~JetSource() override { mdb_close(m_mdb); }
    // A copy would close the same handle a second time.
    JetSource(const JetSource&) = delete;
    JetSource& operator=(const JetSource&) = delete;

    QStringList tables() override
    {
        QStringList names;
        for (MdbCatalogEntry* entry : userTables())
            names.append(QString::fromUtf8(entry->object_name));
        return names;
    }

    // Finds the table by name without regard to case, then loads its definition and columns before
    // readRows walks its pages. A negative maxRows sets no limit.
    std::optional<std::vector<SourceRow>> rows(const QString& table, int maxRows,
                                               QString* error) override
    {
        MdbCatalogEntry* found = nullptr;
        for (MdbCatalogEntry* entry : userTables()) {
            if (QString::fromUtf8(entry->object_name).compare(table, Qt::CaseInsensitive) == 0)
                found = entry;
        }
        const auto fail = [&](const QString& why) -> std::optional<std::vector<SourceRow>> {
            if (error)
                *error = why;
            return std::nullopt;
        };
        if (!found)
            return fail(QStringLiteral("The table \"%1\" is missing.").arg(table));
        MdbTableDef* def = mdb_read_table(found);
        if (!def)
            return fail(QStringLiteral("The table \"%1\" cannot be read.").arg(table));
        std::optional<std::vector<SourceRow>> result;
        if (mdb_read_columns(def))
            result = readRows(def, maxRows);
        // The definition is released whether or not its columns could be read, and before the
        // result is judged. The rows hold their own copies of names and values.
        mdb_free_tabledef(def);
        if (!result)
            return fail(QStringLiteral("The table \"%1\" cannot be read.").arg(table));
        return result;
    }

private:
    // The pointers stay owned by the catalog, so they must not be freed here or kept beyond the
    // handle.
    std::vector<MdbCatalogEntry*> userTables()
    {
        std::vector<MdbCatalogEntry*> entries;
        if (!m_mdb->catalog)
            return entries;
        for (guint i = 0; i < m_mdb->catalog->len; ++i) {
            auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(m_mdb->catalog, i));
            if (entry && entry->object_type == MDB_TABLE && !mdb_is_system_table(entry))
                entries.push_back(entry);
        }
        return entries;
    }

    // Decodes one field from the page now in the handle's buffer, so it has to run before the next
    // data page is read. An invalid QVariant stands for Null; a fixed-size field that does not fit
    // gives a zero or an empty text instead.
    QVariant value(MdbColumn* column, const MdbField& field)
    {
        // Jet keeps a yes/no value in the row's null bits, so this test must come before the Null
        // test: a set bit means true, not a present value.
        if (column->col_type == MDB_BOOL)
            return QVariant(field.is_null == 0);
        if (field.is_null)
            return QVariant();
        unsigned char* page = m_mdb->pg_buf;
        const int start = field.start;
        // Both the field's stored size and the end of the page buffer must leave room for the
        // bytes about to be read.
        const auto fits = [&](int size) {
            return start >= 0 && field.siz >= size && start + size <= MDB_PGSIZE;
        };
        switch (column->col_type) {
        case MDB_BYTE:
            return fits(1) ? QVariant(qint64(mdb_get_byte(page, start))) : QVariant(qint64(0));
        case MDB_INT:
            // The cast to 16 bits restores the sign: the bytes FF FF read as -1.
            return fits(2) ? QVariant(qint64(static_cast<qint16>(mdb_get_int16(page, start))))
                           : QVariant(qint64(0));
        case MDB_LONGINT:
            return fits(4) ? QVariant(qint64(static_cast<qint32>(mdb_get_int32(page, start))))
                           : QVariant(qint64(0));
        case MDB_FLOAT:
            return fits(4) ? QVariant(double(mdb_get_single(page, start))) : QVariant(0.0);
        case MDB_DOUBLE:
            return fits(8) ? QVariant(mdb_get_double(page, start)) : QVariant(0.0);
        case MDB_MONEY:
            // Currency is a 64-bit integer of ten-thousandths.
            return fits(8) ? QVariant(double(littleEndian64(page + start)) / 10000.0)
                           : QVariant(0.0);
        case MDB_DATETIME:
            return fits(8) ? jetDate(mdb_get_double(page, start)) : QVariant(QString());
        case MDB_NUMERIC: {
            // The number passes through libmdb's decimal text and is parsed in the C locale, so
            // the user's decimal separator has no effect.
            const QString text = fits(17) ? fromMdbText(mdb_numeric_to_string(
                                                m_mdb, start, column->col_scale, column->col_prec))
                                          : QString();
            bool ok = false;
            const double number = QLocale::c().toDouble(text, &ok);
            return ok ? QVariant(number) : QVariant(0.0);
        }
        case MDB_TEXT:
        case MDB_MEMO:
            return fromMdbText(mdb_col_to_string(m_mdb, page, start, column->col_type, field.siz));
        default:
            return QVariant(QString());
        }
    }

    // The rows of every data page of the table in stored order, as libmdb's
    // own row fetch walks them, deleted rows left out.
    std::optional<std::vector<SourceRow>> readRows(MdbTableDef* def, int maxRows)
    {
        // One list of names is shared by all the rows instead of being copied into each.
        auto names = std::make_shared<QStringList>();
        std::vector<MdbColumn*> columns;
        for (guint i = 0; i < def->num_cols && i < def->columns->len; ++i) {
            auto* column = static_cast<MdbColumn*>(g_ptr_array_index(def->columns, i));
            columns.push_back(column);
            names->append(QString::fromUtf8(column->name));
        }
        std::vector<SourceRow> rows;
        // A table without columns is a success with no rows, not a failure.
        if (columns.empty())
            return rows;
        std::vector<MdbField> fields(columns.size());
        mdb_rewind_table(def);
        def->cur_pg_num = 1;
        def->cur_row = 0;
        // The first data page must be in the buffer before the loop, which takes its row count
        // from there.
        if (!mdb_read_next_dpg(def))
            return rows;
        while (maxRows < 0 || rows.size() < static_cast<std::size_t>(maxRows)) {
            const auto onPage = static_cast<unsigned int>(
                mdb_get_int16(m_mdb->pg_buf, m_mdb->fmt->row_count_offset));
            // The new page's own row count is read on the next pass, so a page without rows is
            // passed over as well.
            if (def->cur_row >= onPage) {
                def->cur_row = 0;
                if (!mdb_read_next_dpg(def))
                    break;
                continue;
            }
            // The row number advances before any check, so each continue below moves on to the
            // next row.
            const auto row = static_cast<int>(def->cur_row++);
            int start = 0;
            size_t size = 0;
            // The deleted flag is tested while it is still part of the offset; the mask below
            // removes it.
            if (mdb_find_row(m_mdb, row, &start, &size) == -1 || size == 0 ||
                (start & RowDeletedFlag))
                continue;
            start &= RowOffsetMask;
            std::memset(fields.data(), 0, fields.size() * sizeof(MdbField));
            const int count = mdb_crack_row(def, start, size, fields.data());
            if (count < 0)
                continue;
            // Every value starts as Null, so a column for which the row yields no field stays
            // Null.
            QVariantList values(static_cast<qsizetype>(columns.size()));
            for (int i = 0; i < count && i < static_cast<int>(columns.size()); ++i) {
                // Fields may come in another order than the columns, so each is placed by its
                // column number, once that number is known to be in range.
                const int column = fields[static_cast<std::size_t>(i)].colnum;
                if (column < 0 || column >= static_cast<int>(columns.size()))
                    continue;
                values[column] = value(columns[static_cast<std::size_t>(column)],
                                       fields[static_cast<std::size_t>(i)]);
            }
            rows.emplace_back(names, values);
        }
        return rows;
    }

    MdbHandle* m_mdb;
};

} // namespace

// The handle is closed here if the catalog fails to load; after that the returned source owns it.
std::unique_ptr<DatabaseSource> OpenJetFileInProcess(const QString& path, QString* error)
{
    const auto fail = [&](const QString& why) -> std::unique_ptr<DatabaseSource> {
        if (error)
            *error = why;
        return nullptr;
    };
    if (!QFileInfo(path).isFile())
        return fail(QStringLiteral("It does not exist."));
    MdbHandle* mdb = mdb_open(QFile::encodeName(path).constData(), MDB_NOFLAGS);
    if (!mdb)
        return fail(QStringLiteral("It is not a Jet database."));
    if (!mdb_read_catalog(mdb, MDB_TABLE)) {
        mdb_close(mdb);
        return fail(QStringLiteral("Its table list cannot be read."));
    }
    return std::make_unique<JetSource>(mdb);
}

// Returns 2 for wrong usage, 1 when the output cannot be opened or written, and 0 otherwise.
int RunJetReader(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: tallix-jet-reader FILE.brn\n", stderr);
        return 2;
    }
    // The limits are set before the file is opened, so that parsing it runs under them.
    LimitReaderProcess(kJetReaderMemoryBytes, kJetReaderCpuSeconds);
    QFile out;
    if (!out.open(STDOUT_FILENO, QIODevice::WriteOnly))
        return 1;
    QString error;
    const std::unique_ptr<DatabaseSource> source =
        OpenJetFileInProcess(QFile::decodeName(argv[1]), &error);
    // When the file did not open, source is null and the error text goes to the dump writer in its
    // place.
    const bool written = WriteDatabaseDump(source.get(), error, out);
    // Flushing first lets a failed write of buffered data show up in the error check that decides
    // the exit code.
    out.flush();
    return written && out.error() == QFileDevice::NoError ? 0 : 1;
}
