/*
 * Gives the coarse monotonic time and its step size in nanoseconds, or a clock a test has put in
 * force instead.
 */
#include "platform/CoarseClock.h"

#include <atomic>

#include <ctime>

namespace {

// Null while the system clock is in force. It is atomic, so setCurrent and current may run on
// different threads.
std::atomic<CoarseClock *> replacement{nullptr};

qint64 nanoseconds(const timespec &time)
{
    return qint64(time.tv_sec) * 1000000000 + time.tv_nsec;
}

} // namespace

qint64 CoarseClock::now() const
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
    return nanoseconds(now);
}

qint64 CoarseClock::resolution() const
{
    static const qint64 resolution = [] {
        timespec step{};
        // Falls back to 10 ms when the step size cannot be read.
        return clock_getres(CLOCK_MONOTONIC_COARSE, &step) == 0 ? nanoseconds(step) : qint64(10000000);
    }();
    return resolution;
}

const CoarseClock &CoarseClock::current()
{
    static const CoarseClock system;
    const CoarseClock *clock = replacement.load();
    return clock ? *clock : system;
}

CoarseClock *CoarseClock::setCurrent(CoarseClock *clock)
{
    return replacement.exchange(clock);
}
