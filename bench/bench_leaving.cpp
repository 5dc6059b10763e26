// Leaving a box in each window of a job, through the main window: the job
// holds 1,000 material lines from a material database of 20,000, and each
// leave takes what was typed into the job, with everything that follows it
// (the totals, the summary and the other windows shown again), with every
// window of the job open, Report Options too. Each leave must stay under
// 50 ms.

#include "DerivedTotals.h"
#include "MainWindowSession.h"
#include "TestEnvironment.h"
#include "WindowsByTool.h"

#include "db/Database.h"
#include "mainwindow/frmMDI.h"
#include "materials/MaterialDatabase.h"
#include "materials/MaterialSchema.h"
#include "platform/MessageService.h"
#include "pricing/EquipmentTotals.h"
#include "pricing/JobPrices.h"
#include "pricing/JobTotals.h"
#include "pricing/PricingRecords.h"
#include "project/Project.h"
#include "settings/Globals.h"
#include "support/BenchMain.h"
#include "ui/FormBase.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTest>

#include <benchmark/benchmark.h>

#include <memory>
#include <utility>

namespace {

constexpr int MaterialCount = 20000;
constexpr int JobLines = 1000;

// The program with the job open and its windows shown.
struct Session
{
    TempDataRoot root;
    MessageScript script;
    std::unique_ptr<frmMDI> mdi;

