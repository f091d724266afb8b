#pragma once

#include <cstdint>

// How the kernel schedules a thread: its policy, nice value and, where the kernel tells it,
// the length of its turn.
struct ThreadScheduling
{
    int policy = -1;
    int nice = -100;
    std::uint64_t turn = 0; // in nanoseconds
    bool turnKnown = false;

    bool operator==(const ThreadScheduling &) const = default;

    // The calling thread's.
    static ThreadScheduling ofThisThread();
};
