#include "pricesummary/LaborTax.h"

#include "pricing/PriceLimits.h"
#include "pricesummary/SummaryViews.h"
#include "project/Project.h"
#include "settings/Globals.h"
#include "platform/MessageService.h"

#include <QString>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

std::vector<std::pair<const void*, std::function<void()>>>& laborTaxViews()
{
    static std::vector<std::pair<const void*, std::function<void()>>> views;
    return views;
}

} // namespace

void KeepLaborTaxView(const void* owner, std::function<void()> show)
{
    DropLaborTaxView(owner);
    laborTaxViews().emplace_back(owner, std::move(show));
}

void DropLaborTaxView(const void* owner)
{
    std::erase_if(laborTaxViews(), [owner](const auto& view) { return view.first == owner; });
}

bool ChooseLaborTax(bool taxed, QWidget* parent)
{
    const auto choose = [taxed](ProjectDocument& job) { job.GPDProjectFormat.TaxLabor = taxed; };
    QString refusal;
    if (GPDProjectFormat.TaxLabor != taxed) {
        refusal =
            StoreDerivedFigures(gvProject, choose, PriceChangeSource::MaterialsOrLabor).refusal;
        if (refusal.isEmpty())
            gvProjectChanged = true;
    }
    // The windows show the job's choice, also while a refusal is read.
    const auto views = laborTaxViews();
    for (const auto& [owner, show] : views) {
        if (show)
            show();
    }
    // The refusal says what the job keeps.
    ShowRefusal(refusal,
                taxed ? QStringLiteral("  Labor stays untaxed.")
                      : QStringLiteral("  Labor is taxed as before."),
                parent);
    return GPDProjectFormat.TaxLabor == taxed;
}
