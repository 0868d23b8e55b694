// "Generar Mapa" and "Alternar visibilidad SV" end to end: the real window, the
// shipped page, the real engine, the stand-in map library.
#include "engine_sync.h"
#include "bridge/map_health.h"
#include "test_main.h"
#include "window_fixture.h"
#include "app/tform1.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMetaProperty>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWebEngineProfile>
#include <QWebEngineView>


namespace {

using Mode = StubMapLibrary::Mode;

// What the slowed page takes over each command.
constexpr int kSlowMs = 100;

// %1: the navigation style, as navigationStyle() gives it.
const QString kPresetPanorama =
    R"({"addressControl":true,"addressControlOptions":{"position":"ControlPosition.BOTTOM_RIGHT"},)"
    R"("enableCloseButton":true,"linksControl":true,"navigationControl":true,)"
    R"("navigationControlOptions":{"position":"ControlPosition.TOP_LEFT","style":"%1"},)"
    R"("panControl":true,"panControlOptions":{"position":"ControlPosition.TOP_LEFT"},)"
    R"("zoomControl":true,"zoomControlOptions":{"position":"ControlPosition.TOP_LEFT"},)"
    R"("position":{"lat":41.118698,"lng":1.245507}})";

// %1: the panorama's id; %2: the navigation style, as navigationStyle() gives it.
const QString kPresetMap =
    R"({"center":{"lat":41.118698,"lng":1.245507},"mapTypeId":"MapTypeId.ROADMAP","zoom":17,)"
    R"("disableDoubleClickZoom":false,"draggable":true,"keyboardShortcuts":true,"scrollwheel":true,)"
    R"("mapTypeControl":true,"mapTypeControlOptions":{"position":"ControlPosition.TOP_RIGHT","style":"MapTypeControlStyle.DEFAULT"},)"
    R"("navigationControl":true,)"
    R"("navigationControlOptions":{"position":"ControlPosition.TOP_LEFT","style":"%2"},)"
    R"("zoomControl":true,"zoomControlOptions":{"position":"ControlPosition.TOP_LEFT"},)"
    R"("cameraControl":true,"cameraControlOptions":{"position":"ControlPosition.TOP_LEFT"},)"
    R"("scaleControl":true,"scaleControlOptions":{"position":"ControlPosition.BOTTOM_LEFT"},)"
    R"("streetViewControl":true,"streetView":"panorama#%1"})";

// The preset navigation style as the stand-in logs it: today's library has
// none, so the option is left undefined.
QString navigationStyle(Mode library)
{
    return library == Mode::Of2010 ? QStringLiteral("NavigationControlStyle.DEFAULT") : QStringLiteral("undefined");
}

QString presetPanorama(Mode library)
{
    return kPresetPanorama.arg(navigationStyle(library));
}

QString presetMap(int panorama, Mode library)
{
    return kPresetMap.arg(panorama).arg(navigationStyle(library));
}

QJsonObject parsed(const QString &json)
{
    return QJsonDocument::fromJson(json.toUtf8()).object();
}

QString text(const QJsonObject &object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// options with the option at path (keys joined by dots) set to value.
QJsonObject changed(QJsonObject options, const QString &path, const QJsonValue &value)
{
    const qsizetype dot = path.indexOf(u'.');
    if (dot < 0) {
        options[path] = value;
    } else {
        const QString key = path.left(dot);
        options[key] = changed(options[key].toObject(), path.mid(dot + 1), value);
    }
    return options;
}

} // namespace

class TestCommands final : public QObject, private WindowFixture
{
    Q_OBJECT

private:
    // The rows of the input table share a window of their own, opened by the
    // first of them and kept for the run; each row puts its input back. It
    // opens again for the rows of the other library.
    WindowFixture inputs;
    Mode inputsLibrary_ = Mode::Serve;

    void click(const char *button) { QTest::mouseClick(child<QPushButton>(button), Qt::LeftButton); }

