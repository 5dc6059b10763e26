/*
 * Keeps one list of registered windows, each with a function that puts its typed figures into a
 * job, a function that stores them, and the moment of the last typing. KeepTypedPrices must come
 * before NoteTypedPrices, which does nothing for an unknown owner. The checks put these figures
 * into a copy of gvProject and price it, while StorePricesTypedBefore runs the windows' own stores
 * in typing order.
 */
#include "pricing/TypedPrices.h"

#include "pricing/EquipmentTotals.h"
#include "project/Project.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

struct TypedWindow
{
    const void* owner = nullptr;
    TypedPrices typed;
    std::function<void()> store;
    // When a figure was last typed there and not stored; 0 for none.
    quint64 moment = 0;
};

std::vector<TypedWindow>& typedPrices()
{
    static std::vector<TypedWindow> windows;
    return windows;
}

// The pointer leads into the vector, so it must not be held across KeepTypedPrices or
// DropTypedPrices, which can move or remove entries.
TypedWindow* typedWindow(const void* owner)
{
    for (TypedWindow& window : typedPrices()) {
        if (window.owner == owner)
            return &window;
    }
    return nullptr;
}

} // namespace

void KeepTypedPrices(const void* owner, TypedPrices typed, std::function<void()> store)
{
    // Dropping first keeps one entry per owner; a window that registers again goes to the end of
    // the list, with its moment back at 0.
    DropTypedPrices(owner);
    typedPrices().push_back({owner, std::move(typed), std::move(store), 0});
}

void DropTypedPrices(const void* owner)
{
    std::erase_if(typedPrices(), [owner](const auto& entry) { return entry.owner == owner; });
}

bool AnyTypedPrices()
{
    return std::ranges::any_of(typedPrices(), [](const auto& entry) { return bool(entry.typed); });
}

quint64 NextTypingMoment()
{
    // The first moment handed out is 1, which leaves 0 free to mean that nothing is typed.
    static quint64 last = 0;
    return ++last;
}

void NoteTypedPrices(const void* owner)
{
    if (TypedWindow* window = typedWindow(owner))
        window->moment = NextTypingMoment();
}

void StoredTypedPrices(const void* owner)
{
    if (TypedWindow* window = typedWindow(owner))
        window->moment = 0;
}

quint64 TypedPricesMoment(const void* owner)
{
    const TypedWindow* window = typedWindow(owner);
    return window ? window->moment : 0;
}

void StorePricesTypedBefore(quint64 moment)
{
    // A store may open or close windows, so the windows are looked up anew
    // after each one. Each store is run once: what a window holds after it
    // counts as stored, whether its store took it or not.
    std::vector<const void*> stored;
    // With windows typed at 3, 5 and 8 and a moment of 8, the windows at 3 and 5 store in that
    // order and the one at 8 is left, as the comparison is strict.
    for (;;) {
        TypedWindow* first = nullptr;
        for (TypedWindow& window : typedPrices()) {
            if (window.moment != 0 && window.moment < moment && window.store &&
                std::ranges::find(stored, window.owner) == stored.end() &&
                (!first || window.moment < first->moment))
                first = &window;
        }
        if (!first)
            return;
        const void* owner = first->owner;
        stored.push_back(owner);
        // The function is copied because the store may drop its own window, which would destroy
        // the original while it runs.
        const std::function<void()> store = first->store;
        store();
        // Looked up again by owner, so this does nothing if the window was dropped during its
        // store.
        StoredTypedPrices(owner);
    }
}

namespace {

// Puts into `job` what every open window but the one of `owner` would store.
void putTypedPrices(ProjectDocument& job, const void* owner)
{
    for (const TypedWindow& window : typedPrices()) {
        if (window.owner != owner && window.typed)
            window.typed(job);
    }
}

} // namespace

PriceChangeCheck TryTypedEntry(const void* owner,
                               const std::function<void(ProjectDocument&)>& change)
{
    return TryPriceChange(gvProject, [&](ProjectDocument& job) {
        // The other windows' figures go in first, so that `change` has the last word on a field
        // both write.
        putTypedPrices(job, owner);
        if (change)
            change(job);
    });
}

ProjectDocument PricedWithTypedPrices()
{
    return PricedCopy(gvProject, [](ProjectDocument& job) { putTypedPrices(job, nullptr); });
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
