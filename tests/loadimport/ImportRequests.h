#pragma once

#include "loadimport/LoadImport.h"

#include <utility>
#include <vector>

// A request that takes every field group for the given pairs of systems.
inline LoadImportRequest ImportEverything(std::vector<SystemPair> pairs,
                                          std::vector<qint16> sourceRows)
{
    return {{true, true, true, true}, std::move(pairs), std::move(sourceRows)};
}
