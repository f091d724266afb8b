/*
 * Each virtual call forwards to the system call of the same name. current returns the installed
 * replacement, or else one default instance, and the atomic pointer lets setCurrent swap calls
 * while other threads ask for them.
 */
#include "platform/DiskCalls.h"

#include <atomic>

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

namespace {

std::atomic<DiskCalls *> replacement{nullptr};

} // namespace

int DiskCalls::fsync(int descriptor)
{
    return ::fsync(descriptor);
}

int DiskCalls::close(int descriptor)
{
    return ::close(descriptor);
}

int DiskCalls::openat(int folder, const char *name, int flags, mode_t mode)
{
    return ::openat(folder, name, flags, mode);
}

int DiskCalls::renameat2(int fromFolder, const char *from, int toFolder, const char *to, unsigned flags)
{
    return ::renameat2(fromFolder, from, toFolder, to, flags);
}

int DiskCalls::unlinkat(int folder, const char *name, int flags)
{
    return ::unlinkat(folder, name, flags);
}

DiskCalls &DiskCalls::current()
{
    // Built on first use; it serves whenever no replacement is set.
    static DiskCalls system;
    DiskCalls *calls = replacement.load();
    return calls ? *calls : system;
}

DiskCalls *DiskCalls::setCurrent(DiskCalls *calls)
{
    return replacement.exchange(calls);
}
