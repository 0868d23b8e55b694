#include "app/held_keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace {

// Whether a key whose press is a repeat still does what it did: it types,
// deletes or moves, in a text box, a list, a slider or the map.
bool keepsRepeating(const QKeyEvent &press)
{
    switch (press.key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return true;
    case Qt::Key_Space: {
        // It types in a text box; elsewhere it presses what has the focus.
        const QWidget *focus = QApplication::focusWidget();
        return focus && focus->testAttribute(Qt::WA_InputMethodEnabled);
    }
    default: {
        const QString text = press.text();
        return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isPrint(); })
               && !(press.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    }
    }
}

} // namespace

HeldKeys::HeldKeys(QObject *parent) : QObject(parent)
{
    qApp->installEventFilter(this);
    // Keys released while another program has the keyboard are never seen.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state != Qt::ApplicationActive)
            keys_.clear();
    });
}

bool HeldKeys::eventFilter(QObject *watched, QEvent *event)
{
    // The window system gives its key events to the window with the focus,
    // once each; that window hands them to its widgets, and the map's surface
    // to a window of its own.
    if (watched != QGuiApplication::focusWindow())
        return false;
    switch (event->type()) {
    case QEvent::ShortcutOverride: {
        const auto *press = static_cast<QKeyEvent *>(event);
        announced_ = Judged{press->key(), press->timestamp(), isRepeat(*press)};
        if (!announced_->repeat)
            return false;
        // Taken from the shortcuts: the press comes to the window instead.
        event->accept();
        return true;
    }
    case QEvent::KeyPress: {
        const auto *press = static_cast<QKeyEvent *>(event);
        const bool announced = announced_ && announced_->key == press->key() && announced_->time == press->timestamp();
        const bool repeat = announced ? announced_->repeat : isRepeat(*press);
        announced_.reset();
        return repeat && !keepsRepeating(*press);
    }
    case QEvent::KeyRelease: {
        const auto *release = static_cast<QKeyEvent *>(event);
        keys_[release->key()] = KeyState{false, release->timestamp()};
        return false;
    }
    default:
        return false;
    }
}

bool HeldKeys::isRepeat(const QKeyEvent &press)
{
    KeyState &key = keys_[press.key()];
    // A time of 0 is no time: events made by programs may carry none.
    const bool repeat =
        press.isAutoRepeat() || key.down || (press.timestamp() != 0 && press.timestamp() == key.releasedAt);
    key.down = true;
    return repeat;
}
