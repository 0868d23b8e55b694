// What the program tells the system: its answers to --help and --version, given
// without a window, and the desktop entry and icon its windows carry.
#include "app/command_line.h"
#include "app/program_identity.h"
#include "project1_version.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace {

const QString kHelp = QStringLiteral("Uso: Project1 [opciones]\n");
const QString kVersion = QStringLiteral("Project1 " PROJECT1_VERSION "\n");

// The built program as a terminal without a display, in the C locale, starts
// it, with what change adds to that environment.
QProcess *startProgram(QProcess *program, const QStringList &arguments,
                       const std::function<void(QProcessEnvironment &)> &change = {})
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("LANG"), QStringLiteral("C"));
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    if (change)
        change(environment);
    program->setProcessEnvironment(environment);
    program->start(QStringLiteral(PROGRAM_PATH), arguments);
    return program;
}

// A process's arguments or starting environment, from /proc.
QByteArrayList procList(qint64 pid, const char *file)
{
    QFile list(QStringLiteral("/proc/%1/%2").arg(pid).arg(QLatin1String(file)));
    return list.open(QIODevice::ReadOnly) ? list.readAll().split('\0') : QByteArrayList();
}
QByteArrayList processArguments(qint64 pid) { return procList(pid, "cmdline"); }
QByteArrayList processEnvironment(qint64 pid) { return procList(pid, "environ"); }

// A process of the web engine that pid started (its zygote, which starts the
// renderers with its own arguments); 0 while there is none.
qint64 engineProcessOf(qint64 pid)
{
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // "pid (name) state ppid …": the name may hold spaces, never ") ".
        const QByteArray line = stat.readAll();
        const qint64 parent = line.mid(line.lastIndexOf(')') + 2).split(' ').value(1).toLongLong();
        if (parent == pid && processArguments(entry.toLongLong()).contains("--type=zygote"))
            return entry.toLongLong();
    }
    return 0;
}

// The built program started as by startProgram, with the engine's developer
// tools to be asked for on port, a port free now (the engine refuses port 0),
// a home folder of its own for its page copy, cache and data, and its standard
// error caught.
class EngineStartUp final
{
public:
    EngineStartUp()
    {
        QTcpServer probe;
        if (!probe.listen(QHostAddress::LocalHost))
            qFatal("no local port is free");
        port = QByteArray::number(probe.serverPort());
        QObject::connect(&program, &QProcess::readyReadStandardError, &program,
                         [this] { errors += program.readAllStandardError(); });
    }
    ~EngineStartUp()
    {
        program.kill();
        program.waitForFinished();
    }
    Q_DISABLE_COPY_MOVE(EngineStartUp)

    void start(const QStringList &arguments, const std::function<void(QProcessEnvironment &)> &change)
    {
        startProgram(&program, arguments, [&](QProcessEnvironment &environment) {
            environment.insert(QStringLiteral("HOME"), home.path());
            environment.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
            environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
            change(environment);
        });
    }
    // The engine is up, its developer tools on port.
    bool listening() const { return errors.contains("DevTools listening on ws://127.0.0.1:" + port + '/'); }

    QByteArray port;
    QTemporaryDir home;
    QByteArray errors;
    QProcess program;
};

} // namespace

class TestProgram final : public QObject
{
    Q_OBJECT

private slots:
    void theCommandLineAnswersOrStarts_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("answer"); // how it begins; empty: the program starts

