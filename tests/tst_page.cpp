// The map page as shipped, loaded through the bridge into a real engine with the
// stand-in map library.
#include "bridge/engine_web_view.h"
#include "bridge/load_page.h"
#include "bridge/map_health.h"
#include "engine_sync.h"
#include "fresh_page.h"
#include "page/map_page.h"
#include "page_lines.h"
#include "test_main.h"

#include <QGuiApplication>
#include <QJsonDocument>
#include <QPointer>
#include <QSignalSpy>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include <memory>


namespace {

// Records what the cursor is while each step of the load runs.
class RecordingView final : public WebView
{
public:
    QStringList steps;

    void ensureDocument() override { record("ensure"); }
    void resetDocument() override { record("reset"); }
    void load(const QByteArray &html) override { record(html.startsWith("<!DOCTYPE html>\r") ? "load page" : "load"); }
    void run(const QString &, Outcome) override { record("run"); }
    void evaluate(const QString &, Outcome) override { record("evaluate"); }
    bool reloadAfresh() override
    {
        record("reload afresh");
        return false;
    }

private:
    void record(const QString &step)
    {
        const QCursor *cursor = QGuiApplication::overrideCursor();
        steps << step + (cursor && cursor->shape() == Qt::WaitCursor ? " busy" : "");
    }
};

using Mode = StubMapLibrary::Mode;

// What DoWeb builds from 24 arguments that all differ. %1: what the library
// adds to BOTTOM, TOP, LEFT and RIGHT ("_CENTER" today); %2: the navigation
// style; %3: the panorama's id.
const QString kEachOwnPanorama =
    R"({"addressControl":"DirecSV","addressControlOptions":{"position":"ControlPosition.TOP%1"},)"
    R"("enableCloseButton":"CloseSV","linksControl":"LinksSV","navigationControl":"NavSV",)"
    R"("navigationControlOptions":{"position":"ControlPosition.BOTTOM_LEFT","style":"%2"},)"
    R"("panControl":"NavSV","panControlOptions":{"position":"ControlPosition.BOTTOM_LEFT"},)"
    R"("zoomControl":"NavSV","zoomControlOptions":{"position":"ControlPosition.BOTTOM_LEFT"},)"
    R"("position":{"lat":-33.5,"lng":151.25}})";
const QString kEachOwnMap =
    R"({"center":{"lat":-33.5,"lng":151.25},"mapTypeId":"MapTypeId.HYBRID","zoom":3,)"
    R"("disableDoubleClickZoom":"ZClick","draggable":"MoveMap","keyboardShortcuts":"Keyb",)"
    R"("scrollwheel":"Wheel","mapTypeControl":"ShowTM",)"
    R"("mapTypeControlOptions":{"position":"ControlPosition.BOTTOM%1","style":"MapTypeControlStyle.DROPDOWN_MENU"},)"
    R"("navigationControl":"ShowNav",)"
    R"("navigationControlOptions":{"position":"ControlPosition.LEFT%1","style":"%2"},)"
    R"("zoomControl":"ShowNav","zoomControlOptions":{"position":"ControlPosition.LEFT%1"},)"
    R"("cameraControl":"ShowNav","cameraControlOptions":{"position":"ControlPosition.LEFT%1"},)"
    R"("scaleControl":"ShowScale","scaleControlOptions":{"position":"ControlPosition.RIGHT%1"},)"
    R"("streetViewControl":"SV","streetView":"panorama#%3"})";

// JSON text with its keys in one order, so that equal options compare equal.
QString sorted(const QString &json)
{
    return QString::fromUtf8(QJsonDocument::fromJson(json.toUtf8()).toJson(QJsonDocument::Compact));
}

} // namespace

class TestPage final : public QObject
{
    Q_OBJECT

private:
    QWebEngineProfile profile;
    StubMapLibrary library{&profile};
    QWebEngineView view;
    EngineWebView web{&view, [this] { return &profile; }};

    // A map page with its start-up map for the whole run, which the tests that
    // only read it or run statements in it share; and one with the 2010 library.
    FreshPage shared{&profile};
    FreshPage shared2010{&profile};
    FreshPage &sharedWith(Mode library) { return library == Mode::Of2010 ? shared2010 : shared; }

