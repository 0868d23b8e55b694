#pragma once

class QString;
class QWidget;

// The one place a failure's text reaches the user: a message box over window,
// with the window's title, that leaves the window usable while it is open. A
// very long text is cut to what a box of ordinary size holds.
void showErrorBox(QWidget *window, const QString &text);
