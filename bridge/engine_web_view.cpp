#include "bridge/engine_web_view.h"

#include "bridge/engine_page.h"
#include "bridge/page_address.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QVariant>
#include <QWebEngineHistory>
#include <QWebEngineView>

#include <utility>

// The statement travels as a JSON string and runs through an indirect eval, so it
// runs in the page's global scope and even a syntax error in it is caught and
// comes back as text instead of being lost in the console. The text is cut in
// the page: a page can throw megabytes, and no one reads past the first lines.
// A cut through a surrogate pair drops its first half. A value comes back as
// JSON text in an array, which no error's text can be taken for.
QString guardedScript(const QString &statement, bool giveValue)
{
    const QByteArray quoted = QJsonDocument(QJsonArray{statement}).toJson(QJsonDocument::Compact);
    const QString evaluated = QStringLiteral("(0,eval)(") + QString::fromUtf8(quoted.mid(1, quoted.size() - 2)) + u')';
    return QStringLiteral("(function(){try{")
        + (giveValue ? QStringLiteral("return [JSON.stringify(%1)];").arg(evaluated)
                     : QStringLiteral("%1;return true;").arg(evaluated))
        + QStringLiteral("}catch(e){var t=String(e);"
                         "return t.length<=%1?t:t.slice(0,%1).replace(/[\\uD800-\\uDBFF]$/,'')+'\\u2026';}})()")
              .arg(WebView::kMaxErrorLength);
}

EngineWebView::EngineWebView(QWebEngineView *view, std::function<QWebEngineProfile *()> profile)
    : view_(view), makeProfile_(std::move(profile))
{
}

EngineWebView::~EngineWebView() = default;

void EngineWebView::ensureDocument()
{
    if (page_)
        return;
    if (!profile_)
        profile_ = makeProfile_();
    page_ = new EnginePage(profile_, view_);
    view_->setPage(page_);
    connect(page_, &QWebEnginePage::loadStarted, this, &EngineWebView::loadStarted);
    connect(page_, &QWebEnginePage::loadFinished, this, &EngineWebView::loadFinished);
    connect(page_, &QWebEnginePage::renderProcessTerminated, this,
            [this](QWebEnginePage::RenderProcessTerminationStatus status) {
                if (status == QWebEnginePage::NormalTerminationStatus)
                    return;
                emit rendererDied();
                for (const Outcome &done : std::exchange(waiting_, {}))
                    done(false, QString());
            });
    connect(page_, &EnginePage::consoleMessage, this, &EngineWebView::consoleLine);
}

void EngineWebView::resetDocument()
{
    page_->triggerAction(QWebEnginePage::Stop);
}

void EngineWebView::load(const QByteArray &html)
{
    page_->setContent(html, QStringLiteral("text/html"), kPageAddress);
}

bool EngineWebView::reloadAfresh()
{
    if (!page_ || !page_->history()->currentItem().isValid())
        return false;
    // A page streamed in anew would take the library from the renderer's own
    // cache, without asking the network, even with the HTTP cache cleared.
    page_->triggerAction(QWebEnginePage::ReloadAndBypassCache);
    return true;
}

void EngineWebView::run(const QString &statement, Outcome done)
{
    runGuarded(guardedScript(statement, false), std::move(done));
}

void EngineWebView::evaluate(const QString &expression, Outcome done)
{
    runGuarded(guardedScript(expression, true), std::move(done));
}

QImage EngineWebView::picture() const
{
    // The engine draws into a widget of its own, which the view makes its focus
    // proxy; the program's widgets over the view are the view's children and
    // stay out of it.
    QWidget *drawn = view_->focusProxy();
    return drawn ? drawn->grab().toImage() : QImage();
}

void EngineWebView::runGuarded(const QString &script, Outcome done)
{
    if (!page_) {
        done(false, QString());
        return;
    }
    const quint64 request = ++requests_;
    waiting_.insert(request, std::move(done));
    std::weak_ptr<int> alive = alive_;
    page_->runJavaScript(script, [this, alive, request](const QVariant &result) {
        if (alive.expired())
            return;
        const Outcome done = waiting_.take(request);
        if (!done)
            return;
        if (result.typeId() == QMetaType::Bool && result.toBool())
            done(true, QString());
        else if (result.typeId() == QMetaType::QVariantList && result.toList().size() == 1)
            done(true, result.toList().constFirst().toString());
        else if (result.typeId() == QMetaType::QString)
            done(false, result.toString());
        else
            done(false, QString());
    });
}
