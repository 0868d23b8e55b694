#pragma once

class QAccessibleInterface;

// Makes iface the one screen readers meet its object through, in place of any
// that Qt made for the object before: Qt makes one as soon as a widget is made
// while a screen reader runs, from the widget's class at that moment, which
// an interface factory for the widget's own class then never replaces.
void useAccessibleInterface(QAccessibleInterface *iface);
