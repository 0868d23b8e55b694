#pragma once

#include <functional>

class QWidget;

// Calls then once, from the event loop: as soon as window's first frame is on
// screen, or as soon as the loop runs if window is not shown by then. Nothing
// is called if window is gone first.
void afterFirstFrame(QWidget *window, std::function<void()> then);
