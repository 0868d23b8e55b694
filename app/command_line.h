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
