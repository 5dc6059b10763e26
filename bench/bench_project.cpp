// Saving and loading a fully populated project (five systems with all three
// units, 1000 material lines, 15 labour lines, footnotes in both lists).
#include "project/ProjectSchema.h"
#include "project/ProjectStore.h"

#include "../tests/project/FullProject.h"

#include "TestEnvironment.h"
#include "support/BenchMain.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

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

} // namespace

int main(int argc, char** argv)
{
    return RunBenchmarks<QCoreApplication>(argc, argv);
}
