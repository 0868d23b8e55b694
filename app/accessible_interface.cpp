#include "app/accessible_interface.h"

#include <QAccessible>

void useAccessibleInterface(QAccessibleInterface *iface)
{
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(QAccessible::queryAccessibleInterface(iface->object())));
    QAccessible::registerAccessibleInterface(iface);
}
