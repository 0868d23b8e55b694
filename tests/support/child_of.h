#pragma once

#include <QObject>
#include <QWidget>

// The widget of the window named name, found as the layout names it; a test
// that asks for one the window lacks stops at once.
template<typename T = QWidget>
T *childOf(const QObject &window, const char *name)
{
    T *found = window.findChild<T *>(QString::fromLatin1(name));
    if (!found)
        qFatal("the window has no %s", name);
    return found;
}
