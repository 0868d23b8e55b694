#include "app/map_accessible.h"

#include "app/accessible_interface.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QPointer>
#include <QWebEngineView>

namespace {

// The root of the page's tree as the engine makes it. The engine gives each of
// its nodes a plain object of its own, the root's a child of the view, and
// files the node under it; its own interface for the view is the only other
// way to the root, and this program's takes that interface's place. A page
// loaded anew leaves the old root's object behind, no longer filed.
QAccessibleInterface *pageRoot(const QWebEngineView &view)
{
    const QObjectList children = view.children();
    for (auto child = children.crbegin(); child != children.crend(); ++child) {
        if ((*child)->metaObject() != &QObject::staticMetaObject)
            continue;
        QAccessibleInterface *node = QAccessible::queryAccessibleInterface(*child);
        if (node && node->isValid() && node->role() == QAccessible::WebDocument)
            return node;
    }
    return nullptr;
}

// The page's document, the engine's root in everything but the focus: the
// engine has its root report the focus for as long as the page holds it,
// wherever the keyboard is. The map's node reports it for the root, and only
// while the keyboard is in the map. The root keeps its place in the tree for
// what the engine tells of it, and its nodes still name it as their parent.
class MapDocument final : public QAccessibleInterface
{
public:
    explicit MapDocument(QWebEngineView *view) : view_(view) {}

    QAccessibleInterface *page() const { return view_ ? pageRoot(*view_) : nullptr; }

    bool isValid() const override { return page() != nullptr; }
    // The engine's root is filed under its own object.
    QObject *object() const override { return nullptr; }
    QWindow *window() const override
    {
        QAccessibleInterface *root = page();
        return root ? root->window() : nullptr;
    }
    QList<QPair<QAccessibleInterface *, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override
    {
        QAccessibleInterface *root = page();
        return root ? root->relations(match) : QList<QPair<QAccessibleInterface *, QAccessible::Relation>>();
    }
    // What in the page holds the focus, if anything below the root does.
    QAccessibleInterface *focusChild() const override
    {
        QAccessibleInterface *root = page();
        QAccessibleInterface *focus = root ? root->focusChild() : nullptr;
        return focus == root ? nullptr : focus;
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        QAccessibleInterface *root = page();
        return root ? root->childAt(x, y) : nullptr;
    }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(view_.data()); }
    QAccessibleInterface *child(int index) const override
    {
        QAccessibleInterface *root = page();
        return root ? root->child(index) : nullptr;
    }
    int childCount() const override
    {
        QAccessibleInterface *root = page();
        return root ? root->childCount() : 0;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        QAccessibleInterface *root = page();
        return root ? root->indexOfChild(child) : -1;
    }
    QString text(QAccessible::Text t) const override
    {
        QAccessibleInterface *root = page();
        return root ? root->text(t) : QString();
    }
    void setText(QAccessible::Text t, const QString &text) override
    {
        if (QAccessibleInterface *root = page())
            root->setText(t, text);
    }
    QRect rect() const override
    {
        QAccessibleInterface *root = page();
        return root ? root->rect() : QRect();
    }
    QAccessible::Role role() const override { return QAccessible::WebDocument; }
    QAccessible::State state() const override
    {
        QAccessibleInterface *root = page();
        QAccessible::State state = root ? root->state() : QAccessible::State();
        state.focused = false;
        return state;
    }
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        QAccessibleInterface *root = page();
        return root ? root->interface_cast(type) : nullptr;
    }

private:
    QPointer<QWebEngineView> view_;
};

class MapAccessible final : public QAccessibleWidget
{
public:
    MapAccessible(QWebEngineView *view, QWidget *notice)
        : QAccessibleWidget(view, QAccessible::Pane), notice_(notice), document_(new MapDocument(view)),
          documentId_(QAccessible::registerAccessibleInterface(document_))
    {
    }
    ~MapAccessible() override { QAccessible::deleteAccessibleInterface(documentId_); }

    int childCount() const override { return int(children().size()); }
    QAccessibleInterface *child(int index) const override { return children().value(index); }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (child && child == document_->page())
            child = document_;
        return int(children().indexOf(child));
    }
    // The notice lies over the page.
    QAccessibleInterface *childAt(int x, int y) const override
    {
        const QList<QAccessibleInterface *> shown = children();
        for (auto child = shown.crbegin(); child != shown.crend(); ++child) {
            if ((*child)->rect().contains(x, y))
                return *child;
        }
        return nullptr;
    }
    QAccessibleInterface *focusChild() const override
    {
        if (!widget()->hasFocus())
            return QAccessibleWidget::focusChild();
        QAccessibleInterface *inPage = document_->focusChild();
        return inPage ? inPage : const_cast<MapAccessible *>(this);
    }
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.focusable = true;
        state.focused = widget()->hasFocus() && !document_->focusChild();
        return state;
    }

private:
    QList<QAccessibleInterface *> children() const
    {
        QList<QAccessibleInterface *> shown;
        if (document_->isValid())
            shown << document_;
        if (notice_ && notice_->isVisible())
            shown << QAccessible::queryAccessibleInterface(notice_.data());
        return shown;
    }

    QPointer<QWidget> notice_;
    MapDocument *document_;
    QAccessible::Id documentId_;
};

} // namespace

void makeMapAccessible(QWebEngineView &view, QWidget &notice)
{
    useAccessibleInterface(new MapAccessible(&view, &notice));
    // The keyboard reaches the map through the surface the engine draws on,
    // which has no place in the tree; the map's node tells of it, once the
    // surface's own word has gone.
    QObject::connect(qApp, &QApplication::focusChanged, &view, [&view](QWidget *, QWidget *now) {
        if (!now || now != view.focusProxy())
            return;
        QMetaObject::invokeMethod(
            &view,
            [&view] {
                if (!view.hasFocus())
                    return;
                QAccessibleEvent focus(&view, QAccessible::Focus);
                QAccessible::updateAccessibility(&focus);
            },
            Qt::QueuedConnection);
    });
}