    void open(Mode mode)
    {
        QVERIFY(openWindow(mode));
        QVERIFY(waitForMapPage());
    }
    // Opens the window and waits for the start-up map.
    void openWithMap(Mode mode = Mode::Serve)
    {
        open(mode);
        QVERIFY(waitForMap());
    }
    void closeErrorBoxes()
    {
        for (QMessageBox *box : errorBoxes())
            box->close();
        TRY_VERIFY(errorBoxes().isEmpty());
    }
    // Makes the page take kSlowMs over every command, as a real library may
    // over a map, so presses come while it still runs one.
    void slowThePageDown()
    {
        eval(QString("(function () {"
                     "  function slow(f) { return function () {"
                     "    var t = Date.now(); while (Date.now() - t < %1) {} return f.apply(this, arguments); }; }"
                     "  window.DoWeb = slow(DoWeb); window.toggleStreetView = slow(toggleStreetView);"
                     "})()")
                 .arg(kSlowMs));
    }
    // Clicks "Generar Mapa" (B) and "Alternar visibilidad SV" (T) in order,
    // without letting the page answer in between.
    void press(const QString &presses)
    {
        for (const QChar press : presses)
            click(press == u'B' ? "bMostrar" : "Button1");
    }
    // Clicks "Alternar visibilidad SV" once the window has sent all it was
    // given, and waits until the page has run it: the window sends one
    // command at a time, in order, so whatever it still held has run too.
    void toggleAfterTheRest()
    {
        const qsizetype toggles = stubLog(page(), "setVisible").size();
        click("Button1");
        TRY_COMPARE_WITH_TIMEOUT(stubLog(page(), "setVisible").size(), toggles + 1, 20000);
    }
    MapHealth *health() { return form->findChild<MapHealth *>(); }
    // The latitude of each map the page built, start-up map first.
    QList<double> builtLatitudes()
    {
        QList<double> latitudes;
        for (const QJsonObject &map : stubLog(page(), "Map"))
            latitudes << parsed(optionsOf(map))["center"].toObject()["lat"].toDouble();
        return latitudes;
    }

private slots:
    void cleanup()
    {
        form.reset();
        // A row that failed may have left its input changed.
        if (QTest::currentTestFailed())
            inputs.form.reset();
        library.release();
    }

    void presetsBuildOnePanoramaAndOneMap_data()
    {
        QTest::addColumn<int>("library");
        for (const auto &[library, name] : kLibraries)
            QTest::newRow(name) << int(library);
    }

    void presetsBuildOnePanoramaAndOneMap()
    {
        QFETCH(int, library);
        openWithMap(Mode(library));
        const QJsonObject map = generate();
        QVERIFY(!map.isEmpty());
        QVERIFY(errorBoxes().isEmpty());

        const QJsonObject panorama = stubLog(page(), "StreetViewPanorama").constLast();
        QCOMPARE(panorama["element"].toString(), QString("streetview"));
        QCOMPARE(optionsOf(panorama), presetPanorama(Mode(library)));
        QCOMPARE(map["element"].toString(), QString("map_canvas"));
        QCOMPARE(optionsOf(map), presetMap(panorama["id"].toInt(), Mode(library)));
        QVERIFY(eval("map.getStreetView() === panorama").toBool());
        // The panorama is built before the map it is bound to.
        QVERIFY(panorama["id"].toInt() < map["id"].toInt());
    }

    void aSecondClickReplacesBothAndDetachesTheOldStreetView()
    {
        openWithMap();
        const QJsonObject first = generate();
        eval("window.firstMap = map; window.firstPanorama = panorama");
        const QJsonObject second = generate();
        QVERIFY(!second.isEmpty());

        QVERIFY(eval("map !== firstMap && panorama !== firstPanorama").toBool());
        QVERIFY(eval("map.getStreetView() === panorama").toBool());
        QVERIFY(eval("firstMap.getStreetView() === null").toBool());
        const QList<QJsonObject> detached = stubLog(page(), "setStreetView");
        QCOMPARE(detached.size(), 2); // the start-up map, then the first rebuilt one
        QCOMPARE(detached.constLast()["id"].toInt(), first["id"].toInt());
        const QJsonObject panorama = stubLog(page(), "StreetViewPanorama").constLast();
        QCOMPARE(optionsOf(second), presetMap(panorama["id"].toInt(), Mode::Serve));
    }

