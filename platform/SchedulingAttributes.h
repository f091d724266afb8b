#pragma once

#include <cstdint>

// What sched_setattr(2) takes and sched_getattr(2) fills in, which the C library does not declare.
struct SchedulingAttributes
{
    std::uint32_t size = sizeof(SchedulingAttributes);
    std::uint32_t policy = 0;
    std::uint64_t flags = 0;
    std::int32_t nice = 0;
    std::uint32_t priority = 0;
    std::uint64_t runtime = 0; // for batch and fair work, the length of a turn in nanoseconds
    std::uint64_t deadline = 0;
    std::uint64_t period = 0;
};
