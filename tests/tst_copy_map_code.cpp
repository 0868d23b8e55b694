// "Copiar código del mapa" (Ctrl+Shift+H): the key wherever the focus is, a
// refused coordinate, and the code run for real, a page of someone's site with
// the stand-in library in place of the service's, against the map "Generar
// Mapa" builds from the same panel.
#include "engine_sync.h"
#include "app/map_notice.h"
#include "app/settings_panel.h"
#include "page/map_code.h"
#include "panel_input.h"
#include "test_main.h"
#include "window_fixture.h"

#include <QAction>
#include <QClipboard>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QSlider>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace {

const QKeySequence kCopyCode(QStringLiteral("Ctrl+Shift+H"));

QJsonObject optionsObject(const QJsonObject &entry)
{
    return QJsonDocument::fromJson(optionsOf(entry).toUtf8()).object();
}

// A map and its panorama as the stand-in logged them: their options, the map
// bound to the panorama by a mark of its own in place of the ids, which each
// page counts from its own start. Empty unless the map is bound to the
// panorama logged just before it.
std::pair<QJsonObject, QJsonObject> builtLast(const QList<QJsonObject> &log)
{
    if (log.size() < 2 || log.constLast()["what"].toString() != "Map"
        || log.at(log.size() - 2)["what"].toString() != "StreetViewPanorama")
        return {};
    const QJsonObject &panorama = log.at(log.size() - 2);
    QJsonObject map = optionsObject(log.constLast());
    if (map.take("streetView") != QString("panorama#%1").arg(panorama["id"].toInt()))
        return {};
    map.insert("streetView", "the panorama before it");
    return {optionsObject(panorama), map};
}

// What today's library has of the options the program's page passes, as
// today's code writes it. The 2010 options that the page passes beside their
// counterparts (tests/typecheck/page_2010.ts) are gone, and so is the scale's
// position, the one option the scale's options held; draggable, deprecated, is
// gestureHandling; a map type is its constant's value, the name in lower case.
QJsonObject todays(QJsonObject options)
{
    options.remove("navigationControl");
    options.remove("navigationControlOptions");
    QJsonObject scale = options.take("scaleControlOptions").toObject();
    scale.remove("position");
    if (!scale.isEmpty())
        options.insert("scaleControlOptions", scale);
    if (options.contains("draggable"))
        options.insert("gestureHandling", options.take("draggable").toBool() ? "auto" : "none");
    if (options.contains("mapTypeId"))
        options.insert("mapTypeId", options["mapTypeId"].toString().section(u'.', 1).toLower());
    return options;
}

} // namespace

class TestCopyMapCode final : public QObject, private WindowFixture
{
    Q_OBJECT

private:
    MapNotice *notice() { return child<MapNotice>("mapNotice"); }
    QWidget *inTheMap() { return child<QWebEngineView>("wbWeb")->focusProxy(); }

    void openWithMap()
    {
        QVERIFY(openWindow());
        QVERIFY(waitForMapPage());
        QVERIFY(waitForMap());
    }
    // Presses the key with the focus in target and returns what the clipboard
    // holds once it holds something new or an error box is up.
    QString copyCode(QWidget *target)
    {
        QGuiApplication::clipboard()->setText("copied before");
        target->setFocus();
        QTest::keySequence(target, kCopyCode);
        (void)waitUntil(
            [this] { return QGuiApplication::clipboard()->text() != "copied before" || !errorBoxes().isEmpty(); });
        return QGuiApplication::clipboard()->text();
    }

private slots:
    void cleanup() { form.reset(); }

    // No widget of the window takes the key for itself on Linux, and what is
    // copied is the panel as it is at the press.
    void theKeyCopiesThePanelsMapWhereverTheFocusIs_data()
    {
        QTest::addColumn<QString>("focus");
        for (const char *name : {"eLong", "eLat", "cbTypMap", "tbZoom", "chDrag", "bMostrar", "Button1", "wbWeb"})
            QTest::newRow(name) << name;
    }

