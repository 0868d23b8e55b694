#pragma once

#include <QSet>
#include <QString>

#include <optional>
#include <utility>

// What news is for, which decides how it gives way to other news.
enum class NoticeKind {
    // The page's own trouble: stays, offers «Reintentar», and goes once the map is there.
    Trouble,
    // The map is slow to come: as trouble, but never over other news that stays.
    Late,
    // What the map service said of the key or the library: stays until closed.
    Note,
    // News of the user's own doing: goes after a while, and never over news that stays.
    Passing,
    // Why what the user just asked for cannot be done: over any news, for a
    // while; news that stays comes back when it goes.
    Answer,
};

struct Notice
{
    QString text;
    NoticeKind kind = NoticeKind::Passing;

    bool offersRetry() const { return kind == NoticeKind::Trouble || kind == NoticeKind::Late; }
    // Whether it goes by itself after a while.
    bool passes() const { return kind == NoticeKind::Passing || kind == NoticeKind::Answer; }
};

// Which of the news that comes the one notice over the map shows: news of
// the map's trouble is never hidden by news of the user's own doing, and an
// answer to the user covers it only for a while.
class NoticePolicy final
{
public:
    // Takes news in, unless it gives way to what is shown; news told once
    // is never told again in the run, even after it was closed. Whether it
    // is shown now.
    bool offer(const Notice &news, bool once = false);
    // The map is on screen: news of trouble on the way to it goes. Whether
    // that took down what was shown.
    bool mapShown();
    // News of that kind is out of date, shown or under an answer. Whether
    // that took down what was shown.
    bool withdraw(NoticeKind kind);
    // The user closed the notice, or a passing one's time ran out: what an
    // answer covered comes back.
    void closed() { shown_ = std::exchange(covered_, std::nullopt); }
    const std::optional<Notice> &shown() const { return shown_; }

private:
    std::optional<Notice> shown_;
    // The news that stays under an answer shown.
    std::optional<Notice> covered_;
    QSet<QString> toldOnce_;
};
