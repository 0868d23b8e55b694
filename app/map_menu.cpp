#include "app/map_menu.h"

#include "app/map_messages.h"

#include <QAccessible>
#include <QMenu>
#include <QWebEngineView>

namespace {

// The engine's action with the program's own caption: Spanish on every system,
// like the rest of the window (Qt's catalogues do not cover these menu texts).
QAction *engineAction(QWebEngineView &view, QWebEnginePage::WebAction which, const QString &caption)
{
    QAction *action = view.page()->action(which);
    action->setText(caption);
    return action;
}

} // namespace

QMenu *createMapMenu(QWebEngineView &view, bool textSelected)
{
    auto *menu = new QMenu(&view);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The engine's standard menu offers navigation, saving and the page's source,
    // none of which this page has; of its items only the text ones apply here.
    if (textSelected) {
        menu->addAction(engineAction(view, QWebEnginePage::Copy, copyTextCaption()));
        menu->addAction(engineAction(view, QWebEnginePage::SelectAll, selectAllCaption()));
        menu->addSeparator();
    }
    menu->addActions(view.actions());
    // Qt keeps an action's accessible item for its first menu, which is gone:
    // an item of a menu opened again would report nothing.
    for (QAction *action : menu->actions()) {
        if (QAccessibleInterface *item = QAccessible::queryAccessibleInterface(action))
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(item));
    }
    return menu;
}
