#include "engine_web_view.h"

#include "engine_page.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QVariant>
#include <QWebEngineView>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("EngineWebView", text);
}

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

EngineWebView::EngineWebView(QWebEngineView *view, QWebEngineProfile *profile)
    : view_(view), profile_(profile)
{
}

EngineWebView::~EngineWebView()
{
    QObject::disconnect(reloadWhenRendererDies_);
}

void EngineWebView::ensureDocument()
{
    if (page_)
        return;
    page_ = new EnginePage(profile_, view_);
    view_->setPage(page_);
    // A renderer that dies takes the map with it; the user gets the page back
    // instead of an error on every click.
    reloadWhenRendererDies_ = QObject::connect(page_, &QWebEnginePage::renderProcessTerminated, page_,
                     [this](QWebEnginePage::RenderProcessTerminationStatus status) {
                         if (status != QWebEnginePage::NormalTerminationStatus)
                             page_->setContent(document_, QStringLiteral("text/html"));
                     },
                     Qt::QueuedConnection);
}

void EngineWebView::resetDocument()
{
    page_->triggerAction(QWebEnginePage::Stop);
}

void EngineWebView::load(const QByteArray &html)
{
    document_ = html;
    page_->setContent(html, QStringLiteral("text/html"));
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
