#pragma once

class QAccessibleInterface;
class QObject;
class QString;
class QWidget;

// The accessibility factory for MapNotice: the notice as a notification, its
// text, its buttons.
QAccessibleInterface *noticeAccessible(const QString &className, QObject *object);

// Tells screen readers what notice now says: called as it appears, with
// wasShown false, and as its text changes while it shows.
void announceNotice(QWidget &notice, const QString &text, bool wasShown);
