#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QJsonObject>
#include <QList>
#include <QSignalSpy>
#include <QTest>
#include <QString>
#include <QTimer>
#include <QVariant>

class QWebEnginePage;
class QWebEngineView;
class WebView;

// Waits for what the web engine reports later, never with fixed sleeps.

// Runs the event loop until condition holds, looking again every few
// milliseconds; false if it still does not after timeoutMs. It never sleeps,
// unlike QTest::qWaitFor: the engine's own side of the page runs on this
// thread, and a sleeping wait holds up what it waits for.
template<typename Condition>
[[nodiscard]] bool waitUntil(Condition condition, int timeoutMs = 20000)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QEventLoop pass;
        QTimer::singleShot(5, &pass, &QEventLoop::quit);
        pass.exec();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

// QTRY_VERIFY, QTRY_VERIFY2 and QTRY_COMPARE on waitUntil: the same checks,
// looked at again every few milliseconds on the event loop, where Qt's sleep
// 50 at a time; the same five seconds by default.
#define TRY_VERIFY2_WITH_TIMEOUT(expr, message, timeout)                                           \
    do {                                                                                           \
        if (!waitUntil([&] { return bool(expr); }, timeout))                                       \
            QVERIFY2(expr, message);                                                               \
    } while (false)
#define TRY_VERIFY_WITH_TIMEOUT(expr, timeout)                                                     \
    do {                                                                                           \
        if (!waitUntil([&] { return bool(expr); }, timeout))                                       \
            QVERIFY(expr);                                                                         \
    } while (false)
#define TRY_VERIFY2(expr, message) TRY_VERIFY2_WITH_TIMEOUT(expr, message, 5000)
#define TRY_VERIFY(expr) TRY_VERIFY_WITH_TIMEOUT(expr, 5000)
#define TRY_COMPARE_WITH_TIMEOUT(actual, expected, timeout)                                        \
    do {                                                                                           \
        if (!waitUntil([&] { return (actual) == (expected); }, timeout))                           \
            QCOMPARE(actual, expected);                                                            \
    } while (false)
#define TRY_COMPARE(actual, expected) TRY_COMPARE_WITH_TIMEOUT(actual, expected, 5000)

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
// How many entries of the log are of what: asked without carrying the log
// over, which grows with every map a test builds.
int stubCount(QWebEnginePage *page, const QString &what);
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

#ifdef Q_OS_UNIX
// Kills the page's renderer and waits until the engine has noticed.
[[nodiscard]] bool killRenderer(QWebEnginePage *page);
#endif
