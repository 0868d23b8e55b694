#include "app/notice_policy.h"

bool NoticePolicy::offer(const Notice &news, bool once)
{
    if (once && toldOnce_.contains(news.text))
        return false;
    if (news.kind == NoticeKind::Answer) {
        // An answer over an answer keeps what the first one covered.
        if (shown_ && !shown_->passes())
            covered_ = shown_;
        shown_ = news;
        return true;
    }
    // Other news is judged by the news an answer covers, as if it were not there.
    const std::optional<Notice> &under = covered_ ? covered_ : shown_;
    if ((news.kind == NoticeKind::Late || news.kind == NoticeKind::Passing) && under && !under->passes())
        return false;
    if (once)
        toldOnce_.insert(news.text);
    shown_ = news;
    covered_.reset();
    return true;
}

bool NoticePolicy::mapShown()
{
    const bool trouble = withdraw(NoticeKind::Trouble);
    const bool late = withdraw(NoticeKind::Late);
    return trouble || late;
}

bool NoticePolicy::withdraw(NoticeKind kind)
{
    if (covered_ && covered_->kind == kind)
        covered_.reset();
    if (!shown_ || shown_->kind != kind)
        return false;
    shown_.reset();
    return true;
}
