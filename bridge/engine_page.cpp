#include "engine_page.h"

#include <QDesktopServices>
#include <QWebEngineNewWindowRequest>
#include <QWebEngineSettings>

namespace {

// Only web addresses leave the page: a file or other local scheme named by web
// content must not be handed to the desktop to open.
void openInBrowser(const QUrl &url)
{
    if (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http"))
        QDesktopServices::openUrl(url);
}

} // namespace

EnginePage::EnginePage(QWebEngineProfile *profile, QObject *parent)
    : QWebEnginePage(profile, parent)
{
    // Nothing is served at the page's address, so nothing may be asked of it.
    settings()->setAttribute(QWebEngineSettings::AutoLoadIconsForPage, false);
    settings()->setAttribute(QWebEngineSettings::TouchIconsEnabled, false);
    connect(this, &QWebEnginePage::newWindowRequested, this,
            [](QWebEngineNewWindowRequest &request) { openInBrowser(request.requestedUrl()); });
}

bool EnginePage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame)
{
    // The program's own loads arrive as typed navigations; frames inside the map
    // are the map service's business.
    if (!isMainFrame || type == NavigationTypeTyped)
        return true;
    openInBrowser(url);
    return false;
}

void EnginePage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString &message,
                                          int lineNumber, const QString &sourceID)
{
    emit consoleMessage(message);
    QWebEnginePage::javaScriptConsoleMessage(level, message, lineNumber, sourceID);
}
