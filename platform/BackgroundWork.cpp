#include "platform/BackgroundWork.h"

#include "platform/SchedulingAttributes.h"

#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

namespace BackgroundWork {
namespace {

thread_local bool inShortTurns = false;

constexpr std::uint64_t ShortTurnNanoseconds = 100'000;

// Asks for short turns, the thread's policy and nice value kept (a program the user started as
// batch or idle work stays so), only for the policies that share the processor by turns;
// whether they were granted: kernels that know no turn length for these take the request but
// keep their own.
bool runInShortTurns()
{
#if defined(SYS_sched_setattr) && defined(SYS_sched_getattr)
    const int policy = sched_getscheduler(0);
    if (policy != SCHED_OTHER && policy != SCHED_BATCH && policy != SCHED_IDLE)
        return false;
    errno = 0;
    const int nice = getpriority(PRIO_PROCESS, 0); // the calling thread's
    if (nice == -1 && errno != 0)
        return false;
    SchedulingAttributes request;
    request.policy = std::uint32_t(policy);
    request.nice = nice;
    request.runtime = ShortTurnNanoseconds;
    if (syscall(SYS_sched_setattr, 0, &request, 0) != 0)
        return false;
    SchedulingAttributes granted;
    return syscall(SYS_sched_getattr, 0, &granted, sizeof granted, 0) == 0
           && granted.runtime == ShortTurnNanoseconds;
#else
    return false;
#endif
}

} // namespace

void enterThread()
{
    inShortTurns = runInShortTurns();
}

void giveWay()
{
    if (inShortTurns)
        sched_yield();
}

} // namespace BackgroundWork
