// The project explorer over a folder of 300 projects: building the tree (each
// project file opened for its priced systems) and showing the details of one
// project, its system, its materials and its labour. Each should stay under
// 100 ms. The tree is also timed against a raw read of the same files (each
// opened read-only straight through SQLite's own file layer, RawSqlite, one
// query for its systems' prices, closed), in turns: target within 1.5 times
// the raw read.
#include "explorer/NodeDetails.h"
#include "explorer/ProjectTree.h"
#include "explorer/frmExplorer.h"
#include "project/ProjectSchema.h"
#include "project/ProjectStore.h"
#include "settings/Globals.h"

#include "../tests/project/FullProject.h"

#include "TestEnvironment.h"
#include "support/BenchMain.h"
#include "support/RawSqlite.h"

#include <QApplication>
#include <QTreeWidget>
#include <QElapsedTimer>
#include <QFile>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <vector>

namespace {

struct ExplorerFixture
{
    ExplorerFixture()
    {
        // Every project full: five priced systems, 1000 material lines, 15
        // labour lines, footnotes.
        ProjectDocument project;
        InitializeProjectDocument(project);
        FillFullProject(project);
        const QString first = gvProjectsDirectory + QStringLiteral("project000.tlw");
        CreateProjectFile(first);
        SaveProject(project, first);
        for (int i = 1; i < 300; ++i)
            QFile::copy(first, gvProjectsDirectory +
                                   QStringLiteral("project%1.tlw").arg(i, 3, 10, QLatin1Char('0')));
        path = gvProjectsDirectory + QStringLiteral("project150.tlw");
    }

    SelectedNode node(const QString& text, const QString& parent) const
    {
        // A folder node stands for its folder, the others for the project.
        return {text, parent,
                parent == QStringLiteral("Corvane Software") ? gvProjectsDirectory : path, 0};
    }

    TempDataRoot root;
    QString path;
};

ExplorerFixture& fixture()
{
    return BenchFixture<ExplorerFixture>();
}

void BM_BuildTreeOf300Projects(benchmark::State& state)
{
    fixture();
    const ExplorerFolders folders = ExplorerFolders::FromGlobals();
    for (auto _ : state) {
        const TreeNode tree = BuildProjectTree(folders);
        if (tree.children.front().children.size() != 300)
            state.SkipWithError("not every project is in the tree");
        benchmark::DoNotOptimize(tree);
    }
}
BENCHMARK(BM_BuildTreeOf300Projects)->Unit(benchmark::kMillisecond);

// The priced systems of every project file read with the least SQLite
// needs; the count of rows read, so nothing is left out.
int readRaw(const QStringList& paths)
{
    int rows = 0;
    for (const QString& path : paths) {
        const RawSqlite connection(QFile::encodeName(path).toStdString(), SQLITE_OPEN_READONLY);
        if (sqlite3* db = connection.db()) {
            sqlite3_stmt* statement = nullptr;
            if (sqlite3_prepare_v2(db,
                                   "SELECT SystemNumber, CLGSalePrice, HTGSalePrice, WHSalePrice "
                                   "FROM ModelInfo ORDER BY rowid",
                                   -1, &statement, nullptr) == SQLITE_OK) {
                while (sqlite3_step(statement) == SQLITE_ROW)
                    rows += sqlite3_column_double(statement, 1) >= 0 ? 1 : 0;
            }
            sqlite3_finalize(statement);
        }
    }
    return rows;
}

void BM_BuildTreeAgainstRawRead(benchmark::State& state)
{
    fixture();
    const ExplorerFolders folders = ExplorerFolders::FromGlobals();
    QStringList paths;
    for (const QString& name : ListFolderFiles(gvProjectsDirectory, -1))
        paths.append(gvProjectsDirectory + name);
    std::vector<double> rawTimes;
    std::vector<double> treeTimes;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const int rows = readRaw(paths);
        const double raw = double(timer.nsecsElapsed()) / 1e6;
        timer.restart();
        const TreeNode tree = BuildProjectTree(folders);
        const double built = double(timer.nsecsElapsed()) / 1e6;
        if (rows < 300 || tree.children.front().children.size() != 300)
            state.SkipWithError("not every project was read");
        state.SetIterationTime(built / 1000.0);
        rawTimes.push_back(raw);
        treeTimes.push_back(built);
    }
    ReportAgainstRaw(state, "tree", treeTimes, rawTimes);
}
BENCHMARK(BM_BuildTreeAgainstRawRead)
    ->UseManualTime()
    ->Iterations(30)
    ->Unit(benchmark::kMillisecond);

// The same in the explorer window: the tree control filled as well.
void BM_SetupTreeViewInTheWindow(benchmark::State& state)
{
    fixture();
    frmExplorer window;
    window.Load();
    for (auto _ : state) {
        window.SetupTreeView();
        if (window.projectTree()->topLevelItem(0)->child(0)->childCount() != 300)
            state.SkipWithError("not every project is in the tree");
    }
    window.Unload();
}
BENCHMARK(BM_SetupTreeViewInTheWindow)->Unit(benchmark::kMillisecond);

// The window showing a project's 1000 material lines.
void BM_ShowMaterialsInTheWindow(benchmark::State& state)
{
    fixture();
    frmExplorer window;
    window.Load();
    QTreeWidgetItem* project = window.projectTree()->topLevelItem(0)->child(0)->child(150);
    window.projectTree()->setCurrentItem(project->child(1));
    for (auto _ : state) {
        window.ShowNodeDetails();
        if (window.rows().size() < 2)
            state.SkipWithError("no material rows");
    }
    window.Unload();
}
BENCHMARK(BM_ShowMaterialsInTheWindow)->Unit(benchmark::kMillisecond);

void BM_ShowDetails(benchmark::State& state, const char* text, const char* parent)
{
    const SelectedNode node =
        fixture().node(QString::fromLatin1(text), QString::fromLatin1(parent));
    const DetailsContext context{ExplorerFolders::FromGlobals(), {}};
    for (auto _ : state) {
        const NodeDetails details = ShowNodeDetails(node, context);
        if (details.rows.empty())
            state.SkipWithError("no rows");
        benchmark::DoNotOptimize(details);
    }
}
BENCHMARK_CAPTURE(BM_ShowDetails, ProjectFile, "project150.tlw", "TALLIX Projects")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ShowDetails, System, "System 3", "Systems")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ShowDetails, Materials, "Materials", "project150.tlw")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ShowDetails, Labor, "Labor", "project150.tlw")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ShowDetails, Folder, "TALLIX Projects", "Corvane Software")
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return RunBenchmarks<QApplication>(argc, argv);
}
