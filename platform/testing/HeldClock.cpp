#include "platform/testing/HeldClock.h"

// It starts where the clock in force stands, so that deadlines started before it still lie
// ahead by what they had left.
HeldClock::HeldClock()
    : m_now(CoarseClock::current().now()), m_previous(CoarseClock::setCurrent(this))
{
}

HeldClock::~HeldClock()
{
    CoarseClock::setCurrent(m_previous);
}

void HeldClock::advance(std::chrono::milliseconds by)
{
    m_now += std::chrono::nanoseconds(by).count();
}
