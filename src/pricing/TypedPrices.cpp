#include "pricing/TypedPrices.h"

#include "pricing/EquipmentTotals.h"
#include "project/Project.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

std::vector<std::pair<const void*, TypedPrices>>& typedPrices()
{
    static std::vector<std::pair<const void*, TypedPrices>> windows;
    return windows;
}

} // namespace

void KeepTypedPrices(const void* owner, TypedPrices typed)
{
    DropTypedPrices(owner);
    typedPrices().emplace_back(owner, std::move(typed));
}

void DropTypedPrices(const void* owner)
{
    std::erase_if(typedPrices(), [owner](const auto& entry) { return entry.first == owner; });
}

bool AnyTypedPrices()
{
    return std::ranges::any_of(typedPrices(), [](const auto& entry) { return bool(entry.second); });
}

namespace {

// Puts into `job` what every open window but the one of `owner` would store.
void putTypedPrices(ProjectDocument& job, const void* owner)
{
    for (const auto& [window, typed] : typedPrices()) {
        if (window != owner && typed)
            typed(job);
    }
}

} // namespace

PriceChangeCheck TryTypedEntry(const void* owner,
                               const std::function<void(ProjectDocument&)>& change)
{
    return TryPriceChange(gvProject, [&](ProjectDocument& job) {
        putTypedPrices(job, owner);
        if (change)
            change(job);
    });
}

QString RefusedWithTypedPrices(const ProjectDocument& before)
{
    const auto typed = [](ProjectDocument& job) { putTypedPrices(job, nullptr); };
    return CheckPriceChange(PricedCopy(before, typed), PricedCopy(gvProject, typed)).refusal;
}

QString RefusedUnitEntry(const void* owner, const std::function<void(ProjectDocument&)>& typed,
                         const std::function<void(ProjectDocument&)>& more)
{
    return TryTypedEntry(owner,
                         [&](ProjectDocument& job) {
                             typed(job);
                             if (more) {
                                 more(job);
                                 RecomputeEquipmentTotals(job);
                             }
                         })
        .refusal;
}