    void settingsReachTheMapAsReadAtTheClick()
    {
        openWithMap();
        child<QLineEdit>("eLong")->setText(" -33.8688 ");
        // As pasted from a right-to-left text: direction isolates around the number.
        child<QLineEdit>("eLat")->setText("\u2068151.2093\u2069");
        child<QComboBox>("cbTypMap")->setCurrentText("TERRAIN");
        child<QComboBox>("cbTMStyle")->setCurrentText("HORIZONTAL_BAR");
        child<QCheckBox>("chZoomClick")->setChecked(false);
        child<QCheckBox>("chHombrecito")->setChecked(false);
        const QJsonObject options = parsed(optionsOf(generate()));

        QCOMPARE(options["center"].toObject()["lat"].toDouble(), -33.8688);
        QCOMPARE(options["center"].toObject()["lng"].toDouble(), 151.2093);
        QCOMPARE(options["mapTypeId"].toString(), QString("MapTypeId.TERRAIN"));
        QCOMPARE(options["mapTypeControlOptions"].toObject()["style"].toString(),
                 QString("MapTypeControlStyle.HORIZONTAL_BAR"));
        QCOMPARE(options["disableDoubleClickZoom"].toBool(), true);
        // Without the Street View control the panorama is still built and bound.
        QCOMPARE(options["streetViewControl"].toBool(), false);
        QVERIFY(options["streetView"].toString().startsWith("panorama#"));
        QVERIFY(eval("panorama !== null && map.getStreetView() === panorama").toBool());
    }

    void everyInputReachesItsOwnOption_data()
    {
        QTest::addColumn<int>("library");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QVariant>("value"); // one that no other input holds
        // Each change: "map" or "panorama", the option's path, its JSON value.
        QTest::addColumn<QStringList>("changes");
        for (const auto &[library, name] : kLibraries) {
            const bool of2010 = library == Mode::Of2010;
            const auto row = [&](const char *input, const QVariant &value, const QStringList &changes) {
                QTest::addRow("%s: %s", name, input) << int(library) << QString(input) << value << changes;
            };
            // The middle of an edge: the library's 2010 constant, or today's centred one.
            const auto middle = [of2010](const char *edge) {
                return QString(R"("ControlPosition.%1%2")").arg(edge, of2010 ? "" : "_CENTER");
            };
            row("eLong", "-33.8688", {"map center.lat -33.8688", "panorama position.lat -33.8688"});
            row("eLat", "151.2093", {"map center.lng 151.2093", "panorama position.lng 151.2093"});
            row("cbTypMap", "SATELLITE", {R"(map mapTypeId "MapTypeId.SATELLITE")"});
            row("tbZoom", 3, {"map zoom 3"});
            row("chZoomClick", false, {"map disableDoubleClickZoom true"});
            row("chDrag", false, {"map draggable false"});
            row("chTeclado", false, {"map keyboardShortcuts false"});
            row("chWheel", false, {"map scrollwheel false"});
            row("chShowTypeMap", false, {"map mapTypeControl false"});
            row("cbTMPosition", "BOTTOM", {"map mapTypeControlOptions.position " + middle("BOTTOM")});
            row("cbTMStyle", "DROPDOWN_MENU", {R"(map mapTypeControlOptions.style "MapTypeControlStyle.DROPDOWN_MENU")"});
            row("chNavigation", false, {"map navigationControl false", "map zoomControl false", "map cameraControl false"});
            row("cbNPosition", "LEFT",
                {"map navigationControlOptions.position " + middle("LEFT"),
                 "map zoomControlOptions.position " + middle("LEFT"),
                 "map cameraControlOptions.position " + middle("LEFT")});
            // Today's library has no navigation styles: the option stays undefined.
            row("cbNStyle", "SMALL",
                of2010 ? QStringList{R"(map navigationControlOptions.style "NavigationControlStyle.SMALL")"} : QStringList());
            row("chScale", false, {"map scaleControl false"});
            row("cbSPosition", "RIGHT", {"map scaleControlOptions.position " + middle("RIGHT")});
            row("chHombrecito", false, {"map streetViewControl false"});
            row("chDireccion", false, {"panorama addressControl false"});
            row("cbDireccion", "TOP", {"panorama addressControlOptions.position " + middle("TOP")});
            row("chCloseButton", false, {"panorama enableCloseButton false"});
            row("chLinks", false, {"panorama linksControl false"});
            row("chNavSV", false,
                {"panorama navigationControl false", "panorama panControl false", "panorama zoomControl false"});
            row("cbNavSV", "BOTTOM",
                {"panorama navigationControlOptions.position " + middle("BOTTOM"),
                 "panorama panControlOptions.position " + middle("BOTTOM"),
                 "panorama zoomControlOptions.position " + middle("BOTTOM")});
            row("cbStyleNavSV", "ZOOM_PAN",
                of2010 ? QStringList{R"(panorama navigationControlOptions.style "NavigationControlStyle.ZOOM_PAN")"}
                       : QStringList());
        }
    }

