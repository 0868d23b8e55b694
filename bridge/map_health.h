#pragma once

#include "bridge/clock.h"
#include "bridge/service_note.h"
#include "bridge/sliding_limit.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

class WebView;

// What the program knows about the map page: still loading (and whether for
// too long), ready for commands, its library missing, or failing over and
// over. It reloads the page by itself: at growing intervals while the library
// is missing, at once (a few times, no more) when the page's renderer dies or
// the page stops half-loaded. A library that fails to come from a load that
// could take it from a cache is fetched anew at once, past the caches, before
// it is reported missing: the copy kept may be what broke. It shows nothing:
// the window turns its reports into words.
class MapHealth final : public QObject
{
    Q_OBJECT

public:
    enum class State { Loading, Ready, LibraryMissing, Failing };
    Q_ENUM(State)

    // reload streams the page into view again. view must outlive this object.
    MapHealth(WebView &view, std::function<void()> reload, QObject *parent = nullptr);

    State state() const { return state_; }
    // The waits between reloads while the library is missing: the first, then
    // doubled each time, up to the longest. A wait under way starts again with
    // the first.
    void setRetryIntervals(int firstMs, int longestMs);
    int nextRetryMs() const { return retryMs_; }
    // The clock on which breakdowns of the page are timed against the few
    // reloads allowed in a minute.
    void setClock(Clock clock);
    // Reloads now, whatever the state, with everything the page fetches fetched
    // anew, and forgets earlier failures: it comes back as at start-up,
    // whatever a cache kept of it.
    void retryNow();
    // How long a load of the page may take before it is reported late; a load
    // under way is timed again from now.
    void setLateAfter(int ms);
    // What the web engine reports.
    void pageLoadStarted();
    void pageLoadFinished();
    void rendererDied();
    void consoleMessage(const QString &line);

signals:
    void stateChanged(MapHealth::State state);
    // A load of the page has gone on for longer than it should. It goes on: a
    // stalled download cannot be told from a slow one.
    void loadIsLate();
    void serviceNoted(const ServiceNote &note);
    // The page is ready again after its renderer died, reloaded by this
    // object: whatever the user had made of it is gone. Not after the
    // user's retryNow, which asks for the page as at start-up.
    void revived();

private:
    void setState(State state);
    void probed(int load, bool ok, const QString &error);
    // A reload after the page broke, unless it broke too often lately.
    void recover();

    WebView &view_;
    std::function<void()> reload_;
    State state_ = State::Loading;
    int load_ = 0; // counts loads, so a late answer about an earlier one is ignored
    int firstRetryMs_;
    int longestRetryMs_;
    int retryMs_;
    QTimer retry_; // a child, by name: the wait under way can be read off it
    QTimer late_;
    SlidingLimit recoveries_; // reloads after the page broke
    Clock clock_ = steadyClock();
    bool reviving_ = false; // since a renderer died, until the page is ready again
    bool askedAfresh_ = false; // a reload past the caches asked for, its load not yet started
    bool loadAfresh_ = false;  // the load under way goes past the caches
};
