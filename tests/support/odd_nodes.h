#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

// What a user may leave where the program writes a file, none of them a
// regular file: a named pipe, a socket, a folder, or a device node. Device
// nodes are made with mknod in the test's own folder, never taken from /dev:
// the kernel's null and full devices, and a block device that no driver
// serves. Only root may make them.
namespace oddNodes {

inline bool isDevice(const QString &kind)
{
    return kind.endsWith(QLatin1String("device"));
}

inline bool mknod(const QString &path, const QStringList &type)
{
    return QProcess::execute(QStringLiteral("mknod"), QStringList{path} + type) == 0;
}

// Makes a node of kind at path; false when it could not.
inline bool make(const QString &kind, const QString &path)
{
    if (kind == QLatin1String("named pipe"))
        return mknod(path, {"p"});
    if (kind == QLatin1String("folder"))
        return QDir().mkdir(path);
    if (kind == QLatin1String("null device"))
        return mknod(path, {"c", "1", "3"});
    if (kind == QLatin1String("full device"))
        return mknod(path, {"c", "1", "7"});
    if (kind == QLatin1String("block device"))
        return mknod(path, {"b", "0", "0"});
    if (kind != QLatin1String("socket"))
        return false;
    // Bound and closed again: the socket's node stays.
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    if (size_t(name.size()) >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const bool bound = fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
    if (fd >= 0)
        ::close(fd);
    return bound;
}

// The kind of node at path, links followed (the S_IFMT bits); 0 for none.
inline unsigned typeAt(const QString &path)
{
    struct stat status;
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? unsigned(status.st_mode & S_IFMT) : 0;
}

} // namespace oddNodes

// Where the program is to write a file, as users set it up: a folder of its
// own holding a node of some kind and, named as the file, a link to it.
class LinkedNode final
{
public:
    LinkedNode(const QString &kind, const QString &name) : link_(folder_.filePath(name))
    {
        const QString node = folder_.filePath(QStringLiteral("node"));
        made_ = oddNodes::make(kind, node) && QFile::link(node, link_);
        type_ = oddNodes::typeAt(node);
        // Open for reading without waiting, so a writer does not wait either:
        // whatever it writes into the pipe comes out here.
        if (kind == QLatin1String("named pipe"))
            reader_ = ::open(QFile::encodeName(node).constData(), O_RDONLY | O_NONBLOCK);
    }
    ~LinkedNode()
    {
        if (reader_ >= 0)
            ::close(reader_);
    }
    LinkedNode(const LinkedNode &) = delete;
    LinkedNode &operator=(const LinkedNode &) = delete;

    bool made() const { return made_ && (type_ != S_IFIFO || reader_ >= 0); }
    QString link() const { return link_; }

    // Whether all is as it was made: the node of the same kind, the link to
    // it, nothing else beside them, nothing written into a pipe.
    bool untouched() const
    {
        const QString node = folder_.filePath(QStringLiteral("node"));
        char byte;
        return oddNodes::typeAt(node) == type_ && QFileInfo(link_).symLinkTarget() == node
            && QDir(folder_.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot)
                   == QStringList({QFileInfo(link_).fileName(), QStringLiteral("node")})
            && (reader_ < 0 || ::read(reader_, &byte, 1) <= 0);
    }

private:
    QTemporaryDir folder_;
    QString link_;
    bool made_ = false;
    unsigned type_ = 0;
    int reader_ = -1;
};
#endif
