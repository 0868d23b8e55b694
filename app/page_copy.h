#pragma once

#include <QByteArray>
#include <QString>

// Where the program keeps its copy of the map page.
QString defaultPageCopyPath();

// Writes the page with CR LF line ends, replacing any earlier copy. A copy that
// cannot be written whole (missing folder, full disk) is skipped and the earlier
// one kept: nothing in the program reads it.
void writePageCopy(const QString &path, const QByteArray &page);
