#include "bridge/engine_start.h"

#include "bridge/api_key.h"

#include <QCoreApplication>

#include <algorithm>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

// The engine reads its switches after this one (since Qt 6.2), and only those.
const QByteArray kEngineArguments = "--webEngineArgs";

bool runsAsRoot()
{
#ifdef Q_OS_UNIX
    return geteuid() == 0;
#else
    return false;
#endif
}

} // namespace

EngineStart::EngineStart(int argc, char *argv[])
    : apiKey_(takeApiKeyFromEnvironment(&apiKeyWarning_)), arguments_(argv, argv + argc)
{
    // Chromium refuses to start as root with its sandbox on; every other user
    // keeps the sandbox. The switch goes last, so it is the engine's whether or
    // not the command line already gave the engine switches of its own.
    if (runsAsRoot()) {
        const bool given = std::any_of(arguments_.begin(), arguments_.end(), [](const QByteArray &argument) {
            return argument.compare(kEngineArguments, Qt::CaseInsensitive) == 0;
        });
        if (!given)
            arguments_.push_back(kEngineArguments);
        arguments_.push_back("--no-sandbox");
    }
    for (QByteArray &argument : arguments_)
        pointers_.push_back(argument.data());
    pointers_.push_back(nullptr);
    argc_ = int(arguments_.size());
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}
