// A thread of background work runs as batch work, at the nice value it had (a process the user
// started at a lower priority stays there), and asks for short turns where the kernel tells
// the length of a thread's turn; other threads keep their scheduling and never give way.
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

thread_local int yields = 0; // the calling thread's calls of sched_yield

} // namespace

// A yield leaves no trace in a thread's scheduling: the test program takes the calls in the
// system's place, counts them for the thread that makes them and yields as the system does.
extern "C" int sched_yield() noexcept
{
    ++yields;
    return int(syscall(SYS_sched_yield));
}

namespace {

struct Scheduling
{
    int policy = -1;
    int nice = -100;
    std::uint64_t turn = 0;
    bool turnKnown = false;

    bool operator==(const Scheduling &) const = default;
};

// The calling thread's.
Scheduling scheduling()
{
    Scheduling seen;
    seen.policy = sched_getscheduler(0);
    seen.nice = getpriority(PRIO_PROCESS, 0);
    SchedulingAttributes facts;
    seen.turnKnown = syscall(SYS_sched_getattr, 0, &facts, sizeof facts, 0) == 0;
    seen.turn = facts.runtime;
    return seen;
}

struct Seen
{
    Scheduling scheduling;
    int yields = -1; // of the one step given way
};

// Enters background work in a thread of its own at the given nice value, and gives way once.
Seen backgroundThreadAtNice(int nice)
{
    Seen seen;
    std::thread([&] {
        if (setpriority(PRIO_PROCESS, 0, nice) != 0)
            return;
        BackgroundWork::enterThread();
        const int before = yields;
        BackgroundWork::giveWay();
        seen.yields = yields - before;
        seen.scheduling = scheduling();
    }).join();
    return seen;
}

TEST(BackgroundWork, ABackgroundThreadRunsAsBatchWorkAtItsNiceValueInShortTurns)
{
    for (const int nice : {0, 5, 19}) {
        const Seen seen = backgroundThreadAtNice(nice);
        EXPECT_EQ(seen.scheduling.policy, SCHED_BATCH) << "nice " << nice;
        EXPECT_EQ(seen.scheduling.nice, nice);
        if (seen.scheduling.turnKnown && seen.scheduling.turn != 0)
            EXPECT_EQ(seen.scheduling.turn, 100'000u) << "nice " << nice; // a tenth of a millisecond
        EXPECT_EQ(seen.yields, 1) << "nice " << nice;
    }
}

// Neither a background thread's start nor its steps change another thread: this one keeps
// its policy, nice value and turn, and gives way nowhere, before and after a background
// thread has run.
TEST(BackgroundWork, OtherThreadsKeepTheirScheduling)
{
    const Scheduling before = scheduling();
    const int yieldsBefore = yields;
    BackgroundWork::giveWay();
    EXPECT_EQ(yields, yieldsBefore);

    ASSERT_EQ(backgroundThreadAtNice(5).yields, 1); // the count sees a thread's yield
    BackgroundWork::giveWay();
    EXPECT_EQ(yields, yieldsBefore);
    EXPECT_EQ(scheduling(), before);
}

} // namespace
