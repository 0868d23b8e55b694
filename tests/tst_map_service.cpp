// The window against today's map service, played by the stand-in library: what
// the service says about the key, and the map coming back by itself when the
// library was missing or the page broke.
#include "engine_sync.h"
#include "bridge/map_health.h"
#include "app/map_messages.h"
#include "app/map_notice.h"
#include "page_lines.h"
#include "test_main.h"
#include "window_fixture.h"

#include <QAction>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSlider>
#include <QToolButton>
#include <QWebEngineView>

#include <memory>


namespace {

// Counts how often a widget is shown, so a message that showed and was
// replaced at once is still seen.
class ShowCounter final : public QObject
{
public:
    explicit ShowCounter(QWidget *widget) { widget->installEventFilter(this); }
    int shown = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        shown += event->type() == QEvent::Show;
        return false;
    }
};

const QString kKey = "AIzaSyKeyThatMustNotShow0123";

} // namespace

class TestMapService final : public QObject, private WindowFixture
{
    Q_OBJECT

private:
    QWebEnginePage *page() { return child<QWebEngineView>("wbWeb")->page(); }
    QVariant eval(const QString &expression) { return evaluateSync(page(), expression); }
    MapNotice *notice() { return child<MapNotice>("mapNotice"); }
    MapHealth *health() { return form->findChild<MapHealth *>(); }
    QPushButton *retryButton() { return notice()->findChild<QPushButton *>(); }
    QWidget *inTheMap() { return child<QWebEngineView>("wbWeb")->focusProxy(); }

    void open(StubMapLibrary::Mode mode, int firstRetryMs, int longestRetryMs)
    {
        QVERIFY(openWindow(mode));
        health()->setRetryIntervals(firstRetryMs, longestRetryMs);
    }
    void openWithMap()
    {
        open(StubMapLibrary::Mode::Serve, 60000, 60000);
        QVERIFY(waitForMap());
    }
    // Clicks a button and gives the one error box it brings, closed again.
    QString errorAfterClicking(const char *button)
    {
        QTest::mouseClick(child<QPushButton>(button), Qt::LeftButton);
        if (!waitUntil([&] { return errorBoxes().size() == 1; }, 20000))
            return QStringLiteral("no error box");
        const QString text = errorBoxes().constFirst()->text();
        errorBoxes().constFirst()->close();
        return text;
    }
    // Clicks "Generar Mapa" and tells whether it built a map without a word.
    bool clickBuilds()
    {
        const int maps = stubLog(page(), "Map").size();
        QTest::mouseClick(child<QPushButton>("bMostrar"), Qt::LeftButton);
        return waitUntil([&] { return stubLog(page(), "Map").size() == maps + 1; }, 20000)
            && errorBoxes().isEmpty();
    }
    // What the page shows: the options of its last map, and whether that
    // map's panorama was last shown. Panoramas are numbered in the order
    // made, which a page built afresh need not keep.
    using Shown = QPair<QString, bool>;
    Shown shown()
    {
        static const QRegularExpression number("panorama#\\d+");
        Shown now;
        for (const QJsonObject &entry : stubLog(page())) {
            const QString what = entry.value("what").toString();
            if (what == "Map")
                now = {optionsOf(entry).replace(number, "panorama"), false};
            else if (what == "setVisible")
                now.second = entry.value("value").toBool();
        }
        return now;
    }

private slots:
    void cleanup()
    {
        form.reset();
        library.release();
        library.setMode(StubMapLibrary::Mode::Serve);
    }

