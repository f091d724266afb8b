#include "platform/DiskCalls.h"

#include <atomic>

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

DiskCalls &DiskCalls::current()
{
    static DiskCalls system;
    DiskCalls *calls = replacement.load();
    return calls ? *calls : system;
}

DiskCalls *DiskCalls::setCurrent(DiskCalls *calls)
{
    return replacement.exchange(calls);
}
