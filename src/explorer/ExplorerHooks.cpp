/*
 * Keeps the one set of hooks that all callers share, created empty on the first call.
 */
#include "explorer/ExplorerHooks.h"

ExplorerWindowHooks& ExplorerHooks()
{
    static ExplorerWindowHooks hooks;
    return hooks;
}
