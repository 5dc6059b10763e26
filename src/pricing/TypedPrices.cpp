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

PriceChangeCheck TryTypedEntry(const void* owner,
                               const std::function<void(ProjectDocument&)>& change)
{
    return TryPriceChange(gvProject, [&](ProjectDocument& job) {
        for (const auto& [window, typed] : typedPrices()) {
            if (window != owner && typed)
                typed(job);
        }
        if (change)
            change(job);
    });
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
