#include "bridge/program_profile.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QWebEngineProfile>

namespace {

bool madeWritable(const QString &folder)
{
    return !folder.isEmpty() && QDir().mkpath(folder) && QFileInfo(folder).isWritable();
}

} // namespace

ProgramProfile::ProgramProfile()
    : folder_(QStandardPaths::writableLocation(QStandardPaths::CacheLocation))
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (madeWritable(folder_)) {
        lock_ = std::make_unique<QLockFile>(QDir(folder_).filePath(QStringLiteral("lock")));
        // Held for as long as the program runs, however long that is: only a
        // lock whose process is gone is taken over.
        lock_->setStaleLockTime(0);
        // Writing the lock is what shows a full disk.
        if (!lock_->tryLock())
            storage_ = lock_->error() == QLockFile::LockFailedError ? Storage::InUse : Storage::Unwritable;
    } else {
        storage_ = Storage::Unwritable;
    }
    if (storage_ == Storage::OnDisk && !madeWritable(data)) {
        storage_ = Storage::Unwritable;
        folder_ = data;
    }
    if (storage_ != Storage::OnDisk) {
        lock_.reset();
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
