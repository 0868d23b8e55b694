#pragma once

#include <QFile>
#include <QProcess>
#include <QStorageInfo>
#include <QTemporaryDir>

// A file system of its own, small enough to fill: a tmpfs mounted on a
// temporary folder, which needs root.
class TinyDisk final
{
public:
    explicit TinyDisk(qint64 bytes = 64 * 1024)
    {
        mounted_ = QProcess::execute("mount", {"-t", "tmpfs", "-o", "size=" + QString::number(bytes), "tmpfs",
                                               dir_.path()}) == 0;
    }
    ~TinyDisk()
    {
        if (mounted_)
            QProcess::execute("umount", {dir_.path()});
    }
    TinyDisk(const TinyDisk &) = delete;
    TinyDisk &operator=(const TinyDisk &) = delete;

    bool mounted() const { return mounted_; }
    QString filePath(const QString &name) const { return dir_.filePath(name); }

    // Fills the disk with one file, then gives back exactly bytes of it (whole
    // pages of memory, as tmpfs counts them).
    bool leaveFree(qint64 bytes)
    {
        QFile filler(filePath("filler"));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return false;
        const QByteArray block(4096, 'f');
        while (filler.write(block) == block.size()) {
        }
        return filler.resize(filler.size() - bytes) && QStorageInfo(dir_.path()).bytesAvailable() == bytes;
    }
    // From now on nothing can be written there, not even by root.
    bool makeReadOnly()
    {
        return QProcess::execute("mount", {"-o", "remount,ro", dir_.path()}) == 0;
    }

private:
    QTemporaryDir dir_;
    bool mounted_ = false;
};
