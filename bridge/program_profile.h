#pragma once

#include <QString>

#include <memory>

class FolderLock;
class QWebEngineProfile;

// The program's web profile. Its HTTP cache lives on disk in the user's cache
// folder, capped, so that the map library need not cross the network at every
// start; what else the engine keeps for it goes into the user's data folder,
// and cookies stay in memory. The engine's storage is not safe for two
// processes at once: the first instance holds a lock in each folder for as
// long as it runs (FolderLock), so that one folder removed while it runs
// still keeps the next instance out. An instance that finds them held, or
// that cannot write into either folder, or whose cache folder's disk has no
// room for the cache, gets a profile off the record instead, which keeps
// everything in memory and writes nothing.
class ProgramProfile final
{
public:
    enum class Storage {
        OnDisk,
        InUse,      // another instance holds the folders
        Unwritable, // a folder cannot be made or written: see folder()
    };

    // Making it starts the web engine.
    ProgramProfile();
    ~ProgramProfile();
    Q_DISABLE_COPY_MOVE(ProgramProfile)

    QWebEngineProfile *profile() const { return profile_.get(); }
    Storage storage() const { return storage_; }
    // The folder it keeps its HTTP cache in, or, when unwritable, the one it
    // could not write into.
    const QString &folder() const { return folder_; }

    // What the cache may take on disk.
    static constexpr qint64 kCacheBytes = 50 * 1024 * 1024;
    // Whether folder, or the nearest folder above it that is there yet, can
    // be written, on a disk with room for the cache in full. A disk that has
    // less is full or nearly so, and nothing should be kept there.
    static bool canKeepFilesIn(const QString &folder);

private:
    Storage storage_ = Storage::OnDisk;
    QString folder_;
    // Declared before the profile, so they are let go only once the profile,
    // and with it the engine's hold on the folders, is gone.
    std::unique_ptr<FolderLock> dataLock_;
    std::unique_ptr<FolderLock> cacheLock_;
    std::unique_ptr<QWebEngineProfile> profile_;
};
