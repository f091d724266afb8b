#pragma once

#include <functional>

// Waits the given number of seconds while the program's events keep running. Events are
// processed at least once, also for zero or negative seconds; the wait ends early when
// the time of day passes midnight. Between events the thread sleeps instead of spinning.
void Delay(float seconds);

// The same, reading the time of day (seconds since midnight) from the given clock;
// tests pass a clock of their own.
using TimeOfDayClock = std::function<double()>;
void Delay(float seconds, const TimeOfDayClock &secondsSinceMidnight);

// The system clock's seconds since midnight, as Delay reads it.
double SystemSecondsSinceMidnight();
