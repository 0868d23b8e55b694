// The map's health on its own, over a web view that the test answers: what
// it makes of loads, of the page's answers to its probe, of renderer deaths
// and of time passing, as the states it reports and the reloads it asks for.
#include "engine_sync.h"
#include "fake_web_view.h"
#include "bridge/map_health.h"

#include <QMetaEnum>
#include <QTest>
#include <QTimer>

#include <memory>
#include <utility>

namespace {

// The waits before retries, as the rows expect them.
constexpr int kFirstRetryMs = 10;
constexpr int kLongestRetryMs = 40;
// The time a load may take, longer than any row: "late" ends it.
constexpr int kLateMs = 60000;

} // namespace

class TestMapHealth final : public QObject
{
    Q_OBJECT

private slots:
    void whatThePageDoesIsReportedAndMended_data()
    {
        // Events, one after another: start, finish (a load started or
        // finished), lost (a load whose library does not come, then one past
        // the caches whose library does not come either), ok, missing,
        // incomplete (the page's answer to the oldest
        // question not yet answered: ready, without the map library, stopped
        // before its own script), died (its renderer), wait:N (N ms pass on
        // the clock of the breakdowns), due (the wait before a retry runs
        // out), quiet (three times the longest wait pass), late (the time a
        // load may take runs out), retry (the user's "Reintentar"), nopage (the view
        // holds no page to reload), error, other (a line on the page's console:
        // the service's error, any other).
        QTest::addColumn<QString>("events");
        // What it did, in order: a state it reported (a retry's wait in
        // brackets, the one that then runs), Late (a load reported late),
        // probe, reload (the page streamed again), afresh (reloaded past the
        // caches), Revived (ready again after a death), note (a service note
        // it passed on).
        QTest::addColumn<QString>("did");

        QTest::newRow("a page with its library") << "start finish ok" << "probe Ready";
        QTest::newRow("the service's error on the console")
            << "start finish ok error other" << "probe Ready note(error InvalidKeyMapError)";
        QTest::newRow("a library missing, tried again at doubling waits, up to the longest")
            << "lost due lost due lost due lost due start finish ok lost"
            << "probe afresh probe LibraryMissing(10) reload Loading probe afresh probe LibraryMissing(20) reload"
               " Loading probe afresh probe LibraryMissing(40) reload Loading probe afresh probe LibraryMissing(40)"
               " reload Loading probe Ready Loading probe afresh probe LibraryMissing(10)";
        // The copy a cache kept may be what broke.
        QTest::newRow("a library that fails fetched anew at once, and it comes")
            << "start finish missing start finish ok" << "probe afresh probe Ready";
        QTest::newRow("the load of Reintentar is past the caches: its failure is told at once")
            << "start finish ok retry start finish missing" << "probe Ready afresh Loading probe LibraryMissing(10)";
        QTest::newRow("a load that starts ends the wait")
            << "lost start quiet finish ok" << "probe afresh probe LibraryMissing(10) Loading probe Ready";
        QTest::newRow("a death ends the wait")
            << "lost died quiet start finish ok" << "probe afresh probe LibraryMissing(10) Loading reload probe Ready Revived";
        QTest::newRow("Reintentar while the library is missing: at once, and the first wait again")
            << "lost due lost retry start finish missing"
            << "probe afresh probe LibraryMissing(10) reload Loading probe afresh probe LibraryMissing(20) afresh"
               " Loading probe LibraryMissing(10)";
        // The engine tells of the new load's start only later, if at all.
        QTest::newRow("Reintentar ends the wait before its load starts")
            << "lost retry quiet start finish ok" << "probe afresh probe LibraryMissing(10) afresh Loading probe Ready";
        QTest::newRow("a late answer about an earlier load")
            << "start finish start finish ok missing" << "probe probe afresh";
        QTest::newRow("two answers about one load") << "start finish finish missing ok" << "probe probe afresh";
        QTest::newRow("an answer about a page whose renderer died since")
            << "start finish died missing" << "probe reload";
        QTest::newRow("a page stopped half-loaded, reloaded three times a minute")
            << "start finish incomplete start finish incomplete start finish incomplete start finish incomplete"
            << "probe reload probe reload probe reload probe Failing";
        QTest::newRow("a renderer that dies, reloaded three times a minute")
            << "start finish ok died start finish ok died start finish ok died start finish ok died"
            << "probe Ready Loading reload probe Ready Revived Loading reload probe Ready Revived Loading reload"
               " probe Ready Revived Loading Failing";
        // Breakdowns at 0, 30 s, 30 s, then two just over a minute after the first.
        QTest::newRow("a breakdown a minute back no longer counts")
            << "died wait:30000 died start finish incomplete wait:30001 died died"
            << "reload reload probe reload reload Failing";
        QTest::newRow("Reintentar forgets earlier breakdowns")
            << "died died died died retry died" << "reload reload reload Failing afresh Loading reload";
        QTest::newRow("ready again after a death")
            << "start finish ok died start finish ok" << "probe Ready Loading reload probe Ready Revived";
        QTest::newRow("revived once") << "start finish ok died start finish ok start finish ok"
                                      << "probe Ready Loading reload probe Ready Revived Loading probe Ready";
        QTest::newRow("revived once the library comes")
            << "start finish ok died lost due start finish ok"
            << "probe Ready Loading reload probe afresh probe LibraryMissing(10) reload Loading probe Ready Revived";
        QTest::newRow("not revived after Reintentar") << "start finish ok died retry start finish ok"
                                                      << "probe Ready Loading reload afresh probe Ready";
        QTest::newRow("not revived from a page left failing")
            << "died died died died retry start finish ok" << "reload reload reload Failing afresh Loading probe Ready";
        QTest::newRow("Reintentar before the view holds a page streams it") << "nopage retry" << "reload";
        QTest::newRow("a load that goes on past its time, told late once")
            << "start late quiet finish ok" << "Late probe Ready";
        QTest::newRow("a load timed anew when another starts")
            << "start late start late finish ok" << "Late Late probe Ready";
        QTest::newRow("Reintentar during a late load: timed anew, told late again")
            << "start late retry late finish missing" << "Late afresh Late probe LibraryMissing(10)";
        QTest::newRow("a load that finished in time") << "start finish late ok" << "probe Ready";
        QTest::newRow("a load ended by its renderer's death") << "start died late" << "reload";
    }

