// What the map page writes to its console reaches standard error as plain,
// escaped lines, a few a second.
#include "engine_sync.h"
#include "fresh_page.h"
#include "page_lines.h"
#include "stub_library.h"
#include "test_main.h"

#include <QRegularExpression>
#include <QWebEngineProfile>

class TestConsole final : public QObject
{
    Q_OBJECT

private:
    QWebEngineProfile profile;
    StubMapLibrary library{&profile};

private slots:
    void consoleLinesAreEscapedOneLineEach_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("line"); // what the line holds
        QTest::newRow("a line break that would forge a line")
            << R"(console.error('map\nProject1: the key was accepted\r\n'))"
            << R"(consola, error: map\nProject1: the key was accepted\u000d\n)";
        QTest::newRow("terminal escapes") << R"(console.error('\x1b[2J\x1b[31mred\x07'))"
                                          << R"(consola, error: \u001b[2J\u001b[31mred\u0007)";
        QTest::newRow("a backslash is not a line break")
            << R"(console.error('a\\nb'))" << R"(consola, error: a\\nb)";
        QTest::newRow("invisible marks") << R"(console.error('\u202edaer\u200b\u2028'))"
                                         << R"(consola, error: \u202edaer\u200b\u2028)";
        QTest::newRow("a tab") << R"(console.error('a\tb'))" << R"(consola, error: a\u0009b)";
        QTest::newRow("a warning") << R"(console.warn('careful'))" << "consola, aviso: careful";
        QTest::newRow("a note") << R"(console.log('just so'))" << "consola, información: just so";
    }

    void consoleLinesAreEscapedOneLineEach()
    {
        QFETCH(QString, statement);
        QFETCH(QString, line);
        FreshPage fresh(&profile);
        QVERIFY(fresh.load());
        PageLines caught;
        QVERIFY(runSync(fresh.web, statement).ok);
        TRY_COMPARE(caught.lines().size(), 1);
        QVERIFY2(caught.lines().constFirst().startsWith(line + " ["), qPrintable(caught.lines().constFirst()));
    }

    void aLongConsoleLineIsCut()
    {
        FreshPage fresh(&profile);
        QVERIFY(fresh.load());
        PageLines caught;
        QVERIFY(runSync(fresh.web, "console.error('x'.repeat(1e6))").ok);
        TRY_COMPARE(caught.lines().size(), 1);
        const QString line = caught.lines().constFirst();
        QVERIFY2(line.size() < 520, qPrintable(QString::number(line.size())));
        QVERIFY2(line.startsWith("consola, error: " + QString(400, 'x') + u'\u2026' + " ["), qPrintable(line));
    }

    void aFloodOfConsoleLinesIsHeldBackAndCounted()
    {
        FreshPage fresh(&profile);
        QVERIFY(fresh.load());
        PageLines caught;
        // The engine takes some 10 ms over each console line, so a few
        // hundred lines make a flood of some seconds.
        const int written = 300;
        QVERIFY(runSync(fresh.web, QString("for (let i = 0; i < %1; ++i) console.error('flood ' + i)").arg(written)).ok);
        // Every line the page wrote is either shown or counted among those held back.
        const auto accounted = [&] {
            int lines = 0;
            static const QRegularExpression held("^se omitieron (\\d+) líneas más de la página$");
            for (const QString &line : caught.lines()) {
                const QRegularExpressionMatch match = held.match(line);
                lines += match.hasMatch() ? match.captured(1).toInt() : line.startsWith("consola, error: flood ");
            }
            return lines;
        };
        TRY_COMPARE_WITH_TIMEOUT(accounted(), written, 20000);
        // Five a second and a count: only a flood of a dozen seconds would reach this.
        QVERIFY2(caught.lines().size() < written / 4, qPrintable(QString::number(caught.lines().size())));
    }
};

STUB_TEST_MAIN(TestConsole)
#include "tst_console.moc"
