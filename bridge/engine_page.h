#pragma once

#include "bridge/clock.h"
#include "bridge/rate_limit.h"

#include <QWebEnginePage>

// The map page's web page. The map stays: a link the user clicked, that would
// replace it or open a new window, goes to the user's browser, and nothing else
// does. The page shows no dialogs, and what it writes to its console reaches
// standard error as plain lines, a few a second.
class EnginePage final : public QWebEnginePage
{
    Q_OBJECT

public:
    // view shows the page and owns it; the user's clicks are read on it.
    EnginePage(QWebEngineProfile *profile, QWidget *view);

    // The clock on which the user's clicks and keys, links and lines are timed.
    void setClock(Clock clock);

signals:
    void consoleMessage(const QString &message);

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
    void javaScriptAlert(const QUrl &securityOrigin, const QString &msg) override;
    bool javaScriptConfirm(const QUrl &securityOrigin, const QString &msg) override;
    bool javaScriptPrompt(const QUrl &securityOrigin, const QString &msg, const QString &defaultValue,
                          QString *result) override;
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString &message, int lineNumber,
                                  const QString &sourceID) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void openInBrowser(const QUrl &url, bool clicked);
    void refuseDialog(const char *function);
    // Whether a line may be written now; false counts it among those held back.
    bool admitLine();

    Clock clock_ = steadyClock();
    qint64 lastUserAction_ = -1; // on clock_; -1 before the first
    RateLimit opened_{1, 1000};
    RateLimit lines_{5, 1000};
    int linesHeldBack_ = 0;
    QString lastLine_; // the page's last console line written
};