    void whatTheServiceSaysIsToldInTheNotice_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("told"); // part of the notice; empty: nothing shown
        const auto error = [](const char *code) {
            return QString("mapsStub.refuseKey('%1', 'https://maps.googleapis.com/maps/api/js?key=%2')")
                .arg(code, kKey);
        };
        QTest::newRow("referer") << error("RefererNotAllowedMapError") << "https://project1.localhost/*";
        QTest::newRow("invalid key") << error("InvalidKeyMapError") << "MAPS_API_KEY";
        QTest::newRow("expired key") << error("ExpiredKeyMapError") << "MAPS_API_KEY";
        QTest::newRow("api not enabled") << error("ApiNotActivatedMapError") << "API de Maps JavaScript";
        QTest::newRow("billing") << error("BillingNotEnabledMapError") << "facturación";
        QTest::newRow("missing key") << error("MissingKeyMapError") << "MAPS_API_KEY";
        QTest::newRow("another error") << error("SomethingNewMapError") << "(SomethingNewMapError)";
        QTest::newRow("an error with an acronym") << error("TOSViolationMapError") << "(TOSViolationMapError)";
        const QString longest = "Long" + QString(55, 'x') + "Error";
        QTest::newRow("an error of 64 letters") << error(qPrintable(longest)) << "(" + longest + ")";
        // Any other code stays out of the program's sentence.
        const QString withoutCode = "El servicio de mapas informó de un error y puede que el mapa no se muestre.";
        QTest::newRow("an error of 65 letters") << error(qPrintable("X" + longest)) << withoutCode;
        QTest::newRow("an error of a million letters")
            << QString("mapsStub.refuseKey('Map' + 'x'.repeat(1e6) + 'Error')") << withoutCode;
        QTest::newRow("a sentence for a code") << error("SuClaveCaducoVisiteNuestraWeb") << withoutCode;
        QTest::newRow("a code in lower camel case") << error("refererNotAllowedMapError") << withoutCode;
        QTest::newRow("keyless") << "mapsStub.note('NoApiKeys')" << "for development purposes only";
        QTest::newRow("malformed key") << "mapsStub.note('InvalidKey')" << "MAPS_API_KEY";
        QTest::newRow("sensor") << "mapsStub.note('SensorNotRequired')" << "";
        QTest::newRow("loading advice")
            << "console.warn('Google Maps JavaScript API has been loaded directly without loading=async.')" << "";
        QTest::newRow("unrelated error") << "console.error('Uncaught TypeError: x is undefined')" << "";
        QTest::newRow("unrelated warning") << "console.warn('Google Maps is great')" << "";
    }

    void whatTheServiceSaysIsToldInTheNotice()
    {
        QFETCH(QString, statement);
        QFETCH(QString, told);
        qputenv("MAPS_API_KEY", kKey.toLatin1());
        openWithMap();
        qunsetenv("MAPS_API_KEY");
        ShowCounter counter(notice());
        if (told.isEmpty()) {
            // A line that always shows comes after, so once it is there the
            // line under test has been heard.
            eval(statement + "; mapsStub.refuseKey('SentinelMapError')");
            TRY_VERIFY(notice()->isVisible() && notice()->text().contains("SentinelMapError"));
            QCOMPARE(counter.shown, 1);
            return;
        }
        eval(statement);
        TRY_VERIFY(notice()->isVisible());
        QVERIFY2(notice()->text().contains(told), qPrintable(notice()->text()));
        QVERIFY(!notice()->text().contains(kKey));
        QVERIFY(!notice()->offersRetry());
        // The map stays usable under the notice.
        QVERIFY(clickBuilds());
    }

    void theKeylessNoteIsToldOnce()
    {
        openWithMap();
        eval("mapsStub.note('NoApiKeys')");
        TRY_VERIFY(notice()->isVisible());
        notice()->hide();
        eval("mapsStub.note('NoApiKeys'); mapsStub.refuseKey('SentinelMapError')");
        TRY_VERIFY(notice()->isVisible());
        QVERIFY2(notice()->text().contains("SentinelMapError"), qPrintable(notice()->text()));
    }

    void aNoteAmidAFloodOfLinesIsStillTold()
    {
        openWithMap();
        // The terminal gets a few lines a second of this; the note is heard all the same.
        eval("for (let i = 0; i < 300; ++i) console.log('flood ' + i);"
             "mapsStub.refuseKey('RefererNotAllowedMapError');"
             "for (let i = 0; i < 300; ++i) console.error('flood ' + i)");
        TRY_VERIFY_WITH_TIMEOUT(notice()->isVisible(), 20000);
        QVERIFY2(notice()->text().contains("RefererNotAllowedMapError"), qPrintable(notice()->text()));
    }

    void theNoticeLiesOverTheMapsTopEdgeAndTakesNoFocusUnasked()
    {
        openWithMap();
        eval("mapsStub.refuseKey('InvalidKeyMapError')");
        TRY_VERIFY(notice()->isVisible());
        auto *map = child<QWebEngineView>("wbWeb");
        for (const QSize size : {QSize(777, 608), QSize(1554, 1216)}) {
            form->resize(size);
            TRY_COMPARE(notice()->width(), map->width());
            QCOMPARE(notice()->pos(), QPoint(0, 0));
            QVERIFY(notice()->height() > 0 && notice()->height() < map->height() / 2);
        }
        QWidget *before = QApplication::focusWidget();
        QTest::mouseClick(notice(), Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), before);
        // Its buttons take the focus from Tab alone.
        for (QWidget *part : notice()->findChildren<QWidget *>())
            QCOMPARE(int(part->focusPolicy()) & ~int(Qt::TabFocus), 0);
        QTest::mouseClick(notice()->findChild<QToolButton *>(), Qt::LeftButton);
        QVERIFY(!notice()->isVisible());
    }

    void aKeyNoticeStaysOverTheMapWhenThePageComesBack_data()
    {
        QTest::addColumn<bool>("crash");
        QTest::newRow("the page reloaded") << false;
        QTest::newRow("the renderer died") << true;
    }

    // Until the user closes it; the engine may make the map's surface anew
    // under it meanwhile.
    void aKeyNoticeStaysOverTheMapWhenThePageComesBack()
    {
        QFETCH(bool, crash);
        openWithMap();
        eval("mapsStub.refuseKey('InvalidKeyMapError')");
        TRY_VERIFY(notice()->isVisible());
        const QString told = notice()->text();
        auto *map = child<QWebEngineView>("wbWeb");
        QSignalSpy loads(page(), &QWebEnginePage::loadFinished);
        if (crash) {
#ifdef Q_OS_UNIX
            QVERIFY(killRenderer(page()));
#else
            QSKIP("kills the renderer by its process id, which needs POSIX signals");
#endif
        } else {
            health()->retryNow();
        }
        TRY_VERIFY(!loads.isEmpty() && health()->state() == MapHealth::State::Ready);
        QVERIFY(waitForMap());
        QVERIFY(notice()->isVisible());
        QCOMPARE(notice()->text(), told);
        // Seen over the map, whatever the engine made under it.
        const QWidget *seen = map->childAt(notice()->geometry().center());
        QVERIFY2(seen == notice() || notice()->isAncestorOf(seen), seen ? seen->metaObject()->className() : "nothing");
    }

    void aMissingLibraryIsToldAndTheMapComesBackByItself()
    {
        open(StubMapLibrary::Mode::Withhold, 20, 80);
        TRY_COMPARE(health()->state(), MapHealth::State::LibraryMissing);
        TRY_VERIFY(notice()->isVisible());
        QVERIFY2(notice()->text().contains("maps.googleapis.com"), qPrintable(notice()->text()));
        QVERIFY(notice()->offersRetry());
        // Retried by itself, at intervals that grow to the longest.
        TRY_VERIFY_WITH_TIMEOUT(library.libraryRequests().size() >= 3, 20000);
        TRY_COMPARE(health()->nextRetryMs(), 80);
        // and no further: after more tries the wait is still the longest.
        const int atLongest = library.libraryRequests().size();
        TRY_VERIFY_WITH_TIMEOUT(library.libraryRequests().size() >= atLongest + 3, 20000);
        QCOMPARE(health()->nextRetryMs(), 80);
        // Asked between tries, when a page has loaded without its library.
        TRY_VERIFY(health()->state() == MapHealth::State::LibraryMissing && eval("map === null").toBool());

        library.setMode(StubMapLibrary::Mode::Serve);
        TRY_COMPARE_WITH_TIMEOUT(health()->state(), MapHealth::State::Ready, 20000);
        QVERIFY(waitForMap());
        QCOMPARE(optionsOf(stubLog(page(), "Map").constLast()),
                 QString(R"({"zoom":8,"center":{"lat":0,"lng":0},"mapTypeId":"MapTypeId.ROADMAP"})"));
        QVERIFY(!notice()->isVisible());
        QCOMPARE(health()->nextRetryMs(), 20);
    }

    void aLateMapIsToldUntilItComes_data()
    {
        QTest::addColumn<QString>("before"); // what the notice says when the load is late; empty: nothing
        QTest::newRow("nothing else to tell") << "";
        QTest::newRow("the key refused") << "key";
        QTest::newRow("the library missing") << "library";
    }

    // The load goes on: the map comes whenever the service sends it, and the
    // notice that it was late goes then. News about the key or the library
    // stays.
    void aLateMapIsToldUntilItComes()
    {
        QFETCH(QString, before);
        constexpr int late = 200;
        if (before == "key") {
            openWithMap();
            eval("mapsStub.refuseKey('InvalidKeyMapError')");
            TRY_VERIFY(notice()->isVisible());
            library.setMode(StubMapLibrary::Mode::HoldBack);
            QTest::keyClick(form.get(), Qt::Key_F5);
        } else if (before == "library") {
            open(StubMapLibrary::Mode::Withhold, 50, 60000);
            TRY_COMPARE(health()->state(), MapHealth::State::LibraryMissing);
            library.setMode(StubMapLibrary::Mode::HoldBack);
        } else {
            QVERIFY(openWindow(StubMapLibrary::Mode::HoldBack));
        }
        const QString told = before.isEmpty() ? lateLoadNotice() : notice()->text();
        QSignalSpy lateLoads(health(), &MapHealth::loadIsLate);
        health()->setLateAfter(late);
        TRY_COMPARE(lateLoads.size(), 1);
        QVERIFY(notice()->isVisible());
        QCOMPARE(notice()->text(), told);
        QCOMPARE(notice()->offersRetry(), before != "key");
        // On a busy machine the page may ask for the library only after it is late.
        TRY_VERIFY(library.holdsBack());
        const qsizetype requests = library.libraryRequests().size();

        library.release();
        TRY_COMPARE_WITH_TIMEOUT(health()->state(), MapHealth::State::Ready, 20000);
        TRY_VERIFY(eval("map !== null").toBool());
        QCOMPARE(library.libraryRequests().size(), requests);
        QCOMPARE(notice()->isVisible(), before == "key");
        QCOMPARE(lateLoads.size(), 1);
    }

    void aLateMapIsAskedForAgainAndToldAgainIfStillLate_data()
    {
        QTest::addColumn<bool>("fromTheNotice"); // Return on its "Reintentar", else F5 in the map
        QTest::newRow("Reintentar") << true;
        QTest::newRow("F5") << false;
    }

    // The user's retry asks for the page anew and takes the notice that the
    // map is late down at once, so the retry is seen; if the map is still late
    // after the same time again, the notice says so again.
    void aLateMapIsAskedForAgainAndToldAgainIfStillLate()
    {
        QFETCH(bool, fromTheNotice);
        QVERIFY(openWindow(StubMapLibrary::Mode::HoldBack));
        QSignalSpy lateLoads(health(), &MapHealth::loadIsLate);
        health()->setLateAfter(200);
        TRY_COMPARE(lateLoads.size(), 1);
        QCOMPARE(notice()->text(), lateLoadNotice());
        TRY_VERIFY(library.holdsBack());
        const qsizetype requests = library.libraryRequests().size();
        if (fromTheNotice) {
            retryButton()->setFocus(Qt::TabFocusReason);
            QTest::keyClick(retryButton(), Qt::Key_Return);
        } else {
            inTheMap()->setFocus();
            QTest::keyClick(inTheMap(), Qt::Key_F5);
        }
        QVERIFY(notice()->isHidden());
        TRY_COMPARE(library.libraryRequests().size(), requests + 1);
        TRY_COMPARE(lateLoads.size(), 2);
        QVERIFY(notice()->isVisible());
        QCOMPARE(notice()->text(), lateLoadNotice());
        library.release();
        TRY_COMPARE_WITH_TIMEOUT(health()->state(), MapHealth::State::Ready, 20000);
        QVERIFY(!notice()->isVisible());
    }

    // Every reload without the library ends in the same error of the page's:
    // written once, not at every try.
    void whileTheLibraryIsMissingItsErrorIsWrittenOnce()
    {
        PageLines caught;
        const auto missing = [&] { return caught.lines().filter(QStringLiteral("google is not defined")).size(); };
        open(StubMapLibrary::Mode::Withhold, 100, 100);
        TRY_VERIFY_WITH_TIMEOUT(missing() > 0, 20000);
        const int tries = library.libraryRequests().size();
        TRY_VERIFY_WITH_TIMEOUT(library.libraryRequests().size() >= tries + 3, 20000);
        QCOMPARE(missing(), 1);
    }

    void retryLoadsTheMapAtOnce()
    {
        open(StubMapLibrary::Mode::Withhold, 3600000, 3600000);
        TRY_VERIFY(notice()->isVisible() && notice()->offersRetry());
        const int requests = library.libraryRequests().size();
        library.setMode(StubMapLibrary::Mode::Serve);
        QTest::mouseClick(retryButton(), Qt::LeftButton);
        TRY_COMPARE(health()->state(), MapHealth::State::Ready);
        QCOMPARE(library.libraryRequests().size(), requests + 1);
        QVERIFY(waitForMap());
        QVERIFY(!notice()->isVisible());
    }

    void clicksWhileTheMapIsMissingSayWhy()
    {
        QVERIFY(openWindow(StubMapLibrary::Mode::HoldBack));
        TRY_VERIFY(library.libraryRequests().size() > 0);
        for (const char *button : {"bMostrar", "Button1"}) {
            const QString told = errorAfterClicking(button);
            QVERIFY2(told.contains("todavía se está cargando") && !told.contains("Error"), qPrintable(told));
        }
    }

    void clicksBeforeTheEngineIsUpSayTheMapIsLoadingAndLeaveNothingBehind()
    {
        // Shown, but the event loop has not run: no frame yet, so no engine.
        showWindow();
        for (const char *button : {"bMostrar", "Button1"}) {
            const QString told = errorAfterClicking(button);
            QVERIFY2(told.contains("todavía se está cargando") && !told.contains("Error"), qPrintable(told));
            QCOMPARE(profileRequests, 0);
        }
        QVERIFY(waitForMapPage());
        TRY_COMPARE(health()->state(), MapHealth::State::Ready);
        // Only the start-up map: neither click was kept for later.
        QCOMPARE(stubLog(page(), "Map").size(), 1);
        QCOMPARE(stubLog(page(), "setVisible").size(), 0);
        QVERIFY(clickBuilds());
    }

    void clicksWhileTheLibraryIsMissingSayWhyAndOnesAfterItArrivesBuild()
    {
        open(StubMapLibrary::Mode::Withhold, 3600000, 3600000);
        TRY_COMPARE(health()->state(), MapHealth::State::LibraryMissing);
        for (const char *button : {"bMostrar", "Button1"}) {
            const QString told = errorAfterClicking(button);
            QVERIFY2(told.contains("maps.googleapis.com") && told.contains("sigue intentándolo")
                         && !told.contains("Error"),
                     qPrintable(told));
        }
        QVERIFY(eval("map === null").toBool());
        library.setMode(StubMapLibrary::Mode::Serve);
        QTest::mouseClick(retryButton(), Qt::LeftButton);
        TRY_COMPARE(health()->state(), MapHealth::State::Ready);
        QVERIFY(clickBuilds());
    }

    void aScriptErrorInALoadedPageStillShowsThePagesOwnText()
    {
        openWithMap();
        eval("window.DoWeb = function () { throw new Error('the page says no'); }");
        const QString told = errorAfterClicking("bMostrar");
        QVERIFY2(told.contains("Error: the page says no"), qPrintable(told));
    }

    void aPageMovedAwayWhileLoadingIsStreamedAgain()
    {
        const int requests = library.libraryRequests().size();
        open(StubMapLibrary::Mode::NavigateOnce, 60000, 60000);
        TRY_COMPARE_WITH_TIMEOUT(health()->state(), MapHealth::State::Ready, 20000);
        QVERIFY(waitForMap());
        QVERIFY(eval("typeof DoWeb === 'function'").toBool());
        QCOMPARE(library.libraryRequests().size(), requests + 2);
    }

    void aRendererThatDiesBringsBackWhatTheUserSaw_data()
    {
        // What the user clicked, in order: B "Generar Mapa", T "Alternar visibilidad SV".
        QTest::addColumn<QString>("clicks");
        QTest::newRow("a map built") << "B";
        QTest::newRow("its panorama shown") << "BT";
        QTest::newRow("its panorama shown and hidden again") << "BTT";
        QTest::newRow("the start-up map's panorama shown") << "T";
        QTest::newRow("a panorama shown, then a map built") << "TB";
        QTest::newRow("a map built over a panorama shown, and its own shown") << "BTBT";
    }

    void aRendererThatDiesBringsBackWhatTheUserSaw()
    {
#ifdef Q_OS_UNIX
        QFETCH(QString, clicks);
        openWithMap();
        child<QSlider>("tbZoom")->setValue(5);
        for (const QChar click : clicks) {
            const qsizetype entries = stubLog(page()).size();
            QTest::mouseClick(child<QPushButton>(click == 'B' ? "bMostrar" : "Button1"), Qt::LeftButton);
            TRY_VERIFY(stubLog(page()).size() > entries);
        }
        const Shown before = shown();

        QVERIFY(killRenderer(page()));
        TRY_COMPARE_WITH_TIMEOUT(health()->state(), MapHealth::State::Ready, 20000);
        QCOMPARE(shown(), before);
        // The start-up map, then the user's only.
        QCOMPARE(stubLog(page(), "Map").size(), clicks.contains('B') ? 2 : 1);
        QVERIFY(errorBoxes().isEmpty());
#else
        QSKIP("kills the renderer by its process id, which needs POSIX signals");
#endif
    }

    void aRendererThatDiesBringsBackOnlyAMapThatWasBuilt_data()
    {
        QTest::addColumn<bool>("whileReloading"); // the other map is asked for after the death
        QTest::addColumn<QString>("told");
        QTest::newRow("the page threw") << false << "the page says no";
        QTest::newRow("refused while the page reloads") << true << "todavía se está cargando";
    }

    void aRendererThatDiesBringsBackOnlyAMapThatWasBuilt()
    {
#ifdef Q_OS_UNIX
        QFETCH(bool, whileReloading);
        QFETCH(QString, told);
        openWithMap();
        child<QSlider>("tbZoom")->setValue(5);
        QTest::mouseClick(child<QPushButton>("bMostrar"), Qt::LeftButton);
        TRY_COMPARE(stubLog(page(), "Map").size(), 2);
        const QString built = optionsOf(stubLog(page(), "Map").constLast());

        child<QSlider>("tbZoom")->setValue(9);
        if (whileReloading)
            QVERIFY(killRenderer(page()));
        else
            eval("window.DoWeb = function () { throw new Error('the page says no'); }");
        const QString error = errorAfterClicking("bMostrar");
        QVERIFY2(error.contains(told), qPrintable(error));
        if (!whileReloading)
            QVERIFY(killRenderer(page()));
        TRY_COMPARE_WITH_TIMEOUT(health()->state(), MapHealth::State::Ready, 20000);
        TRY_COMPARE(stubLog(page(), "Map").size(), 2);
        QCOMPARE(optionsOf(stubLog(page(), "Map").constLast()), built);
#else
        QSKIP("kills the renderer by its process id, which needs POSIX signals");
#endif
    }

    void reloadingTheMapJustAfterACrashGivesTheStartUpPage()
    {
#ifdef Q_OS_UNIX
        openWithMap();
        const Shown startUp = shown();
        child<QSlider>("tbZoom")->setValue(5);
        QTest::mouseClick(child<QPushButton>("bMostrar"), Qt::LeftButton);
        TRY_COMPARE(stubLog(page(), "Map").size(), 2);
        QTest::mouseClick(child<QPushButton>("Button1"), Qt::LeftButton);
        TRY_COMPARE(stubLog(page(), "setVisible").size(), 1);

        // The user reloads while the page is still coming back.
        library.setMode(StubMapLibrary::Mode::HoldBack);
        const qsizetype requests = library.libraryRequests().size();
        QVERIFY(killRenderer(page()));
        TRY_COMPARE(library.libraryRequests().size(), requests + 1);
        QVERIFY(triggerAction("reloadMapAction"));
        TRY_COMPARE(library.libraryRequests().size(), requests + 2);
        library.release();
        TRY_COMPARE_WITH_TIMEOUT(health()->state(), MapHealth::State::Ready, 20000);
        QCOMPARE(shown(), startUp);
        QCOMPARE(stubLog(page(), "Map").size(), 1);

        // From then on the start-up page is what the user saw.
        QVERIFY(killRenderer(page()));
        TRY_COMPARE_WITH_TIMEOUT(health()->state(), MapHealth::State::Ready, 20000);
        QCOMPARE(shown(), startUp);
        QCOMPARE(stubLog(page(), "Map").size(), 1);
#else
        QSKIP("kills the renderer by its process id, which needs POSIX signals");
#endif
    }

    void aRendererThatKeepsDyingIsReloadedAFewTimesThenLeftToTheUser()
    {
#ifdef Q_OS_UNIX
        openWithMap();
        QSignalSpy loads(page(), &QWebEnginePage::loadStarted);
        for (int death = 1; death <= 3; ++death) {
            QVERIFY(killRenderer(page()));
            TRY_COMPARE_WITH_TIMEOUT(health()->state(), MapHealth::State::Ready, 20000);
            QCOMPARE(loads.size(), death);
        }
        QVERIFY(killRenderer(page()));
        TRY_COMPARE(health()->state(), MapHealth::State::Failing);
        TRY_VERIFY(notice()->isVisible());
        QVERIFY2(notice()->text().contains("Reintentar"), qPrintable(notice()->text()));
        QVERIFY(notice()->offersRetry());
        QCoreApplication::processEvents();
        QCOMPARE(loads.size(), 3);
        const QString told = errorAfterClicking("bMostrar");
        QVERIFY2(told.contains("Reintentar"), qPrintable(told));

        QTest::mouseClick(retryButton(), Qt::LeftButton);
        TRY_COMPARE_WITH_TIMEOUT(health()->state(), MapHealth::State::Ready, 20000);
        QVERIFY(waitForMap());
        QVERIFY(!notice()->isVisible());
        // "Reintentar" forgot the earlier deaths: the next one is reloaded again.
        QVERIFY(killRenderer(page()));
        TRY_COMPARE_WITH_TIMEOUT(health()->state(), MapHealth::State::Ready, 20000);
        QCOMPARE(loads.size(), 5);
#else
        QSKIP("kills the renderer by its process id, which needs POSIX signals");
#endif
    }

    // Deaths spread over most of a minute still count; a death the minute has
    // left behind no longer does. On a clock of the test's own: the rule is
    // about time itself.
    void aRendererThatDiesIsReloadedAtMostThreeTimesAMinute()
    {
#ifdef Q_OS_UNIX
        constexpr qint64 minute = 60000;
        openWithMap();
        const auto now = std::make_shared<qint64>(0);
        health()->setClock([now] { return *now; });
        using State = MapHealth::State;
        // When each death comes, from the first, and what the page does then.
        const std::pair<qint64, State> deaths[] = {
            {0, State::Ready},
            {minute / 2, State::Ready},
            {minute / 2, State::Ready},
            {minute + 500, State::Ready}, // the first has left the minute
            {minute + 500, State::Failing}, // the other three are in it
        };
        for (const auto &[at, outcome] : deaths) {
            *now = at;
            QVERIFY(killRenderer(page()));
            TRY_VERIFY_WITH_TIMEOUT(health()->state() != State::Loading, 20000);
            QCOMPARE(health()->state(), outcome);
        }
#else
        QSKIP("kills the renderer by its process id, which needs POSIX signals");
#endif
    }
};

STUB_TEST_MAIN(TestMapService)
#include "tst_map_service.moc"