        QTest::newRow("none") << QStringList{} << "";
        QTest::newRow("--help") << QStringList{"--help"} << kHelp;
        QTest::newRow("-h") << QStringList{"-h"} << kHelp;
        QTest::newRow("--version") << QStringList{"--version"} << kVersion;
        QTest::newRow("unknown option") << QStringList{"--ayuda"} << "";
        QTest::newRow("Qt's -platform") << QStringList{"-platform", "offscreen"} << "";
        // Read as letters, the word would hold an h.
        QTest::newRow("Qt's -stylesheet") << QStringList{"-stylesheet", "oscuro.qss"} << "";
        QTest::newRow("engine's debugging port") << QStringList{"--remote-debugging-port=9222"} << "";
        QTest::newRow("engine's logging level") << QStringList{"--v=1"} << "";
        QTest::newRow("--help for the engine") << QStringList{"--webEngineArgs", "--help"} << "";
        QTest::newRow("--help before the engine's") << QStringList{"--help", "--webEngineArgs", "--v=1"} << kHelp;
        QTest::newRow("--version among Qt's") << QStringList{"-platform", "offscreen", "--version", "-reverse"}
                                              << kVersion;
    }

    void theCommandLineAnswersOrStarts()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, answer);

        const std::optional<QString> given = commandLineAnswer(QStringList{"Project1"} + arguments);
        if (answer.isEmpty()) {
            QVERIFY2(!given, qPrintable(given.value_or(QString())));
        } else {
            QVERIFY(given);
            QVERIFY2(given->startsWith(answer), qPrintable(*given));
        }
    }

    void theProgramAnswersInSpanishWithoutAWindow_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("expected"); // a line of the answer

        QTest::newRow("--help") << "--help" << "  --version    Muestra la versión del programa y termina.";
        QTest::newRow("--version") << "--version" << kVersion.trimmed();
    }

    // Without a display, a program that built its application object first would
    // fail here rather than answer.
    void theProgramAnswersInSpanishWithoutAWindow()
    {
        QFETCH(QString, option);
        QFETCH(QString, expected);

        QProcess program;
        startProgram(&program, {option});
        QVERIFY2(program.waitForFinished(), "the program did not end by itself");
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        const QString output = QString::fromUtf8(program.readAllStandardOutput());
        QCOMPARE(output, *commandLineAnswer({"Project1", option}));
        QVERIFY2(output.split('\n').contains(expected), qPrintable(output));
        QCOMPARE(program.readAllStandardError(), QByteArray());
    }

    void withoutADisplayTheProgramSaysHowToStartIt_data()
    {
        QTest::addColumn<QString>("variable"); // set to value; empty: none
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("told"); // else Qt has its say about the display

        QTest::newRow("no display") << "" << "" << true;
        QTest::newRow("an empty display") << "DISPLAY" << "" << true;
        QTest::newRow("an empty Wayland display") << "WAYLAND_DISPLAY" << "" << true;
        // A session of Wayland alone: no display of X, and no compositor here.
        QTest::newRow("a Wayland display") << "WAYLAND_DISPLAY" << "project1-no-compositor" << false;
    }

    // One line that Qt's own error, with its advice to reinstall, does not follow.
    void withoutADisplayTheProgramSaysHowToStartIt()
    {
        QFETCH(QString, variable);
        QFETCH(QString, value);
        QFETCH(bool, told);

        QProcess program;
        startProgram(&program, {}, [&](QProcessEnvironment &environment) {
            if (!variable.isEmpty())
                environment.insert(variable, value);
        });
        QVERIFY2(program.waitForFinished(), "the program did not end by itself");
        const QString errors = QString::fromUtf8(program.readAllStandardError());
        const QString sentence = QStringLiteral("No se encontró ninguna pantalla gráfica. Inicie Project1 desde una "
                                                "sesión de escritorio o, sin pantalla, con la opción -platform "
                                                "offscreen.\n");
        if (!told) {
            QVERIFY(program.exitStatus() != QProcess::NormalExit || program.exitCode() != 0);
            QVERIFY2(!errors.contains("pantalla"), qPrintable(errors));
            return;
        }
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 1);
        QCOMPARE(errors, sentence);
        QCOMPARE(program.readAllStandardOutput(), QByteArray());
    }

    void qtReadsItsOwnOptions_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("platform"); // QT_QPA_PLATFORM; null: not set

        QTest::newRow("-platform") << QStringList{"-platform", "noexiste"} << QString();
        QTest::newRow("--platform") << QStringList{"--platform", "noexiste"} << QString();
        QTest::newRow("QT_QPA_PLATFORM") << QStringList{} << "noexiste";
    }

    // A platform that does not exist makes Qt itself stop, naming it: the
    // choice got through to Qt, with no display in the environment.
    void qtReadsItsOwnOptions()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, platform);

        QProcess program;
        startProgram(&program, arguments, [&](QProcessEnvironment &environment) {
            if (!platform.isNull())
                environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
        });
        QVERIFY2(program.waitForFinished(), "the program did not end by itself");
        QVERIFY(program.exitStatus() != QProcess::NormalExit || program.exitCode() != 0);
        const QByteArray errors = program.readAllStandardError();
        QVERIFY2(errors.contains("\"noexiste\""), errors.constData());
        QVERIFY2(!errors.contains("pantalla"), errors.constData());
    }

    void theEngineReadsItsOwnOptions_data()
    {
        QTest::addColumn<QString>("flags"); // QTWEBENGINE_CHROMIUM_FLAGS, %1 the port; null: not set
        QTest::addColumn<bool>("portInFlags"); // else after --webEngineArgs
        QTest::addColumn<QString>("level"); // a log level after --webEngineArgs; empty: none
        QTest::addColumn<QString>("engineLevel"); // the one the engine's processes are given

        QTest::newRow("after --webEngineArgs") << QString() << false << "" << "3";
        // Qt reads only the variable's switches once it is set, even empty.
        QTest::newRow("after --webEngineArgs, the variable empty") << "" << false << "" << "3";
        QTest::newRow("after --webEngineArgs, the variable with a switch") << "--disable-gpu" << false << "" << "3";
        QTest::newRow("in the variable") << "--disable-gpu --remote-debugging-port=%1" << true << "" << "3";
        QTest::newRow("in the variable, quoted") << "  \"--remote-debugging-port=%1\"  " << true << "" << "3";
        // The program's quiet default gives way to the user's, and the
        // command line to the variable.
        QTest::newRow("a log level after --webEngineArgs") << QString() << false << "0" << "0";
        QTest::newRow("a log level in the variable") << "--log-level=1 --remote-debugging-port=%1" << true << ""
                                                     << "1";
        QTest::newRow("a log level in both") << "--log-level=1" << false << "2" << "2";
    }

    // The engine opens its developer tools on the port asked for, after
    // --webEngineArgs or in the variable; as root it starts at all only with
    // the program's own switch, which nothing it starts inherits. Its
    // processes show the switches that won.
    void theEngineReadsItsOwnOptions()
    {
#ifdef Q_OS_LINUX
        QFETCH(QString, flags);
        QFETCH(bool, portInFlags);
        QFETCH(QString, level);
        QFETCH(QString, engineLevel);

        EngineStartUp started;
        const QString given = flags.arg(QString::fromLatin1(started.port));
        QStringList arguments{"-platform", "offscreen"};
        if (!portInFlags || !level.isEmpty())
            arguments << "--webEngineArgs";
        if (!portInFlags)
            arguments << "--remote-debugging-port=" + started.port;
        if (!level.isEmpty())
            arguments << "--log-level=" + level;
        started.start(arguments, [&](QProcessEnvironment &environment) {
            environment.remove(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"));
            if (!flags.isNull())
                environment.insert(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"), given);
        });
        QTRY_VERIFY2_WITH_TIMEOUT(started.listening(), started.errors.constData(), 30000);

        // The engine's processes run; as root, without the sandbox.
        qint64 engineProcess = 0;
        QTRY_VERIFY_WITH_TIMEOUT((engineProcess = engineProcessOf(started.program.processId())) != 0, 30000);
        QCOMPARE(started.program.state(), QProcess::Running);
        const QByteArrayList engineArguments = processArguments(engineProcess);
        const bool root = QFileInfo(QStringLiteral("/proc/self")).ownerId() == 0;
        QCOMPARE(engineArguments.contains("--no-sandbox"), root);
        QByteArrayList levels;
        for (const QByteArray &argument : engineArguments) {
            if (argument.startsWith("--log-level="))
                levels << argument;
        }
        QCOMPARE(levels, QByteArrayList{"--log-level=" + engineLevel.toLatin1()});
        // What the engine inherited holds the variable as the user set it, if at all.
        for (const QByteArray &variable : processEnvironment(engineProcess)) {
            if (variable.startsWith("QTWEBENGINE_CHROMIUM_FLAGS="))
                QCOMPARE(QString::fromUtf8(variable.mid(variable.indexOf('=') + 1)), given);
            QVERIFY2(!variable.startsWith("QTWEBENGINE_DISABLE_SANDBOX="), variable.constData());
        }
#else
        QSKIP("reads the engine's processes from /proc");
#endif
    }

    // By the time the engine listens for its developer tools it has started,
    // and Qt has had its say about the engine's graphics: by default, nothing.
    void theEngineStartsQuietly()
    {
        EngineStartUp started;
        started.start({"-platform", "offscreen", "--webEngineArgs", "--remote-debugging-port=" + started.port},
                      [](QProcessEnvironment &environment) {
                          environment.remove(QStringLiteral("QT_LOGGING_RULES"));
                          environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
                      });
        QTRY_VERIFY2_WITH_TIMEOUT(started.listening(), started.errors.constData(), 30000);
        QVERIFY2(!started.errors.contains("qt.webenginecontext"), started.errors.constData());
        QVERIFY2(!started.errors.contains("Init Parameters"), started.errors.constData());
    }

    void theWindowsBelongToTheDesktopEntry()
    {
        applyProgramIdentity();
        const QString entry = QStringLiteral(SOURCE_DIR "/share/applications/%1.desktop")
                                  .arg(QGuiApplication::desktopFileName());
        QVERIFY2(QFile::exists(entry), qPrintable(entry));
    }

    void theWindowIconIsTheMenuIcon_data()
    {
        QTest::addColumn<QString>("file");
        QDirIterator pngs(QStringLiteral(SOURCE_DIR "/share/icons/hicolor"), {"*.png"}, QDir::Files,
                          QDirIterator::Subdirectories);
        while (pngs.hasNext()) {
            const QString file = pngs.next();
            QTest::newRow(qPrintable(file.section('/', -3, -3))) << file;
        }
    }

    void theWindowIconIsTheMenuIcon()
    {
        QFETCH(QString, file);

        applyProgramIcon(decodeProgramIcon().get());
        const QImage drawn(file);
        QVERIFY(!drawn.isNull());
        const QIcon icon = QGuiApplication::windowIcon();
        QVERIFY2(icon.availableSizes().contains(drawn.size()), "the window icon lacks this size");
        const QImage shown = icon.pixmap(drawn.size()).toImage();
        // Pixmaps hold premultiplied pixels: compare in that form, or the edges' rounding differs.
        QCOMPARE(shown.convertToFormat(QImage::Format_ARGB32_Premultiplied),
                 drawn.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }
};

QTEST_MAIN(TestProgram)
#include "tst_program.moc"
