#include "app/anchors.h"

#include <QEvent>
#include <QResizeEvent>
#include <QWidget>

namespace {

Qt::Edges parseEdges(const QWidget *widget, const QString &text)
{
    Qt::Edges edges;
    for (const QString &word : text.split(u',', Qt::SkipEmptyParts)) {
        const QString edge = word.trimmed();
        if (edge == u"left")
            edges |= Qt::LeftEdge;
        else if (edge == u"top")
            edges |= Qt::TopEdge;
        else if (edge == u"right")
            edges |= Qt::RightEdge;
        else if (edge == u"bottom")
            edges |= Qt::BottomEdge;
        else
            qWarning("%s: unknown anchor \"%s\"", qPrintable(widget->objectName()), qPrintable(edge));
    }
    return edges;
}

} // namespace

Anchors::Anchors(QWidget *form) : QObject(form)
{
    for (QWidget *widget : form->findChildren<QWidget *>()) {
        const QVariant anchors = widget->property("anchors");
        if (!anchors.isValid())
            continue;
        QWidget *parent = widget->parentWidget();
        const QRect g = widget->geometry();
        const QMargins distance(g.left(), g.top(), parent->width() - g.x() - g.width(),
                                parent->height() - g.y() - g.height());
        if (!byParent_.contains(parent))
            parent->installEventFilter(this);
        byParent_[parent].append({widget, parseEdges(widget, anchors.toString()), distance});
    }
}

bool Anchors::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Resize)
        return false;
    const QSize size = static_cast<QResizeEvent *>(event)->size();
    for (const Anchored &a : byParent_.value(watched)) {
        QRect g = a.widget->geometry();
        if (a.edges & Qt::RightEdge) {
            if (a.edges & Qt::LeftEdge)
                g.setWidth(size.width() - a.distance.left() - a.distance.right());
            else
                g.moveLeft(size.width() - a.distance.right() - g.width());
        }
        if (a.edges & Qt::BottomEdge) {
            if (a.edges & Qt::TopEdge)
                g.setHeight(size.height() - a.distance.top() - a.distance.bottom());
            else
                g.moveTop(size.height() - a.distance.bottom() - g.height());
        }
        a.widget->setGeometry(g);
    }
    return false;
}
