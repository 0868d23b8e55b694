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
    // A widget claims a key by accepting its ShortcutOverride; left unaccepted
    // on the way from the focus up to the window, the key goes to the shortcuts.
    if (event->type() != QEvent::ShortcutOverride || !watched->isWidgetType()
        || static_cast<QWidget *>(watched)->window() != window_)
        return false;
    return keys_.contains(QKeySequence(static_cast<QKeyEvent *>(event)->keyCombination()));
}
