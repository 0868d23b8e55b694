#include "bridge/load_page.h"

#include "bridge/web_view.h"

#include <QCursor>
#include <QGuiApplication>

namespace {

class BusyCursor final
{
public:
    BusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    Q_DISABLE_COPY_MOVE(BusyCursor)
};

} // namespace

void loadPage(WebView &view, const QByteArray &page)
{
    view.ensureDocument();
    view.resetDocument();
    const BusyCursor busy;
    view.load(page);
}
