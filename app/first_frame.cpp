#include "app/first_frame.h"

#include <QEvent>
#include <QWidget>

namespace {

class FirstFrame final : public QObject
{
public:
    FirstFrame(QWidget *window, std::function<void()> then) : QObject(window), then_(std::move(then))
    {
        window->installEventFilter(this);
        // Queued, so that a window shown right after this waits for its frame.
        QMetaObject::invokeMethod(
            this,
            [this, window] {
                if (!window->isVisible())
                    done();
            },
            Qt::QueuedConnection);
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        // Qt paints a window and puts the frame on screen in one go, so a call
        // queued from its first paint runs once the frame is out.
        if (event->type() == QEvent::Paint)
            QMetaObject::invokeMethod(this, [this] { done(); }, Qt::QueuedConnection);
        return false;
    }

private:
    void done()
    {
        if (!then_)
            return;
        const std::function<void()> then = std::move(then_);
        then_ = nullptr;
        parent()->removeEventFilter(this);
        deleteLater();
        then();
    }

    std::function<void()> then_;
};

} // namespace

void afterFirstFrame(QWidget *window, std::function<void()> then)
{
    new FirstFrame(window, std::move(then));
}
