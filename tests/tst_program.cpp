// What the program tells the system: its answers to --help and --version, given
// without a window, and the desktop entry and icon its windows carry.
#include "app/command_line.h"
#include "app/program_identity.h"
#include "project1_version.h"

#include <QDirIterator>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString kHelp = QStringLiteral("Uso: Project1 [opciones]\n");
const QString kVersion = QStringLiteral("Project1 " PROJECT1_VERSION "\n");

// The built program as a terminal without a display, in the C locale, starts it.
QProcess *startProgram(QProcess *program, const QStringList &arguments)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("LANG"), QStringLiteral("C"));
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    program->setProcessEnvironment(environment);
    program->start(QStringLiteral(PROGRAM_PATH), arguments);
    return program;
}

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

    // A platform that does not exist makes Qt itself stop, naming it: the option
    // got through to Qt.
    void qtReadsItsOwnOptions()
    {
        QProcess program;
        startProgram(&program, {"-platform", "noexiste"});
        QVERIFY2(program.waitForFinished(), "the program did not end by itself");
        QVERIFY(program.exitStatus() != QProcess::NormalExit || program.exitCode() != 0);
        const QByteArray errors = program.readAllStandardError();
        QVERIFY2(errors.contains("\"noexiste\""), errors.constData());
    }

    // The engine opens its developer tools on the port asked for after --webEngineArgs.
    void theEngineReadsItsOwnOptions()
    {
        QTcpServer probe; // a port free now; the engine refuses port 0
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        const QByteArray port = QByteArray::number(probe.serverPort());
        probe.close();
        QTemporaryDir home; // the program writes its page copy under the home folder
        QByteArray errors;
        QProcess program;
        connect(&program, &QProcess::readyReadStandardError, &program,
                [&] { errors += program.readAllStandardError(); });
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), home.path());
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(PROGRAM_PATH),
                      {"-platform", "offscreen", "--webEngineArgs", "--remote-debugging-port=" + port});
        QTRY_VERIFY2_WITH_TIMEOUT(errors.contains("DevTools listening on ws://127.0.0.1:" + port + '/'),
                                  errors.constData(), 30000);
        program.kill();
        program.waitForFinished();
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
