#include "bridge/folder_lock.h"

#include "bridge/system_calls.h"

#include <QCoreApplication>
#include <QDir>
#include <QSysInfo>

FolderLock::FolderLock(const QString &folder) : file_(QDir(folder).filePath(QStringLiteral("lock")))
{
    if (!file_.open(QIODevice::ReadWrite | QIODevice::Unbuffered))
        return;
    const FileLock lock = lockWholeFile(file_);
    if (lock != FileLock::Taken) {
        file_.close();
        state_ = lock == FileLock::HeldElsewhere ? State::HeldElsewhere : State::Failed;
        return;
    }
    const QByteArray holder = QByteArray::number(QCoreApplication::applicationPid()) + '\n'
                              + QCoreApplication::applicationName().toUtf8() + '\n'
                              + QSysInfo::machineHostName().toUtf8() + '\n';
    if (!file_.resize(0) || file_.write(holder) != holder.size()) {
        file_.close();
        return;
    }
    state_ = State::Held;
}
