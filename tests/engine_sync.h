#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QVariant>

class QWebEnginePage;
class WebView;

// Waits for what the web engine reports later, never with fixed sleeps.

// Waits until page holds the map page, parsed, with its load handler run.
bool waitForMapPage(QWebEnginePage *page);
// The value of a script expression in the page.
QVariant evaluateSync(QWebEnginePage *page, const QString &expression);
// What the stand-in library logged, oldest first: every entry, or only those
// whose "what" (a constructor or method name) is given.
QList<QJsonObject> stubLog(QWebEnginePage *page, const QString &what = QString());
// The options an entry of the log was constructed with, as JSON text.
QString optionsOf(const QJsonObject &entry);

struct RunOutcome
{
    bool ok = false;
    QString error;
};
// Runs a statement through the web view interface and waits for its outcome.
RunOutcome runSync(WebView &view, const QString &statement);
