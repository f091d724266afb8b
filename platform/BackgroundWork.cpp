#include "platform/BackgroundWork.h"

#include "platform/SchedulingAttributes.h"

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
    SchedulingAttributes request;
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
