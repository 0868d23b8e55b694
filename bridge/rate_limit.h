#pragma once

#include <QtGlobal>

// At most count events in each period, the period starting at the first event
// it admits. A rule over the times it is given, so it is tested without waiting.
class RateLimit final
{
public:
    RateLimit(int count, qint64 periodMs) : count_(count), periodMs_(periodMs) {}

    // Whether an event at nowMs, on a clock that never goes back, is admitted.
    bool admit(qint64 nowMs);

private:
    const int count_;
    const qint64 periodMs_;
    qint64 periodStart_ = 0;
    int admitted_ = 0;
};
