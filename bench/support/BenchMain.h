#pragma once

#include <QtGlobal>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

class QCoreApplication;

namespace BenchDetail {
struct Fixture
{
    virtual ~Fixture() = default;
};
template <typename T> struct FixtureOf : Fixture
{
    T value;
};
// The fixtures made by BenchFixture, in the order they were made.
inline std::vector<std::unique_ptr<Fixture>>& fixtures()
{
    static std::vector<std::unique_ptr<Fixture>> made;
    return made;
}
} // namespace BenchDetail

// The fixture of type T the benchmarks of a program share, made on its first
// use. RunBenchmarks destroys it, the last made first, once the benchmarks
// have run and before the application object goes: a fixture's windows,
// connections and data root are torn down while the application still
// stands (a function-local static would go after it, and its windows with
// it, ending the program with a crash).
template <typename T> T& BenchFixture()
{
    static T* fixture = nullptr;
    if (!fixture) {
        auto made = std::make_unique<BenchDetail::FixtureOf<T>>();
        fixture = &made->value;
        BenchDetail::fixtures().push_back(std::move(made));
    }
    return *fixture;
}

// The main() of a benchmark program: runs the registered benchmarks inside an
// application object of type App (the SQL driver and the font and picture
// readers are plug-ins that need one). A program with a window-system
// application object draws off screen.
template <typename App> int RunBenchmarks(int argc, char** argv)
{
    if constexpr (!std::is_same_v<App, QCoreApplication>)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    App app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    auto& fixtures = BenchDetail::fixtures();
    while (!fixtures.empty())
        fixtures.pop_back();
    return 0;
}

// The median of measured times (0 when there are none), for benchmarks that
// time pairs of runs themselves.
inline double Median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

// Reports the medians of the measured runs ("<name>_ms") and of the raw
// yardstick runs ("raw_ms") and their ratio ("ratio", 0 without raw runs).
inline void ReportAgainstRaw(benchmark::State& state, const std::string& name,
                             const std::vector<double>& times, const std::vector<double>& rawTimes)
{
    const double median = Median(times);
    const double rawMedian = Median(rawTimes);
    state.counters["raw_ms"] = rawMedian;
    state.counters[name + "_ms"] = median;
    state.counters["ratio"] = rawMedian > 0 ? median / rawMedian : 0.0;
}