    void theKeyCopiesThePanelsMapWhereverTheFocusIs()
    {
        QFETCH(QString, focus);
        openWithMap();
        QCOMPARE(form->findChild<QAction *>("copyMapCodeAction")->shortcut(), kCopyCode);
        child<QSlider>("tbZoom")->setValue(5);
        const int maps = stubCount(page(), "Map");
        const QString code =
            copyCode(focus == QLatin1String("wbWeb") ? inTheMap() : child(qPrintable(focus)));
        QVERIFY2(code.contains("\n          zoom: 5,\n"), qPrintable(code));
        QCOMPARE(code, composeMapCode(form->findChild<SettingsPanel *>()->settings()).page);
        QVERIFY(notice()->isVisible());
        QCOMPARE(notice()->text(), QString("Código del mapa copiado al portapapeles: una página HTML para la API "
                                           "de Maps JavaScript de hoy. Ponga su clave en lugar de YOUR_API_KEY."));
        QCOMPARE(stubCount(page(), "Map"), maps);
        QVERIFY(errorBoxes().isEmpty());
    }

    // The code is the panel's, not the map's: it comes with no map on screen.
    void theCodeNeedsNoMap()
    {
        QVERIFY(openWindow(StubMapLibrary::Mode::Withhold));
        QVERIFY(waitForMapPage());
        TRY_COMPARE(form->findChild<MapHealth *>()->state(), MapHealth::State::LibraryMissing);
        QVERIFY(form->findChild<QAction *>("copyMapCodeAction")->isEnabled());
        QVERIFY(copyCode(child("eLat")).startsWith("<!DOCTYPE html>\n"));
    }

