#pragma once

#include <QStringList>

#include <optional>

// The text --help or --version asks for, or nothing when the program should
// start. Options the program does not know belong to Qt or to the web engine,
// which read them later; they never stop the start.
std::optional<QString> commandLineAnswer(const QStringList &arguments);

// Prints the answer, if the command line asks for one, before any window or
// display is needed; true when it did, and the program should end.
bool answeredCommandLine(int argc, char *argv[]);

// When nothing names a display or platform to open the window on (no X or
// Wayland display in the environment, no -platform, no QT_QPA_PLATFORM),
// says so on standard error with how to start the program, before Qt would
// stop with an error of its own; true when it did, and the program should end.
bool toldNoDisplay(int argc, char *argv[]);
