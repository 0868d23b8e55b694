#include "bridge/engine_start.h"

#include "bridge/api_key.h"
#include "bridge/program_profile.h"
#include "bridge/system_calls.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QStandardPaths>
#include <QtGlobal>

#include <algorithm>

namespace {

// The engine reads its switches after this one (since Qt 6.2), and only those;
// or, when this variable is set, only the variable's, whatever the arguments say.
const QByteArray kEngineArguments = "--webEngineArgs";
constexpr char kEngineFlags[] = "QTWEBENGINE_CHROMIUM_FLAGS";

// The variable's switches as Qt splits them: at spaces, with double quotes
// around parts that hold spaces.
std::vector<QByteArray> splitFlags(const QByteArray &flags)
{
    std::vector<QByteArray> switches;
    QByteArray current;
    bool quoted = false;
    for (const char c : flags) {
        if (c == '"') {
            quoted = !quoted;
        } else if (c == ' ' && !quoted) {
            if (!current.isEmpty())
                switches.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.isEmpty())
        switches.push_back(current);
    return switches;
}

// Mesa's shader cache maps an index into memory that it has sized but not
// written, and on a disk that cannot hold it the program, which draws with
// the GL driver, dies of SIGBUS (Mesa 22, Debian 12); where it cannot make its
// folder, it says so on the terminal. Where the user's cache folder cannot
// take the program's own cache, it goes off; a folder the user gave it is the
// user's to mind.
void keepShaderCacheOffWhereTheCacheCannotGo()
{
    if (!qEnvironmentVariableIsSet("MESA_SHADER_CACHE_DIR")
        && !ProgramProfile::canKeepFilesIn(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)))
        qputenv("MESA_SHADER_CACHE_DISABLE", "true");
}

} // namespace

EngineStart::EngineStart(int argc, char *argv[])
    : apiKey_(takeApiKeyFromEnvironment(&apiKeyWarning_)), arguments_(argv, argv + argc)
{
    // The user's switches from the environment go first among the engine's,
    // so that those on the command line win, and out of the environment, so
    // that the engine reads the arguments and nothing started later inherits
    // the variable.
    // Before them, the program's quiet default: Chromium writes only what stops
    // it, unless the user asks for more (--log-level=0 after --webEngineArgs).
    std::vector<QByteArray> engine{"--log-level=3"};
    if (qEnvironmentVariableIsSet(kEngineFlags)) {
        const std::vector<QByteArray> flags = splitFlags(qgetenv(kEngineFlags));
        engine.insert(engine.end(), flags.begin(), flags.end());
        qunsetenv(kEngineFlags);
    }
    const auto given = std::find_if(arguments_.begin(), arguments_.end(), [](const QByteArray &argument) {
        return argument.compare(kEngineArguments, Qt::CaseInsensitive) == 0;
    });
    if (given != arguments_.end()) {
        engine.insert(engine.end(), given + 1, arguments_.end());
        arguments_.erase(given, arguments_.end());
    }
    // Chromium refuses to start as root with its sandbox on; every other user
    // keeps the sandbox. The switch goes last, so the engine has it whatever
    // else it was given.
    if (runsAsRoot())
        engine.push_back("--no-sandbox");
    arguments_.push_back(kEngineArguments);
    arguments_.insert(arguments_.end(), engine.begin(), engine.end());
    for (QByteArray &argument : arguments_)
        pointers_.push_back(argument.data());
    pointers_.push_back(nullptr);
    argc_ = int(arguments_.size());
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // Qt's own shader and pipeline caches (qtshadercache-*, and from Qt 6.5
    // qtpipelinecache-*) would go into the program's cache folder, where an
    // instance off the record must write nothing and a full disk would take
    // nothing; for the few shaders Qt draws the engine's frames with, they
    // save no time worth having.
    QCoreApplication::setAttribute(Qt::AA_DisableShaderDiskCache);
    keepShaderCacheOffWhereTheCacheCannotGo();
#if defined(Q_OS_LINUX) && QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    // Before Qt 6.8 the engine shows its pages to a Linux screen reader only
    // when asked to; the map page is read as from 6.8 on, unless the user says
    // otherwise. It costs nothing while no screen reader runs.
    if (!qEnvironmentVariableIsSet("QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY"))
        qputenv("QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY", "1");
#endif
    // Qt's report of the engine's graphics set-up, a block at every start;
    // QT_LOGGING_RULES="qt.webenginecontext.info=true" shows it again.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.webenginecontext.info=false"));
}
