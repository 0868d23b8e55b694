#include "app/focus_ring.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>

FocusRing::FocusRing(QWidget *around) : QWidget(around)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    around->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, &FocusRing::follow);
    follow();
}

bool FocusRing::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parent()) {
        if (event->type() == QEvent::Resize)
            resize(parentWidget()->size());
        // The widget's own surface may be made anew under the ring.
        else if (event->type() == QEvent::ChildAdded && isVisible())
            raise();
    }
    return false;
}

void FocusRing::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect outer = rect();
    const QRect inner = outer.adjusted(kBand, kBand, -kBand, -kBand);
    const QRegion band = QRegion(outer).subtracted(inner);
    const QRegion line = QRegion(inner).subtracted(inner.adjusted(kLine, kLine, -kLine, -kLine));
    for (const QRect &part : band)
        painter.fillRect(part, palette().highlight());
    for (const QRect &part : line)
        painter.fillRect(part, palette().highlightedText());
}

// Shown while the focus is in the widget itself (or in the proxy that takes
// it for the widget), not in the widgets over it.
void FocusRing::follow()
{
    const bool focused = parentWidget()->hasFocus();
    if (focused) {
        resize(parentWidget()->size());
        raise();
    }
    setVisible(focused);
}