    Session()
    {
        InstallShippedDatabases();
        // A material database of 20,000 lines in the place of the shipped one.
        QFile::remove(gvMaterialDatabasePath);
        CreateMaterialDatabase(gvMaterialDatabasePath);
        {
            auto db = Database::open(gvMaterialDatabasePath, Database::Mode::ReadWrite);
            Transaction transaction(*db);
            for (int i = 0; i < MaterialCount; ++i)
                db->exec(QStringLiteral("INSERT INTO Materials VALUES (?, ?, ?, ?, ?)"),
                         {QStringLiteral("Fitting %1").arg(i, 5, 10, QLatin1Char('0')),
                          1.0 + (i % 300) * 0.25, 1.5 + (i % 300) * 0.4,
                          QStringLiteral("FT-%1").arg(i, 5, 10, QLatin1Char('0')),
                          QStringLiteral("Category %1").arg(i / 500, 2, 10, QLatin1Char('0'))});
            transaction.commit();
        }
        mdi = std::make_unique<frmMDI>();
        mdi->resize(1280, 1024);
        mdi->show();
        settle();

        // A job of one system's units, 1,000 material lines of the database
        // (every 20th) and a labour line, taxed and at a Profit (%).
        gvProject = ProjectDocument{};
        InitializeProjectDocument(gvProject);
        SystemQuotes.TaxPercentage = 7.25;
        SystemQuotes.TotalGrossMargin = 20;
        PriceFirstSystemUnit(Rec::Unit::Cooling, 4000, 6000);
        PriceFirstSystemUnit(Rec::Unit::WaterHeater, 600, 1000);
        Rec::clg(0).ModelNum = QStringLiteral("AC-1");
        Rec::wh(0).ModelNum = QStringLiteral("WH-1");
        for (int k = 0; k < JobLines; ++k) {
            const int i = k * 20;
            MaterialRec& line = Materials[static_cast<std::size_t>(k)];
            line.Description = QStringLiteral("Fitting %1").arg(i, 5, 10, QLatin1Char('0'));
            line.PartNumber = QStringLiteral("FT-%1").arg(i, 5, 10, QLatin1Char('0'));
            line.ItemQty = 1;
            line.Tax = 1;
            line.UnitCst = 1.0 + (i % 300) * 0.25;
            line.ListCst = 1.5 + (i % 300) * 0.4;
            line.SalePrice = line.ListCst;
        }
        Labor[0].QtyHrs = 4;
        Labor[0].LaborPerHour = 45;
        Labor[0].LaborCost = 180;
        Labor[0].LaborPrice = 260;
        RecomputeEquipmentTotals();
        PutMaterialTotals(KeptMaterialLines(gvProject), gvProject);
        PutLaborTotals(gvProject);
        WorkOutJobPrices();
        SaveToNewFileAndOpen(*mdi, gvProjectsDirectory + QStringLiteral("Leaving.tlw"));
        // Every window of the job is open for every leave: each take shows
        // the job in all of them.
        FormBase* summary = OpenByTool(*mdi, "ToolSystemQuotes", "frmSumModelData");
        if (summary) {
            ClickAndSettle(summary, "btnDetailedModelData");
            if (FormBase* detail = loadedWindow("frmDetailModelData"))
                ClickAndSettle(detail, "btnMiscModelData");
        }
        for (const auto& [tool, form] :
             {std::pair{"ToolHotWater", "frmWHInfo"}, std::pair{"ToolMaterialCosts", "frmMatCosts"},
              std::pair{"ToolLaborCosts", "frmLaborCosts"}, std::pair{"ToolGPD", "frmGPD"},
              std::pair{"ToolReportOptions", "frmReportOptions"}})
            OpenByTool(*mdi, tool, form);
    }
    ~Session() { CloseWithoutSaving(mdi); }
};

Session& session()
{
    return BenchFixture<Session>();
}

// The window `form`, opened through the main window by its command.
FormBase* window(const char* tool, const char* form)
{
    if (FormBase* open = loadedWindow(form))
        return open;
    return OpenByTool(*session().mdi, tool, form);
}

// Types one of two texts, in turn, into the box and times its leave alone.
void leaveBox(benchmark::State& state, FormBase* form, const char* name, const char* first,
              const char* second)
{
    if (!form) {
        state.SkipWithError("the window did not open");
        return;
    }
    QLineEdit* box = LineBox(form, name);
    if (!box) {
        state.SkipWithError("the window has no such box");
        return;
    }
    bool turn = false;
    for (auto _ : state) {
        state.PauseTiming();
        box->setFocus(Qt::OtherFocusReason);
        box->selectAll();
        QTest::keyClicks(box, QString::fromLatin1((turn = !turn) ? first : second));
        state.ResumeTiming();
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(box, &out);
    }
    settle();
}

void BM_LeaveSummaryQuantity(benchmark::State& state)
{
    leaveBox(state, window("ToolSystemQuotes", "frmSumModelData"), "txtCLGModelQty", "2", "1");
}
BENCHMARK(BM_LeaveSummaryQuantity)->Unit(benchmark::kMillisecond);

void BM_LeaveSummaryModelRow(benchmark::State& state)
{
    leaveBox(state, window("ToolSystemQuotes", "frmSumModelData"), "txtModelSalePrice", "9000",
             "8000");
}
BENCHMARK(BM_LeaveSummaryModelRow)->Unit(benchmark::kMillisecond);

void BM_LeaveDetailPrice(benchmark::State& state)
{
    FormBase* summary = window("ToolSystemQuotes", "frmSumModelData");
    FormBase* detail = loadedWindow("frmDetailModelData");
    if (!detail && summary) {
        ClickAndSettle(summary, "btnDetailedModelData");
        detail = loadedWindow("frmDetailModelData");
    }
    leaveBox(state, detail, "txtCLGSalePrice", "7000", "6500");
}
BENCHMARK(BM_LeaveDetailPrice)->Unit(benchmark::kMillisecond);

void BM_LeaveWaterHeaterPrice(benchmark::State& state)
{
    leaveBox(state, window("ToolHotWater", "frmWHInfo"), "txtPrice", "1200", "1100");
}
BENCHMARK(BM_LeaveWaterHeaterPrice)->Unit(benchmark::kMillisecond);

void BM_LeaveMaterialQuantity(benchmark::State& state)
{
    leaveBox(state, window("ToolMaterialCosts", "frmMatCosts"), "txtItemQty_0", "2", "1");
    int lines = 0;
    for (const MaterialRec& line : KeptMaterialLines(gvProject))
        lines += line.Description.isBlank() ? 0 : 1;
    state.counters["job lines"] = lines;
    state.counters["database lines"] = gvNumOfMaterials;
}
BENCHMARK(BM_LeaveMaterialQuantity)->Unit(benchmark::kMillisecond);

void BM_LeaveLabourHours(benchmark::State& state)
{
    leaveBox(state, window("ToolLaborCosts", "frmLaborCosts"), "txtQtyHrs_0", "5", "4");
}
BENCHMARK(BM_LeaveLabourHours)->Unit(benchmark::kMillisecond);

void BM_LeaveGeneralDataRate(benchmark::State& state)
{
    leaveBox(state, window("ToolGPD", "frmGPD"), "txtLaborRate", "50", "45");
}
BENCHMARK(BM_LeaveGeneralDataRate)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return RunBenchmarks<QApplication>(argc, argv);
}
