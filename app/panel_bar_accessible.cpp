#include "app/panel_bar_accessible.h"

#include "app/accessible_interface.h"
#include "app/panel_bar.h"

#include <QAccessibleWidget>
#include <QAction>
#include <QPointer>

namespace {

// One panel of a bar. The bar paints its panels, so they are no widgets.
class PanelAccessible final : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    PanelAccessible(PanelBar *bar, int panel) : bar_(bar), panel_(panel) {}

    PanelBar *bar() const { return bar_; }
    int panel() const { return panel_; }

    bool isValid() const override { return bar_ && panel_ < bar_->panelCount(); }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override
    {
        QAccessibleInterface *shown = parent();
        return shown ? shown->window() : nullptr;
    }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(bar_.data()); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return QString();
        if (t == QAccessible::Name)
            return bar_->panelText(panel_);
        if (t == QAccessible::Description && isLink())
            return bar_->linkAction()->text();
        return QString();
    }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override
    {
        if (!isValid())
            return QRect();
        const QRect area = bar_->panelRect(panel_);
        return QRect(bar_->mapToGlobal(area.topLeft()), area.size());
    }
    QAccessible::Role role() const override { return isLink() ? QAccessible::Link : QAccessible::StaticText; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        state = parent()->state();
        state.linked = isLink();
        return state;
    }
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface && isLink() ? static_cast<QAccessibleActionInterface *>(this)
                                                                : nullptr;
    }

    QStringList actionNames() const override { return isLink() ? QStringList{pressAction()} : QStringList(); }
    void doAction(const QString &action) override
    {
        if (action == pressAction() && isLink())
            bar_->linkAction()->trigger();
    }
    QStringList keyBindingsForAction(const QString &action) const override
    {
        if (action != pressAction() || !isLink() || bar_->linkAction()->shortcut().isEmpty())
            return QStringList();
        return {bar_->linkAction()->shortcut().toString(QKeySequence::NativeText)};
    }

private:
    bool isLink() const { return isValid() && panel_ == bar_->linkPanel() && bar_->linkAction(); }

    QPointer<PanelBar> bar_;
    int panel_;
};

class PanelBarAccessible final : public QAccessibleWidget
{
public:
    explicit PanelBarAccessible(PanelBar *bar) : QAccessibleWidget(bar, QAccessible::StatusBar) {}
    ~PanelBarAccessible() override
    {
        for (const QAccessible::Id panel : std::as_const(panels_))
            QAccessible::deleteAccessibleInterface(panel);
    }

    int childCount() const override { return bar()->panelCount() + QAccessibleWidget::childCount(); }
    QAccessibleInterface *child(int index) const override
    {
        const int panels = bar()->panelCount();
        if (index < 0)
            return nullptr;
        if (index >= panels)
            return QAccessibleWidget::child(index - panels);
        while (panels_.size() <= index)
            panels_ << QAccessible::registerAccessibleInterface(new PanelAccessible(bar(), int(panels_.size())));
        return QAccessible::accessibleInterface(panels_.at(index));
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (const auto *panel = dynamic_cast<const PanelAccessible *>(child))
            return panel->bar() == bar() && panel->isValid() ? panel->panel() : -1;
        const int widget = QAccessibleWidget::indexOfChild(child);
        return widget < 0 ? -1 : bar()->panelCount() + widget;
    }

private:
    PanelBar *bar() const { return static_cast<PanelBar *>(widget()); }

    // Made as they are first asked for, kept for the bar's life.
    mutable QList<QAccessible::Id> panels_;
};

} // namespace

void makePanelBarAccessible(PanelBar &bar)
{
    useAccessibleInterface(new PanelBarAccessible(&bar));
}
