#include "engine_sync.h"

#include "bridge/web_view.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <optional>

namespace {

constexpr int kTimeoutMs = 20000;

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
    return QTest::qWaitFor([&] { return evaluateSync(page(), loaded).toBool(); }, kTimeoutMs);
}

QVariant evaluateSync(QWebEnginePage *page, const QString &expression)
{
    std::optional<QVariant> result;
    page->runJavaScript(expression, [&result](const QVariant &value) { result = value; });
    (void)QTest::qWaitFor([&result] { return result.has_value(); }, kTimeoutMs);
    return result.value_or(QVariant());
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
        return QTest::qWaitFor([&] { return evaluateSync(view->page(), noted.arg(what)).toBool(); }, kTimeoutMs);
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
    std::optional<RunOutcome> outcome;
    view.run(statement, [&outcome](bool ok, const QString &error) { outcome = RunOutcome{ok, error}; });
    (void)QTest::qWaitFor([&outcome] { return outcome.has_value(); }, kTimeoutMs);
    return outcome.value_or(RunOutcome{false, QStringLiteral("no outcome within the time limit")});
}
