#pragma once

#include <QStatusBar>
#include <QStringList>

class QAction;

// A status bar divided into fixed panels, left to right, each with a text and
// a width; the last one runs to the bar's right end. Panels are laid out by the
// form (panelTexts, panelWidths); one may be drawn by the form instead of the bar,
// and one may be a link, which does what the action the form gives the bar does.
// Screen readers meet each panel as text and the link as a link.
class PanelBar final : public QStatusBar
{
    Q_OBJECT
    Q_PROPERTY(QStringList panelTexts READ panelTexts WRITE setPanelTexts)
    Q_PROPERTY(QStringList panelWidths READ panelWidths WRITE setPanelWidths)
    Q_PROPERTY(int ownerDrawnPanel MEMBER ownerDrawnPanel_)
    Q_PROPERTY(int linkPanel MEMBER linkPanel_)

public:
    explicit PanelBar(QWidget *parent = nullptr);

    QStringList panelTexts() const { return texts_; }
    void setPanelTexts(const QStringList &texts);
    QStringList panelWidths() const;
    void setPanelWidths(const QStringList &widths);
    void setPanelText(int panel, const QString &text);

    int panelCount() const { return int(texts_.size()); }
    QString panelText(int panel) const { return texts_.value(panel); }
    // The area of a panel in the bar's coordinates; both painting and hit
    // testing take it from here.
    QRect panelRect(int panel) const;
    // The panel that is a link, or -1, and what following it does.
    int linkPanel() const { return linkPanel_; }
    QAction *linkAction() const;

signals:
    // Asks for the owner-drawn panel; painter comes with the bar's font and a
    // button-face brush. The other panels' text is the button face's own.
    void drawPanel(QPainter *painter, int panel, const QRect &rect);
    void mouseMoved(const QPoint &at);
    void mouseReleased(Qt::MouseButton button, const QPoint &at);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QStringList texts_;
    QList<int> widths_;
    int ownerDrawnPanel_ = -1;
    int linkPanel_ = -1;
};

// The index of the first panel whose area holds the point (left and top edges
// in, right and bottom edges out), or -1.
int PanelAtPoint(const PanelBar &bar, int X, int Y);
