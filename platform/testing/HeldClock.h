#pragma once

#include "platform/CoarseClock.h"

#include <atomic>
#include <chrono>

// While it lives, the coarse clock stands still at the time it was made and moves on only as
// the test moves it: work lasts as long as the test says, whatever the machine's speed or
// load, so that "has it gone on for a screen frame?" is answered by the test.
class HeldClock : public CoarseClock
{
public:
    HeldClock();
    ~HeldClock() override;

    qint64 now() const override { return m_now.load(); }
    qint64 resolution() const override { return 0; }

    void advance(std::chrono::milliseconds by);

private:
    std::atomic<qint64> m_now;
    CoarseClock *m_previous;
};
