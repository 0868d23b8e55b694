#pragma once

#include <QWebEnginePage>

// The map page's web page: the map stays, and whatever would replace it or open
// a new window (the map service's own links) goes to the user's browser.
class EnginePage final : public QWebEnginePage
{
    Q_OBJECT

public:
    EnginePage(QWebEngineProfile *profile, QObject *parent);

signals:
    void consoleMessage(const QString &message);

protected:
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString &message, int lineNumber,
                                  const QString &sourceID) override;
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
};
