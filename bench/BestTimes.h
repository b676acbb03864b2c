#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

// Runs the registered benchmarks as repetitions in random interleaved order, so that a change of
// load on the machine during the run touches every benchmark alike, and keeps each one's best
// time per iteration over its repetitions (the time other load disturbs least). Figures compared
// as ratios of these best times cancel the machine's speed and load.
class BestTimes final : public benchmark::ConsoleReporter {
public:
    // Runs every benchmark; flags on the command line still override the repetitions.
    void run(int argc, char **argv, int repetitions)
    {
        std::vector<char *> arguments(argv, argv + argc);
        std::string repeat = "--benchmark_repetitions=" + std::to_string(repetitions);
        std::string interleave = "--benchmark_enable_random_interleaving=true";
        arguments.insert(arguments.begin() + 1, {repeat.data(), interleave.data()});
        int count = static_cast<int>(arguments.size());
        benchmark::Initialize(&count, arguments.data());
        benchmark::RunSpecifiedBenchmarks(this);
        benchmark::Shutdown();
    }

    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred)
                continue;
            const auto [best, added]
                = m_times.emplace(run.benchmark_name(), run.GetAdjustedRealTime());
            if (!added)
                best->second = std::min(best->second, run.GetAdjustedRealTime());
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // Prints "label: a ms / b ms = ratio (at most limit)" when both benchmarks ran.
    void printRatio(const char *label, const std::string &numerator, const std::string &denominator,
        double limit) const
    {
        const auto a = m_times.find(numerator);
        const auto b = m_times.find(denominator);
        if (a == m_times.end() || b == m_times.end())
            return;
        std::printf("%s: %.1f ms / %.1f ms = %.2f (at most %.2f)\n", label, a->second, b->second,
            a->second / b->second, limit);
    }

private:
    std::map<std::string, double> m_times;
};
