#include "bridge/program_profile.h"

#include "bridge/folder_lock.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QWebEngineProfile>

namespace {

bool madeWritable(const QString &folder)
{
    return !folder.isEmpty() && QDir().mkpath(folder) && QFileInfo(folder).isWritable();
}

ProgramProfile::Storage take(std::unique_ptr<FolderLock> &lock, const QString &folder)
{
    lock = std::make_unique<FolderLock>(folder);
    switch (lock->state()) {
    case FolderLock::State::Held:
        return ProgramProfile::Storage::OnDisk;
    case FolderLock::State::HeldElsewhere:
        return ProgramProfile::Storage::InUse;
    case FolderLock::State::Failed:
        break;
    }
    return ProgramProfile::Storage::Unwritable;
}

} // namespace

ProgramProfile::ProgramProfile()
    : folder_(QStandardPaths::writableLocation(QStandardPaths::CacheLocation))
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (!canKeepFilesIn(folder_) || !madeWritable(folder_)) {
        storage_ = Storage::Unwritable;
    } else if (!madeWritable(data)) {
        storage_ = Storage::Unwritable;
        folder_ = data;
    } else {
        // Last, so that an instance that will not use the folders leaves no
        // lock in them; in the same order in every instance, so that one that
        // finds the first held never touches the second.
        storage_ = take(dataLock_, data);
        if (storage_ == Storage::Unwritable)
            folder_ = data;
        else if (storage_ == Storage::OnDisk)
            storage_ = take(cacheLock_, folder_);
    }
    if (storage_ != Storage::OnDisk) {
        cacheLock_.reset();
        dataLock_.reset();
        profile_ = std::make_unique<QWebEngineProfile>();
        return;
    }
    profile_ = std::make_unique<QWebEngineProfile>(QStringLiteral("mapa"));
    profile_->setCachePath(folder_);
    profile_->setPersistentStoragePath(data);
    profile_->setHttpCacheType(QWebEngineProfile::DiskHttpCache);
    profile_->setHttpCacheMaximumSize(int(kCacheBytes));
    profile_->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
}

ProgramProfile::~ProgramProfile() = default;

bool ProgramProfile::canKeepFilesIn(const QString &folder)
{
    QFileInfo existing(folder);
    while (!existing.exists() && !existing.isRoot())
        existing.setFile(existing.path());
    const QStorageInfo disk(existing.filePath());
    return existing.isDir() && existing.isWritable() && (!disk.isValid() || disk.bytesAvailable() >= kCacheBytes);
}
