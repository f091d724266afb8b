#include "platform/CoarseDeadline.h"

#include <ctime>

namespace {

qint64 nanoseconds(const timespec &time)
{
    return qint64(time.tv_sec) * 1000000000 + time.tv_nsec;
}

qint64 coarseNow()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
    return nanoseconds(now);
}

// How far the coarse clock may lag behind the precise one.
qint64 coarseResolution()
{
    static const qint64 resolution = [] {
        timespec step{};
        return clock_getres(CLOCK_MONOTONIC_COARSE, &step) == 0 ? nanoseconds(step) : qint64(10000000);
    }();
    return resolution;
}

} // namespace

void CoarseDeadline::start(qint64 milliseconds)
{
    m_due = coarseNow() + coarseResolution() + milliseconds * 1000000;
}

bool CoarseDeadline::hasExpired() const
{
    return coarseNow() >= m_due;
}
