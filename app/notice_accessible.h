#pragma once

class QString;
class QWidget;

// Makes notice a notification to screen readers, holding its text and buttons.
void makeNoticeAccessible(QWidget &notice);

// Tells screen readers what notice now says: called as it appears, with
// wasShown false, and as its text changes while it shows.
void announceNotice(QWidget &notice, const QString &text, bool wasShown);
