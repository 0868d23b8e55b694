#include "app/program_identity.h"

#include "project1_version.h"

#include <QDirIterator>
#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>

void applyProgramIdentity()
{
    QCoreApplication::setApplicationName(QStringLiteral("Project1"));
    QCoreApplication::setApplicationVersion(QStringLiteral(PROJECT1_VERSION));
    // Wayland compositors find the window's entry, and with it its icon, by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral(PROJECT1_APP_ID));
}

std::future<QList<QImage>> decodeProgramIcon()
{
    return std::async(std::launch::async, [] {
        // The menu's icon in every size, from the program itself: no SVG plugin needed.
        QList<QImage> sizes;
        QDirIterator files(QStringLiteral(":/icons"), QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext())
            sizes << QImage(files.next());
        return sizes;
    });
}

void applyProgramIcon(const QList<QImage> &sizes)
{
    QIcon icon;
    for (const QImage &size : sizes)
        icon.addPixmap(QPixmap::fromImage(size));
    QGuiApplication::setWindowIcon(icon);
}
