#pragma once

#include "web_view.h"

#include <memory>

class EnginePage;
class QWebEngineProfile;
class QWebEngineView;

// The web view interface over a Qt WebEngine view.
class EngineWebView final : public WebView
{
public:
    // The profile must outlive this object and the view's page.
    EngineWebView(QWebEngineView *view, QWebEngineProfile *profile);

    void ensureDocument() override;
    void resetDocument() override;
    void load(const QByteArray &html) override;
    void run(const QString &statement, Outcome done) override;

private:
    QWebEngineView *view_;
    QWebEngineProfile *profile_;
    EnginePage *page_ = nullptr;
    // Results that arrive after this object is gone are dropped.
    std::shared_ptr<int> alive_ = std::make_shared<int>();
};
