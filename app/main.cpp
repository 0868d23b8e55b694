#include "api_key.h"
#include "engine_setup.h"
#include "page_loading.h"
#include "tform1.h"

#include <QApplication>
#include <QFontDatabase>
#include <QWebEngineProfile>

#include <cstdio>

int main(int argc, char *argv[])
{
    prepareEngine();
    QApplication application(argc, argv);
    // The window's sizes are made for Tahoma. Linux desktops seldom register it,
    // but Debian and Ubuntu ship a metric-compatible copy among Wine's fonts.
    if (!QFontDatabase::hasFamily(QStringLiteral("Tahoma")))
        QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/wine/fonts/tahoma.ttf"));
    // A profile without a storage name is off the record: nothing is kept on disk.
    QWebEngineProfile profile;
    QString warning;
    if (const auto key = apiKeyFromEnvironment(&warning))
        useApiKey(&profile, *key);
    else if (!warning.isEmpty())
        std::fprintf(stderr, "%s\n", qPrintable(warning));
    TForm1 Form1(&profile, defaultPageCopyPath());
    Form1.show();
    return application.exec();
}
