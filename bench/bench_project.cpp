// Saving and loading a fully populated project (five systems with all three
// units, 1000 material lines, 15 labour lines, footnotes in both lists).
//
// The save and the load are also measured against a raw SQLite program
// writing (reading) the same rows into (from) the same kind of file in the
// same run, each of the pair in turn; the save on disk and with the files in
// memory (/dev/shm). Targets: the save within 1.3 times the raw program on
// disk (2 times in memory), the load within 2 times. The raw program goes
// through SQLite's own file layer (RawSqlite), not the program's, and makes
// the same promises as the program's save, so the ratio is fair: it opens the
// file for each save, empties and refills the 13 tables in one transaction
// through one statement per table prepared once and bound by position, with
// a rollback journal that is deleted at the commit, every commit waiting for
// the disk and the file's folder brought to the disk after the journal's
// removal, as the program's commits do. Its load opens the file read-only and
// reads every row of the 13 tables into plain values; the program's load also
// checks every page of the file first (PRAGMA quick_check), which the raw
// load does not: its time on the raw side is reported apart.
#include "project/ProjectSchema.h"
#include "project/ProjectStore.h"

#include "../tests/project/FullProject.h"

#include "TestEnvironment.h"
#include "support/BenchMain.h"
#include "support/RawSqlite.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <variant>
#include <vector>


namespace {

struct ProjectFixture
{
    ProjectFixture()
    {
        InitializeProjectDocument(fresh);
        full = fresh;
        FillFullProject(full);
        path = root.file(QStringLiteral("Bench.tlw"));
        CreateProjectFile(path);
        SaveProject(full, path);
    }

