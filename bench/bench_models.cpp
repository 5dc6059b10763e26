// Filtering and searching a tab of the model selection window over a model
// database of 20,000 air conditioners (each must stay under 50 ms).

#include "../tests/equipment/ModelFixture.h"

#include "TestEnvironment.h"
#include "equipment/ModelGridModel.h"
#include "equipment/ModelQueries.h"
#include "equipment/ModelRowSet.h"
#include "support/BenchMain.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace {

constexpr int ModelCount = 20000;

// The database, written into the data root.
QString writeDatabase(const TempDataRoot& root)
{
    const QString file = root.file("Big.mdb");
    ModelFixture::Builder b(file);
    b.begin();
    for (int i = 0; i < ModelCount; ++i) {
        const double capacity = 12.0 + (i % 50) * 1.5;
        const double seer = 10.0 + (i % 11);
        b.insert("AC File", {{"EPA", seer >= 12 ? -1 : 0},
                             {"Model", QString("BIG%1-%2").arg(i, 5, 10, QChar('0')).arg(i % 7)},
                             {"Capacity", capacity},
                             {"Seer", seer},
                             {"DealerCost", 900.0 + i % 400},
                             {"ListPrice", 1300.0 + i % 600},
                             {"Tradename", "Bench line"},
                             {"Description", "Split air conditioner for the benchmark"},
                             {"Sound", 70.0}});
    }
    b.commit();
    return file;
}

// The database, written once.
struct WrittenDatabase
{
    TempDataRoot root;
    QString path = writeDatabase(root);
};

const QString& databasePath()
{
    return BenchFixture<WrittenDatabase>().path;
}

// The filter of a tab: the query with its bounds, the rows read and the grid
// told to show them.
void BM_FilterTab(benchmark::State& state)
{
    ModelRowSet rows;
    ModelGridModel grid(rows, ModelGridColumns(ModelTabs::AC));
    rows.load(databasePath(), ModelFilter::baseQuery(ModelTabs::AC));
    const auto query =
        ModelFilter::filterQuery(ModelTabs::AC, SelectionKind::Cooling, 0.0F, 999.9F, 0.0F, true);
    for (auto _ : state) {
        rows.load(databasePath(), *query);
        grid.reload();
        // The first screen of the grid.
        for (int r = 0; r < 30; ++r)
            benchmark::DoNotOptimize(grid.cellText(r, 1));
    }
    state.counters["rows"] = rows.count();
}
BENCHMARK(BM_FilterTab)->Unit(benchmark::kMillisecond);

void BM_FilterTabNarrow(benchmark::State& state)
{
    ModelRowSet rows;
    rows.load(databasePath(), ModelFilter::baseQuery(ModelTabs::AC));
    const auto query =
        ModelFilter::filterQuery(ModelTabs::AC, SelectionKind::Cooling, 40.0F, 50.0F, 15.0F, true);
    for (auto _ : state)
        rows.load(databasePath(), *query);
    state.counters["rows"] = rows.count();
}
BENCHMARK(BM_FilterTabNarrow)->Unit(benchmark::kMillisecond);

// A search that finds nothing walks every row of the tab.
void BM_SearchTabWithoutMatch(benchmark::State& state)
{
    ModelRowSet rows;
    rows.load(databasePath(), ModelFilter::baseQuery(ModelTabs::AC));
    for (auto _ : state)
        benchmark::DoNotOptimize(ModelSearch::find(rows.models(), 1, QStringLiteral("zz'*?")));
    state.counters["rows"] = rows.count();
}
BENCHMARK(BM_SearchTabWithoutMatch)->Unit(benchmark::kMillisecond);

void BM_SearchTabNearEnd(benchmark::State& state)
{
    ModelRowSet rows;
    rows.load(databasePath(), ModelFilter::baseQuery(ModelTabs::AC));
    for (auto _ : state)
        benchmark::DoNotOptimize(ModelSearch::find(rows.models(), 0, QStringLiteral("big19999")));
}
BENCHMARK(BM_SearchTabNearEnd)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return RunBenchmarks<QCoreApplication>(argc, argv);
}
