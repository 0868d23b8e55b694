// The map session on its own, over a web view that the test answers: which
// commands the user's presses send and when, what is refused or dropped, and
// what is built again after the page's renderer died.
#include "engine_sync.h"
#include "fake_web_view.h"
#include "session/map_session.h"

#include <QMetaEnum>
#include <QTest>

namespace {

// The panel as preset, but for the latitude the rows type.
MapSettings panelWithLatitude(const QString &latitude)
{
    MapSettings s;
    s.latitude = latitude;
    s.longitude = QStringLiteral("1.245507");
    s.mapType = QStringLiteral("ROADMAP");
    s.zoom = 17;
    return s;
}

// What a statement sent to the page is, as the rows write it: build(latitude),
// toggle, or probe for the health's question about the page.
QString named(const QString &statement)
{
    if (statement == QLatin1String(kToggleStreetView))
        return QStringLiteral("toggle");
    if (statement.startsWith(QLatin1String("DoWeb(")))
        return QStringLiteral("build(%1)").arg(statement.section(u'(', 1).section(u',', 0, 0));
    return QStringLiteral("probe");
}

template<typename Enum>
QString keyOf(Enum value)
{
    return QString::fromLatin1(QMetaEnum::fromType<Enum>().valueToKey(int(value)));
}

// Coordinate is a plain enum of the page's text work, with no names to look up.
QString keyOf(Coordinate which)
{
    return which == Coordinate::Latitude ? QStringLiteral("Latitude") : QStringLiteral("Longitude");
}

} // namespace

class TestMapSession final : public QObject
{
    Q_OBJECT

private slots:
    void pressesAreSentOneAtATimeFoldedAndBroughtBack_data()
    {
        // Events, one after another: B, T (the user presses "Generar Mapa",
        // "Alternar visibilidad SV"), R (the user's reload), lat:X (the user
        // types X as the latitude), ok, fail, gone (the page answers the
        // oldest command still running: done, with an error, or with nothing
        // as from a renderer that died), ready (a load of the page whose
        // probe finds the map library), loading (a load starts), died (the
        // page's renderer died).
        QTest::addColumn<QString>("events");
        // What it did, in order: build(latitude), toggle (the statements sent
        // to the page), afresh (the page reloaded past the caches), reload
        // (streamed again after a death), refused(state), failed(error),
        // coordinate(which) (a coordinate refused, nothing sent).
        QTest::addColumn<QString>("did");

        QTest::newRow("a build and a toggle, each when the page is ready")
            << "ready B ok T ok" << "build(41.118698) toggle";
        QTest::newRow("builds while one runs fold into one, of the panel as it is when it goes")
            << "ready B B B B lat:12.5 ok ok" << "build(41.118698) build(12.5)";
        QTest::newRow("two toggles during a build") << "ready B T T lat:12.5 ok" << "build(41.118698)";
        QTest::newRow("three toggles during a build") << "ready B T T T ok ok" << "build(41.118698) toggle";
        QTest::newRow("a toggle before a build is made void by it")
            << "ready B T B T lat:12.5 ok ok ok" << "build(41.118698) build(12.5) toggle";
        QTest::newRow("two toggles after a build") << "ready B T T B lat:12.5 ok ok"
                                                   << "build(41.118698) build(12.5)";
        QTest::newRow("a build amid toggles") << "ready T B T lat:12.5 ok ok ok" << "toggle build(12.5) toggle";
        QTest::newRow("toggles only, odd") << "ready T T T ok" << "toggle";
        QTest::newRow("toggles only, even") << "ready T T T T ok ok" << "toggle toggle";
        QTest::newRow("a coordinate refused at the press sends nothing")
            << "ready lat:41,1 B T ok" << "coordinate(Latitude) toggle";
        QTest::newRow("a coordinate refused at the press while a build runs keeps what waits")
            << "ready B T lat:x B lat:1 ok ok" << "build(41.118698) coordinate(Latitude) toggle";
        QTest::newRow("a coordinate gone wrong before the waiting build goes drops what waits")
            << "ready B T B T lat:41,1 ok lat:2 T ok" << "build(41.118698) coordinate(Latitude) toggle";
        QTest::newRow("a page that is still loading refuses each press")
            << "B T loading B" << "refused(Loading) refused(Loading) refused(Loading)";
        QTest::newRow("a page no longer ready refuses what waited")
            << "ready B B loading ok B" << "build(41.118698) refused(Loading) refused(Loading)";
        QTest::newRow("a failure drops what waits; the next press works")
            << "ready B T B T fail T ok" << "build(41.118698) failed(no) toggle";
        QTest::newRow("a renderer's death drops what waits")
            << "ready B B T gone died ready T ok" << "build(41.118698) failed() reload toggle";
        QTest::newRow("the user's reload drops what waits")
            << "ready B T B R ok ready T ok" << "build(41.118698) afresh toggle";
        QTest::newRow("the user's map and panorama after a death, in order")
            << "ready B ok T ok died ready" << "build(41.118698) toggle reload build(41.118698) toggle";
        QTest::newRow("a panorama shown and hidden again")
            << "ready B ok T ok T ok died ready" << "build(41.118698) toggle toggle reload build(41.118698)";
        QTest::newRow("a map built over a panorama shown")
            << "ready T ok B ok died ready" << "toggle build(41.118698) reload build(41.118698)";
        QTest::newRow("the start-up map's panorama shown") << "ready T ok died ready" << "toggle reload toggle";
        QTest::newRow("the last map built, not the last pressed")
            << "ready B ok lat:12.5 B fail died ready" << "build(41.118698) build(12.5) failed(no) reload build(41.118698)";
        QTest::newRow("brought back once") << "ready B ok died ready loading ready"
                                           << "build(41.118698) reload build(41.118698)";
        QTest::newRow("nothing brought back after the user's reload")
            << "ready B ok T ok R ready died ready" << "build(41.118698) toggle afresh reload";
        QTest::newRow("an outcome from before the user's reload builds nothing back")
            << "ready B R ok ready died ready" << "build(41.118698) afresh reload";
    }

