// Qt's own texts follow the system's language, the window's direction does not:
// each case runs this program again as a child with the locale's environment,
// where it starts the way the program does, reaches the window's error box as a
// user would and reports its button, or reports the directions it finds.
#include "app/qt_translations.h"
#include "test_main.h"
#include "window_fixture.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTextStream>
#include <QWebEngineView>

namespace {

const QString kReportSwitch = QStringLiteral("--report-qt-texts");
const QString kDirectionSwitch = QStringLiteral("--report-directions");

QString named(Qt::LayoutDirection direction)
{
    return direction == Qt::RightToLeft ? QStringLiteral("right to left") : QStringLiteral("left to right");
}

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
        if (!waitUntil([&] { return !errorBoxes().isEmpty(); }))
            return 2;
        QTextStream(stdout) << errorBoxes().constFirst()->button(QMessageBox::Ok)->text();
        return 0;
    }

    // Qt's direction for the language, then the window's, then every part of
    // the window that goes another way than the window.
    int printDirections()
    {
        if (!openWindow())
            return 1;
        QStringList report{named(QGuiApplication::layoutDirection()), named(form->layoutDirection())};
        for (QWidget *part : form->findChildren<QWidget *>()) {
            if (!part->isWindow() && part->layoutDirection() != form->layoutDirection())
                report << part->objectName();
        }
        // The window's own popups too: the map's menu and its lists'.
        if (!waitForMapPage())
            return 1;
        form->activateWindow();
        if (!QTest::qWaitForWindowActive(form.get()))
            return 1;
        child<QWebEngineView>("wbWeb")->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Menu);
        if (!waitUntil([] { return QApplication::activePopupWidget() != nullptr; }))
            return 2;
        if (QApplication::activePopupWidget()->layoutDirection() != form->layoutDirection())
            report << "map menu";
        QApplication::activePopupWidget()->close();
        for (QComboBox *list : form->findChildren<QComboBox *>()) {
            list->showPopup();
            if (list->view()->window()->layoutDirection() != form->layoutDirection())
                report << list->objectName() + " popup";
            list->hidePopup();
        }
        QTextStream(stdout) << report.join(u'\n');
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

    void theWindowReadsLeftToRightInEveryLanguage_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("qtDirection");
        QTest::newRow("Arabic") << "ar_EG.UTF-8" << "right to left";
        QTest::newRow("Hebrew") << "he_IL.UTF-8" << "right to left";
        QTest::newRow("Spanish") << "es_ES.UTF-8" << "left to right";
    }

    void theWindowReadsLeftToRightInEveryLanguage()
    {
        QFETCH(QString, lang);
        QFETCH(QString, qtDirection);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"})
            environment.remove(QString::fromLatin1(name));
        environment.insert("LANG", lang);
        QProcess child;
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), {kDirectionSwitch});
        QVERIFY(child.waitForFinished(120000));
        QCOMPARE(child.exitCode(), 0);
        QCOMPARE(QString::fromUtf8(child.readAllStandardOutput()).split(u'\n'),
                 (QStringList{qtDirection, "left to right"}));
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
    if (application.arguments().contains(kDirectionSwitch)) {
        installQtTranslations(&application);
        return QtTextsReport().printDirections();
    }
    TestLanguage test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_language.moc"
