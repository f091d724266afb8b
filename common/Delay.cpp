#include "common/Delay.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QTime>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

// Longest single sleep: keeps the midnight test and the end of the wait prompt.
constexpr int longestWaitMs = 50;

// Runs pending events, then sleeps until the next event arrives or waitMs pass.
void processEventsFor(int waitMs)
{
    if (!QCoreApplication::instance()) {
        QThread::msleep(ulong(waitMs));
        return;
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    if (waitMs <= 0)
        return;
    QEventLoop loop;
    QTimer::singleShot(waitMs, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

double SystemSecondsSinceMidnight()
{
    return QTime::currentTime().msecsSinceStartOfDay() / 1000.0;
}

void Delay(float seconds)
{
    Delay(seconds, SystemSecondsSinceMidnight);
}

void Delay(float seconds, const TimeOfDayClock &secondsSinceMidnight)
{
    const float start = float(secondsSinceMidnight());
    if (QCoreApplication::instance())
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    for (;;) {
        if (float(secondsSinceMidnight()) < start)
            return; // the clock passed midnight
        const float elapsed = float(secondsSinceMidnight() - start);
        if (!(elapsed < seconds))
            return;
        const double remainingMs = std::ceil((double(seconds) - elapsed) * 1000.0);
        processEventsFor(int(std::clamp(remainingMs, 1.0, double(longestWaitMs))));
    }
}