    TempDataRoot root;
    ProjectDocument fresh;
    ProjectDocument full;
    QString path;
};

void BM_SaveFullProject(benchmark::State& state)
{
    ProjectFixture fixture;
    for (auto _ : state) {
        const SaveProjectResult result = SaveProject(fixture.full, fixture.path);
        if (!result)
            state.SkipWithError(result.error.toStdString().c_str());
    }
}
BENCHMARK(BM_SaveFullProject)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_LoadFullProject(benchmark::State& state)
{
    ProjectFixture fixture;
    for (auto _ : state) {
        ProjectDocument project = fixture.fresh;
        const LoadProjectResult result = LoadProject(project, fixture.path);
        if (!result.loaded())
            state.SkipWithError(result.error.toStdString().c_str());
        benchmark::DoNotOptimize(project);
    }
}
BENCHMARK(BM_LoadFullProject)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// ------------------------------------------------ the raw SQLite program

// The rows of one table as plain values, read back from a saved file.
using RawValue = std::variant<std::monostate, sqlite3_int64, double, std::string>;
struct RawTable
{
    std::string clear;  // DELETE FROM ...
    std::string insert; // INSERT INTO ... VALUES (?, ?, ...)
    std::vector<std::vector<RawValue>> rows;
};

std::vector<RawTable> readRows(const QString& path)
{
    std::vector<RawTable> tables;
    const RawSqlite connection(QFile::encodeName(path).toStdString(), SQLITE_OPEN_READONLY);
    sqlite3* db = connection.db();
    for (const TableDef& def : ProjectTables()) {
        RawTable table;
        const std::string name = "\"" + def.name.toStdString() + "\"";
        table.clear = "DELETE FROM " + name;
        std::string columns;
        std::string marks;
        for (const FieldDef& field : def.fields) {
            columns += (columns.empty() ? "\"" : ", \"") + field.name.toStdString() + "\"";
            marks += marks.empty() ? "?" : ", ?";
        }
        table.insert = "INSERT INTO " + name + " (" + columns + ") VALUES (" + marks + ")";
        sqlite3_stmt* select = nullptr;
        sqlite3_prepare_v2(db, ("SELECT " + columns + " FROM " + name + " ORDER BY rowid").c_str(),
                           -1, &select, nullptr);
        while (sqlite3_step(select) == SQLITE_ROW) {
            std::vector<RawValue> row;
            for (int i = 0; i < sqlite3_column_count(select); ++i) {
                switch (sqlite3_column_type(select, i)) {
                case SQLITE_INTEGER:
                    row.emplace_back(sqlite3_column_int64(select, i));
                    break;
                case SQLITE_FLOAT:
                    row.emplace_back(sqlite3_column_double(select, i));
                    break;
                case SQLITE_NULL:
                    row.emplace_back(std::monostate());
                    break;
                default:
                    row.emplace_back(
                        std::string(reinterpret_cast<const char*>(sqlite3_column_text(select, i)),
                                    std::size_t(sqlite3_column_bytes(select, i))));
                    break;
                }
            }
            table.rows.push_back(std::move(row));
        }
        sqlite3_finalize(select);
        tables.push_back(std::move(table));
    }
    return tables;
}

std::size_t rowCount(const std::vector<RawTable>& tables)
{
    std::size_t rows = 0;
    for (const RawTable& table : tables)
        rows += table.rows.size();
    return rows;
}

// The save as a program written straight against SQLite does it.
bool rawSave(const std::string& path, const std::vector<RawTable>& tables)
{
    const RawSqlite connection(path, SQLITE_OPEN_READWRITE);
    sqlite3* db = connection.db();
    bool ok = connection.exec("BEGIN");
    for (const RawTable& table : tables)
        ok = ok && sqlite3_exec(db, table.clear.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    for (const RawTable& table : tables) {
        if (table.rows.empty() || !ok)
            continue;
        sqlite3_stmt* insert = nullptr;
        ok = sqlite3_prepare_v2(db, table.insert.c_str(), -1, &insert, nullptr) == SQLITE_OK;
        for (const std::vector<RawValue>& row : table.rows) {
            if (!ok)
                break;
            for (std::size_t i = 0; i < row.size(); ++i) {
                const int at = int(i) + 1;
                if (const auto* number = std::get_if<sqlite3_int64>(&row[i]))
                    sqlite3_bind_int64(insert, at, *number);
                else if (const auto* real = std::get_if<double>(&row[i]))
                    sqlite3_bind_double(insert, at, *real);
                else if (const auto* text = std::get_if<std::string>(&row[i]))
                    sqlite3_bind_text(insert, at, text->data(), int(text->size()), SQLITE_STATIC);
                else
                    sqlite3_bind_null(insert, at);
            }
            ok = sqlite3_step(insert) == SQLITE_DONE;
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
    }
    // The commit deletes the journal, and SQLite's layer then syncs the folder.
    ok = ok && connection.exec("COMMIT");
    if (!ok)
        connection.exec("ROLLBACK");
    return ok;
}

// The raw program's save and the program's save of the same rows into two
// files of the same folder, in turns.
void RunAgainstRawSqlite(benchmark::State& state, const QString& parent)
{
    QTemporaryDir folder(parent + QStringLiteral("/tallix-bench-XXXXXX"));
    if (!folder.isValid()) {
        state.SkipWithError("no folder to save into");
        return;
    }
    ProjectDocument full;
    InitializeProjectDocument(full);
    FillFullProject(full);
    const QString ours = folder.filePath(QStringLiteral("Bench.tlw"));
    const QString raw = folder.filePath(QStringLiteral("Raw.tlw"));
    CreateProjectFile(ours);
    SaveProject(full, ours);
    QFile::copy(ours, raw);
    const std::vector<RawTable> tables = readRows(ours);
    const std::string rawPath = QFile::encodeName(raw).toStdString();

    using Clock = std::chrono::steady_clock;
    std::vector<double> rawTimes;
    std::vector<double> ourTimes;
    for (auto _ : state) {
        const Clock::time_point rawStart = Clock::now();
        const bool rawSaved = rawSave(rawPath, tables);
        const Clock::time_point ourStart = Clock::now();
        const bool saved = SaveProject(full, ours).ok;
        const Clock::time_point end = Clock::now();
        if (!rawSaved || !saved) {
            state.SkipWithError("a save failed");
            return;
        }
        const double ourTime = std::chrono::duration<double>(end - ourStart).count();
        state.SetIterationTime(ourTime);
        rawTimes.push_back(std::chrono::duration<double, std::milli>(ourStart - rawStart).count());
        ourTimes.push_back(ourTime * 1000.0);
    }
    state.counters["rows"] = double(rowCount(tables));
    ReportAgainstRaw(state, "tallix", ourTimes, rawTimes);
}

void BM_SaveAgainstRawSqliteOnDisk(benchmark::State& state)
{
    RunAgainstRawSqlite(state, QDir::tempPath());
}
BENCHMARK(BM_SaveAgainstRawSqliteOnDisk)
    ->UseManualTime()
    ->Iterations(60)
    ->Unit(benchmark::kMillisecond);

void BM_SaveAgainstRawSqliteInMemory(benchmark::State& state)
{
    RunAgainstRawSqlite(state, QStringLiteral("/dev/shm"));
}
BENCHMARK(BM_SaveAgainstRawSqliteInMemory)
    ->UseManualTime()
    ->Iterations(200)
    ->Unit(benchmark::kMillisecond);

// The raw program's load (every row of the 13 tables read into plain values)
// and the program's load of the same file, in turns.
void BM_LoadAgainstRawSqlite(benchmark::State& state)
{
    ProjectFixture fixture;
    using Clock = std::chrono::steady_clock;
    std::vector<double> rawTimes;
    std::vector<double> ourTimes;
    std::vector<double> checkTimes;
    std::size_t rows = 0;
    const std::string path = QFile::encodeName(fixture.path).toStdString();
    for (auto _ : state) {
        const Clock::time_point rawStart = Clock::now();
        rows = rowCount(readRows(fixture.path));
        const Clock::time_point checkStart = Clock::now();
        // Not in the raw figure: the check of every page the program's load
        // makes to refuse a damaged file, timed apart to tell its share.
        {
            const RawSqlite check(path, SQLITE_OPEN_READONLY);
            check.exec("PRAGMA quick_check");
        }
        const Clock::time_point ourStart = Clock::now();
        ProjectDocument project = fixture.fresh;
        const bool loaded = LoadProject(project, fixture.path).loaded();
        const Clock::time_point end = Clock::now();
        benchmark::DoNotOptimize(project);
        if (!loaded || rows == 0) {
            state.SkipWithError("a load failed");
            return;
        }
        const double ourTime = std::chrono::duration<double>(end - ourStart).count();
        state.SetIterationTime(ourTime);
        rawTimes.push_back(
            std::chrono::duration<double, std::milli>(checkStart - rawStart).count());
        checkTimes.push_back(
            std::chrono::duration<double, std::milli>(ourStart - checkStart).count());
        ourTimes.push_back(ourTime * 1000.0);
    }
    state.counters["rows"] = double(rows);
    state.counters["raw_quick_check_ms"] = Median(checkTimes);
    ReportAgainstRaw(state, "tallix", ourTimes, rawTimes);
}
BENCHMARK(BM_LoadAgainstRawSqlite)
    ->UseManualTime()
    ->Iterations(60)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return RunBenchmarks<QCoreApplication>(argc, argv);
}
