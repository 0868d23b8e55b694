#pragma once

#include <QList>
#include <QtGlobal>

// At most count events within any period: an event is admitted while fewer
// than count admitted ones lie within periodMs before it. A rule over the times
// it is given, so it is tested without waiting.
class SlidingLimit final
{
public:
    SlidingLimit(int count, qint64 periodMs) : count_(count), periodMs_(periodMs) {}

    // Whether an event at nowMs, on a clock that never goes back, is admitted.
    bool admit(qint64 nowMs);
    // Forgets the events admitted so far.
    void clear() { admitted_.clear(); }

private:
    const int count_;
    const qint64 periodMs_;
    QList<qint64> admitted_;
};