    // Every input set, one at a time, to a value no other input holds: the map
    // and panorama built are the preset ones with exactly that input's option
    // changed, so an input that feeds another's option shows.
    void everyInputReachesItsOwnOption()
    {
        QFETCH(int, library);
        QFETCH(QString, input);
        QFETCH(QVariant, value);
        QFETCH(QStringList, changes);
        if (!inputs.form || inputsLibrary_ != Mode(library)) {
            inputsLibrary_ = Mode(library);
            QVERIFY(inputs.openWindow(inputsLibrary_));
            QVERIFY(inputs.waitForMapPage());
            QVERIFY(inputs.waitForMap());
        }
        QWidget *widget = inputs.child(qPrintable(input));
        const QMetaProperty property = widget->metaObject()->userProperty();
        const QVariant preset = property.read(widget);
        QVERIFY(property.write(widget, value));
        QCOMPARE(property.read(widget), value);

        const QJsonObject map = inputs.generate();
        QVERIFY(!map.isEmpty());
        QVERIFY(inputs.errorBoxes().isEmpty());
        const QJsonObject panorama = stubLog(inputs.page(), "StreetViewPanorama").constLast();
        QJsonObject expectedMap = parsed(presetMap(panorama["id"].toInt(), Mode(library)));
        QJsonObject expectedPanorama = parsed(presetPanorama(Mode(library)));
        for (const QString &change : changes) {
            const QStringList parts = change.split(u' ');
            QJsonObject &expected = parts[0] == "map" ? expectedMap : expectedPanorama;
            expected = changed(expected, parts[1], QJsonDocument::fromJson("[" + parts[2].toUtf8() + "]").array()[0]);
        }
        QCOMPARE(text(parsed(optionsOf(map))), text(expectedMap));
        QCOMPARE(text(parsed(optionsOf(panorama))), text(expectedPanorama));
        QVERIFY(property.write(widget, preset));
    }

    void keywordsThatMatchNothingFallBack_data()
    {
        QTest::addColumn<int>("library");
        for (const auto &[library, name] : kLibraries)
            QTest::newRow(name) << int(library);
    }

