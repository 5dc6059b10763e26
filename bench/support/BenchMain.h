#pragma once

#include <QtGlobal>

#include <benchmark/benchmark.h>

#include <type_traits>

class QCoreApplication;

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
    return 0;
}
