#pragma once

#include <QFile>
#include <QString>

#ifdef Q_OS_UNIX
#include <sys/stat.h>

// A file's mode as the system tells it, in octal as chmod writes it ("644"),
// to be compared bit by bit: root may read and write whatever the bits say,
// so trying the file proves nothing. Empty when there is no file.
inline QString fileMode(const QString &path)
{
    struct stat status;
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return QString();
    return QString::number(status.st_mode & 07777, 8);
}

// The process's umask set to mask while it lives, then given back.
class UmaskSet final
{
public:
    explicit UmaskSet(mode_t mask) : earlier_(::umask(mask)) {}
    ~UmaskSet() { ::umask(earlier_); }
    Q_DISABLE_COPY_MOVE(UmaskSet)

private:
    const mode_t earlier_;
};
#endif
