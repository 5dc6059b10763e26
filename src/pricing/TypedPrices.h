#pragma once

#include "pricing/PriceLimits.h"

#include <QtGlobal>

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
// While a window is open: what it would store, under a key of its own, and
// how it stores it into the open project (its write-back).
void KeepTypedPrices(const void* owner, TypedPrices typed, std::function<void()> store = {});
void DropTypedPrices(const void* owner);
// Whether any open window holds typed prices not stored yet.
bool AnyTypedPrices();

// What the user typed is taken in the order it was typed, whichever window
// it was typed in, as if each box had been left when the next was typed: so
// the figure typed last stands. A Model row typed in the price summary after
// a unit's price keeps its figure; one typed before it gives way to the
// unit's, which the Model row is derived from.
//
// The moment of a figure typed now: each is later than every one before.
quint64 NextTypingMoment();
// The user typed a price, quantity or line into the window of `owner` now.
void NoteTypedPrices(const void* owner);
// The window of `owner` stored what was typed there: its store calls this
// once it has looked at TypedPricesMoment.
void StoredTypedPrices(const void* owner);
// When the window of `owner` last had a figure typed that it has not stored
// yet; 0 when it holds none.
quint64 TypedPricesMoment(const void* owner);
// Each window that holds figures typed before `moment` stores them (the
// store it gave KeepTypedPrices), the one typed first first: before a figure
// typed at `moment` is taken.
void StorePricesTypedBefore(quint64 moment);

// TryPriceChange for an entry in the window of `owner`: the copy of the open
// project takes what every other open window would store, then `change`
// (what the owner would store, the entry included).
PriceChangeCheck TryTypedEntry(const void* owner,
                               const std::function<void(ProjectDocument&)>& change);
// The open project as it would be once every open window stored what it
// holds typed, priced (PricedCopy).
ProjectDocument PricedWithTypedPrices();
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