    void whatThePageDoesIsReportedAndMended()
    {
        QFETCH(QString, events);
        QFETCH(QString, did);

        FakeWebView view;
        QStringList done;
        MapHealth health(view, [&done] { done << "reload"; });
        health.setRetryIntervals(kFirstRetryMs, kLongestRetryMs);
        health.setLateAfter(kLateMs);
        const auto now = std::make_shared<qint64>(0);
        health.setClock([now] { return *now; });
        const auto *wait = health.findChild<QTimer *>("retryWait");
        QVERIFY(wait);
        int waitReported = 0; // by the event at hand
        connect(&health, &MapHealth::stateChanged, this, [&](MapHealth::State state) {
            QString reported = QString::fromLatin1(QMetaEnum::fromType<MapHealth::State>().valueToKey(int(state)));
            if (state == MapHealth::State::LibraryMissing) {
                waitReported = health.nextRetryMs();
                reported += QStringLiteral("(%1)").arg(waitReported);
            }
            done << reported;
        });
        connect(&health, &MapHealth::loadIsLate, this, [&] { done << "Late"; });
        connect(&health, &MapHealth::revived, this, [&] { done << "Revived"; });
        connect(&health, &MapHealth::serviceNoted, this, [&](const ServiceNote &note) {
            done << QStringLiteral("note(%1 %2)").arg(note.error ? "error" : "warning", note.code);
        });
        qsizetype ran = 0; // questions of the view's that are in done
        int fresh = 0; // reloads afresh that are in done
        const auto noteRuns = [&] {
            for (; fresh < view.freshReloads; ++fresh)
                done << "afresh";
            for (; ran < view.asked.size(); ++ran)
                done << "probe";
        };
        // Answers the oldest question that is still open.
        const auto answer = [&](bool ok, const QString &text) {
            if (!view.answerOldest([](const QString &) { return true; }, ok, text))
                done << "(nothing asked)";
        };

        for (const QString &event : events.replace("lost", "start finish missing start finish missing").split(u' ')) {
            if (event == "start")
                health.pageLoadStarted();
            else if (event == "finish")
                health.pageLoadFinished();
            else if (event == "ok")
                answer(true, QString());
            else if (event == "missing")
                answer(false, QStringLiteral("ReferenceError: google is not defined"));
            else if (event == "incomplete")
                answer(false, QStringLiteral("incomplete"));
            else if (event == "died")
                health.rendererDied();
            else if (event.startsWith("wait:"))
                *now += event.mid(5).toLongLong();
            else if (event == "due")
                QVERIFY(waitUntil([&, reloads = done.count("reload")] { return done.count("reload") > reloads; }));
            else if (event == "quiet")
                (void)waitUntil([] { return false; }, 3 * kLongestRetryMs);
            else if (event == "late") {
                health.setLateAfter(1);
                (void)waitUntil([&, lates = done.count("Late")] { return done.count("Late") > lates; }, 50);
                health.setLateAfter(kLateMs);
            }
            else if (event == "retry")
                health.retryNow();
            else if (event == "nopage")
                view.holdsPage = false;
            else if (event == "error")
                health.consoleMessage(QStringLiteral("Google Maps JavaScript API error: InvalidKeyMapError"));
            else if (event == "other")
                health.consoleMessage(QStringLiteral("Uncaught TypeError: x is undefined"));
            else
                QFAIL(qPrintable("no such event: " + event));
            // What it left for later, such as a reload, comes now.
            QCoreApplication::sendPostedEvents();
            noteRuns();
            if (const int reported = std::exchange(waitReported, 0))
                QCOMPARE(wait->isActive() ? wait->interval() : 0, reported);
        }
        QCOMPARE(done.join(u' '), did);
    }

    // The program's own waits while the library stays missing, each reported
    // with its state and run: too long to sit through, so read off the wait
    // that runs.
    void theProgramsOwnWaitsDoubleFromThreeSecondsToAMinute()
    {
        FakeWebView view;
        MapHealth health(view, [] {});
        const auto *wait = health.findChild<QTimer *>("retryWait");
        QVERIFY(wait);
        QList<int> reported;
        connect(&health, &MapHealth::stateChanged, this, [&](MapHealth::State state) {
            if (state == MapHealth::State::LibraryMissing)
                reported << health.nextRetryMs();
        });
        QList<int> run;
        for (int retry = 0; retry < 7; ++retry) {
            // A load without its library, then the one past the caches without it either.
            for (int load = 0; load < 2; ++load) {
                health.pageLoadStarted();
                health.pageLoadFinished();
                QVERIFY(view.answerOldest([](const QString &) { return true; }, false,
                                          QStringLiteral("ReferenceError: google is not defined")));
            }
            run << (wait->isActive() ? wait->interval() : 0);
        }
        const QList<int> waits{3000, 6000, 12000, 24000, 48000, 60000, 60000};
        QCOMPARE(reported, waits);
        QCOMPARE(run, waits);
    }
};

QTEST_GUILESS_MAIN(TestMapHealth)
#include "tst_map_health.moc"
