#include "app/window_keys.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

WindowKeys::WindowKeys(QWidget *window, const QList<QAction *> &actions) : QObject(window), window_(window)
{
    for (const QAction *action : actions)
        keys_ += action->shortcuts();
    qApp->installEventFilter(this);
}

bool WindowKeys::eventFilter(QObject *watched, QEvent *event)
{
    // A widget claims a key by accepting its ShortcutOverride; passed over
    // unaccepted, from the focus up to the window, the key goes to the
    // shortcuts. Nothing is asked of watched itself: it may be one of the web
    // engine's objects, which carry no type information.
    if (event->type() != QEvent::ShortcutOverride || watched != QApplication::focusWidget()
        || !keys_.contains(QKeySequence(static_cast<QKeyEvent *>(event)->keyCombination())))
        return false;
    return QApplication::focusWidget()->window() == window_;
}
