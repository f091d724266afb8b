/*
 * Prints a goal's closing line and formats times for such lines.
 */
#include "bench/support/BenchGoal.h"

#include <cstdio>

void BenchGoal::print() const
{
    // Without a ratio, only the target is printed.
    if (!ratio) {
        std::printf("goal %s: not measured (target %s)\n", name.c_str(), target.c_str());
        return;
    }
    std::printf("goal %s: %s vs %s = %.2fx (target %s)\n", name.c_str(), figure.c_str(), reference.c_str(), *ratio,
                target.c_str());
    std::fflush(stdout);
}

std::string FormatSeconds(double seconds)
{
    char text[32];
    // 0.0025 s gives "2.500 ms"; 0.0004 s gives "400.0 us".
    if (seconds >= 1e-3)
        std::snprintf(text, sizeof text, "%.3f ms", seconds * 1e3);
    else
        std::snprintf(text, sizeof text, "%.1f us", seconds * 1e6);
    return text;
}
