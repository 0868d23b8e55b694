#pragma once

class QFile;

// What the program asks of the operating system where Qt has no call for it:
// the one place that makes POSIX calls, each with what stands for it on
// Windows.

// Whether the program runs with the rights of root.
bool runsAsRoot();

// The operating system's exclusive lock on an open file, taken without
// waiting. It lasts until the file is closed or the process ends, however it
// ends.
enum class FileLock { Taken, HeldElsewhere, Failed };
FileLock lockWholeFile(const QFile &file);

// SIGTERM (the session's end, a service manager) and SIGHUP (the terminal
// gone) end the application's event loop, as closing the window does, so
// that the program lets go of its cache as at any close.
void quitOnTerminationSignals();
