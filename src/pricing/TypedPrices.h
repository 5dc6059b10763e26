#pragma once

#include "pricing/PriceLimits.h"

#include <functional>

struct ProjectDocument;

// The windows that keep what the user typed until they store it (as they
// close, on a save, on another system: the detailed model data, water-heater,
// material and labour windows) say here how they would store it. An entry in
// one of them is checked with what the others would store as well, so that
// lines typed in two windows, each taken on its own, cannot take a total
// beyond the largest amount together.

// Puts into a copy of the job what a window would store of the prices,
// quantities and lines typed there and not stored yet.
using TypedPrices = std::function<void(ProjectDocument&)>;
// While a window is open: what it would store, under a key of its own.
void KeepTypedPrices(const void* owner, TypedPrices typed);
void DropTypedPrices(const void* owner);
// Whether any open window holds typed prices not stored yet.
bool AnyTypedPrices();

// TryPriceChange for an entry in the window of `owner`: the copy of the open
// project takes what every other open window would store, then `change`
// (what the owner would store, the entry included).
PriceChangeCheck TryTypedEntry(const void* owner,
                               const std::function<void(ProjectDocument&)>& change);
// Why a change made to the open project outside these windows (a price
// summary entry) cannot be taken with what they would store: the job after
// the change and the job `before` it, each with what every open window would
// store and priced (PricedCopy), are compared, so that a figure the windows
// hold beyond the limit already is no reason.
QString RefusedWithTypedPrices(const ProjectDocument& before);
// Why an entry in the window of a unit (`owner`) cannot be taken: `typed`
// puts what the window would store, then `more`, when given, changes the unit
// further (a quantity, say) and the equipment totals follow it.
QString RefusedUnitEntry(const void* owner, const std::function<void(ProjectDocument&)>& typed,
                         const std::function<void(ProjectDocument&)>& more);
