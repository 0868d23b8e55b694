#include "program_identity.h"

#include <QDirIterator>
#include <QGuiApplication>
#include <QIcon>

void applyProgramIdentity()
{
    QCoreApplication::setApplicationName(QStringLiteral("Project1"));
    QCoreApplication::setApplicationVersion(QStringLiteral(PROJECT1_VERSION));
    // Wayland compositors find the window's entry, and with it its icon, by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral(PROJECT1_APP_ID));
}

void applyProgramIcon()
{
    // The menu's icon in every size, from the program itself: no SVG plugin needed.
    QIcon icon;
    QDirIterator sizes(QStringLiteral(":/icons"), QDir::Files, QDirIterator::Subdirectories);
    while (sizes.hasNext())
        icon.addFile(sizes.next());
    QGuiApplication::setWindowIcon(icon);
}
