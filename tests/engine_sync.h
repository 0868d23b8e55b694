#pragma once

#include <QJsonObject>
#include <QList>
#include <QSignalSpy>
#include <QString>
#include <QVariant>

class QWebEnginePage;
class QWebEngineView;
class WebView;

// Waits for what the web engine reports later, never with fixed sleeps.

// A load of the map page, watched from before it starts: made right after the
// page is given its document, before the event loop runs. Nothing is asked of
// the page before its load finishes, since a script sent to a document that is
// still on its way holds the load up by seconds.
class MapPageLoad final
{
public:
    explicit MapPageLoad(QWebEnginePage *page);
    // A load into the page view holds when it finishes: for a window's start-up
    // load, made before the window gives the view its page.
    explicit MapPageLoad(QWebEngineView *view);

    // Waits until the load has finished and the page holds the map page, parsed,
    // with its load handler run.
    [[nodiscard]] bool wait();

private:
    QWebEnginePage *page();

    QWebEnginePage *page_ = nullptr;
    QWebEngineView *view_ = nullptr;
    QSignalSpy finished_;
};
// The value of a script expression in the page.
QVariant evaluateSync(QWebEnginePage *page, const QString &expression);
// What the stand-in library logged, oldest first: every entry, or only those
// whose "what" (a constructor or method name) is given.
QList<QJsonObject> stubLog(QWebEnginePage *page, const QString &what = QString());
// The options an entry of the log was constructed with, as JSON text.
QString optionsOf(const QJsonObject &entry);

// Puts a link to href at the top of the page in view and clicks it with the
// mouse, as a user would; target "_blank" asks for a new window. Returns once
// the page has seen the click, so whatever the click set off has been asked
// for; false if it never saw it.
[[nodiscard]] bool clickLink(QWebEngineView *view, const QString &href, const QString &target = QString());
// Puts a label on the page in view and clicks it in the same way: a click of
// the user's in the page that is no link.
[[nodiscard]] bool clickPage(QWebEngineView *view);

struct RunOutcome
{
    bool ok = false;
    QString error;
};
// Runs a statement through the web view interface and waits for its outcome.
RunOutcome runSync(WebView &view, const QString &statement);