    void pressesAreSentOneAtATimeFoldedAndBroughtBack()
    {
        QFETCH(QString, events);
        QFETCH(QString, did);

        FakeWebView view;
        QStringList done;
        QString latitude = QStringLiteral("41.118698");
        MapSession session(view, [&] { return panelWithLatitude(latitude); }, [&] { done << "reload"; });
        MapHealth &health = session.health();
        connect(&session, &MapSession::coordinateRefused, this,
                [&](Coordinate which, Refusal) { done << "coordinate(" + keyOf(which) + ")"; });
        connect(&session, &MapSession::commandRefused, this,
                [&](MapHealth::State state) { done << "refused(" + keyOf(state) + ")"; });
        connect(&session, &MapSession::commandFailed, this,
                [&](const QString &error) { done << "failed(" + error + ")"; });

        qsizetype sent = 0; // statements of the view's that are in done
        int fresh = 0;      // reloads afresh that are in done
        const auto noteSent = [&] {
            for (; fresh < view.freshReloads; ++fresh)
                done << "afresh";
            for (; sent < view.asked.size(); ++sent) {
                const QString name = named(view.asked[sent].first);
                if (name != QLatin1String("probe"))
                    done << name;
            }
        };
        // Answers the oldest open statement that is a command, or the probe.
        const auto answer = [&](bool command, bool ok, const QString &text) {
            const auto isCommand = [command](const QString &statement) {
                return (named(statement) != QLatin1String("probe")) == command;
            };
            if (!view.answerOldest(isCommand, ok, text))
                done << "(nothing asked)";
        };

        for (const QString &event : events.split(u' ')) {
            if (event == "B")
                session.generate();
            else if (event == "T")
                session.toggle();
            else if (event == "R")
                session.reload();
            else if (event.startsWith("lat:"))
                latitude = event.mid(4);
            else if (event == "ok")
                answer(true, true, QString());
            else if (event == "fail")
                answer(true, false, QStringLiteral("no"));
            else if (event == "gone")
                answer(true, false, QString());
            else if (event == "loading")
                health.pageLoadStarted();
            else if (event == "ready") {
                health.pageLoadStarted();
                health.pageLoadFinished();
                answer(false, true, QString());
            } else if (event == "died")
                health.rendererDied();
            else
                QFAIL(qPrintable("no such event: " + event));
            // What it left for later, such as a reload, comes now.
            QCoreApplication::sendPostedEvents();
            noteSent();
        }
        QCOMPARE(done.join(u' '), did);
    }

    void aPressReadsThePanelOnceUnlessItWaits_data()
    {
        QTest::addColumn<bool>("running"); // a command runs at the press
        QTest::addColumn<int>("reads");    // of the panel, by the time the build is sent
        QTest::newRow("the page idle: composed once, at the press") << false << 1;
        QTest::newRow("a command running: checked at the press, composed again when it goes") << true << 2;
    }

    void aPressReadsThePanelOnceUnlessItWaits()
    {
        QFETCH(bool, running);
        QFETCH(int, reads);
        FakeWebView view;
        int read = 0;
        MapSession session(
            view,
            [&] {
                ++read;
                return panelWithLatitude(QStringLiteral("1"));
            },
            [] {});
        session.health().pageLoadStarted();
        session.health().pageLoadFinished();
        std::exchange(view.asked.last().second, nullptr)(true, QString());
        if (running)
            session.toggle();
        session.generate();
        if (running)
            std::exchange(view.asked.last().second, nullptr)(true, QString());
        QCOMPARE(named(view.asked.last().first), QString("build(1)"));
        QCOMPARE(read, reads);
    }

    void theViewIsReadFromThePagesAnswer_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("view"); // latitude, longitude, zoom, type; empty: none
        QTest::newRow("a view") << true << R"({"lat":-33.8688197,"lng":151.2,"zoom":12.5,"mapType":"SATELLITE"})"
                                << "-33.868820 151.200000 12.5 SATELLITE";
        QTest::newRow("no centre") << true << R"({"zoom":3,"mapType":null})" << "";
        QTest::newRow("the page threw") << false << "TypeError: map is null" << "";
    }

    void theViewIsReadFromThePagesAnswer()
    {
        QFETCH(bool, ok);
        QFETCH(QString, answer);
        QFETCH(QString, view);
        FakeWebView page;
        MapSession session(page, [] { return MapSettings(); }, [] {});
        QStringList read;
        session.readView([&](const std::optional<MapView> &given) {
            read << (given ? QStringList{given->latitude, given->longitude, QString::number(given->zoom),
                                         given->mapType}
                                   .join(u' ')
                           : QString());
        });
        QCOMPARE(page.asked.size(), 1);
        QCOMPARE(page.asked[0].first, QString::fromLatin1(kReadMapView));
        std::exchange(page.asked[0].second, nullptr)(ok, answer);
        QCOMPARE(read, QStringList{view});
    }
};

QTEST_GUILESS_MAIN(TestMapSession)
#include "tst_map_session.moc"
