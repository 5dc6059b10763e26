#pragma once

#include "pricing/PriceLimits.h"

#include <QtGlobal>

#include <functional>

struct ProjectDocument;

// One record, for the whole job, of the figures the user typed or pasted
// into its windows and that no window has taken into the job yet, in the
// order they were typed: the price summary's boxes, a unit's prices or
// quantity in the detailed model data window, the water heater's prices,
// the material and labour lines. A click, a reformat, a figure the program
// writes and a box entered and left as it was are no typing.
//
// Whatever takes them (leaving a box, a window's write-back, Save, Close,
// Exit, another system, and the trial of an entry on a copy of the job)
// takes them in the order typed, as if each box had been left when the next
// was typed: so the figure typed last stands, whatever the windows. A Model
// row typed in the price summary after a unit's price keeps its figure; one
// typed before it gives way to the unit's, which the Model row is derived
// from.
//
// A window that holds typed figures says here how it takes one (`take`:
// stores it into the open project as leaving its box would) and what taking
// it would put into a copy of the job (`put`, for the trials of entries in
// any window; none for a window whose figures are checked as they are
// taken). Each figure has a key of the window's own; a window that takes all
// its figures at once uses one key.
struct TypedFigureHolder
{
    std::function<void(int key)> take;
    std::function<void(ProjectDocument& job, int key)> put;
};
void HoldTypedFigures(const void* holder, TypedFigureHolder how);
// The window closes: what it holds is no longer the job's to take.
void ReleaseTypedFigures(const void* holder);

// The user typed into the figure `key` of `holder` now: it is taken after
// every figure typed before it.
void FigureTyped(const void* holder, int key = 0);
// The figure was taken (or refused, or given up): it is no longer typed.
void FigureTaken(const void* holder, int key = 0);
void FiguresTaken(const void* holder);
// When the figure was typed, 0 when it is not; the latest of the holder's.
quint64 TypedMoment(const void* holder, int key);
quint64 LatestTypedMoment(const void* holder);
// Whether any window holds a typed figure that a trial puts into a copy.
bool AnyTypedFigures();

// Takes every figure typed before `moment`, the one typed first first:
// before a figure typed at `moment` is taken. Each is taken once, whatever
// its take stores or opens meanwhile; a take made within another take takes
// no figure typed after the one the outer take stops at.
void TakeFiguresTypedBefore(quint64 moment);
// Takes every typed figure, in the order typed.
void TakeAllTypedFigures();

// TryPriceChange for an entry in a window: the copy of the open project
// takes what every window holds typed, the entry's own window too, each
// figure by its own key in the order typed, then `change` (what the window
// would store beyond the figures the record holds for it).
PriceChangeCheck TryTypedEntry(const std::function<void(ProjectDocument&)>& change);
// The open project as it would be once every window stored what it holds
// typed, priced (PricedCopy).
ProjectDocument PricedWithTypedFigures();
// Why a change made to the open project outside these windows (a price
// summary entry) cannot be taken with what they hold typed: the job after
// the change and the job `before` it, each with what every window holds
// typed and priced (PricedCopy), are compared, so that a figure the windows
// hold beyond the limit already is no reason.
QString RefusedWithTypedFigures(const ProjectDocument& before);
// TryPriceChange for a figure being taken (stored as a window lets go of
// it): the copy of the open project takes `taken`. A figure the job cannot
// take is refused, unless what the windows still hold typed, taken after it
// in the order typed, brings the job back within the largest amount (the
// same figure typed again in another window): what the job then holds
// stands. A figure typed later that the job cannot take is refused in its
// own turn.
PriceChangeCheck TryTakingTypedFigure(const std::function<void(ProjectDocument&)>& taken);
// Why an entry in the window of a unit cannot be taken: `typed` puts what the
// window would store that the record does not hold typed for it (a figure
// being taken now, before every figure the record still holds), then `more`,
// when given, changes the unit further (a quantity, say) and the equipment
// totals follow it; then what every window holds typed is put, each figure
// by its own key in the order typed, the unit window's own too.
QString RefusedUnitEntry(const std::function<void(ProjectDocument&)>& typed,
                         const std::function<void(ProjectDocument&)>& more);
