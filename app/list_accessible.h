#pragma once

class QWidget;

// Makes the lists among form's children tell a screen reader what they hold:
// each one's value, read as its text when it takes the focus and as that text
// changes, and the name it is given in the layout, which its caption then
// gives too, as a screen reader on Linux names a list by its caption.
void makeListsAccessible(QWidget &form);
