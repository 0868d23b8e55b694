#pragma once

#include <QWebEngineView>

// A web view that makes no page of its own. Qt's view makes one on the default
// profile when it is shown or hidden before it holds a page, and making a page
// starts the web engine; a drag over it before then reaches for a page that is
// not there. This one leaves the engine alone and refuses drags until it is
// given its page, which must be its child, as EngineWebView makes them.
class LazyWebView final : public QWebEngineView
{
    Q_OBJECT

public:
    explicit LazyWebView(QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;

private:
    bool holdsPage() const;
};
