#pragma once

class QAccessibleInterface;
class QObject;
class QString;

// The accessibility factory for PanelBar: the bar as a status bar, each panel
// as its text, the link panel as a link whose press follows it, then the bar's
// own widgets.
QAccessibleInterface *panelBarAccessible(const QString &className, QObject *object);
