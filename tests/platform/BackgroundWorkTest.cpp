// A thread of background work runs as batch work, at the nice value it had (a process the user
// started at a lower priority stays there), and asks for short turns where the kernel tells
// the length of a thread's turn; other threads keep their scheduling.
#include "platform/BackgroundWork.h"
#include "platform/SchedulingAttributes.h"

#include <gtest/gtest.h>

#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdint>
#include <thread>

namespace {

struct Seen
{
    int policy = -1;
    int nice = -100;
    std::uint64_t turn = 0;
    bool turnKnown = false;
};

// Enters background work in a thread of its own at the given nice value.
Seen backgroundThreadAtNice(int nice)
{
    Seen seen;
    std::thread([&] {
        if (setpriority(PRIO_PROCESS, 0, nice) != 0)
            return;
        BackgroundWork::enterThread();
        BackgroundWork::giveWay();
        seen.policy = sched_getscheduler(0);
        seen.nice = getpriority(PRIO_PROCESS, 0);
        SchedulingAttributes facts;
        seen.turnKnown = syscall(SYS_sched_getattr, 0, &facts, sizeof facts, 0) == 0 && facts.runtime != 0;
        seen.turn = facts.runtime;
    }).join();
    return seen;
}

TEST(BackgroundWork, ABackgroundThreadRunsAsBatchWorkAtItsNiceValueInShortTurns)
{
    for (const int nice : {0, 5, 19}) {
        const Seen seen = backgroundThreadAtNice(nice);
        EXPECT_EQ(seen.policy, SCHED_BATCH) << "nice " << nice;
        EXPECT_EQ(seen.nice, nice);
        if (seen.turnKnown)
            EXPECT_EQ(seen.turn, 100'000u) << "nice " << nice; // a tenth of a millisecond
    }
}

TEST(BackgroundWork, OtherThreadsKeepTheirScheduling)
{
    const int policy = sched_getscheduler(0);
    backgroundThreadAtNice(0);
    BackgroundWork::giveWay(); // not background work: nothing happens
    EXPECT_EQ(sched_getscheduler(0), policy);
}

} // namespace
