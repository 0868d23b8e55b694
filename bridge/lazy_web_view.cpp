#include "bridge/lazy_web_view.h"

#include <QDragEnterEvent>
#include <QQuickWidget>
#include <QWebEnginePage>

LazyWebView::LazyWebView(QWidget *parent) : QWebEngineView(parent)
{
    // The engine draws into a Qt Quick widget of its own, made once the page
    // comes; a window Qt made for plain drawing it makes anew then, with a new
    // native window. A hidden one from the start has Qt make the window for
    // the engine's frames when it first shows it.
    (new QQuickWidget(this))->hide();
}

// The page, once given, hears of the view's visibility from Qt's view; until
// then there is nothing to tell.
void LazyWebView::showEvent(QShowEvent *event)
{
    if (holdsPage())
        QWebEngineView::showEvent(event);
    else
        QWidget::showEvent(event);
}

void LazyWebView::hideEvent(QHideEvent *event)
{
    if (holdsPage())
        QWebEngineView::hideEvent(event);
    else
        QWidget::hideEvent(event);
}

// Qt's view ends a drag only if it took it up.
void LazyWebView::dragEnterEvent(QDragEnterEvent *event)
{
    if (holdsPage())
        QWebEngineView::dragEnterEvent(event);
    else
        event->ignore();
}

// Asking the view itself would make the page.
bool LazyWebView::holdsPage() const
{
    return findChild<QWebEnginePage *>(QString(), Qt::FindDirectChildrenOnly) != nullptr;
}
