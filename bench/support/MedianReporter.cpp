/*
 * Prints the usual console table and keeps, by function name, the median of each benchmark's
 * repetitions for the caller's comparisons; RunAll adds the default flags and runs the benchmarks
 * through this reporter.
 */
#include "bench/support/MedianReporter.h"

#include <cstring>
#include <string>

void MedianReporter::ReportRuns(const std::vector<Run> &runs)
{
    ConsoleReporter::ReportRuns(runs);
    for (const Run &run : runs) {
        // Single repetitions and the other aggregates are skipped; a benchmark that reports no
        // median has no entry, so medianSeconds gives none for it.
        if (run.run_type != Run::RT_Aggregate || run.aggregate_name != "median")
            continue;
        // The bare function name, without suffixes such as the iteration count or manual time, is
        // the key that main looks up.
        const std::string name = run.run_name.function_name;
        // The time is in the run's unit: 12.5 in milliseconds divided by 1e3 gives 0.0125 s.
        m_seconds[name] = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
    }
}

std::optional<double> MedianReporter::medianSeconds(const std::string &benchmark) const
{
    const auto found = m_seconds.find(benchmark);
    if (found == m_seconds.end())
        return std::nullopt;
    return found->second;
}

int MedianReporter::RunAll(int argc, char **argv, MedianReporter &reporter, int repetitions, bool interleaved)
{
    std::vector<std::string> arguments(argv, argv + argc);
    const auto given = [&](const char *flag) {
        // Prefix match, so a flag given with =value counts as given.
        for (const std::string &argument : arguments)
            if (argument.rfind(flag, 0) == 0)
                return true;
        return false;
    };
    if (!given("--benchmark_repetitions"))
        arguments.push_back("--benchmark_repetitions=" + std::to_string(repetitions));
    if (interleaved && !given("--benchmark_enable_random_interleaving"))
        arguments.push_back("--benchmark_enable_random_interleaving=true");
    std::vector<char *> pointers;
    for (std::string &argument : arguments)
        pointers.push_back(argument.data());
    int count = int(pointers.size());
    benchmark::Initialize(&count, pointers.data());
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
