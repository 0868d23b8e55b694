#include "app/notice_policy.h"

bool NoticePolicy::offer(const Notice &news, bool once)
{
    if (once && toldOnce_.contains(news.text))
        return false;
    const bool overNewsThatStays = shown_ && !shown_->passes();
    if ((news.kind == NoticeKind::Late || news.passes()) && overNewsThatStays)
        return false;
    if (once)
        toldOnce_.insert(news.text);
    shown_ = news;
    return true;
}

bool NoticePolicy::mapShown()
{
    if (!shown_ || !shown_->offersRetry())
        return false;
    shown_.reset();
    return true;
}
