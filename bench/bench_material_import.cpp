// Importing a spreadsheet of 20,000 materials into a material database:
// reading and checking the workbook in its reading process, then replacing
// the Materials table in one transaction. Target: under 2 s for the whole
// import.
#include "materials/MaterialSchema.h"
#include "materials/SpreadsheetImport.h"
#include "support/BenchMain.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

const QString kWorkbook = QStringLiteral(TALLIX_BENCH_DIR "/fixtures/materials-20000.xls");

void BM_ReadWorkbook(benchmark::State& state)
{
    for (auto _ : state) {
        const SpreadsheetReadResult read = ReadMaterialsWorkbook(kWorkbook);
        if (!read.ok || read.materials.size() != 20000)
            state.SkipWithError("the workbook did not read");
    }
}
BENCHMARK(BM_ReadWorkbook)->Unit(benchmark::kMillisecond);

// The same reading without the reading process around it: what the process
// costs is the difference.
void BM_ReadWorkbookInProcess(benchmark::State& state)
{
    for (auto _ : state) {
        const SpreadsheetReadResult read = ReadMaterialsWorkbookInProcess(kWorkbook);
        if (!read.ok || read.materials.size() != 20000)
            state.SkipWithError("the workbook did not read");
    }
}
BENCHMARK(BM_ReadWorkbookInProcess)->Unit(benchmark::kMillisecond);

void BM_ImportWorkbook(benchmark::State& state)
{
    QTemporaryDir folder;
    const QString database = folder.filePath(QStringLiteral("Vendor.mdb"));
    if (!CreateMaterialDatabase(database)) {
        state.SkipWithError("no material database");
        return;
    }
    for (auto _ : state) {
        const SpreadsheetReadResult read = ReadMaterialsWorkbook(kWorkbook);
        QString error;
        if (!read.ok || !ImportMaterials(database, read.materials, true, &error))
            state.SkipWithError("the import failed");
    }
}
BENCHMARK(BM_ImportWorkbook)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return RunBenchmarks<QCoreApplication>(argc, argv);
}
