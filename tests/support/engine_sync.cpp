#include "engine_sync.h"

#include "bridge/web_view.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <memory>
#include <optional>

#ifdef Q_OS_UNIX
#include <csignal>
#endif

namespace {

constexpr int kTimeoutMs = 20000;

// Says that an answer has come.
class Arrival final : public QObject
{
    Q_OBJECT

signals:
    void came();
};

// Waits for the answer that ask hands to the callback it is given, on the event
// loop, never asleep: the engine's own side of the page runs on this thread, so
// a wait that polls and sleeps holds up the very answer it waits for (a page's
// window.open took 400 ms, a click on a link 300).
template<typename T, typename Ask>
std::optional<T> waitForAnswer(Ask ask)
{
    // Shared with the callback, which may still come after a time-out.
    const auto answer = std::make_shared<std::optional<T>>();
    const auto arrival = std::make_shared<Arrival>();
    QSignalSpy came(arrival.get(), &Arrival::came);
    ask([answer, arrival](T value) {
        *answer = std::move(value);
        emit arrival->came();
    });
    if (!answer->has_value())
        (void)came.wait(kTimeoutMs);
    return *answer;
}

} // namespace

MapPageLoad::MapPageLoad(QWebEnginePage *page) : page_(page), finished_(page, &QWebEnginePage::loadFinished) {}

MapPageLoad::MapPageLoad(QWebEngineView *view) : view_(view), finished_(view, &QWebEngineView::loadFinished) {}

QWebEnginePage *MapPageLoad::page()
{
    return view_ ? view_->page() : page_;
}

bool MapPageLoad::wait()
{
    if (finished_.isEmpty() && !finished_.wait(kTimeoutMs))
        return false;
    const QString loaded = QStringLiteral(
        "document.readyState === 'complete' && document.getElementById('map_canvas') !== null");
    return waitUntil([&] { return evaluateSync(page(), loaded).toBool(); }, kTimeoutMs);
}

QVariant evaluateSync(QWebEnginePage *page, const QString &expression)
{
    return waitForAnswer<QVariant>([&](auto answer) { page->runJavaScript(expression, answer); })
        .value_or(QVariant());
}

QList<QJsonObject> stubLog(QWebEnginePage *page, const QString &what)
{
    const QString json =
        evaluateSync(page, QStringLiteral("window.mapsStub ? JSON.stringify(mapsStub.log) : '[]'")).toString();
    QList<QJsonObject> entries;
    for (const QJsonValue entry : QJsonDocument::fromJson(json.toUtf8()).array()) {
        if (what.isEmpty() || entry.toObject().value(QLatin1String("what")).toString() == what)
            entries.append(entry.toObject());
    }
    return entries;
}

int stubCount(QWebEnginePage *page, const QString &what)
{
    const QByteArray quoted = QJsonDocument(QJsonArray{what}).toJson(QJsonDocument::Compact);
    return evaluateSync(page, QStringLiteral("window.mapsStub ? mapsStub.log.filter(function (e) { return e.what === %1; })"
                                             ".length : 0")
                                  .arg(QString::fromUtf8(quoted.mid(1, quoted.size() - 2))))
        .toInt();
}

QString optionsOf(const QJsonObject &entry)
{
    return entry.value(QLatin1String("options")).toString();
}

namespace {

// Puts a link to href, or a plain label, on the page in view and clicks it with
// the mouse, as a user would.
bool clickNewElement(QWebEngineView *view, bool link, const QString &href, const QString &target)
{
    // Each click gets an element of its own, beside the earlier ones so that no
    // two clicks make a double click. The element notes when a frame has shown it
    // (the engine drops clicks on a page that has painted nothing) and when it is clicked.
    const QByteArray arguments =
        QJsonDocument(QJsonArray{!link, href, target}).toJson(QJsonDocument::Compact);
    const QVariantList placed =
        evaluateSync(view->page(),
                     QStringLiteral("(function (label, href, target) {"
                                    "  var a = document.createElement(label ? 'span' : 'a'),"
                                    "    n = document.querySelectorAll('.clicked').length;"
                                    "  a.className = 'clicked'; a.id = 'clicked' + n; a.textContent = label ? 'label' : 'link';"
                                    "  if (!label) { a.href = href; a.target = target; }"
                                    "  a.style.cssText = 'position: fixed; width: 60px; height: 20px; display: block;"
                                    "    z-index: 2147483647; left: ' + (n % 10) * 70 + 'px; top: ' + Math.floor(n / 10) * 30 + 'px';"
                                    "  a.addEventListener('click', function () { a.dataset.clicked = 'yes'; });"
                                    "  document.body.appendChild(a);"
                                    "  requestAnimationFrame(function () {"
                                    "    requestAnimationFrame(function () { a.dataset.shown = 'yes'; });"
                                    "  });"
                                    "  var box = a.getBoundingClientRect();"
                                    "  return [box.left + box.width / 2, box.top + box.height / 2, a.id];"
                                    "}).apply(null, %1)")
                         .arg(QString::fromUtf8(arguments)))
            .toList();
    if (placed.size() != 3)
        return false;
    const QString noted = QStringLiteral("document.getElementById('%1').dataset.%2 === 'yes'").arg(placed[2].toString());
    const auto wait = [&](const char *what) {
        return waitUntil([&] { return evaluateSync(view->page(), noted.arg(what)).toBool(); }, kTimeoutMs);
    };
    if (!wait("shown"))
        return false;
    // At zoom 1 a pixel of the page is a pixel of the view.
    QTest::mouseClick(view->focusProxy(), Qt::LeftButton, Qt::NoModifier, QPoint(placed[0].toInt(), placed[1].toInt()));
    return wait("clicked");
}

} // namespace

bool clickLink(QWebEngineView *view, const QString &href, const QString &target)
{
    return clickNewElement(view, true, href, target);
}

bool clickPage(QWebEngineView *view)
{
    return clickNewElement(view, false, QString(), QString());
}

RunOutcome runSync(WebView &view, const QString &statement)
{
    return waitForAnswer<RunOutcome>([&](auto answer) {
               view.run(statement, [answer](bool ok, const QString &error) { answer(RunOutcome{ok, error}); });
           })
        .value_or(RunOutcome{false, QStringLiteral("no outcome within the time limit")});
}

#ifdef Q_OS_UNIX
bool killRenderer(QWebEnginePage *page)
{
    const qint64 renderer = page->renderProcessPid();
    QSignalSpy died(page, &QWebEnginePage::renderProcessTerminated);
    return renderer > 0 && ::kill(pid_t(renderer), SIGKILL) == 0 && died.wait(kTimeoutMs);
}
#endif

#include "engine_sync.moc"
