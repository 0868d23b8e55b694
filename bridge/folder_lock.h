#pragma once

#include <QFile>
#include <QString>

// One instance's hold on a folder: the file `lock` in it, held by the
// operating system's lock on it, which only a running holder keeps. A lock
// whose holder is gone, however it went (killed, its power cut, its pid now
// another's as in a PID namespace, on another host), is taken as it is; what
// the file says (pid, program, host, as QLockFile writes them) is for people
// to read. The file stays when its holder lets go, since removing it by its
// name could remove another instance's.
class FolderLock final
{
public:
    enum class State {
        Held,
        HeldElsewhere, // by another running instance
        Failed,        // the lock cannot be made or written
    };

    // Takes the lock of folder, which exists.
    explicit FolderLock(const QString &folder);
    Q_DISABLE_COPY_MOVE(FolderLock)

    State state() const { return state_; }

private:
    QFile file_;
    State state_ = State::Failed;
};
