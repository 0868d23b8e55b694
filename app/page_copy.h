#pragma once

#include <QByteArray>
#include <QString>

// Where the program keeps its copy of the map page.
QString defaultPageCopyPath();

// Writes the page with CR LF line ends, replacing any earlier copy. A copy that
// cannot be written whole (missing folder, full disk), or whose place holds no
// regular file (a folder, a pipe), is skipped and the earlier one kept: nothing
// in the program reads it. A link to a device writes into it: a link to
// /dev/null switches the copy off.
void writePageCopy(const QString &path, const QByteArray &page);
