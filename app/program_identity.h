#pragma once

#include <QImage>
#include <QList>

#include <future>

// Tells the desktop who the program is: its name and version and the desktop
// entry its windows belong to. Once, after the application object exists and
// before the first window.
void applyProgramIdentity();

// Starts decoding the menu's icon, every size, on a worker thread. The first
// image a Qt program reads loads every image format plugin installed, each
// with the libraries it links; started right after the application object,
// that runs beside the window's construction rather than inside its first
// paint, where the style draws the group boxes' frames from an image.
std::future<QList<QImage>> decodeProgramIcon();

// Gives the program's windows the menu's icon. The desktop takes an icon as
// well from a window already shown, so this may come after its first frame.
void applyProgramIcon(const QList<QImage> &sizes);
