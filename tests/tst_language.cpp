// Qt's own texts follow the system's language: each case runs this program again
// as a child with the locale's environment, where it starts the way the program
// does, reaches the window's error box as a user would, and reports its button.
#include "app/qt_translations.h"
#include "test_main.h"
#include "window_fixture.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTextStream>

namespace {

const QString kReportSwitch = QStringLiteral("--report-qt-texts");

// The child's side: prints the button of the window's error box.
class QtTextsReport final : private WindowFixture
{
public:
    int print()
    {
        if (!openWindow())
            return 1;
        child<QLineEdit>("eLong")->setText("x");
        QTest::mouseClick(child<QPushButton>("bMostrar"), Qt::LeftButton);
        if (!QTest::qWaitFor([&] { return !errorBoxes().isEmpty(); }))
            return 2;
        QTextStream(stdout) << errorBoxes().constFirst()->button(QMessageBox::Ok)->text();
        return 0;
    }
};

} // namespace

class TestLanguage final : public QObject
{
    Q_OBJECT

private slots:
    void errorBoxButtonFollowsTheSystemLocale_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("lcAll");
        QTest::addColumn<QString>("button");
        // No generated system locale is needed: Qt reads the variables itself.
        QTest::newRow("Spanish") << "es_ES.UTF-8" << "" << "Aceptar";
        QTest::newRow("C") << "C" << "" << "OK";
        QTest::newRow("LC_ALL over LANG") << "C" << "es_ES.UTF-8" << "Aceptar";
        QTest::newRow("a language Qt lacks") << "eo.UTF-8" << "" << "OK";
    }

    void errorBoxButtonFollowsTheSystemLocale()
    {
        QFETCH(QString, lang);
        QFETCH(QString, lcAll);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"})
            environment.remove(QString::fromLatin1(name));
        environment.insert("LANG", lang);
        if (!lcAll.isEmpty())
            environment.insert("LC_ALL", lcAll);
        QProcess child;
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), {kReportSwitch});
        QVERIFY(child.waitForFinished(120000));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
        QTEST(QString::fromUtf8(child.readAllStandardOutput()), "button");
    }
};

int main(int argc, char *argv[])
{
    EngineStart engine(argc, argv);
    StubMapLibrary::registerScheme();
    QApplication application(engine.argc(), engine.argv());
    if (application.arguments().contains(kReportSwitch)) {
        installQtTranslations(&application);
        return QtTextsReport().print();
    }
    TestLanguage test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_language.moc"
