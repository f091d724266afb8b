// A thread of background work keeps the policy and nice value it had (a process the user started
// as batch work or at a lower priority stays so), asks for short turns where the kernel tells
// the length of a thread's turn, and gives way only in such turns; other threads keep their
// scheduling and never give way.
#include "platform/BackgroundWork.h"
#include "platform/testing/ThreadScheduling.h"

#include <gtest/gtest.h>

#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdint>
#include <string>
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

struct Seen
{
    ThreadScheduling scheduling;
    int yields = -1; // of the one step given way
};

// Enters background work in a thread of its own under the given policy and nice value, and
// gives way once.
Seen backgroundThread(int policy, int nice)
{
    Seen seen;
    std::thread([&] {
        sched_param unchanged{};
        if (pthread_setschedparam(pthread_self(), policy, &unchanged) != 0 || setpriority(PRIO_PROCESS, 0, nice) != 0)
            return;
        BackgroundWork::enterThread();
        const int before = yields;
        BackgroundWork::giveWay();
        seen.yields = yields - before;
        seen.scheduling = ThreadScheduling::ofThisThread();
    }).join();
    return seen;
}

// Whether the thread seen takes short turns: a tenth of a millisecond.
bool inShortTurns(const Seen &seen)
{
    return seen.scheduling.turnKnown && seen.scheduling.turn == 100'000u;
}

TEST(BackgroundWork, ABackgroundThreadKeepsItsPolicyAndNiceValueAndGivesWayInShortTurns)
{
    struct Case
    {
        int policy;
        int nice;
    };
    for (const Case &start : {Case{SCHED_OTHER, 0}, Case{SCHED_OTHER, 5}, Case{SCHED_OTHER, 19},
                              Case{SCHED_BATCH, 0}, Case{SCHED_IDLE, 0}}) {
        const Seen seen = backgroundThread(start.policy, start.nice);
        const std::string name = "policy " + std::to_string(start.policy) + ", nice " + std::to_string(start.nice);
        EXPECT_EQ(seen.scheduling.policy, start.policy) << name;
        EXPECT_EQ(seen.scheduling.nice, start.nice) << name;
        // A kernel that tells turns takes the request for a short one, but for idle work, which
        // keeps the kernel's own; without short turns a thread does not give way.
        if (seen.scheduling.turnKnown && seen.scheduling.turn != 0 && start.policy != SCHED_IDLE) {
            EXPECT_TRUE(inShortTurns(seen)) << name << ": turn " << seen.scheduling.turn;
        }
        EXPECT_EQ(seen.yields, inShortTurns(seen) ? 1 : 0) << name;
    }
}

// Neither a background thread's start nor its steps change another thread: this one keeps
// its policy, nice value and turn, and gives way nowhere, before and after a background
// thread has run.
TEST(BackgroundWork, OtherThreadsKeepTheirScheduling)
{
    const ThreadScheduling before = ThreadScheduling::ofThisThread();
    const int yieldsBefore = yields;
    BackgroundWork::giveWay();
    EXPECT_EQ(yields, yieldsBefore);

    const Seen background = backgroundThread(SCHED_OTHER, 5);
    ASSERT_EQ(background.yields, inShortTurns(background) ? 1 : 0); // the count sees a thread's yield
    BackgroundWork::giveWay();
    EXPECT_EQ(yields, yieldsBefore);
    EXPECT_EQ(ThreadScheduling::ofThisThread(), before);
}

} // namespace
