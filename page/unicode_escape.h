#pragma once

#include <QChar>
#include <QString>

// c as the escape \uXXXX, which script string literals read back as the very
// character and which keeps a line of the program's plain ASCII.
QString unicodeEscape(QChar c);
