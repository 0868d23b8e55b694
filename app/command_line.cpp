#include "app/command_line.h"

#include "app/map_messages.h"
#include "project1_version.h"

#include <QCommandLineParser>

#include <cstdio>

namespace {

const char kHelp[] =
    "Uso: Project1 [opciones]\n"
    "Muestra un mapa interactivo y lo reconstruye desde un panel de opciones.\n"
    "\n"
    "Opciones:\n"
    "  -h, --help   Muestra esta ayuda y termina.\n"
    "  --version    Muestra la versión del programa y termina.\n"
    "\n"
    "Acepta también las opciones de Qt (por ejemplo -platform offscreen) y, tras\n"
    "--webEngineArgs, las del motor web (por ejemplo\n"
    "--webEngineArgs --remote-debugging-port=9222).\n";

} // namespace

std::optional<QString> commandLineAnswer(const QStringList &arguments)
{
    QCommandLineParser parser;
    // Qt's options are single-dash words (-platform, -reverse): read as letters,
    // they could spell one of ours.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // No -v: the engine's logging switch --v=1 would read as it.
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringLiteral("version"));
    parser.addOption(help);
    parser.addOption(version);
    // What follows --webEngineArgs is the engine's alone.
    parser.parse(arguments.mid(0, arguments.indexOf(QStringLiteral("--webEngineArgs"))));
    if (parser.isSet(help))
        return QString::fromUtf8(kHelp);
    if (parser.isSet(version))
        return QStringLiteral("Project1 " PROJECT1_VERSION "\n");
    return std::nullopt;
}

bool answeredCommandLine(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    const std::optional<QString> answer = commandLineAnswer(arguments);
    if (answer)
        std::fputs(answer->toLocal8Bit().constData(), stdout);
    return answer.has_value();
}

bool toldNoDisplay(int argc, char *argv[])
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    for (const char *variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        if (!qEnvironmentVariableIsEmpty(variable))
            return false;
    }
    for (int i = 1; i < argc && qstrcmp(argv[i], "--webEngineArgs") != 0; ++i) {
        if (qstrcmp(argv[i], "-platform") == 0 || qstrcmp(argv[i], "--platform") == 0)
            return false;
    }
    std::fprintf(stderr, "%s\n", noDisplayMessage().toLocal8Bit().constData());
    return true;
#else
    Q_UNUSED(argc);
    Q_UNUSED(argv);
    return false;
#endif
}
