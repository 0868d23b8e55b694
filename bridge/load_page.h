#pragma once

#include <QByteArray>

class WebView;

// Streams a page into the view from memory: makes sure the view holds a
// document, drops what it still loads and loads page into it, with the busy
// cursor shown for exactly the load.
void loadPage(WebView &view, const QByteArray &page);
