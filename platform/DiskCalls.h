#pragma once

// The system calls that put a written file and its folder entry on disk. A test puts calls in
// their place that fail as a failing disk does, since a real disk seldom fails on demand.
class DiskCalls
{
public:
    DiskCalls() = default;
    virtual ~DiskCalls() = default;
    DiskCalls(const DiskCalls &) = delete;
    DiskCalls &operator=(const DiskCalls &) = delete;

    // As the system's fsync and close: 0, or -1 with errno set.
    virtual int fsync(int descriptor);
    virtual int close(int descriptor);

    // The calls in force: the system's own unless replaced.
    static DiskCalls &current();
    // Puts calls in force (nullptr: the system's own again); answers those they replace.
    static DiskCalls *setCurrent(DiskCalls *calls);
};
