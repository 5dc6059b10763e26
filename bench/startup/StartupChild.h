#pragma once

#include <QtGlobal>

#include <chrono>

// What the start-up benchmark and its program side share.

// The variable naming what the started program side shows (or how it ends
// its run).
inline constexpr const char* ChildVariable = "TALLIX_BENCH_STARTUP_CHILD";

// The clock both sides time a start with.
inline qint64 monotonicNanoseconds()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
