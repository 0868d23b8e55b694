#pragma once

#include <QElapsedTimer>

#include <functional>

// Milliseconds on a clock that never goes back. The parts that keep time
// read one, so that a test can give them a clock of its own and move it on.
using Clock = std::function<qint64()>;

// The machine's steady clock, counting from when it is made.
inline Clock steadyClock()
{
    QElapsedTimer started;
    started.start();
    return [started] { return started.elapsed(); };
}
