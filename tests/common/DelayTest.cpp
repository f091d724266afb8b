#include "common/Delay.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A time of day that moves on by a fixed step at every reading and wraps at midnight.
class SteppingClock
{
public:
    SteppingClock(double start, double step) : m_now(start), m_step(step) {}

    double operator()()
    {
        const double reading = m_now;
        m_now = std::fmod(m_now + m_step, 86400.0);
        ++m_readings;
        m_last = reading;
        return reading;
    }

    int readings() const { return m_readings; }
    double last() const { return m_last; }

private:
    double m_now;
    double m_step;
    int m_readings = 0;
    double m_last = 0;
};

class DelayTest : public ::testing::Test
{
protected:
    int argc = 1;
    char name[8] = "delay";
    char *argv[2] = {name, nullptr};
    QCoreApplication app{argc, argv};
};

} // namespace

TEST_F(DelayTest, ProcessesEventsAtLeastOnceEvenWithoutAWait)
{
    for (const float seconds : {0.0f, -1.0f}) {
        bool ran = false;
        QTimer::singleShot(0, &app, [&ran] { ran = true; });
        SteppingClock clock(1000.0, 0.0);
        Delay(seconds, std::ref(clock));
        EXPECT_TRUE(ran) << seconds;
    }
}

TEST_F(DelayTest, ReturnsOnceTheWaitIsOver)
{
    SteppingClock clock(1000.0, 0.1);
    Delay(0.5f, std::ref(clock));
    EXPECT_GE(clock.last() - 1000.0, 0.5 - 1e-4);
    EXPECT_LE(clock.last() - 1000.0, 0.7);
}

TEST_F(DelayTest, ReturnsAtTheFirstPassAfterMidnight)
{
    SteppingClock clock(86399.8, 0.1);
    Delay(0.5f, std::ref(clock));
    EXPECT_LT(clock.last(), 1.0); // returned on a reading after midnight
    EXPECT_LE(clock.readings(), 5);
}

TEST_F(DelayTest, WaitsForEventsInsteadOfSpinning)
{
    int readings = 0;
    bool timerRan = false;
    QTimer::singleShot(20, &app, [&timerRan] { timerRan = true; });
    QElapsedTimer elapsed;
    elapsed.start();
    // The clock stands still until the timer has run: the wait cannot end before its event
    // comes, however late a loaded machine delivers it.
    const double start = SystemSecondsSinceMidnight();
    const TimeOfDayClock countingClock = [&readings, &timerRan, start] {
        ++readings;
        return timerRan ? SystemSecondsSinceMidnight() : start;
    };
    // a real wait of 0.2 s: a spinning loop reads the clock many thousand times
    Delay(0.2f, countingClock);
    EXPECT_TRUE(timerRan);
    EXPECT_GE(elapsed.elapsed(), 180); // the clock is read in single precision
    if (SystemSecondsSinceMidnight() > 1.0) { // not when the test itself crossed midnight
        EXPECT_LT(readings, 200);
    }
}

TEST(Delay, WorksWithoutAnApplicationObject)
{
    SteppingClock clock(500.0, 0.25);
    Delay(0.5f, std::ref(clock));
    EXPECT_GE(clock.last() - 500.0, 0.5);
}
