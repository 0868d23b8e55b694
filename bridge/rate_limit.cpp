#include "bridge/rate_limit.h"

bool RateLimit::admit(qint64 nowMs)
{
    if (admitted_ == 0 || nowMs - periodStart_ >= periodMs_) {
        periodStart_ = nowMs;
        admitted_ = 0;
    }
    if (admitted_ == count_)
        return false;
    ++admitted_;
    return true;
}
