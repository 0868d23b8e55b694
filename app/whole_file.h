#pragma once

#include <QByteArray>
#include <QString>

// Writes bytes to path whole, or not at all: a file that cannot be written whole
// (full disk, missing folder, no permission) leaves whatever was at path as it
// was. False when nothing was written; reason, when given, then holds the
// system's words for why.
bool writeWholeFile(const QString &path, const QByteArray &bytes, QString *reason = nullptr);