    void loadInto(QWebEngineView &into, EngineWebView &intoWeb, StubMapLibrary::Mode mode)
    {
        library.setMode(mode);
        QSignalSpy loaded(&into, &QWebEngineView::loadFinished);
        loadPage(intoWeb, mapPageBytes());
        QVERIFY(loaded.wait(20000));
    }
    void loadWith(StubMapLibrary::Mode mode) { loadInto(view, web, mode); }
    QVariant eval(const QString &expression) { return evaluateSync(view.page(), expression); }
    QVariant evalShared(const QString &expression) { return evaluateSync(shared.view.page(), expression); }

private slots:
    void initTestCase()
    {
        view.resize(777, 353);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QVERIFY(shared.load());
        library.setMode(Mode::Of2010);
        QVERIFY(shared2010.load());
        library.setMode(Mode::Serve);
    }

    void pageTextIsAsciiWithLoneCarriageReturns()
    {
        const std::string_view page = mapPageText();
        QVERIFY(page.find('\n') == std::string_view::npos);
        for (const char c : page)
            QVERIFY2(c == '\r' || (c >= ' ' && c <= '~'), "only printable 7-bit ASCII and CR");
        QVERIFY(page.rfind("<!DOCTYPE html>\r<html>\r", 0) == 0);
        QVERIFY(page.size() > 7 && page.substr(page.size() - 8) == "\r</html>");
    }

