#include "app/start_up.h"

#include "app/first_frame.h"
#include "app/program_identity.h"
#include "app/qt_translations.h"

#include <QApplication>
#include <QFontDatabase>

namespace {

void registerLayoutFont()
{
    // The window's sizes are made for Tahoma. Linux desktops seldom register it,
    // but Debian and Ubuntu ship a metric-compatible copy among Wine's fonts.
    if (!QFontDatabase::hasFamily(QStringLiteral("Tahoma")))
        QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/wine/fonts/tahoma.ttf"));
}

} // namespace

std::future<QList<QImage>> prepareProgram(QApplication *application)
{
    std::future<QList<QImage>> icon = decodeProgramIcon();
    applyProgramIdentity();
    installQtTranslations(application);
    registerLayoutFont();
    return icon;
}

void applyIconAfterFirstFrame(QWidget *window, std::future<QList<QImage>> &icon)
{
    afterFirstFrame(window, [&icon] {
        QMetaObject::invokeMethod(qApp, [&icon] { applyProgramIcon(icon.get()); }, Qt::QueuedConnection);
    });
}
