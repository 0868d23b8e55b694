#pragma once

#include <QList>
#include <QMutex>
#include <QPointer>
#include <QUrl>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlSchemeHandler>

#include <utility>

class QWebEnginePage;
class QWebEngineProfile;

// Serves the stand-in map library (maps_stub.js) in place of the map service on
// one profile: requests for the library's address are redirected to a scheme of
// our own. The page under test is the page as shipped.
class StubMapLibrary final : public QWebEngineUrlRequestInterceptor
{
    Q_OBJECT

public:
    enum class Mode {
        Serve,        // the stand-in library, as today's: no navigation styles, no BOTTOM, TOP, LEFT, RIGHT
        Withhold,     // no network: the request fails
        HoldBack,     // still loading until release()
        Of2010,       // the library of 2010: navigation styles, BOTTOM, TOP, LEFT, RIGHT and no centred places
        Broken,       // a script that does not parse
        NavigateOnce, // once, a library that moves the page elsewhere while it loads; then Serve
    };

    // Must run before the application object is created.
    static void registerScheme();

    explicit StubMapLibrary(QWebEngineProfile *profile);

    void setMode(Mode mode);
    // Answers every held-back request with the library and serves it from then on.
    void release();
    // Whether a library request waits for release().
    bool holdsBack() const;
    // Also intercepts page's requests, after whatever the profile's own
    // interceptor did to them: for tests of a program interceptor on the profile.
    void watch(QWebEnginePage *page);
    // The library requests as they reached this fixture.
    QList<QUrl> libraryRequests() const;
    // Every other request that reached it; those on the web were blocked.
    QList<QUrl> otherRequests() const;
    // The origin that made each library request: what the engine sends as its
    // Referer (the header itself never reaches an interceptor or scheme handler).
    QList<QUrl> libraryInitiators() const;

    void interceptRequest(QWebEngineUrlRequestInfo &info) override;

private:
    class Handler;

    void answer(QWebEngineUrlRequestJob *job);

    mutable QMutex mutex_;
    Mode mode_ = Mode::Serve;
    QList<QUrl> libraryRequests_;
    QList<QUrl> otherRequests_;
    QList<QUrl> initiators_;
    QList<QPointer<QWebEngineUrlRequestJob>> held_;
    Handler *handler_;
};

// The text of the stand-in library, maps_stub.js.
QByteArray stubScript();

// The stand-in as today's library and as the 2010 one, by the names test rows give them.
inline constexpr std::pair<StubMapLibrary::Mode, const char *> kLibraries[] = {
    {StubMapLibrary::Mode::Serve, "today"}, {StubMapLibrary::Mode::Of2010, "2010"}};
