#include "app/notice_accessible.h"

#include "app/accessible_interface.h"

#include <QAccessibleWidget>
#include <QWidget>

void makeNoticeAccessible(QWidget &notice)
{
    useAccessibleInterface(new QAccessibleWidget(&notice, QAccessible::Notification));
}

void announceNotice(QWidget &notice, const QString &text, bool wasShown)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    Q_UNUSED(wasShown)
    QAccessibleAnnouncementEvent announcement(&notice, text);
    QAccessible::updateAccessibility(&announcement);
#else
    Q_UNUSED(text)
    QAccessibleEvent alert(&notice, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
    // Linux screen readers hear of an alert only as it shows: a notice that
    // shows already shows anew with its new text.
    if (wasShown) {
        QAccessibleEvent shown(&notice, QAccessible::ObjectShow);
        QAccessible::updateAccessibility(&shown);
    }
#endif
}
