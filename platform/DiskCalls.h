#pragma once

#include <sys/types.h>

// The system calls that put a written file and its folder entry on disk. A test puts calls in
// their place that fail as a failing disk does, since a real disk seldom fails on demand, or
// that let another program act between two steps of a write, at the step the test names.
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
    // As the system's openat, through which a whole-file write makes its partial file.
    virtual int openat(int folder, const char *name, int flags, mode_t mode);
    // As the system's renameat2, through which a whole-file write puts its file in place and a
    // name to be removed is moved aside.
    virtual int renameat2(int fromFolder, const char *from, int toFolder, const char *to, unsigned flags);
    // As the system's unlinkat, through which a name is removed from its folder.
    virtual int unlinkat(int folder, const char *name, int flags);

    // The calls in force: the system's own unless replaced.
    static DiskCalls &current();
    // Puts calls in force (nullptr: the system's own again); answers those they replace.
    static DiskCalls *setCurrent(DiskCalls *calls);
};
