#include "bridge/engine_web_view.h"

#include "bridge/engine_page.h"
#include "bridge/page_address.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QVariant>
#include <QWebEngineView>

namespace {

// The statement travels as a JSON string and runs through an indirect eval, so it
// runs in the page's global scope and even a syntax error in it is caught and
// comes back as text instead of being lost in the console. The text is cut in
// the page: a page can throw megabytes, and no one reads past the first lines.
// A cut through a surrogate pair drops its first half.
QString guarded(const QString &statement)
{
    const QByteArray quoted = QJsonDocument(QJsonArray{statement}).toJson(QJsonDocument::Compact);
    return QStringLiteral("(function(){try{(0,eval)(") + QString::fromUtf8(quoted.mid(1, quoted.size() - 2))
        + QStringLiteral(");return true;}catch(e){var t=String(e);"
                         "return t.length<=%1?t:t.slice(0,%1).replace(/[\\uD800-\\uDBFF]$/,'')+'\\u2026';}})()")
              .arg(WebView::kMaxErrorLength);
}

} // namespace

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
                if (status != QWebEnginePage::NormalTerminationStatus)
                    emit rendererDied();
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

void EngineWebView::run(const QString &statement, Outcome done)
{
    if (!page_) {
        done(false, tr("La página del mapa no está cargada."));
        return;
    }
    std::weak_ptr<int> alive = alive_;
    page_->runJavaScript(guarded(statement), [alive, done](const QVariant &result) {
        if (alive.expired())
            return;
        if (result.typeId() == QMetaType::Bool && result.toBool())
            done(true, QString());
        else if (result.typeId() == QMetaType::QString)
            done(false, result.toString());
        else
            done(false, tr("La página del mapa no respondió."));
    });
}