    void keywordsThatMatchNothingFallBack()
    {
        QFETCH(int, library);
        openWithMap(Mode(library));
        QVERIFY(eval("DoWeb(1,2,'',3,true,true,true,true,true,'','',true,'','',true,'',true,true,'',true,true,true,'',''),"
                     " true")
                    .toBool());
        const QJsonObject map = parsed(optionsOf(stubLog(page(), "Map").constLast()));
        const QJsonObject panorama = parsed(optionsOf(stubLog(page(), "StreetViewPanorama").constLast()));
        QCOMPARE(map["mapTypeId"].toString(), QString("MapTypeId.TERRAIN"));
        for (const char *group : {"mapTypeControlOptions", "navigationControlOptions", "zoomControlOptions",
                                  "cameraControlOptions", "scaleControlOptions"})
            QCOMPARE(map[group].toObject()["position"].toString(), QString("ControlPosition.TOP_RIGHT"));
        QCOMPARE(map["mapTypeControlOptions"].toObject()["style"].toString(), QString("MapTypeControlStyle.DEFAULT"));
        const QString style = navigationStyle(Mode(library));
        QCOMPARE(map["navigationControlOptions"].toObject()["style"].toString(), style);
        for (const char *group : {"addressControlOptions", "navigationControlOptions", "panControlOptions",
                                  "zoomControlOptions"})
            QCOMPARE(panorama[group].toObject()["position"].toString(), QString("ControlPosition.TOP_RIGHT"));
        QCOMPARE(panorama["navigationControlOptions"].toObject()["style"].toString(), style);
    }

    void toggleShowsThenHidesTheRebuiltPanorama()
    {
        openWithMap();
        QVERIFY(!generate().isEmpty());
        QVERIFY(!eval("panorama.getVisible()").toBool());
        click("Button1");
        TRY_VERIFY(eval("panorama.getVisible()").toBool());
        click("Button1");
        TRY_VERIFY(!eval("panorama.getVisible()").toBool());
        QCOMPARE(stubLog(page(), "setVisible").size(), 2);
        QVERIFY(errorBoxes().isEmpty());
    }

    void toggleBeforeTheFirstRebuildUsesTheStartUpMapsPanorama()
    {
        openWithMap();
        click("Button1");
        TRY_VERIFY(eval("map.getStreetView().getVisible()").toBool());
        QVERIFY(eval("panorama === null").toBool());
    }

    void aCoordinateThatIsNotANumberIsRefusedBeforeAnythingRuns_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("why");
        QTest::addColumn<QString>("example"); // a number of the box's own kind
        const QString number = "sin espacios ni letras";
        QTest::newRow("decimal comma") << "eLong" << "41,118698" << "«Latitud»" << number << "41.118698";
        QTest::newRow("empty") << "eLat" << "" << "«Longitud»" << number << "-3.703790";
        QTest::newRow("script") << "eLat" << "1);window.injected=1;(" << "«Longitud»" << number << "-3.703790";
        QTest::newRow("invisible mark inside") << "eLong" << "41\u200F.118698" << "«Latitud»"
                                               << "carácter invisible" << "41.118698";
        QTest::newRow("invisible mark in the longitude")
            << "eLat" << "-3\u200E.703790" << "«Longitud»" << "carácter invisible" << "-3.703790";
    }

