#pragma once

#include <QHash>
#include <QObject>

#include <optional>

class QKeyEvent;

// A key held down acts once, in every window of the program: a button is
// pressed, a box's Return builds, a shortcut runs once however long the key is
// held and however the window system reports its repeats. Repeats of the keys
// that type, delete or move (a digit in a box, Backspace, the arrows, Page
// Up/Down) go on, as on any desktop.
//
// A press is a repeat when Qt marks it so, when its key has not been released
// since its last press, or when the release before it has its time: an X server
// without detectable auto-repeat sends each repeat as a release and a press of
// the same time, and Qt marks one only when it finds both queued at once, which
// on a busy machine it mostly does not. Repeats are dropped where the window
// system's events enter the program, at its windows, before any shortcut, box
// or the map's own surface sees them.
//
// Watches the application from construction on.
class HeldKeys final : public QObject
{
    Q_OBJECT

public:
    explicit HeldKeys(QObject *parent);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Whether press repeats its key; notes the key as down.
    bool isRepeat(const QKeyEvent &press);

    struct KeyState
    {
        bool down = false;
        quint64 releasedAt = 0;
    };
    QHash<int, KeyState> keys_;
    // A press is announced to shortcuts first, then delivered to the focus: the
    // judgement of the announcement holds for the delivery.
    struct Judged
    {
        int key;
        quint64 time;
        bool repeat;
    };
    std::optional<Judged> announced_;
};
