// The DOS edition's price files made into a new price database: 10,000
// materials, 1,000 checklists of 24 items and 1,000 footnotes (35,000 rows),
// with its commit (the old database copied to a backup, the new one moved
// into its place), against a program written straight against SQLite doing
// the same: a new file of the same tables through SQLite's own file layer
// (RawSqlite, with the syncs the program promises), the same rows written in
// one transaction per table, each INSERT prepared once, then the old database
// copied to a backup and the new one moved over it, each step brought to the
// disk. The two run in turns; the medians of both and their ratio are
// reported. Target: the conversion within 2 times the raw writing.

#include "RecordWriter.h"
#include "TestEnvironment.h"
#include "db/Schema.h"
#include "dosconvert/DosPriceConversion.h"
#include "foreign/DosPriceFiles.h"
#include "materials/MaterialSchema.h"
#include "support/BenchMain.h"
#include "support/RawSqlite.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

constexpr int MaterialCount = 10000;
constexpr int ChecklistCount = 1000;
constexpr int FootnoteCount = 1000;

struct PriceFolder
{
    PriceFolder()
    {
        RecordWriter mat(DosMaterialRecord::Length);
        for (int i = 1; i <= MaterialCount; ++i)
            mat.text(i, 0, 22, QStringLiteral("Material %1").arg(i))
                .real8(i, 22, i * 0.25)
                .real8(i, 30, i * 0.5);
        mat.save(folder + QStringLiteral("/Tallix.mat"));
        RecordWriter chk(DosChecklistRecord::Length);
        for (int i = 1; i <= ChecklistCount; ++i) {
            chk.text(i, 0, 17, QStringLiteral("List %1").arg(i));
            for (int k = 0; k < DosChecklistRecord::ItemCount; ++k)
                chk.text(i, 17 + 22 * k, 22, QStringLiteral("Item %1").arg(k))
                    .int16(i, 545 + 2 * k, qint16(k + 1));
        }
        chk.save(folder + QStringLiteral("/Tallix.chk"));
        RecordWriter bpt(DosFootnoteRecord::Length);
        for (int i = 1; i <= FootnoteCount; ++i)
            for (int line = 0; line < 14; ++line)
                bpt.text(i, 76 * line, 76, QStringLiteral("Footnote %1, line %2").arg(i).arg(line));
        bpt.save(folder + QStringLiteral("/Tallix.bpt"));
    }

    TempDataRoot root;
    QString folder = root.path();
    QString target = root.file(QStringLiteral("tallix.mdb"));
    QString rawTarget = root.file(QStringLiteral("raw.mdb"));
};

// The backups the commits made, removed between rounds.
void removeBackups(const PriceFolder& f)
{
    QDir folder(f.folder);
    for (const QString& name :
         folder.entryList({QStringLiteral("OldTallix-*"), QStringLiteral("raw-backup*")}))
        folder.remove(name);
}

PriceFolder& priceFolder()
{
    return BenchFixture<PriceFolder>();
}

double convert(const PriceFolder& f)
{
    QElapsedTimer timer;
    timer.start();
    DosPriceConversion conversion(f.target);
    QString backup;
    QString error;
    const bool ok = conversion.ConvertMaterials(f.folder).ok &&
                    conversion.ConvertChecklists(f.folder).ok &&
                    conversion.ConvertFootnotes(f.folder).ok && conversion.Commit(&backup, &error);
    return ok ? double(timer.nsecsElapsed()) / 1e6 : -1.0;
}

// The rows the conversion writes, read once beforehand.
struct Rows
{
    std::string schema; // the price database's tables, as SQL
    std::vector<DosMaterialRecord> materials;
    std::vector<DosChecklistRecord> checklists;
    QStringList footnotes;
};

Rows rowsOf(const PriceFolder& f)
{
    Rows rows;
    rows.materials = ReadDosMaterialFile(f.folder + QStringLiteral("/Tallix.mat"), 10001)->records;
    rows.checklists =
        ReadDosChecklistFile(f.folder + QStringLiteral("/Tallix.chk"), 1001)->records;
    const auto footnotes = ReadDosFootnoteFile(f.folder + QStringLiteral("/Tallix.bpt"), 1000);
    for (const DosFootnoteRecord& n : footnotes->records)
        rows.footnotes.append(DosLibraryFootnoteText(n));
    // The tables as the program makes them, read from a database it made.
    const QString made = f.root.file(QStringLiteral("schema.mdb"));
    CreateMaterialDatabase(made);
    {
        const RawSqlite db(QFile::encodeName(made).toStdString(), SQLITE_OPEN_READONLY);
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db.db(),
                           "SELECT sql FROM sqlite_master WHERE sql IS NOT NULL ORDER BY rowid",
                           -1, &statement, nullptr);
        while (sqlite3_step(statement) == SQLITE_ROW)
            rows.schema += std::string(reinterpret_cast<const char*>(
                               sqlite3_column_text(statement, 0))) +
                           ";\n";
        sqlite3_finalize(statement);
    }
    QFile::remove(made);
    return rows;
}

