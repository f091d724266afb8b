#include "platform/BackgroundWork.h"

#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

namespace BackgroundWork {
namespace {

thread_local bool inTheBackground = false;

// What sched_setattr(2) takes, which the C library does not declare.
struct SchedulingRequest
{
    std::uint32_t size = sizeof(SchedulingRequest);
    std::uint32_t policy = 0;
    std::uint64_t flags = 0;
    std::int32_t nice = 0;
    std::uint32_t priority = 0;
    std::uint64_t runtime = 0; // for this policy, the length of a turn in nanoseconds
    std::uint64_t deadline = 0;
    std::uint64_t period = 0;
};

constexpr std::uint64_t ShortTurnNanoseconds = 100'000;

// A woken thread takes the processor from background work only once that work's turn is
// over, and turns are otherwise a few milliseconds. Kernels that know no turn length for
// this policy leave it as it was.
bool runInShortTurns()
{
#if defined(SYS_sched_setattr)
    errno = 0;
    const int nice = getpriority(PRIO_PROCESS, 0); // the calling thread's
    if (nice == -1 && errno != 0)
        return false;
    SchedulingRequest request;
    request.policy = SCHED_BATCH;
    request.nice = nice;
    request.runtime = ShortTurnNanoseconds;
    return syscall(SYS_sched_setattr, 0, &request, 0) == 0;
#else
    return false;
#endif
}

} // namespace

void enterThread()
{
    if (!runInShortTurns()) {
        sched_param unchanged{};
        pthread_setschedparam(pthread_self(), SCHED_BATCH, &unchanged);
    }
    inTheBackground = true;
}

void giveWay()
{
    if (inTheBackground)
        sched_yield();
}

} // namespace BackgroundWork
