#pragma once

#include "bridge/web_view.h"

#include <QHash>
#include <QImage>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class EnginePage;
class QWebEngineProfile;
class QWebEngineView;

// The script the engine is given for a statement, as run sends it, or with
// giveValue as evaluate sends it, answering the statement's value.
QString guardedScript(const QString &statement, bool giveValue);

// The web view interface over a Qt WebEngine view. It reports what happens to
// its page and leaves what to make of it to whoever listens.
class EngineWebView final : public QObject, public WebView
{
    Q_OBJECT

public:
    // profile gives the profile for the view's pages when the first document
    // is made, and is asked only once: making a profile starts the web engine.
    // The profile must outlive this object and the view's page.
    EngineWebView(QWebEngineView *view, std::function<QWebEngineProfile *()> profile);
    ~EngineWebView() override;
    Q_DISABLE_COPY_MOVE(EngineWebView)

    void ensureDocument() override;
    void resetDocument() override;
    void load(const QByteArray &html) override;
    bool reloadAfresh() override;
    void run(const QString &statement, Outcome done) override;
    void evaluate(const QString &expression, Outcome done) override;

    // The page as the view shows it, at the screen's pixel ratio, without the
    // program's widgets over it; null until the view holds a page.
    QImage picture() const;

signals:
    void loadStarted();
    void loadFinished();
    // The page's renderer ended other than normally: crashed or killed.
    void rendererDied();
    // A line the page wrote to its console, as it wrote it.
    void consoleLine(const QString &line);

private:
    // Runs a script made by guardedScript and hands its answer to done.
    void runGuarded(const QString &script, Outcome done);

    QWebEngineView *view_;
    std::function<QWebEngineProfile *()> makeProfile_;
    QWebEngineProfile *profile_ = nullptr;
    QPointer<EnginePage> page_;
    // Outcomes not given yet, by request. A renderer that dies leaves its
    // requests unanswered until the page is gone, so they are answered then.
    QHash<quint64, Outcome> waiting_;
    quint64 requests_ = 0;
    // Results that arrive after this object is gone are dropped.
    std::shared_ptr<int> alive_ = std::make_shared<int>();
};
