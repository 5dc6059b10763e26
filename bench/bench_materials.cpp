// The material selection window's work over a material database of 20,000
// lines: loading it, paging, building a filtered view, searching and leaving
// a price the job is checked with (each must stay under 50 ms).

#include "TestEnvironment.h"
#include "db/Database.h"
#include "materials/MaterialDatabase.h"
#include "materials/MaterialSchema.h"
#include "materialwindows/MaterialPage.h"
#include "materialwindows/MaterialSelection.h"
#include "platform/MessageService.h"
#include "settings/Globals.h"
#include "support/BenchMain.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace {

constexpr int MaterialCount = 20000;

// The database, written into the data root.
QString writeDatabase(const TempDataRoot& root)
{
    const QString file = root.file("big.mdb");
    CreateMaterialDatabase(file);
    auto db = Database::open(file, Database::Mode::ReadWrite);
    Transaction transaction(*db);
    for (int i = 0; i < MaterialCount; ++i)
        db->exec(QStringLiteral("INSERT INTO Materials VALUES (?, ?, ?, ?, ?)"),
                 {QStringLiteral("Fitting %1 x %2").arg(i % 997).arg(i), 1.0 + (i % 300) * 0.25,
                  1.5 + (i % 300) * 0.4, QStringLiteral("FT-%1").arg(i, 5, 10, QLatin1Char('0')),
                  QStringLiteral("Category %1").arg(i / 500, 2, 10, QLatin1Char('0'))});
    transaction.commit();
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

MaterialPageOptions selectionOptions()
{
    MaterialPageOptions options;
    options.title = QStringLiteral("Select Material Costs");
    return options;
}

// The loaded records with every 40th line selected, shown on a page.
struct LoadedPage
{
    LoadedPage() : page(selectionOptions())
    {
        gvMaterialDatabasePath = databasePath();
        LoadMaterialsDatabase();
        for (int i = 0; i < gvNumOfMaterials; i += 40)
            MaterialDatabaseRecords[static_cast<std::size_t>(i)].ItemQty = 2;
        page.attach(&MaterialDatabaseRecords, &gvNumOfMaterials);
        page.Restart();
    }
    MaterialPage page;
};

void BM_LoadMaterialDatabase(benchmark::State& state)
{
    gvMaterialDatabasePath = databasePath();
    for (auto _ : state) {
        gvMaterialsLoaded = false;
        LoadMaterialsDatabase();
    }
    state.counters["lines"] = gvNumOfMaterials;
}
BENCHMARK(BM_LoadMaterialDatabase)->Unit(benchmark::kMillisecond);

// One page down and back: the page shown is stored and the next one priced.
void BM_PageThroughTheList(benchmark::State& state)
{
    LoadedPage loaded;
    int top = 0;
    for (auto _ : state) {
        top = (top + 15) % (MaterialCount - 15);
        loaded.page.setScrollValue(top);
    }
}
BENCHMARK(BM_PageThroughTheList)->Unit(benchmark::kMillisecond);

// Building the view of the 500 selected lines and folding it back.
void BM_FilteredView(benchmark::State& state)
{
    LoadedPage loaded;
    for (auto _ : state) {
        loaded.page.ShowView(MatView::SelectedMaterials);
        loaded.page.ViewAll();
    }
    state.counters["selected"] = loaded.page.filteredCount();
}
BENCHMARK(BM_FilteredView)->Unit(benchmark::kMillisecond);

// A search for the last line walks the whole list.
void BM_SearchToTheEnd(benchmark::State& state)
{
    LoadedPage loaded;
    MessageScript script; // the restart question after the last hit answers No
    script.answer(MsgResult::No);
    for (auto _ : state) {
        loaded.page.Search(QStringLiteral("x 19999"));
        loaded.page.Search(QStringLiteral("x 0"));
    }
}
BENCHMARK(BM_SearchToTheEnd)->Unit(benchmark::kMillisecond);

// A category near the end of the list.
void BM_CategoryJump(benchmark::State& state)
{
    LoadedPage loaded;
    for (auto _ : state) {
        loaded.page.JumpToCategory(QStringLiteral("Category 39"));
        loaded.page.JumpToCategory(QStringLiteral("Category 00"));
    }
}
BENCHMARK(BM_CategoryJump)->Unit(benchmark::kMillisecond);

// A sale price typed and left with 1,000 lines selected, the most a project
// keeps: the job is checked in a copy of the project with every line the
// window would store (argument 1), or the leave is timed without the check
// (argument 0).
void BM_LeaveACheckedPrice(benchmark::State& state)
{
    gvMaterialDatabasePath = databasePath();
    gvMaterialsLoaded = false;
    LoadMaterialsDatabase();
    for (int i = 0; i < gvNumOfMaterials; i += 20)
        MaterialDatabaseRecords[static_cast<std::size_t>(i)].ItemQty = 2;
    MaterialSelection selection;
    MaterialPage& page = selection.page();
    if (state.range(0) == 0)
        page.linesRefused = nullptr;
    page.Restart();
    int n = 0;
    for (auto _ : state) {
        page.editText(0, MatField::SalePrice,
                      ++n % 2 ? QStringLiteral("12.34") : QStringLiteral("12.35"));
        page.leave(0, MatField::SalePrice);
    }
    ClearMaterialSelections();
}
BENCHMARK(BM_LeaveACheckedPrice)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return RunBenchmarks<QCoreApplication>(argc, argv);
}
