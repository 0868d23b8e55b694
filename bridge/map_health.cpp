#include "bridge/map_health.h"

#include "bridge/web_view.h"

#include <QPointer>

#include <utility>

namespace {

constexpr int kFirstRetryMs = 3000;
constexpr int kLongestRetryMs = 60000;
constexpr int kLateAfterMs = 20000;
// A page that breaks more often than this is left alone until the user asks.
constexpr int kRecoveriesAllowed = 3;
constexpr qint64 kRecoveryWindowMs = 60000;

// Throws "incomplete" when the page stopped before its own script, a
// ReferenceError or TypeError when the map library is not there.
const QString kProbe = QStringLiteral(
    "if (typeof DoWeb !== 'function' || typeof initialize !== 'function') throw 'incomplete';"
    "void google.maps.Map.prototype");
const QString kIncomplete = QStringLiteral("incomplete");

} // namespace

MapHealth::MapHealth(WebView &view, std::function<void()> reload, QObject *parent)
    : QObject(parent), view_(view), reload_(std::move(reload)), firstRetryMs_(kFirstRetryMs),
      longestRetryMs_(kLongestRetryMs), retryMs_(kFirstRetryMs), retry_(this),
      recoveries_(kRecoveriesAllowed, kRecoveryWindowMs)
{
    setObjectName(QStringLiteral("mapHealth"));
    retry_.setObjectName(QStringLiteral("retryWait"));
    retry_.setSingleShot(true);
    connect(&retry_, &QTimer::timeout, this, [this] { reload_(); });
    late_.setSingleShot(true);
    late_.setInterval(kLateAfterMs);
    connect(&late_, &QTimer::timeout, this, &MapHealth::loadIsLate);
}

void MapHealth::setRetryIntervals(int firstMs, int longestMs)
{
    firstRetryMs_ = firstMs;
    longestRetryMs_ = longestMs;
    retryMs_ = firstMs;
    if (retry_.isActive())
        retry_.start(firstMs);
}

void MapHealth::setLateAfter(int ms)
{
    late_.setInterval(ms);
}

void MapHealth::setClock(Clock clock)
{
    clock_ = std::move(clock);
}

void MapHealth::retryNow()
{
    retry_.stop();
    retryMs_ = firstRetryMs_;
    recoveries_.clear();
    reviving_ = false;
    // The engine reports no new start for a reload of a page still loading,
    // so the retry is timed from here.
    late_.start();
    askedAfresh_ = loadAfresh_ = view_.reloadAfresh();
    if (!askedAfresh_)
        reload_();
}

void MapHealth::pageLoadStarted()
{
    ++load_;
    loadAfresh_ = std::exchange(askedAfresh_, false);
    retry_.stop();
    late_.start();
    setState(State::Loading);
}

void MapHealth::pageLoadFinished()
{
    late_.stop();
    const int load = load_;
    view_.run(kProbe, [self = QPointer<MapHealth>(this), load](bool ok, const QString &error) {
        if (self)
            self->probed(load, ok, error);
    });
}

void MapHealth::rendererDied()
{
    ++load_;
    retry_.stop();
    late_.stop();
    askedAfresh_ = false;
    reviving_ = true;
    setState(State::Loading);
    recover();
}

void MapHealth::consoleMessage(const QString &line)
{
    if (const std::optional<ServiceNote> note = ServiceNote::fromConsole(line))
        emit serviceNoted(*note);
}

void MapHealth::setState(State state)
{
    if (state_ == state)
        return;
    state_ = state;
    emit stateChanged(state);
}

void MapHealth::probed(int load, bool ok, const QString &error)
{
    if (load != load_ || state_ != State::Loading)
        return;
    if (ok) {
        retryMs_ = firstRetryMs_;
        setState(State::Ready);
        if (std::exchange(reviving_, false))
            emit revived();
    } else if (error == kIncomplete) {
        recover();
    } else if (!loadAfresh_ && view_.reloadAfresh()) {
        // Answers about this load no longer count.
        ++load_;
        askedAfresh_ = true;
    } else {
        setState(State::LibraryMissing);
        retry_.start(retryMs_);
        retryMs_ = qMin(retryMs_ * 2, longestRetryMs_);
    }
}

void MapHealth::recover()
{
    if (!recoveries_.admit(clock_())) {
        reviving_ = false;
        setState(State::Failing);
        return;
    }
    // Queued: the engine is still inside the report of the failure.
    QMetaObject::invokeMethod(this, [this] { reload_(); }, Qt::QueuedConnection);
}
