// The price summary's full recalculation of a five-system project, without a
// window: showing the records, deriving every row, and each row's and the
// total row's chain once more after an edit; and the figures the job works
// out without any window.

#include "pricing/EquipmentTotals.h"
#include "pricing/JobPrices.h"
#include "pricesummary/PriceSummary.h"
#include "project/Project.h"

#include <benchmark/benchmark.h>

namespace {
void priceProject()
{
    gvProject = ProjectDocument{};
    for (int i = 0; i < NumberOfSystems; ++i) {
        ModelInfoRec& p = ModelInfo[static_cast<std::size_t>(i)];
        p.CLGModelDealerCost = 2000.0F + 250.0F * i;
        p.CLGSalePrice = 2599.99F + 250.0F * i;
        p.CLGLDPrice = 3100.0F + 250.0F * i;
        p.HTGModelDealerCost = 900.0F;
        p.HTGModelDealerOverride = 850.0F;
        p.HTGSalePrice = 1250.0F;
        p.HTGLDPrice = 1400.0F;
        p.WHModelDealerCost = 350.0F;
        p.WHSalePrice = 480.0F;
        p.WHLDPrice = 520.0F;
        CLGModelData[static_cast<std::size_t>(i)].ModelNum = QStringLiteral("AC-%1").arg(i);
        CLGModelData[static_cast<std::size_t>(i)].ModelQty = 1;
        HTGModelData[static_cast<std::size_t>(i)].ModelNum = QStringLiteral("FU-%1").arg(i);
        HTGModelData[static_cast<std::size_t>(i)].ModelType = QStringLiteral("Furnace");
        HTGModelData[static_cast<std::size_t>(i)].ModelQty = 2;
        WHModelData[static_cast<std::size_t>(i)].ModelQty = 1;
    }
    RecomputeEquipmentTotals();
    SystemQuotes.TaxPercentage = 7.75F;
    SystemQuotes.TaxMatDealerCost = 300;
    SystemQuotes.TaxMatSalePrice = 412.37F;
    SystemQuotes.NonTaxDealerCost = 120;
    SystemQuotes.NonTaxSalePrice = 150;
    SystemQuotes.LaborDealerCost = 640;
    SystemQuotes.LaborSalePrice = 850;
}

// Opening: every box shown and every row's chain run from its override.
void BM_FullRecalculation(benchmark::State& state)
{
    priceProject();
    for (auto _ : state) {
        PriceSummary sheet;
        sheet.Load();
        // An edit on each row, then the subtotal and its chain.
        for (int row = RowModel; row <= RowLabor; ++row) {
            const SumBox sale = GridBox(row, FieldSalePrice);
            sheet.editText(sale, sheet.text(sale) == QLatin1String("$1.00")
                                     ? QStringLiteral("$2.00")
                                     : QStringLiteral("$1.00"));
            sheet.LostFocus(sale);
        }
        sheet.editText(SumBox::txtTotalGrossMargin, QStringLiteral("12.5"));
        sheet.LostFocus(SumBox::txtTotalGrossMargin);
        sheet.GetSystemQuotes();
        benchmark::DoNotOptimize(sheet.text(SumBox::txtTotalSalePrice));
        state.PauseTiming();
        priceProject();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FullRecalculation)->Unit(benchmark::kMicrosecond);

// The one function every store, trial, import and read works a job's figures
// out with: the Model row's cost, every row's percentages, the tax, the total
// and the profit of the five-system project.
void BM_WorkOutJobPrices(benchmark::State& state)
{
    priceProject();
    SystemQuotes.TotalGrossMargin = 12.5;
    for (auto _ : state) {
        WorkOutJobPrices(gvProject);
        benchmark::DoNotOptimize(SystemQuotes.TotalSalePrice);
    }
}
BENCHMARK(BM_WorkOutJobPrices);

void BM_EquipmentTotals(benchmark::State& state)
{
    priceProject();
    for (auto _ : state) {
        RecomputeEquipmentTotals();
        benchmark::DoNotOptimize(SystemQuotes.ModelDealerCost);
    }
}
BENCHMARK(BM_EquipmentTotals);
} // namespace

BENCHMARK_MAIN();
