#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

// Shows the usual table and keeps the median of each benchmark's repetitions, so that
// comparisons rest on medians rather than on whichever repetition happened to run last.
class MedianReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override;

    // Median real time per iteration in seconds, by the benchmark's function name.
    std::optional<double> medianSeconds(const std::string &benchmark) const;

    // Runs the given benchmarks (all when none are named on the command line) with the
    // given number of repetitions unless the command line says otherwise, in random order
    // of repetitions when interleaved is true.
    static int RunAll(int argc, char **argv, MedianReporter &reporter, int repetitions, bool interleaved);

private:
    std::map<std::string, double> m_seconds;
};
