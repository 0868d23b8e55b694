#include "bridge/engine_page.h"

#include <QChildEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QHostAddress>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QTimer>
#include <QWebEngineNewWindowRequest>
#include <QWebEngineSettings>
#include <QWidget>

namespace {

// Off unless asked for (QT_LOGGING_RULES="project1.page.info=true"): the notice
// over the map already says what the user can do about what the page writes.
Q_LOGGING_CATEGORY(pageLines, "project1.page", QtWarningMsg)

// A link clicked this long ago or less counts as clicked.
constexpr qint64 kClickLifetimeMs = 1000;

// Only addresses on the web leave the page: a file or another local scheme, or
// a server on this very machine, named by web content must not be handed to
// the desktop to open.
bool isWebAddress(const QUrl &url)
{
    if (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http"))
        return false;
    QString host = url.host();
    if (host.endsWith(u'.'))
        host.chop(1);
    if (host.isEmpty() || host == QLatin1String("localhost") || host.endsWith(QLatin1String(".localhost")))
        return false;
    const QHostAddress address(host);
    return address.isNull()
        || !(address.isLoopback() || address == QHostAddress::AnyIPv4 || address == QHostAddress::AnyIPv6);
}

// What the page wrote, as part of one line that says only what it says:
// control characters, line breaks and invisible marks written out as escapes,
// so no line of the page can pass for one of the program's or steer the
// terminal; cut to maxLength characters and "…".
QString escaped(const QString &text, qsizetype maxLength)
{
    QString line;
    for (const QChar c : text) {
        if (line.size() >= maxLength && !c.isLowSurrogate())
            return line + u'\u2026';
        const QChar::Category category = c.category();
        if (c == u'\\')
            line += QStringLiteral("\\\\");
        else if (c == u'\n')
            line += QStringLiteral("\\n");
        else if (category == QChar::Other_Control || category == QChar::Other_Format
                 || category == QChar::Separator_Line || category == QChar::Separator_Paragraph)
            line += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
            line += c;
    }
    return line;
}

const char *levelName(QWebEnginePage::JavaScriptConsoleMessageLevel level)
{
    switch (level) {
    case QWebEnginePage::InfoMessageLevel:
        return "información";
    case QWebEnginePage::WarningMessageLevel:
        return "aviso";
    case QWebEnginePage::ErrorMessageLevel:
        break;
    }
    return "error";
}

} // namespace

EnginePage::EnginePage(QWebEngineProfile *profile, QWidget *view)
    : QWebEnginePage(profile, view)
{
    // Nothing is served at the page's address, so nothing may be asked of it.
    settings()->setAttribute(QWebEngineSettings::AutoLoadIconsForPage, false);
    settings()->setAttribute(QWebEngineSettings::TouchIconsEnabled, false);
    // The engine draws into a widget of its own inside the view, made and
    // remade as it needs: every child is watched for the user's clicks.
    view->installEventFilter(this);
    for (QObject *child : view->children()) {
        if (child != this)
            child->installEventFilter(this);
    }
    connect(this, &QWebEnginePage::newWindowRequested, this, [this](QWebEngineNewWindowRequest &request) {
        openInBrowser(request.requestedUrl(), request.isUserInitiated());
    });
}

void EnginePage::setClock(Clock clock)
{
    clock_ = std::move(clock);
}

bool EnginePage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame)
{
    // The program's own loads arrive as typed navigations, and a reload keeps
    // the page as it is; frames inside the map are the map service's business.
    if (!isMainFrame || type == NavigationTypeTyped || type == NavigationTypeReload)
        return true;
    // A script that sets the page's address makes a "link clicked" navigation
    // too; only the user's own click just before tells them apart.
    openInBrowser(url, type == NavigationTypeLinkClicked && lastUserAction_ >= 0
                           && clock_() - lastUserAction_ <= kClickLifetimeMs);
    return false;
}

// The one rule for what leaves the page: a web address the user clicked, at
// most one a second, so not even a page that turns every click into a new
// window can flood the desktop.
void EnginePage::openInBrowser(const QUrl &url, bool clicked)
{
    if (clicked && isWebAddress(url) && opened_.admit(clock_()))
        QDesktopServices::openUrl(url);
}

bool EnginePage::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::ChildAdded:
        static_cast<QChildEvent *>(event)->child()->installEventFilter(this);
        break;
    case QEvent::MouseButtonRelease:
        lastUserAction_ = clock_();
        break;
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)
            lastUserAction_ = clock_();
        break;
    }
    default:
        break;
    }
    return QWebEnginePage::eventFilter(watched, event);
}

// The map page never needs a dialog, and one a page opens in a loop would hold
// the window: every dialog gets at once the answer of one dismissed.
void EnginePage::javaScriptAlert(const QUrl &, const QString &)
{
    refuseDialog("alert");
}

bool EnginePage::javaScriptConfirm(const QUrl &, const QString &msg)
{
    // Leaving the page is asked this way too; the program's own loads go ahead.
    if (msg == QCoreApplication::translate("QWebEnginePage", "Are you sure you want to leave this page? "
                                                              "Changes that you made may not be saved."))
        return true;
    refuseDialog("confirm");
    return false;
}

bool EnginePage::javaScriptPrompt(const QUrl &, const QString &, const QString &, QString *)
{
    refuseDialog("prompt");
    return false;
}

void EnginePage::refuseDialog(const char *function)
{
    if (admitLine())
        qCInfo(pageLines, "la página pidió un cuadro de diálogo (%s); no se muestra ninguno", function);
}

void EnginePage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString &message,
                                          int lineNumber, const QString &sourceID)
{
    emit consoleMessage(message);
    if (!pageLines().isInfoEnabled() || !admitLine())
        return;
    const QString line = QStringLiteral("consola, ") + QString::fromUtf8(levelName(level)) + QStringLiteral(": ")
        + escaped(message, 400) + QStringLiteral(" [") + escaped(sourceID, 80) + u':' + QString::number(lineNumber)
        + u']';
    // A page reloaded while the map library is missing fails the same way at
    // every try: the line is written once, until the page writes another.
    if (line == lastLine_)
        return;
    lastLine_ = line;
    qCInfo(pageLines).noquote() << line;
}

// Whatever the page makes the program write asks here first: a few lines a
// second, and then one line that counts those held back. A line held back is
// only counted, before any work on its text: the engine hands the lines of a
// flood to the window's thread one by one, and those it cannot keep up with
// pile up in memory.
bool EnginePage::admitLine()
{
    if (lines_.admit(clock_()))
        return true;
    if (linesHeldBack_++ == 0) {
        QTimer::singleShot(1000, this, [this] {
            qCInfo(pageLines, "se omitieron %d líneas más de la página", linesHeldBack_);
            linesHeldBack_ = 0;
        });
    }
    return false;
}