    void documentHasItsParts_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QString>("value");
        QTest::newRow("doctype") << "document.doctype.name" << "html";
        QTest::newRow("viewport") << "document.querySelector('meta[name=viewport]').content"
                                  << "initial-scale=1.0, user-scalable=no";
        QTest::newRow("style rules")
            << "[...document.styleSheets[0].cssRules].map(r => r.cssText).join(' | ')"
            << "html { height: 100%; } | body { height: 100%; margin: 0px; padding: 0px; } | #map_canvas { height: 100%; }";
        QTest::newRow("style type") << "document.querySelector('style').type" << "text/css";
        QTest::newRow("scripts") << "[...document.scripts].map(s => s.type + ' ' + s.getAttribute('src')).join(' | ')"
                                 << "text/javascript https://maps.googleapis.com/maps/api/js?sensor=false | "
                                    "text/javascript null";
        QTest::newRow("load handler") << "document.body.getAttribute('onload')" << "initialize()";
        QTest::newRow("body") << "[...document.body.children].map(e => e.tagName + '#' + e.id + ' ' + "
                                 "e.getAttribute('style')).join(' | ')"
                              << "DIV#map_canvas width:100%; height:50% | DIV#streetview width:100%; height:50%";
        QTest::newRow("page functions")
            << "['GetPosition', 'GetNavigationControl', 'MenuStyle', 'MapType', 'toggleStreetView', 'DoWeb', "
               "'initialize'].map(f => typeof window[f]).join(' ')"
            << "function function function function function function function";
        QTest::newRow("DoWeb takes 24") << "String(DoWeb.length)" << "24";
    }

    void documentHasItsParts()
    {
        QFETCH(QString, expression);
        QFETCH(QString, value);
        QCOMPARE(evalShared(expression).toString(), value);
    }

    void startUpMapIsRoadmapAtZoomEightOnNullIsland()
    {
        loadWith(StubMapLibrary::Mode::Serve);
        TRY_VERIFY(eval("map !== null").toBool());

        QCOMPARE(library.libraryRequests().constLast(),
                 QUrl("https://maps.googleapis.com/maps/api/js?sensor=false"));
        const QList<QJsonObject> maps = stubLog(view.page(), "Map");
        QCOMPARE(maps.size(), 1);
        QCOMPARE(maps[0]["element"].toString(), QString("map_canvas"));
        QCOMPARE(optionsOf(maps[0]),
                 QString(R"({"zoom":8,"center":{"lat":0,"lng":0},"mapTypeId":"MapTypeId.ROADMAP"})"));
        QVERIFY(eval("panorama === null").toBool());
        QCOMPARE(eval("document.getElementById('streetview').childNodes.length").toInt(), 0);
        // The map fills the upper half of the view, the panorama area the lower.
        QCOMPARE(eval("document.getElementById('map_canvas').getBoundingClientRect().top").toDouble(), 0.0);
        QCOMPARE(eval("document.getElementById('map_canvas').getBoundingClientRect().height * 2").toDouble(),
                 eval("window.innerHeight").toDouble());
        QCOMPARE(eval("document.getElementById('streetview').getBoundingClientRect().top * 2").toDouble(),
                 eval("window.innerHeight").toDouble());
    }

    void thePageHasARealHttpsOriginThatIsNeverAskedForAnything()
    {
        loadWith(StubMapLibrary::Mode::Serve);
        TRY_VERIFY(eval("map !== null").toBool());
        QCOMPARE(eval("location.origin").toString(), QString("https://project1.localhost"));
        QVERIFY(eval("isSecureContext").toBool());
        QCOMPARE(eval("localStorage.setItem('tried', 'yes'), localStorage.getItem('tried')").toString(),
                 QString("yes"));
        QCOMPARE(library.libraryInitiators().constLast(), QUrl("https://project1.localhost/"));
        // A round trip after the page settled: anything it asked for has reached the fixture.
        QVERIFY(eval("document.readyState === 'complete'").toBool());
        for (const QUrl &url : library.otherRequests())
            QVERIFY2(url.host() != "project1.localhost", qPrintable(url.toString()));
    }

    void lookups_data()
    {
        QTest::addColumn<int>("library");
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("constant");
        for (const auto &[library, name] : kLibraries) {
            const bool of2010 = library == Mode::Of2010;
            const auto row = [&](const QString &call, const QString &constant) {
                QTest::addRow("%s: %s", name, qPrintable(call)) << int(library) << call << constant;
            };
            for (const char *p : {"BOTTOM_LEFT", "BOTTOM_RIGHT", "TOP_LEFT", "TOP_RIGHT"})
                row(QString("GetPosition('%1')").arg(p), QString("ControlPosition.%1").arg(p));
            // The middle of an edge: the library's 2010 constant, or today's centred one.
            for (const char *p : {"BOTTOM", "LEFT", "RIGHT", "TOP"})
                row(QString("GetPosition('%1')").arg(p), QString("ControlPosition.%1%2").arg(p, of2010 ? "" : "_CENTER"));
            row("GetPosition('top_left')", "ControlPosition.TOP_RIGHT");
            row("GetPosition('')", "ControlPosition.TOP_RIGHT");
            row("GetPosition(undefined)", "ControlPosition.TOP_RIGHT");
            // Today's library has no navigation styles.
            const auto style = [of2010](const char *s) {
                return of2010 ? QString("NavigationControlStyle.%1").arg(s) : QString("undefined");
            };
            row("GetNavigationControl('ANDROID')", style("ANDROID"));
            row("GetNavigationControl('SMALL')", style("SMALL"));
            row("GetNavigationControl('ZOOM_PAN')", style("ZOOM_PAN"));
            row("GetNavigationControl('DEFAULT')", style("DEFAULT"));
            row("GetNavigationControl('small')", style("DEFAULT"));
            row("MenuStyle('DROPDOWN_MENU')", "MapTypeControlStyle.DROPDOWN_MENU");
            row("MenuStyle('HORIZONTAL_BAR')", "MapTypeControlStyle.HORIZONTAL_BAR");
            row("MenuStyle('DEFAULT')", "MapTypeControlStyle.DEFAULT");
            row("MenuStyle('')", "MapTypeControlStyle.DEFAULT");
            row("MapType('HYBRID')", "MapTypeId.HYBRID");
            row("MapType('ROADMAP')", "MapTypeId.ROADMAP");
            row("MapType('SATELLITE')", "MapTypeId.SATELLITE");
            row("MapType('TERRAIN')", "MapTypeId.TERRAIN");
            row("MapType('roadmap')", "MapTypeId.TERRAIN");
            row("MapType('ROADMAP ')", "MapTypeId.TERRAIN");
        }
    }

    void lookups()
    {
        QFETCH(int, library);
        QFETCH(QString, call);
        QFETCH(QString, constant);
        QCOMPARE(evaluateSync(sharedWith(Mode(library)).view.page(), "String(" + call + ")").toString(), constant);
    }

    void lookupsWithoutNavigationStylesLeaveTheLibraryDefault()
    {
        loadWith(StubMapLibrary::Mode::Serve);
        TRY_VERIFY(eval("map !== null").toBool());
        QVERIFY(eval("GetNavigationControl('SMALL') === undefined").toBool());
        QVERIFY(eval("GetNavigationControl('anything') === undefined").toBool());
        QCOMPARE(eval("GetPosition('TOP')").toString(), QString("ControlPosition.TOP_CENTER"));
    }

    void withoutTheLibraryThePageStaysEmptyAndLookupsFail()
    {
        loadWith(StubMapLibrary::Mode::Withhold);
        QVERIFY(eval("map === null").toBool());
        QVERIFY(eval("typeof google === 'undefined'").toBool());
        QCOMPARE(eval("document.getElementById('map_canvas').childNodes.length").toInt(), 0);

        const RunOutcome lookup = runSync(web, "GetPosition('TOP')");
        QVERIFY(!lookup.ok);
        QVERIFY2(lookup.error.contains("google"), qPrintable(lookup.error));

        const RunOutcome toggle = runSync(web, "toggleStreetView()");
        QVERIFY2(toggle.ok, qPrintable(toggle.error));
        QVERIFY(eval("map === null").toBool());
    }

    void toggleTwiceRestoresVisibility_data()
    {
        QTest::addColumn<bool>("visible");
        QTest::newRow("hidden") << false;
        QTest::newRow("shown") << true;
    }

    void toggleTwiceRestoresVisibility()
    {
        QFETCH(bool, visible);
        loadWith(StubMapLibrary::Mode::Serve);
        TRY_VERIFY(eval("map !== null").toBool());
        eval(QString("map.getStreetView().setVisible(%1)").arg(visible ? "true" : "false"));

        QVERIFY(runSync(web, "toggleStreetView()").ok);
        QCOMPARE(eval("map.getStreetView().getVisible()").toBool(), !visible);
        QVERIFY(runSync(web, "toggleStreetView()").ok);
        QCOMPARE(eval("map.getStreetView().getVisible()").toBool(), visible);
        QVERIFY(eval("panorama === null").toBool());
    }

    void busyCursorCoversExactlyTheLoad()
    {
        RecordingView recording;
        loadPage(recording, mapPageBytes());
        QCOMPARE(recording.steps, QStringList({"ensure", "reset", "load page busy"}));
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    }

    void statementOutcomes_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("error");
        QTest::newRow("runs") << "window.ranHere = 1" << true << "";
        QTest::newRow("throws") << "null.x" << false << "TypeError";
        QTest::newRow("does not parse") << "DoWeb(" << false << "SyntaxError";
        QTest::newRow("unknown name") << "noSuchFunction()" << false << "ReferenceError";
    }

    void statementOutcomes()
    {
        QFETCH(QString, statement);
        QFETCH(bool, ok);
        QFETCH(QString, error);
        const RunOutcome outcome = runSync(shared.web, statement);
        QCOMPARE(outcome.ok, ok);
        QVERIFY2(error.isEmpty() ? outcome.error.isEmpty() : outcome.error.startsWith(error),
                 qPrintable(outcome.error));
    }

    void errorTextsAreCutInThePage_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("error");
        const int most = WebView::kMaxErrorLength;
        const QString cut = QString(most, 'x') + u'\u2026';
        QTest::newRow("ten million characters") << "throw 'x'.repeat(1e7)" << cut;
        QTest::newRow("an error with a huge message")
            << "throw new Error('x'.repeat(1e7))" << "Error: " + QString(most - 7, 'x') + u'\u2026';
        QTest::newRow("just short enough") << QString("throw 'x'.repeat(%1)").arg(most) << QString(most, 'x');
        QTest::newRow("one more") << QString("throw 'x'.repeat(%1)").arg(most + 1) << cut;
        QTest::newRow("a cut through a surrogate pair")
            << QString("throw 'x'.repeat(%1) + '\\u{1F600}'").arg(most - 1) << QString(most - 1, 'x') + u'\u2026';
    }

    void errorTextsAreCutInThePage()
    {
        QFETCH(QString, statement);
        QFETCH(QString, error);
        const RunOutcome outcome = runSync(shared.web, statement);
        QVERIFY(!outcome.ok);
        QCOMPARE(outcome.error, error);
    }

    void statementsArriveWhole()
    {
        // Quotes, backslashes and line breaks must reach the page as written.
        const QString statement = "window.ranHere = \"'\\\"\\\\\";\nwindow.ranHere += \"\u2028\"";
        QVERIFY(runSync(shared.web, statement).ok);
        QCOMPARE(evalShared("window.ranHere").toString(), QString("'\"\\\u2028"));
    }

    void statementsRunInThePageGlobalScope()
    {
        loadWith(StubMapLibrary::Mode::Serve);
        QVERIFY(runSync(web, "var fromHost = 42").ok);
        QCOMPARE(eval("window.fromHost").toInt(), 42);
    }

    void reloadingKeepsTheDocumentAndReplacesItsContent()
    {
        QWebEnginePage *before = view.page();
        loadWith(StubMapLibrary::Mode::Serve);
        eval("window.leftOver = 1");
        loadWith(StubMapLibrary::Mode::Serve);
        QCOMPARE(view.page(), before);
        QVERIFY(eval("window.leftOver === undefined").toBool());
    }

    // A view that has loaded nothing has nothing to reload: the user's retry
    // streams the page into it, and the map comes. Once a load is in, it is
    // reloaded.
    void aViewThatHasLoadedNothingGetsThePageStreamed()
    {
        library.setMode(Mode::Serve);
        FreshPage fresh(&profile);
        MapHealth health(fresh.web, [&fresh] { loadPage(fresh.web, mapPageBytes()); });
        connect(&fresh.web, &EngineWebView::loadStarted, &health, &MapHealth::pageLoadStarted);
        connect(&fresh.web, &EngineWebView::loadFinished, &health, &MapHealth::pageLoadFinished);
        QVERIFY(!fresh.web.reloadAfresh());
        fresh.web.ensureDocument();
        QVERIFY(!fresh.web.reloadAfresh());

        health.retryNow();
        // The engine commits a load only once the event loop runs.
        QVERIFY(!fresh.web.reloadAfresh());
        TRY_COMPARE_WITH_TIMEOUT(health.state(), MapHealth::State::Ready, 20000);
        QVERIFY(evaluateSync(fresh.view.page(), "map !== null").toBool());

        QSignalSpy reloaded(&fresh.web, &EngineWebView::loadFinished);
        QVERIFY(fresh.web.reloadAfresh());
        QVERIFY(reloaded.wait(20000));
    }

    void leavingThePageIsNotAsked()
    {
        // A page that asks before it is left, once the user has clicked in it,
        // must not keep the program's own load out.
        FreshPage fresh(&profile);
        QVERIFY(fresh.load());
        PageLines caught;
        QVERIFY(runSync(fresh.web, "window.leftOver = 1; addEventListener('beforeunload', function (e) {"
                                   " e.preventDefault(); e.returnValue = 'stay'; })")
                    .ok);
        QVERIFY(clickPage(&fresh.view));
        loadPage(fresh.web, mapPageBytes());
        TRY_VERIFY_WITH_TIMEOUT(evaluateSync(fresh.view.page(), "window.leftOver === undefined && typeof map === 'object'").toBool(),
                                 20000);
        QVERIFY2(caught.lines().isEmpty(), qPrintable(caught.lines().join('\n')));
    }

    void outcomesArrivingAfterTheViewIsGoneAreDropped_data()
    {
        QTest::addColumn<bool>("pageOutlivesIt");
        // The engine hands pending results over while the page is destroyed.
        QTest::newRow("the page goes with it") << false;
        QTest::newRow("the page stays") << true;
    }

    void outcomesArrivingAfterTheViewIsGoneAreDropped()
    {
        QFETCH(bool, pageOutlivesIt);
        auto own = std::make_unique<QWebEngineView>();
        auto ownWeb = std::make_unique<EngineWebView>(own.get(), [this] { return &profile; });
        loadInto(*own, *ownWeb, StubMapLibrary::Mode::Serve);
        QPointer<QWebEnginePage> page = own->page();

        int calls = 0;
        for (const char *statement : {"window.ranHere = 1", "null.x", "DoWeb("})
            ownWeb->run(statement, [&calls](bool, const QString &) { ++calls; });
        ownWeb.reset();
        if (!pageOutlivesIt)
            own.reset();
        QCOMPARE(calls, 0);

        // A round trip on a page that is still there lets anything late arrive.
        QVERIFY(evalShared("true").toBool());
        if (pageOutlivesIt) {
            QVERIFY(page);
            QVERIFY(evaluateSync(page, "window.ranHere === 1").toBool());
        } else {
            QVERIFY(!page);
        }
        QCOMPARE(calls, 0);
    }

    // The engine leaves what a dead renderer was running unanswered until the
    // page goes: the view answers each once, after telling of the death, as
    // failed with no text of the page's.
    void outcomesOfARendererThatDiesComeOnceEach()
    {
#ifdef Q_OS_UNIX
        auto own = std::make_unique<QWebEngineView>();
        auto ownWeb = std::make_unique<EngineWebView>(own.get(), [this] { return &profile; });
        loadInto(*own, *ownWeb, StubMapLibrary::Mode::Serve);
        QSignalSpy died(ownWeb.get(), &EngineWebView::rendererDied);
        QStringList outcomes;
        const auto record = [&](bool ok, const QString &text) {
            outcomes << QString("%1 %2 after %3 deaths").arg(ok).arg(text).arg(died.size());
        };
        ownWeb->run("var t = Date.now(); while (Date.now() - t < 1000) {}", record);
        ownWeb->run("window.ranHere = 1", record);
        ownWeb->evaluate("1 + 1", record);
        QVERIFY(killRenderer(own->page()));
        TRY_COMPARE(outcomes.size(), 3);
        QCOMPARE(outcomes, QStringList(3, "0  after 1 deaths"));
        // Nothing more when the engine hands them over at last.
        own.reset();
        QVERIFY(evalShared("true").toBool());
        QCOMPARE(outcomes.size(), 3);
#else
        QSKIP("kills the renderer by its process id, which needs POSIX signals");
#endif
    }

    void doWebPlacesEachArgumentInItsOwnOption_data()
    {
        QTest::addColumn<int>("library");
        for (const auto &[library, name] : kLibraries)
            QTest::newRow(name) << int(library);
    }

    void doWebPlacesEachArgumentInItsOwnOption()
    {
        QFETCH(int, library);
        const bool of2010 = Mode(library) == Mode::Of2010;
        FreshPage &shared = sharedWith(Mode(library));
        // Every argument differs from every other; the flags carry their own
        // parameter's name, so an option shows where its value came from.
        QVERIFY(runSync(shared.web, "DoWeb(-33.5, 151.25, 'HYBRID', 3, 'ZClick', 'MoveMap', 'Keyb', 'Wheel', 'ShowTM',"
                             " 'BOTTOM', 'DROPDOWN_MENU', 'ShowNav', 'LEFT', 'SMALL', 'ShowScale', 'RIGHT', 'SV',"
                             " 'DirecSV', 'TOP', 'CloseSV', 'LinksSV', 'NavSV', 'BOTTOM_LEFT', 'ANDROID')")
                    .ok);
        const QJsonObject panorama = stubLog(shared.view.page(), "StreetViewPanorama").constLast();
        QCOMPARE(panorama["element"].toString(), QString("streetview"));
        // Today's library has no navigation styles: both are left undefined.
        const QString middle = of2010 ? "" : "_CENTER";
        QCOMPARE(sorted(optionsOf(panorama)),
                 sorted(kEachOwnPanorama.arg(middle, of2010 ? "NavigationControlStyle.ANDROID" : "undefined")));
        const QJsonObject map = stubLog(shared.view.page(), "Map").constLast();
        QCOMPARE(map["element"].toString(), QString("map_canvas"));
        QCOMPARE(sorted(optionsOf(map)), sorted(kEachOwnMap.arg(middle, of2010 ? "NavigationControlStyle.SMALL" : "undefined",
                                                                 QString::number(panorama["id"].toInt()))));
    }

};

STUB_TEST_MAIN(TestPage)
#include "tst_page.moc"
