#include "engine_sync.h"

#include "web_view.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include <QWebEnginePage>

#include <optional>

namespace {

constexpr int kTimeoutMs = 20000;

} // namespace

MapPageLoad::MapPageLoad(QWebEnginePage *page) : page_(page), finished_(page, &QWebEnginePage::loadFinished) {}

bool MapPageLoad::wait()
{
    if (finished_.isEmpty() && !finished_.wait(kTimeoutMs))
        return false;
    const QString loaded = QStringLiteral(
        "document.readyState === 'complete' && document.getElementById('map_canvas') !== null");
    return QTest::qWaitFor([&] { return evaluateSync(page_, loaded).toBool(); }, kTimeoutMs);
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

RunOutcome runSync(WebView &view, const QString &statement)
{
    std::optional<RunOutcome> outcome;
    view.run(statement, [&outcome](bool ok, const QString &error) { outcome = RunOutcome{ok, error}; });
    (void)QTest::qWaitFor([&outcome] { return outcome.has_value(); }, kTimeoutMs);
    return outcome.value_or(RunOutcome{false, QStringLiteral("no outcome within the time limit")});
}
