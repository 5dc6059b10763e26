/*
 * Keeps one process-wide set of hooks; installing another replaces the whole set.
 */
#include "startup/StartupHooks.h"

namespace {
StartupHooks& hooks()
{
    static StartupHooks installed;
    return installed;
}
} // namespace

void SetStartupHooks(StartupHooks installed)
{
    hooks() = std::move(installed);
}

const StartupHooks& CurrentStartupHooks()
{
    return hooks();
}
