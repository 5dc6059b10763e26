#include "pricing/TypedFigures.h"

#include "pricing/EquipmentTotals.h"
#include "project/Project.h"

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

namespace {

struct Holder
{
    const void* id = nullptr;
    TypedFigureHolder how;
};

// A figure typed and not taken yet.
struct Entry
{
    const void* holder = nullptr;
    int key = 0;
    quint64 moment = 0;
};

struct Record
{
    std::vector<Holder> holders;
    std::vector<Entry> entries;
    quint64 lastMoment = 0;
    // While figures are taken, the moment before which they are: a take that
    // takes figures in turn (a window's write-back through the record) takes
    // none typed after the figure it is part of.
    quint64 takingBefore = std::numeric_limits<quint64>::max();
};

Record& record()
{
    static Record typed;
    return typed;
}

const Holder* holderOf(const void* id)
{
    for (const Holder& holder : record().holders) {
        if (holder.id == id)
            return &holder;
    }
    return nullptr;
}

Entry* entryOf(const void* holder, int key)
{
    for (Entry& entry : record().entries) {
        if (entry.holder == holder && entry.key == key)
            return &entry;
    }
    return nullptr;
}

// The entries in the order typed.
std::vector<Entry> entriesInOrder()
{
    std::vector<Entry> entries = record().entries;
    std::ranges::sort(entries, {}, &Entry::moment);
    return entries;
}

} // namespace

void HoldTypedFigures(const void* holder, TypedFigureHolder how)
{
    ReleaseTypedFigures(holder);
    record().holders.push_back({holder, std::move(how)});
}

void ReleaseTypedFigures(const void* holder)
{
    FiguresTaken(holder);
    std::erase_if(record().holders, [holder](const Holder& h) { return h.id == holder; });
}

void FigureTyped(const void* holder, int key)
{
    if (!holderOf(holder))
        return;
    const quint64 now = ++record().lastMoment;
    if (Entry* entry = entryOf(holder, key))
        entry->moment = now;
    else
        record().entries.push_back({holder, key, now});
}

void FigureTaken(const void* holder, int key)
{
    std::erase_if(record().entries,
                  [&](const Entry& entry) { return entry.holder == holder && entry.key == key; });
}

void FiguresTaken(const void* holder)
{
    std::erase_if(record().entries, [&](const Entry& entry) { return entry.holder == holder; });
}

quint64 TypedMoment(const void* holder, int key)
{
    const Entry* entry = entryOf(holder, key);
    return entry ? entry->moment : 0;
}

quint64 LatestTypedMoment(const void* holder)
{
    quint64 latest = 0;
    for (const Entry& entry : record().entries) {
        if (entry.holder == holder)
            latest = std::max(latest, entry.moment);
    }
    return latest;
}

bool AnyTypedFigures()
{
    return std::ranges::any_of(record().entries, [](const Entry& entry) {
        const Holder* holder = holderOf(entry.holder);
        return holder && holder->how.put;
    });
}

void TakeFiguresTypedBefore(quint64 moment)
{
    // A take may type, take, open or close windows: the record is looked at
    // anew after each one. A figure is gone from it before its take runs, so
    // that the take finds nothing typed before it left to take first.
    moment = std::min(moment, record().takingBefore);
    const quint64 outer = std::exchange(record().takingBefore, moment);
    for (;;) {
        const Entry* first = nullptr;
        for (const Entry& entry : record().entries) {
            if (entry.moment < moment && (!first || entry.moment < first->moment))
                first = &entry;
        }
        if (!first)
            break;
        const Entry taken = *first;
        FigureTaken(taken.holder, taken.key);
        const Holder* holder = holderOf(taken.holder);
        if (holder && holder->how.take) {
            const std::function<void(int)> take = holder->how.take;
            take(taken.key);
        }
    }
    record().takingBefore = outer;
}

void TakeAllTypedFigures()
{
    TakeFiguresTypedBefore(std::numeric_limits<quint64>::max());
}

namespace {

// Puts into `job` what every window holds typed, each figure by its own key,
// in the order typed.
void putTypedFigures(ProjectDocument& job)
{
    for (const Entry& entry : entriesInOrder()) {
        const Holder* holder = holderOf(entry.holder);
        if (holder && holder->how.put)
            holder->how.put(job, entry.key);
    }
}

} // namespace

PriceChangeCheck TryTypedEntry(const std::function<void(ProjectDocument&)>& change)
{
    return TryPriceChange(gvProject, [&](ProjectDocument& job) {
        putTypedFigures(job);
        if (change)
            change(job);
    });
}

ProjectDocument PricedWithTypedFigures()
{
    return PricedCopy(gvProject, [](ProjectDocument& job) { putTypedFigures(job); });
}

QString RefusedWithTypedFigures(const ProjectDocument& before)
{
    const auto typed = [](ProjectDocument& job) { putTypedFigures(job); };
    return CheckPriceChange(PricedCopy(before, typed), PricedCopy(gvProject, typed)).refusal;
}

PriceChangeCheck TryTakingTypedFigure(const std::function<void(ProjectDocument&)>& taken)
{
    const PriceChangeCheck alone = TryPriceChange(gvProject, taken);
    if (!alone.refused())
        return alone;
    const PriceChangeCheck withLater = TryPriceChange(gvProject, [&](ProjectDocument& job) {
        taken(job);
        putTypedFigures(job);
    });
    return withLater.refused() ? alone : withLater;
}

QString RefusedUnitEntry(const std::function<void(ProjectDocument&)>& typed,
                         const std::function<void(ProjectDocument&)>& more)
{
    return TryPriceChange(gvProject,
                          [&](ProjectDocument& job) {
                              typed(job);
                              if (more) {
                                  more(job);
                                  RecomputeEquipmentTotals(job);
                              }
                              putTypedFigures(job);
                          })
        .refusal;
}
