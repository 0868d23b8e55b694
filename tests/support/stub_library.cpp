#include "stub_library.h"

#include <QBuffer>
#include <QFile>
#include <QMutexLocker>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineUrlScheme>

#include <algorithm>

namespace {

const QByteArray kScheme = "stubmaps";
const QUrl kStubUrl(QStringLiteral("stubmaps:library.js"));

bool isLibraryRequest(const QUrl &url)
{
    return url.scheme() == QLatin1String("https") && url.host() == QLatin1String("maps.googleapis.com")
        && url.port(443) == 443 && url.path() == QLatin1String("/maps/api/js");
}

} // namespace

QByteArray stubScript()
{
    QFile file(QStringLiteral(":/maps_stub.js"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("the stand-in map library is missing from the test's resources");
    return file.readAll();
}

class StubMapLibrary::Handler final : public QWebEngineUrlSchemeHandler
{
public:
    Handler(StubMapLibrary *owner) : QWebEngineUrlSchemeHandler(owner), owner_(owner) {}
    void requestStarted(QWebEngineUrlRequestJob *job) override { owner_->answer(job); }

private:
    StubMapLibrary *owner_;
};

void StubMapLibrary::registerScheme()
{
    QWebEngineUrlScheme scheme(kScheme);
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
    scheme.setFlags(QWebEngineUrlScheme::SecureScheme | QWebEngineUrlScheme::CorsEnabled);
    QWebEngineUrlScheme::registerScheme(scheme);
}

StubMapLibrary::StubMapLibrary(QWebEngineProfile *profile)
    : QWebEngineUrlRequestInterceptor(profile), handler_(new Handler(this))
{
    profile->installUrlSchemeHandler(kScheme, handler_);
    profile->setUrlRequestInterceptor(this);
}

void StubMapLibrary::setMode(Mode mode)
{
    QMutexLocker lock(&mutex_);
    mode_ = mode;
}

void StubMapLibrary::release()
{
    QList<QPointer<QWebEngineUrlRequestJob>> held;
    {
        QMutexLocker lock(&mutex_);
        mode_ = Mode::Serve;
        held.swap(held_);
    }
    for (const auto &job : held) {
        if (job)
            answer(job);
    }
}

bool StubMapLibrary::holdsBack() const
{
    QMutexLocker lock(&mutex_);
    return std::any_of(held_.cbegin(), held_.cend(), [](const auto &job) { return !job.isNull(); });
}

void StubMapLibrary::watch(QWebEnginePage *page)
{
    page->setUrlRequestInterceptor(this);
}

QList<QUrl> StubMapLibrary::otherRequests() const
{
    QMutexLocker lock(&mutex_);
    return otherRequests_;
}

QList<QUrl> StubMapLibrary::libraryInitiators() const
{
    QMutexLocker lock(&mutex_);
    return initiators_;
}

QList<QUrl> StubMapLibrary::libraryRequests() const
{
    QMutexLocker lock(&mutex_);
    return libraryRequests_;
}

void StubMapLibrary::interceptRequest(QWebEngineUrlRequestInfo &info)
{
    const QUrl url = info.requestUrl();
    QMutexLocker lock(&mutex_);
    if (!isLibraryRequest(url)) {
        otherRequests_.append(url);
        // Tests never reach the network.
        if (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http"))
            info.block(true);
        return;
    }
    libraryRequests_.append(url);
    initiators_.append(info.initiator());
    if (mode_ == Mode::Withhold)
        info.block(true);
    else
        info.redirect(kStubUrl);
}

void StubMapLibrary::answer(QWebEngineUrlRequestJob *job)
{
    Mode mode;
    {
        QMutexLocker lock(&mutex_);
        mode = mode_;
        if (mode == Mode::HoldBack) {
            held_.append(job);
            return;
        }
        if (mode == Mode::NavigateOnce)
            mode_ = Mode::Serve;
    }
    QByteArray text;
    switch (mode) {
    case Mode::Serve:
    case Mode::HoldBack:
    case Mode::Withhold:
        text = stubScript();
        break;
    case Mode::Of2010:
        text = "window.mapsStubOf2010 = true;\n" + stubScript();
        break;
    case Mode::NavigateOnce:
        text = "location.href = 'https://example.org/elsewhere';\n" + stubScript();
        break;
    case Mode::Broken:
        text = "window.google = {maps: {(((";
        break;
    }
    auto *body = new QBuffer(job);
    body->setData(text);
    body->open(QIODevice::ReadOnly);
    job->reply("text/javascript", body);
}
