/*
 * Reads the calling thread's scheduling policy and nice value and, through a raw sched_getattr
 * call, the length of its turn; turnKnown is true only when that call succeeds.
 */
#include "platform/testing/ThreadScheduling.h"

#include "platform/SchedulingAttributes.h"

#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

ThreadScheduling ThreadScheduling::ofThisThread()
{
    ThreadScheduling seen;
    seen.policy = sched_getscheduler(0);
    seen.nice = getpriority(PRIO_PROCESS, 0); // the calling thread's
    SchedulingAttributes facts;
    seen.turnKnown = syscall(SYS_sched_getattr, 0, &facts, sizeof facts, 0) == 0;
    seen.turn = facts.runtime;
    return seen;
}
