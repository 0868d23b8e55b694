#include "page_loading.h"

#include "page_export.h"
#include "web_view.h"
#include "whole_file.h"

#include <QByteArray>
#include <QCursor>
#include <QDir>
#include <QGuiApplication>

namespace {

class BusyCursor final
{
public:
    BusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};

} // namespace

void loadPage(WebView &view, std::string_view page)
{
    view.ensureDocument();
    view.resetDocument();
    // The page is 7-bit ASCII, so its characters are its bytes.
    const QByteArray bytes = QByteArray::fromRawData(page.data(), qsizetype(page.size()));
    const BusyCursor busy;
    view.load(bytes);
}

void writePageCopy(const QString &path, std::string_view page)
{
    writeWholeFile(path, withCrLf(page));
}

QString defaultPageCopyPath()
{
#ifdef Q_OS_WIN
    return QStringLiteral("d:/docs/feina/googlemaps/google.html");
#else
    return QDir::homePath() + QStringLiteral("/docs/feina/googlemaps/google.html");
#endif
}
