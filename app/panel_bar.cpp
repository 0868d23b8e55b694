#include "app/panel_bar.h"

#include "app/panel_bar_accessible.h"

#include <QAccessible>
#include <QMouseEvent>
#include <QPainter>

namespace {

// Panels start below the bar's top border, as the platform's own do.
constexpr int kTopBorder = 2;
constexpr int kTextMargin = 3;

} // namespace

PanelBar::PanelBar(QWidget *parent) : QStatusBar(parent)
{
    makePanelBarAccessible(*this);
}

void PanelBar::setPanelTexts(const QStringList &texts)
{
    texts_ = texts;
    update();
}

QStringList PanelBar::panelWidths() const
{
    QStringList widths;
    for (const int width : widths_)
        widths << QString::number(width);
    return widths;
}

void PanelBar::setPanelWidths(const QStringList &widths)
{
    widths_.clear();
    for (const QString &width : widths)
        widths_ << width.toInt();
    update();
}

void PanelBar::setPanelText(int panel, const QString &text)
{
    texts_[panel] = text;
    update(panelRect(panel));
    QAccessibleEvent renamed(this, QAccessible::NameChanged);
    renamed.setChild(panel);
    QAccessible::updateAccessibility(&renamed);
}

QAction *PanelBar::linkAction() const
{
    return linkPanel_ >= 0 ? actions().value(0) : nullptr;
}

QRect PanelBar::panelRect(int panel) const
{
    if (panel < 0 || panel >= panelCount())
        return QRect();
    int left = 0;
    for (int i = 0; i < panel; ++i)
        left += widths_.value(i);
    const int width = panel == panelCount() - 1 ? qMax(0, this->width() - left) : widths_.value(panel);
    return QRect(left, kTopBorder, width, height() - kTopBorder);
}

void PanelBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().button());
    for (int i = 0; i < panelCount(); ++i) {
        const QRect area = panelRect(i);
        painter.save();
        painter.setClipRect(area);
        if (i == ownerDrawnPanel_) {
            painter.setFont(font());
            painter.setBrush(palette().button());
            emit drawPanel(&painter, i, area);
        } else {
            painter.setPen(palette().color(QPalette::ButtonText));
            painter.drawText(area.adjusted(kTextMargin, 0, -kTextMargin, 0),
                             Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, panelText(i));
        }
        painter.restore();
        if (i < panelCount() - 1) {
            painter.setPen(palette().color(QPalette::Mid));
            painter.drawLine(area.topRight(), area.bottomRight());
        }
    }
}

void PanelBar::mouseMoveEvent(QMouseEvent *event)
{
    emit mouseMoved(event->position().toPoint());
    QStatusBar::mouseMoveEvent(event);
}

void PanelBar::mouseReleaseEvent(QMouseEvent *event)
{
    emit mouseReleased(event->button(), event->position().toPoint());
    QStatusBar::mouseReleaseEvent(event);
}

int PanelAtPoint(const PanelBar &bar, int X, int Y)
{
    for (int i = 0; i < bar.panelCount(); ++i) {
        if (bar.panelRect(i).contains(X, Y))
            return i;
    }
    return -1;
}
