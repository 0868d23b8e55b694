#pragma once

#include <QHash>
#include <QList>
#include <QMargins>
#include <QObject>

class QWidget;

// Keeps each edge that a widget's "anchors" property names ("left,top,right",
// "left,bottom", ...) at the distance from its parent's edge that the form
// gives it. Widgets without the property stay where the form puts them.
class Anchors final : public QObject
{
public:
    // Reads the distances from form's children as they stand, so it must come
    // right after the form is set up at its design size. Owned by form.
    explicit Anchors(QWidget *form);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Anchored
    {
        QWidget *widget;
        Qt::Edges edges;
        QMargins distance;
    };

    QHash<QObject *, QList<Anchored>> byParent_;
};
