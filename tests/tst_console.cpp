// What the map page writes to its console reaches standard error as plain,
// escaped lines, a few a second.
#include "engine_sync.h"
#include "fresh_page.h"
#include "page_lines.h"
#include "stub_library.h"
#include "test_main.h"

#include <QRegularExpression>
#include <QSignalSpy>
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

    void aLongConsoleLineIsCut_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("kept"); // what is left of the message before the "…"
        const QString face = QStringLiteral("\U0001F600"); // one character, two UTF-16 units
        QTest::newRow("a million characters") << "console.error('x'.repeat(1e6))" << QString(400, 'x');
        // The cut falls between the two halves of a character, which stays whole.
        QTest::newRow("a character across the cut")
            << "console.error('x'.repeat(399) + '\\u{1F600}'.repeat(1e3))" << QString(399, 'x') + face;
        QTest::newRow("a character just after the cut")
            << "console.error('x'.repeat(400) + '\\u{1F600}'.repeat(1e3))" << QString(400, 'x');
    }

    void aLongConsoleLineIsCut()
    {
        QFETCH(QString, statement);
        QFETCH(QString, kept);
        FreshPage fresh(&profile);
        QVERIFY(fresh.load());
        PageLines caught;
        QVERIFY(runSync(fresh.web, statement).ok);
        TRY_COMPARE(caught.lines().size(), 1);
        const QString line = caught.lines().constFirst();
        QVERIFY2(line.size() < 520, qPrintable(QString::number(line.size())));
        QVERIFY2(line.startsWith("consola, error: " + kept + u'\u2026' + " ["), qPrintable(line));
    }

    // A flood, and another after the first count: each is counted in full.
    void aFloodOfConsoleLinesIsHeldBackAndCounted()
    {
        FreshPage fresh(&profile);
        QVERIFY(fresh.load());
        PageLines caught;
        const int written = 300;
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
        for (int flood = 1; flood <= 2; ++flood) {
            QVERIFY(runSync(fresh.web, QString("for (let i = 0; i < %1; ++i) console.error('flood ' + i)").arg(written))
                        .ok);
            TRY_COMPARE_WITH_TIMEOUT(accounted(), flood * written, 20000);
        }
        // A few a second and a count: only a flood of a dozen seconds would reach this.
        QVERIFY2(caught.lines().size() < 2 * written / 4, qPrintable(QString::number(caught.lines().size())));
    }

    // Unless the user turns them on (QT_LOGGING_RULES), the page's lines stay unwritten.
    void thePagesLinesAreOffByDefault()
    {
        if (qEnvironmentVariableIsSet("QT_LOGGING_RULES"))
            QSKIP("QT_LOGGING_RULES may turn the page's lines on");
        FreshPage fresh(&profile);
        QVERIFY(fresh.load());
        const PageLines caught(PageLines::Rules::AsTheyAre);
        QSignalSpy heard(&fresh.web, &EngineWebView::consoleLine);
        QVERIFY(runSync(fresh.web, "console.error('not for the terminal')").ok);
        // The line is written, if at all, as the engine hands it over.
        TRY_COMPARE(heard.size(), 1);
        QCOMPARE(caught.lines(), QStringList());
    }
};

STUB_TEST_MAIN(TestConsole)
#include "tst_console.moc"
