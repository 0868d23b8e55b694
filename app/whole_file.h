#pragma once

#include <QByteArray>
#include <QString>

// What became of a write of a whole file.
enum class FileWrite {
    Written,
    Failed,   // nothing written; the reason says why
    NotAFile, // nothing written: path leads to a folder, a named pipe, a socket or a block device
};

// Writes bytes to path whole, or not at all: a file that cannot be written whole
// (full disk, missing folder, no permission) leaves whatever was at path as it
// was, and reason, when given, then holds the system's words for why. Only a
// regular file is replaced, and keeps its permissions. What path leads to
// through links decides: a character device gets the bytes written into it (a
// link to /dev/null takes them all), anything else but a regular file or
// nothing is refused at once, without waiting on it.
FileWrite writeWholeFile(const QString &path, const QByteArray &bytes, QString *reason = nullptr);