    void aCoordinateThatIsNotANumberIsRefusedBeforeAnythingRuns()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, caption);
        QFETCH(QString, why);
        QFETCH(QString, example);
        openWithMap();
        const int entries = stubLog(page()).size();
        child<QLineEdit>(qPrintable(box))->setText(typed);
        click("bMostrar");

        TRY_COMPARE(errorBoxes().size(), 1);
        const QString message = errorBoxes().constFirst()->text();
        QVERIFY2(message.contains(caption) && message.contains(why), qPrintable(message));
        const QString otherExample = example == "41.118698" ? "-3.703790" : "41.118698";
        QVERIFY2(message.contains(example) && !message.contains(otherExample), qPrintable(message));
        closeErrorBoxes();
        QCOMPARE(QApplication::focusWidget(), child(qPrintable(box)));
        // A round trip through the page shows that nothing ran before it.
        QVERIFY(eval("window.injected === undefined").toBool());
        QCOMPARE(stubLog(page()).size(), entries);
        QCOMPARE(child<QLineEdit>(qPrintable(box))->text(), typed);
    }

    void withoutTheLibraryEveryClickShowsTheErrorAndTheWindowStaysUsable()
    {
        open(StubMapLibrary::Mode::Withhold);
        TRY_COMPARE(form->findChild<MapHealth *>()->state(), MapHealth::State::LibraryMissing);
        for (const char *button : {"bMostrar", "bMostrar", "Button1"}) {
            click(button);
            TRY_COMPARE(errorBoxes().size(), 1);
            QVERIFY2(errorBoxes().constFirst()->text().contains("No se pudo cargar la biblioteca de mapas"),
                     qPrintable(errorBoxes().constFirst()->text()));
            closeErrorBoxes();
        }
        QVERIFY(eval("map === null").toBool());
        QVERIFY(form->isVisible() && child("bMostrar")->isEnabled());
    }

    void twoQuickFailingClicksShowTwoErrors()
    {
        open(StubMapLibrary::Mode::Withhold);
        click("bMostrar");
        click("bMostrar");
        TRY_COMPARE(errorBoxes().size(), 2);
        closeErrorBoxes();
    }

    void aClickWhileTheLibraryLoadsFailsAndOneAfterItArrivesBuilds()
    {
        QVERIFY(openWindow(StubMapLibrary::Mode::HoldBack));
        TRY_VERIFY(library.libraryRequests().size() > 0);

        click("bMostrar");
        TRY_COMPARE(errorBoxes().size(), 1);
        QVERIFY2(errorBoxes().constFirst()->text().contains("todavía se está cargando"),
                 qPrintable(errorBoxes().constFirst()->text()));
        closeErrorBoxes();

        library.release();
        QVERIFY(waitForMap());
        QVERIFY(!generate().isEmpty());
        QVERIFY(errorBoxes().isEmpty());
    }

    void aLibraryThatFailsLeavesTheWindowUsable_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("refused") << int(StubMapLibrary::Mode::Withhold);
        QTest::newRow("does not parse") << int(StubMapLibrary::Mode::Broken);
    }

    void aLibraryThatFailsLeavesTheWindowUsable()
    {
        QFETCH(int, mode);
        open(StubMapLibrary::Mode(mode));
        TRY_COMPARE(form->findChild<MapHealth *>()->state(), MapHealth::State::LibraryMissing);
        QVERIFY(eval("map === null").toBool());
        click("bMostrar");
        TRY_COMPARE(errorBoxes().size(), 1);
        QVERIFY2(errorBoxes().constFirst()->text().contains("No se pudo cargar la biblioteca de mapas"),
                 qPrintable(errorBoxes().constFirst()->text()));
        closeErrorBoxes();
        child<QLineEdit>("eLong")->setText("10");
        QCOMPARE(child<QLineEdit>("eLong")->text(), QString("10"));
    }

    void aHugeErrorShowsAtOnceInABoxOfOrdinarySize_data()
    {
        QTest::addColumn<QString>("thrown");
        QTest::newRow("ten million characters") << "'x'.repeat(1e7)";
        QTest::newRow("ten thousand lines") << "'line\\n'.repeat(1e4)";
        QTest::newRow("one word of ten thousand characters, with an error") << "new Error('y'.repeat(1e4))";
    }

    void aHugeErrorShowsAtOnceInABoxOfOrdinarySize()
    {
        QFETCH(QString, thrown);
        openWithMap();
        eval(QString("window.DoWeb = function() { throw %1; }").arg(thrown));
        click("bMostrar");
        TRY_COMPARE(errorBoxes().size(), 1);
        QMessageBox *box = errorBoxes().constFirst();
        QVERIFY2(box->text().endsWith(u'\u2026'), qPrintable(box->text().right(20)));
        // Qt gives a box the whole width of a small screen; it is the height
        // that ran off it, taking the button along.
        const QRect screen = form->screen()->availableGeometry();
        QVERIFY2(box->width() <= screen.width() && box->height() < screen.height() / 2,
                 qPrintable(QString("%1 x %2").arg(box->width()).arg(box->height())));
        const QAbstractButton *ok = box->button(QMessageBox::Ok);
        QVERIFY(box->rect().contains(QRect(ok->mapTo(box, QPoint(0, 0)), ok->size())));
        closeErrorBoxes();
    }

    void theMapComesBackAfterItsRendererDies()
    {
#ifdef Q_OS_UNIX
        openWithMap();
        const qint64 renderer = page()->renderProcessPid();
        MapPageLoad reload(page());
        QVERIFY(killRenderer(page()));

        QVERIFY(form->isVisible());
        TRY_VERIFY_WITH_TIMEOUT(page()->renderProcessPid() > 0 && page()->renderProcessPid() != renderer, 20000);
        QVERIFY(reload.wait());
        QVERIFY(waitForMap());
        QVERIFY(!generate().isEmpty());
        QVERIFY(errorBoxes().isEmpty());
#else
        QSKIP("kills the renderer by its process id, which needs POSIX signals");
#endif
    }

    void manyRebuildsAndTogglesLeaveOneMapAndOnePanorama()
    {
        openWithMap();
        const int rounds = 200;
        // Each press once the one before has been carried out: presses that
        // come while one runs are folded.
        for (int i = 0; i < rounds; ++i)
            QVERIFY(!generate().isEmpty());
        for (int i = 0; i < rounds; ++i) {
            click("Button1");
            TRY_COMPARE(stubCount(page(), "setVisible"), i + 1);
        }

        QVERIFY(errorBoxes().isEmpty());
        // Every map but the last gave up its panorama; the last one holds the last panorama.
        QCOMPARE(stubLog(page(), "setStreetView").size(), rounds);
        QCOMPARE(stubLog(page(), "StreetViewPanorama").constLast()["element"].toString(), QString("streetview"));
        QVERIFY(eval("map.getStreetView() === panorama").toBool());
        QVERIFY(eval("mapsStub.log.filter(e => e.what === 'Map').pop().id === map.id").toBool());
        QVERIFY(!eval("panorama.getVisible()").toBool());
    }

    void pressesWhileACommandRunsFoldIntoOneBuildAndTheTogglesParity_data()
    {
        // B "Generar Mapa", T "Alternar visibilidad SV": the first press runs,
        // the others come while it does.
        QTest::addColumn<QString>("presses");
        // The latitude of each map built after the start-up map: the panel
        // holds 41.118698 at the presses and 12.5 right after them.
        QTest::addColumn<QList<double>>("latitudes");
        QTest::addColumn<int>("toggles"); // sent to the page
        QTest::addColumn<bool>("shown");  // the panorama, at the end
        const double atThePress = 41.118698;
        const double after = 12.5;
        using Built = QList<double>;
        // Every rule of the folding has its row in the session's own test;
        // these show them on the real page.
        QTest::newRow("builds") << "BBBB" << Built{atThePress, after} << 0 << false;
        QTest::newRow("a toggle before a build is made void by it") << "BTBT" << Built{atThePress, after} << 1 << true;
        QTest::newRow("a build amid toggles") << "TBT" << Built{after} << 2 << true;
        QTest::newRow("toggles only, odd") << "TTT" << Built{} << 1 << true;
    }

    // At most one more build follows the one running, of the panel as it is
    // when it goes; toggles keep their count's parity. A crash then brings
    // back what the user sees.
    void pressesWhileACommandRunsFoldIntoOneBuildAndTheTogglesParity()
    {
        QFETCH(QString, presses);
        QFETCH(QList<double>, latitudes);
        QFETCH(int, toggles);
        QFETCH(bool, shown);
        const int maps = int(latitudes.size());
        openWithMap();
        slowThePageDown();
        press(presses);
        child<QLineEdit>("eLong")->setText("12.5");
        TRY_COMPARE_WITH_TIMEOUT(stubLog(page(), "Map").size(), 1 + maps, 20000);
        TRY_COMPARE_WITH_TIMEOUT(stubLog(page(), "setVisible").size(), toggles, 20000);
        TRY_COMPARE(eval("map.getStreetView().getVisible()").toBool(), shown);
        toggleAfterTheRest();
        QCOMPARE(stubLog(page(), "Map").size(), 1 + maps);
        QVERIFY(errorBoxes().isEmpty());
        // A build sent at its press reads the panel then; one that waited, as it goes.
        QCOMPARE(builtLatitudes().mid(1), latitudes);

#ifdef Q_OS_UNIX
        const QString lastMap = optionsOf(stubLog(page(), "Map").constLast()).remove(QRegularExpression("#\\d+"));
        QVERIFY(killRenderer(page()));
        TRY_COMPARE_WITH_TIMEOUT(health()->state(), MapHealth::State::Ready, 20000);
        TRY_COMPARE(stubLog(page(), "Map").size(), maps > 0 ? 2 : 1);
        QCOMPARE(optionsOf(stubLog(page(), "Map").constLast()).remove(QRegularExpression("#\\d+")), lastMap);
        TRY_COMPARE(eval("map.getStreetView().getVisible()").toBool(), !shown);
#endif
    }

    void aCommandThatFailsDropsWhatWaits_data()
    {
        QTest::addColumn<QString>("trouble"); // what goes wrong while the first build runs
        QTest::addColumn<QString>("told");    // part of the one error box; empty: none
        QTest::newRow("the page throws") << "throw" << "the page says no";
        QTest::newRow("the renderer dies") << "kill" << "no respondió";
        // The user asks for the start-up page: nothing to tell.
        QTest::newRow("the user reloads the page") << "reload" << "";
    }

    // After an error box, or the user's reload, nothing of what waited is
    // sent: the user starts again, and the next press works.
    void aCommandThatFailsDropsWhatWaits()
    {
        QFETCH(QString, trouble);
        QFETCH(QString, told);
#ifndef Q_OS_UNIX
        if (trouble == "kill")
            QSKIP("kills the renderer by its process id, which needs POSIX signals");
#endif
        openWithMap();
        if (trouble == "throw")
            eval("var realDoWeb = DoWeb; window.DoWeb = function () {"
                 "  window.DoWeb = realDoWeb; throw new Error('the page says no'); }");
        slowThePageDown();
        press("BTBT");
#ifdef Q_OS_UNIX
        if (trouble == "kill")
            QVERIFY(killRenderer(page()));
#endif
        if (trouble == "reload") {
            MapPageLoad reload(page());
            QVERIFY(triggerAction("reloadMapAction"));
            QVERIFY(reload.wait());
        }

        if (!told.isEmpty()) {
            TRY_COMPARE_WITH_TIMEOUT(errorBoxes().size(), 1, 20000);
            QVERIFY2(errorBoxes().constFirst()->text().contains(told),
                     qPrintable(errorBoxes().constFirst()->text()));
            closeErrorBoxes();
        }
        TRY_COMPARE_WITH_TIMEOUT(health()->state(), MapHealth::State::Ready, 20000);
        toggleAfterTheRest();
        QCOMPARE(stubLog(page(), "Map").size(), 1);
        QCOMPARE(stubLog(page(), "setVisible").size(), 1);
        QVERIFY(errorBoxes().isEmpty());
#ifdef Q_OS_UNIX
        // A crash brings back what the page shows, and no more.
        QVERIFY(killRenderer(page()));
        TRY_COMPARE_WITH_TIMEOUT(health()->state(), MapHealth::State::Ready, 20000);
        TRY_COMPARE(stubLog(page(), "setVisible").size(), 1);
        QCOMPARE(stubLog(page(), "Map").size(), 1);
#endif
        QVERIFY(!generate().isEmpty());
    }

    void todaysLibraryWithoutNavigationStylesStillBuildsTheMap()
    {
        open(Mode::Serve);
        QVERIFY(waitForMap());
        const QJsonObject options = parsed(optionsOf(generate()));
        QVERIFY(errorBoxes().isEmpty());
        QCOMPARE(options["navigationControlOptions"].toObject()["style"].toString(), QString("undefined"));
        QCOMPARE(options["navigationControlOptions"].toObject()["position"].toString(),
                 QString("ControlPosition.TOP_LEFT"));
    }
};

STUB_TEST_MAIN(TestCommands)
#include "tst_commands.moc"
