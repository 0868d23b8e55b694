#pragma once

#include <QImage>
#include <QList>

#include <future>

class QApplication;
class QWidget;

// What the program sets up between its application object and its window:
// starts decoding the window icon, tells the desktop who the program is,
// installs Qt's own texts in the system's language and makes the layout's
// font available. Returns the icon being decoded.
std::future<QList<QImage>> prepareProgram(QApplication *application);

// Gives the program's windows the icon once window's first frame is out,
// queued behind what the window itself queued there (the start of the web
// engine), so that neither waits for the icon. icon must outlive window.
void applyIconAfterFirstFrame(QWidget *window, std::future<QList<QImage>> &icon);
