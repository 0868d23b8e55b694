#include "bridge/system_calls.h"

#include <QFile>

#ifdef Q_OS_UNIX
#include <QCoreApplication>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

int signalPipe[2] = {-1, -1};

void onTerminationSignal(int)
{
    // All a signal handler may safely do: the event loop reads the byte.
    const char byte = 0;
    [[maybe_unused]] const ssize_t written = write(signalPipe[1], &byte, 1);
}

} // namespace

bool runsAsRoot()
{
    return geteuid() == 0;
}

FileLock lockWholeFile(const QFile &file)
{
    // On a network file system Linux makes it a POSIX lock, which the other
    // hosts see as well.
    if (flock(file.handle(), LOCK_EX | LOCK_NB) == 0)
        return FileLock::Taken;
    return errno == EWOULDBLOCK ? FileLock::HeldElsewhere : FileLock::Failed;
}

void quitOnTerminationSignals()
{
    if (pipe(signalPipe) != 0)
        return;
    for (const int end : signalPipe)
        fcntl(end, F_SETFD, FD_CLOEXEC);
    fcntl(signalPipe[1], F_SETFL, O_NONBLOCK);
    auto *notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [notifier] {
        // Once is enough: the program is on its way out.
        notifier->setEnabled(false);
        QCoreApplication::quit();
    });
    struct sigaction action = {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);
}

#else
#include <io.h>
#include <windows.h>

bool runsAsRoot()
{
    return false;
}

FileLock lockWholeFile(const QFile &file)
{
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(file.handle()));
    OVERLAPPED whole = {};
    if (LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD, MAXDWORD, &whole))
        return FileLock::Taken;
    return GetLastError() == ERROR_LOCK_VIOLATION ? FileLock::HeldElsewhere : FileLock::Failed;
}

void quitOnTerminationSignals()
{
    // Windows sends a windowed program no such signals.
}

#endif
