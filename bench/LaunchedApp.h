#pragma once

#include "App/AppDelegate.h"
#include "App/SorrelwickApp.h"
#include "EventLoopWaits.h"
#include "Platform/Support/Async.h"
#include "Platform/Support/Logging.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>

// Launches the application as its start does and runs the event loop until ready holds for its
// delegate; ends the benchmark when that takes over a minute.
inline void launchUntil(SorrelwickApp &app, const std::function<bool(AppDelegate &)> &ready)
{
    Async::onMainThread([&app] { return app.launch({}); }, lcApp());
    const bool started = waitFor(
        [&] {
            AppDelegate *delegate = app.delegate();
            return delegate && ready(*delegate);
        },
        std::chrono::minutes(1));
    if (!started)
        qFatal("The application did not start within a minute.");
}

// Runs the benchmarks registered and the ones the command line picks, then ends the
// application; main's result.
inline int runBenchmarksThenFinish(int &argc, char **argv, SorrelwickApp &app)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    app.finish(std::chrono::seconds(5));
    return 0;
}