    void aRefusedCoordinateCopiesNothing_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::newRow("decimal comma") << "eLat" << "1,245507";
        QTest::newRow("hidden mark") << "eLong" << "41\u200F.1";
        QTest::newRow("latitude beyond 90") << "eLong" << "90.5";
    }

    void aRefusedCoordinateCopiesNothing()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        const QString clickEnd = "y pulse de nuevo «Generar Mapa».";
        const QString copyEnd = "y vuelva a copiar el código.";
        openWithMap();
        child<QLineEdit>(qPrintable(box))->setText(typed);
        QTest::mouseClick(child<QPushButton>("bMostrar"), Qt::LeftButton);
        TRY_COMPARE(errorBoxes().size(), 1);
        const QString clickMessage = errorBoxes().constFirst()->text();
        QVERIFY2(clickMessage.endsWith(clickEnd), qPrintable(clickMessage));
        errorBoxes().constFirst()->close();
        TRY_VERIFY(errorBoxes().isEmpty());

        QCOMPARE(copyCode(child("cbTypMap")), QString("copied before"));
        TRY_COMPARE(errorBoxes().size(), 1);
        const QString copyMessage = errorBoxes().constFirst()->text();
        QVERIFY2(copyMessage.endsWith(copyEnd), qPrintable(copyMessage));
        QCOMPARE(copyMessage.chopped(copyEnd.size()), clickMessage.chopped(clickEnd.size()));
        errorBoxes().constFirst()->close();
        TRY_VERIFY(errorBoxes().isEmpty());
        // The window's focus, which comes back to it with the window.
        QCOMPARE(form->focusWidget(), child(qPrintable(box)));
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("copied before"));
        QVERIFY(!notice()->isVisible());
    }

    void theCodeBuildsWhatAClickBuilds_data()
    {
        QTest::addColumn<QVariantMap>("inputs");
        QTest::newRow("presets") << QVariantMap();
        QVariantMap changed{
            {"eLong", "-33.868819712345678901234567890"},
            {"eLat", "151.2092954"},
            {"cbTypMap", "HYBRID"},
            {"tbZoom", "0"},
            {"cbTMPosition", "BOTTOM"},
            {"cbTMStyle", "DROPDOWN_MENU"},
            {"cbNPosition", "LEFT"},
            {"cbNStyle", "ZOOM_PAN"},
            {"cbSPosition", "TOP"},
            {"cbDireccion", "RIGHT"},
            {"cbNavSV", "BOTTOM"},
            {"cbStyleNavSV", "SMALL"},
        };
        for (const char *box : {"chZoomClick", "chDrag", "chTeclado", "chWheel", "chShowTypeMap", "chNavigation",
                                "chScale", "chHombrecito", "chDireccion", "chCloseButton", "chLinks", "chNavSV"})
            changed.insert(box, "0");
        QTest::newRow("every input off its preset") << changed;
        QTest::newRow("the corners, and drag alone off")
            << QVariantMap{{"cbTypMap", "SATELLITE"},      {"tbZoom", "20"},
                           {"chDrag", "0"},                {"cbTMPosition", "BOTTOM_LEFT"},
                           {"cbTMStyle", "HORIZONTAL_BAR"}, {"cbNPosition", "BOTTOM_RIGHT"},
                           {"cbNStyle", "ANDROID"},        {"cbDireccion", "TOP_LEFT"},
                           {"cbNavSV", "TOP_RIGHT"},       {"cbStyleNavSV", "ZOOM_PAN"}};
        QTest::newRow("terrain") << QVariantMap{{"cbTypMap", "TERRAIN"}, {"chZoomClick", "0"}};
    }

    void theCodeBuildsWhatAClickBuilds()
    {
        QFETCH(QVariantMap, inputs);
        openWithMap();
        for (auto it = inputs.begin(); it != inputs.end(); ++it)
            setInput(child(qPrintable(it.key())), it.value().toString());
        QVERIFY(!generate().isEmpty());
        const auto [clickedPanorama, clickedMap] = builtLast(stubLog(page()));
        QVERIFY(!clickedMap.isEmpty());
        const QString code = copyCode(child("bMostrar"));
        QVERIFY(code.startsWith("<!DOCTYPE html>\n"));

        // Somewhere on the web, in a window of its own.
        QWebEngineView site;
        site.setPage(new QWebEnginePage(&profile, &site));
        site.resize(777, 608);
        site.show();
        QVERIFY(QTest::qWaitForWindowExposed(&site));
        QSignalSpy loaded(site.page(), &QWebEnginePage::loadFinished);
        site.setHtml(code, QUrl("https://example.org/mapa.html"));
        QVERIFY(loaded.wait(20000));
        QVERIFY(loaded.constFirst().constFirst().toBool());
        TRY_VERIFY(stubCount(site.page(), "Map") > 0);

        const QList<QJsonObject> ran = stubLog(site.page());
        QCOMPARE(ran.size(), 2);
        QCOMPARE(ran[0]["element"].toString(), QString("streetview"));
        QCOMPARE(ran[1]["element"].toString(), QString("map"));
        const auto [panorama, map] = builtLast(ran);
        QCOMPARE(panorama, todays(clickedPanorama));
        QCOMPARE(map, todays(clickedMap));
        // The library the code asks for, with the placeholder for the key.
        const QList<QUrl> requests = library.libraryRequests();
        QCOMPARE(requests.constLast().query(), QString("key=YOUR_API_KEY&callback=initMap"));

        // The panorama under the map, each half the page.
        const QVariantList edges =
            evaluateSync(site.page(), "[document.getElementById('map'), document.getElementById('streetview')]"
                                      ".flatMap(function (e) { var r = e.getBoundingClientRect();"
                                      " return [r.top, r.bottom]; }).concat(innerHeight)")
                .toList();
        QCOMPARE(edges.size(), 5);
        QVERIFY(edges[1].toDouble() > 0);
        QCOMPARE(edges[0].toDouble(), 0.0);
        QCOMPARE(edges[2].toDouble(), edges[1].toDouble());
        QCOMPARE(edges[3].toDouble(), edges[4].toDouble());
    }
};

STUB_TEST_MAIN(TestCopyMapCode)
#include "tst_copy_map_code.moc"
