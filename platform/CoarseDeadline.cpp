/*
 * Sets and checks a due time on the clock in force, padded by that clock's resolution so it never
 * expires early.
 */
#include "platform/CoarseDeadline.h"

#include "platform/CoarseClock.h"

void CoarseDeadline::start(qint64 milliseconds)
{
    const CoarseClock &clock = CoarseClock::current();
    m_due = clock.now() + clock.resolution() + milliseconds * 1000000;
}

bool CoarseDeadline::hasExpired() const
{
    return CoarseClock::current().now() >= m_due;
}
