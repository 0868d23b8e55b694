#include "app/page_copy.h"

#include "app/whole_file.h"
#include "page/line_ends.h"

#include <QDir>

QString defaultPageCopyPath()
{
#ifdef Q_OS_WIN
    return QStringLiteral("d:/docs/feina/googlemaps/google.html");
#else
    return QDir::homePath() + QStringLiteral("/docs/feina/googlemaps/google.html");
#endif
}

void writePageCopy(const QString &path, const QByteArray &page)
{
    writeWholeFile(path, withCrLf(page));
}
