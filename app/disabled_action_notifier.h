#pragma once

#include <QObject>

class QAction;
class QActionGroup;
class QWidget;

// A disabled action takes no keys, so pressing one of its keys would do
// nothing at all. While an action of group is disabled, its keys report it
// instead, anywhere in window, for the window to say why it cannot run.
class DisabledActionNotifier final : public QObject
{
    Q_OBJECT

public:
    DisabledActionNotifier(const QActionGroup &group, QWidget *window);

signals:
    void triggeredWhileDisabled(QAction *action);
};
