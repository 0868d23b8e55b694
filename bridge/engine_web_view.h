#pragma once

#include "web_view.h"

#include <QPointer>

#include <functional>
#include <memory>

class EnginePage;
class MapHealth;
class QWebEngineProfile;
class QWebEngineView;

// The web view interface over a Qt WebEngine view.
class EngineWebView final : public WebView
{
public:
    // profile gives the profile for the view's pages when the first document
    // is made, and is asked only once: making a profile starts the web engine.
    // The profile must outlive this object and the view's page.
    EngineWebView(QWebEngineView *view, std::function<QWebEngineProfile *()> profile);
    ~EngineWebView() override;

    void ensureDocument() override;
    void resetDocument() override;
    void load(const QByteArray &html) override;
    void run(const QString &statement, Outcome done) override;

    // Tells health what the engine reports about the page: loads, a renderer
    // that died, console lines. health must outlive this object.
    void reportTo(MapHealth *health);

private:
    QWebEngineView *view_;
    std::function<QWebEngineProfile *()> makeProfile_;
    QWebEngineProfile *profile_ = nullptr;
    QPointer<EnginePage> page_;
    MapHealth *health_ = nullptr;
    // Results that arrive after this object is gone are dropped.
    std::shared_ptr<int> alive_ = std::make_shared<int>();
};
