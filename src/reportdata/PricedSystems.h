#pragma once

#include "project/Project.h"

#include <vector>

// The one rule that decides which systems the reports show: a system is
// priced when its cooling, heating or water-heater sale price is not 0. The
// count picks the one- to five-system variant of every table, and the list
// gives the systems its columns show, so no column is read for a system
// that has no price.

bool IsSystemPriced(const ModelInfoRec& prices);

// The indexes (0 to 4) of the priced systems, in system order.
std::vector<int> PricedSystems(const ProjectDocument& project);

// How many systems are priced (0 to 5).
int PricedSystemCount(const ProjectDocument& project);
