#include "app/disabled_action_notifier.h"

#include <QAction>
#include <QActionGroup>
#include <QShortcut>
#include <QWidget>

DisabledActionNotifier::DisabledActionNotifier(const QActionGroup &group, QWidget *window) : QObject(window)
{
    for (QAction *action : group.actions()) {
        if (action->shortcuts().isEmpty())
            continue;
        auto *keys = new QShortcut(window);
        keys->setKeys(action->shortcuts());
        keys->setEnabled(!action->isEnabled());
        connect(action, &QAction::enabledChanged, keys, [keys](bool enabled) { keys->setEnabled(!enabled); });
        connect(keys, &QShortcut::activated, this, [this, action] { emit triggeredWhileDisabled(action); });
    }
}
