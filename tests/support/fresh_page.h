#pragma once

#include "bridge/engine_web_view.h"
#include "bridge/load_page.h"
#include "engine_sync.h"
#include "page/map_page.h"

#include <QList>
#include <QTest>
#include <QUrl>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineView>

// The addresses of a page's main-frame navigations that came to their end,
// refused or not.
class EndedNavigations final : public QObject
{
public:
    explicit EndedNavigations(QWebEnginePage *page)
    {
        connect(page, &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo &info) {
            if (info.status() != QWebEngineLoadingInfo::LoadStartedStatus)
                urls.append(info.url());
        });
    }

    QList<QUrl> urls;
};

// A page of its own, as the program shows it, for what a page may do only so
// often: open links, write lines.
struct FreshPage
{
    QWebEngineView view;
    EngineWebView web;

    explicit FreshPage(QWebEngineProfile *profile) : web(&view, [profile] { return profile; })
    {
        view.resize(777, 353);
        view.show();
    }
    [[nodiscard]] bool load()
    {
        loadPage(web, mapPageBytes());
        MapPageLoad load(view.page());
        return QTest::qWaitForWindowExposed(&view) && load.wait()
            && waitUntil([this] { return evaluateSync(view.page(), "map !== null").toBool(); });
    }
};
