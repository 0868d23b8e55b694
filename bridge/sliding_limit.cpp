#include "bridge/sliding_limit.h"

bool SlidingLimit::admit(qint64 nowMs)
{
    admitted_.removeIf([this, nowMs](qint64 at) { return nowMs - at > periodMs_; });
    if (admitted_.size() >= count_)
        return false;
    admitted_.append(nowMs);
    return true;
}
