#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

// What the program settles before the application object exists, and before
// anything starts that would inherit the environment: the map key and the
// user's engine switches (QTWEBENGINE_CHROMIUM_FLAGS) are taken out of it, and
// the web engine's switches, the user's and the program's own, go into the
// arguments of the application object after --webEngineArgs, where the engine
// reads them and no program started later sees them. Before Qt 6.8 it also has
// the engine show its pages to screen readers on Linux.
class EngineStart final
{
public:
    EngineStart(int argc, char *argv[]);
    EngineStart(const EngineStart &) = delete;
    EngineStart &operator=(const EngineStart &) = delete;

    // The arguments for the application object, which keeps them: this object
    // must outlive it.
    int &argc() { return argc_; }
    char **argv() { return pointers_.data(); }

    // The key MAPS_API_KEY held, if it was a plain key; warning says why not.
    const std::optional<QString> &apiKey() const { return apiKey_; }
    const QString &apiKeyWarning() const { return apiKeyWarning_; }

private:
    QString apiKeyWarning_; // first: apiKey_ is made with it

    std::optional<QString> apiKey_;
    std::vector<QByteArray> arguments_;
    std::vector<char *> pointers_;
    int argc_ = 0;
};
