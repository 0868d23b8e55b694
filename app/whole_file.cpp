#include "app/whole_file.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace {

enum class Node { FileOrNothing, CharacterDevice, Other };

// A write the disk takes only part of reports no error; the next one says why.
bool writeAll(QFileDevice &file, const QByteArray &bytes)
{
    for (qint64 done = 0; done < bytes.size();) {
        const qint64 written = file.write(bytes.constData() + done, bytes.size() - done);
        if (written <= 0)
            return false;
        done += written;
    }
    return true;
}

// The one place that asks the system itself: Qt tells no device from a pipe.
#ifdef Q_OS_UNIX
Node nodeAt(const QString &path)
{
    struct stat status;
    // A path the system cannot look at is left to the save, which says why.
    if (::stat(QFile::encodeName(path).constData(), &status) != 0 || S_ISREG(status.st_mode))
        return Node::FileOrNothing;
    return S_ISCHR(status.st_mode) ? Node::CharacterDevice : Node::Other;
}

// Opened without waiting, and looked at again once open, so that a pipe put in
// the device's place meanwhile is refused rather than waited on.
FileWrite writeIntoDevice(const QString &path, const QByteArray &bytes, QString *reason)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        if (reason)
            *reason = qt_error_string(errno);
        return FileWrite::Failed;
    }
    struct stat status;
    if (::fstat(fd, &status) != 0 || !S_ISCHR(status.st_mode)) {
        ::close(fd);
        return FileWrite::NotAFile;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    QFile device;
    device.open(fd, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle);
    if (writeAll(device, bytes))
        return FileWrite::Written;
    if (reason)
        *reason = device.errorString();
    return FileWrite::Failed;
}
#else
Node nodeAt(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() && !info.isFile() ? Node::Other : Node::FileOrNothing;
}

FileWrite writeIntoDevice(const QString &, const QByteArray &, QString *)
{
    return FileWrite::NotAFile;
}
#endif

} // namespace

FileWrite writeWholeFile(const QString &path, const QByteArray &bytes, QString *reason)
{
    switch (nodeAt(path)) {
    case Node::CharacterDevice:
        return writeIntoDevice(path, bytes, reason);
    case Node::Other:
        return FileWrite::NotAFile;
    case Node::FileOrNothing:
        break;
    }
    QSaveFile file(path);
    // Unbuffered, so a write the disk refuses fails here rather than in the
    // flush on commit, which would still put the short file in place.
    bool written = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    // The save gives its new file the permissions the old one has for whoever
    // runs the program, and root may write anything: a read-only file would
    // come out writable. The owner's, group's and others' are what it had.
    const QFileInfo earlier(path);
    if (written && earlier.exists())
        written = file.setPermissions(earlier.permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser));
    written = written && writeAll(file, bytes) && file.commit();
    if (!written && reason)
        *reason = file.errorString();
    return written ? FileWrite::Written : FileWrite::Failed;
}
