#include "app/whole_file.h"

#include <QSaveFile>

bool writeWholeFile(const QString &path, const QByteArray &bytes, QString *reason)
{
    // Unbuffered, so a write the disk refuses fails here rather than in the
    // flush on commit, which would still put the short file in place.
    QSaveFile file(path);
    const bool written = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)
        && file.write(bytes) == bytes.size() && file.commit();
    if (!written && reason)
        *reason = file.errorString();
    return written;
}
