#pragma once

#include <QKeySequence>
#include <QList>
#include <QObject>

class QAction;
class QWidget;

// The keys of a window's actions reach the actions wherever the focus is in the
// window: a focused widget that claims one of them for itself is passed over
// for it (Qt's text boxes on X11 take Ctrl+E as the end of the line). Every
// other key stays with the widget. Watches the application from construction
// on, for the window's widgets alone.
class WindowKeys final : public QObject
{
    Q_OBJECT

public:
    WindowKeys(QWidget *window, const QList<QAction *> &actions);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *window_;
    QList<QKeySequence> keys_;
};
