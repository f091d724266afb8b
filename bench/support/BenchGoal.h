#pragma once

#include <optional>
#include <string>

// One closing line per goal, the form scripts/bench gathers:
//   goal <name>: <figure> vs <reference> = <ratio>x (target <= 3)
struct BenchGoal
{
    std::string name;
    std::string figure; // the measured side, with its unit
    std::string reference; // the reference side, with its unit
    std::optional<double> ratio; // none when a side did not run
    std::string target; // "<= 3", ">= 0.9"

    void print() const;
};

// A time in seconds as milliseconds or microseconds, whichever reads better.
std::string FormatSeconds(double seconds);
