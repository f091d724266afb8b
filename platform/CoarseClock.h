#pragma once

#include <QtGlobal>

// The system's coarse monotonic clock, which deadlines read to tell whether work has gone on
// long enough to show that it is working. A test puts a clock of its own in its place, so that
// work lasts as long as the test says, on a fast machine and a loaded one alike.
class CoarseClock
{
public:
    CoarseClock() = default;
    virtual ~CoarseClock() = default;
    CoarseClock(const CoarseClock &) = delete;
    CoarseClock &operator=(const CoarseClock &) = delete;

    // Now, in nanoseconds.
    virtual qint64 now() const;
    // How far now() may lag behind the precise time, in nanoseconds.
    virtual qint64 resolution() const;

    // The clock in force: the system's own unless replaced.
    static const CoarseClock &current();
    // Puts a clock in force (nullptr: the system's own again); answers the one it replaces.
    static CoarseClock *setCurrent(CoarseClock *clock);
};
