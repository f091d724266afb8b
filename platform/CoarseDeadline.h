#pragma once

#include <QtGlobal>

// A deadline on the system's coarse monotonic clock (CoarseClock), for a question asked at
// every step of a long piece of work ("has it gone on long enough to show that it is
// working?"): a look costs a few nanoseconds where the precise clock costs tens. The clock
// moves by a few milliseconds at a time; the deadline is moved on by that much, so that it
// never passes before its time.
class CoarseDeadline
{
public:
    // Due milliseconds from now.
    void start(qint64 milliseconds);
    bool hasExpired() const;

private:
    qint64 m_due = 0; // nanoseconds on the coarse clock
};