void bindText(sqlite3_stmt* statement, int index, const QString& text)
{
    sqlite3_bind_text16(statement, index, text.utf16(), int(text.size() * 2), SQLITE_TRANSIENT);
}

// Runs the rows through one INSERT prepared once, in one transaction.
template <typename Bind>
bool insertRows(sqlite3* db, const QString& table, const QStringList& columns, int count, Bind bind)
{
    const QByteArray sql = InsertStatement(table, columns).toUtf8();
    sqlite3_stmt* statement = nullptr;
    bool ok = sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK &&
              sqlite3_prepare_v2(db, sql.constData(), -1, &statement, nullptr) == SQLITE_OK;
    for (int i = 0; ok && i < count; ++i) {
        bind(statement, i);
        ok = sqlite3_step(statement) == SQLITE_DONE;
        sqlite3_reset(statement);
    }
    sqlite3_finalize(statement);
    return sqlite3_exec(db, ok ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr) == SQLITE_OK &&
           ok;
}

double writeRaw(const PriceFolder& f, const Rows& rows)
{
    QElapsedTimer timer;
    timer.start();
    const std::string target = QFile::encodeName(f.rawTarget).toStdString();
    const std::string building = target + ".new";
    ::unlink(building.c_str());
    std::optional<RawSqlite> connection;
    connection.emplace(building, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    sqlite3* db = connection->db();
    bool ok = connection->ok() && connection->exec(("BEGIN;\n" + rows.schema + "COMMIT").c_str());
    ok = ok && insertRows(db, QStringLiteral("Materials"),
                          {QStringLiteral("Description"), QStringLiteral("UnitCst"),
                           QStringLiteral("ListCst")},
                          int(rows.materials.size()), [&](sqlite3_stmt* s, int i) {
                              const DosMaterialRecord& m = rows.materials[std::size_t(i)];
                              bindText(s, 1, m.description);
                              sqlite3_bind_double(s, 2, m.unitCost);
                              sqlite3_bind_double(s, 3, m.listCost);
                          });
    const int items = DosChecklistRecord::ItemCount;
    ok = ok && insertRows(db, QStringLiteral("Material Lists"),
                          {QStringLiteral("List Name"), QStringLiteral("Description"),
                           QStringLiteral("ItemQty"), QStringLiteral("Accessory"),
                           QStringLiteral("Tax"), QStringLiteral("UnitCst"),
                           QStringLiteral("ListCst"), QStringLiteral("SalePrice"),
                           QStringLiteral("Part Number")},
                          int(rows.checklists.size()) * items, [&](sqlite3_stmt* s, int i) {
                              const DosChecklistRecord& c = rows.checklists[std::size_t(i / items)];
                              const auto k = std::size_t(i % items);
                              bindText(s, 1, c.name);
                              bindText(s, 2, c.items[k]);
                              sqlite3_bind_int(s, 3, c.quantities[k]);
                              sqlite3_bind_int(s, 4, 0);
                              sqlite3_bind_int(s, 5, 1);
                              sqlite3_bind_double(s, 6, 0.0);
                              sqlite3_bind_double(s, 7, 0.0);
                              sqlite3_bind_double(s, 8, 0.0);
                              bindText(s, 9, QStringLiteral(" "));
                          });
    ok = ok && insertRows(db, QStringLiteral("FootNotes"),
                          {QStringLiteral("FootNoteName"), QStringLiteral("Description")},
                          int(rows.footnotes.size()), [&](sqlite3_stmt* s, int i) {
                              bindText(s, 1, QString::number(i));
                              bindText(s, 2, rows.footnotes.at(i));
                          });
    connection.reset();
    // The commit: the old database to a backup, the new one in its place.
    if (ok && ::access(target.c_str(), F_OK) == 0)
        ok = RawCopyDurably(target, QFile::encodeName(f.folder).toStdString() + "/raw-backup.mdb");
    ok = ok && RawMoveOverDurably(building, target);
    return ok ? double(timer.nsecsElapsed()) / 1e6 : -1.0;
}

void BM_DosPriceConversionAgainstRawRows(benchmark::State& state)
{
    const PriceFolder& f = priceFolder();
    const Rows rows = rowsOf(f);
    convert(f);
    writeRaw(f, rows);
    removeBackups(f);
    std::vector<double> rawTimes;
    std::vector<double> conversionTimes;
    for (auto _ : state) {
        const double raw = writeRaw(f, rows);
        const double conversion = convert(f);
        state.PauseTiming();
        removeBackups(f);
        state.ResumeTiming();
        if (raw < 0 || conversion < 0) {
            state.SkipWithError("the rows could not be written");
            return;
        }
        state.SetIterationTime(conversion / 1000.0);
        rawTimes.push_back(raw);
        conversionTimes.push_back(conversion);
    }
    ReportAgainstRaw(state, "conversion", conversionTimes, rawTimes);
}
BENCHMARK(BM_DosPriceConversionAgainstRawRows)
    ->UseManualTime()
    ->Iterations(15)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return RunBenchmarks<QCoreApplication>(argc, argv);
}
