#include "app/list_accessible.h"

#include "app/accessible_interface.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLabel>

namespace {

// A list that cannot be typed into, whose value is also its text. On Linux
// Qt's own interface gives the value as the list's name, which a screen reader
// passes over for the caption, and in Qt 6.4 nowhere else it reads.
class ListAccessible final : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit ListAccessible(QComboBox *list) : QAccessibleWidget(list, QAccessible::ComboBox) {}

    // The list of entries that opens under it, while it is open: closed,
    // Qt 6.8 still says its current entry has the focus.
    int childCount() const override { return list()->view()->isVisible() ? 1 : 0; }
    QAccessibleInterface *child(int index) const override
    {
        return index == 0 && childCount() == 1 ? QAccessible::queryAccessibleInterface(list()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return child && child->object() == list()->view() ? 0 : -1;
    }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Value ? list()->currentText() : QAccessibleWidget::text(t);
    }
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QStringList actionNames() const override { return QAccessibleWidget::actionNames() << showMenuAction(); }
    void doAction(const QString &action) override
    {
        if (action == showMenuAction())
            list()->showPopup();
        else
            QAccessibleWidget::doAction(action);
    }

    // The value as read-only text, all of it selected, as in a list one can
    // type into once an entry is chosen: a screen reader speaks selected text
    // as it comes, and only the changes of text the user types otherwise.
    QString text(int start, int end) const override { return list()->currentText().mid(start, end - start); }
    int characterCount() const override { return int(list()->currentText().size()); }
    void selection(int, int *start, int *end) const override
    {
        *start = 0;
        *end = characterCount();
    }
    int selectionCount() const override { return characterCount() > 0 ? 1 : 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QRect characterRect(int) const override { return QRect(); }
    int offsetAtPoint(const QPoint &) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int *start, int *end) const override
    {
        *start = 0;
        *end = characterCount();
        return QString();
    }

private:
    QComboBox *list() const { return static_cast<QComboBox *>(widget()); }
};

} // namespace

void makeListsAccessible(QWidget &form)
{
    for (QComboBox *list : form.findChildren<QComboBox *>()) {
        useAccessibleInterface(new ListAccessible(list));
        // The new value comes before the old one goes: a screen reader told
        // first that the selected text is deleted says so, where the new
        // value is what there is to say.
        QObject::connect(list, &QComboBox::currentTextChanged, list,
                         [list, shown = list->currentText()](const QString &now) mutable {
                             QAccessibleTextInsertEvent inserted(list, 0, now);
                             QAccessible::updateAccessibility(&inserted);
                             QAccessibleTextRemoveEvent removed(list, int(now.size()), shown);
                             QAccessible::updateAccessibility(&removed);
                             shown = now;
                         });
    }
    for (QLabel *caption : form.findChildren<QLabel *>()) {
        const QWidget *input = caption->buddy();
        if (input && !input->accessibleName().isEmpty())
            caption->setAccessibleName(input->accessibleName());
    }
}
