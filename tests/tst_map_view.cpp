// "Tomar la vista del mapa" with Ctrl+T and "Copiar enlace del mapa" with
// Ctrl+Shift+C: the stand-in's map is moved as a user would move it, its view
// is taken into the panel or copied as a link, and what the page answers is
// checked before it gets there. Without a map, every key that needs one says why.
#include "engine_sync.h"
#include "app/map_notice.h"
#include "bridge/map_health.h"
#include "test_main.h"
#include "window_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QJsonDocument>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>
#include <QWebEngineView>

namespace {

// Leaves the stand-in's map where a user could have dragged, zoomed and switched it.
const QString kMoveMap = QStringLiteral(
    "map.setCenter(new google.maps.LatLng(-33.8688197, 151.2092954));"
    "map.setZoom(12.6);"
    "map.setMapTypeId(google.maps.MapTypeId.SATELLITE)");

} // namespace

class TestMapView final : public QObject, private WindowFixture
{
    Q_OBJECT

private:
    MapNotice *notice() { return child<MapNotice>("mapNotice"); }
    MapHealth *health() { return form->findChild<MapHealth *>(); }
    QAction *takeView() { return form->findChild<QAction *>("takeMapViewAction"); }

    void openWithMap()
    {
        QVERIFY(openWindow());
        QVERIFY(waitForMapPage());
        QVERIFY(waitForMap());
    }
    void pressCtrlT(QWidget *target)
    {
        target->setFocus();
        QTest::keyClick(target, Qt::Key_T, Qt::ControlModifier);
    }
    QWidget *inTheMap() { return child<QWebEngineView>("wbWeb")->focusProxy(); }
    void pressCtrlShiftC(QWidget *target)
    {
        target->setFocus();
        QTest::keyClick(target, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    }
    // The items of the map's menu that need a map on screen.
    QList<QAction *> needingTheMap()
    {
        QList<QAction *> actions;
        for (const char *name :
             {"takeMapViewAction", "saveMapPictureAction", "copyMapPictureAction", "copyMapLinkAction"})
            actions << form->findChild<QAction *>(name);
        return actions;
    }

    // Every input of the panel with what it holds.
    QStringList panel()
    {
        QStringList inputs;
        for (QWidget *input : form->findChildren<QWidget *>()) {
            QString value;
            if (auto *edit = qobject_cast<QLineEdit *>(input))
                value = edit->text();
            else if (auto *list = qobject_cast<QComboBox *>(input))
                value = list->currentText();
            else if (auto *box = qobject_cast<QCheckBox *>(input))
                value = box->isChecked() ? "1" : "0";
            else if (auto *slider = qobject_cast<QSlider *>(input))
                value = QString::number(slider->value());
            else
                continue;
            inputs << input->objectName() + '=' + value;
        }
        inputs.sort();
        return inputs;
    }
    // The panel with the given inputs changed.
    QStringList panelWith(QStringList inputs, const QMap<QString, QString> &changed)
    {
        for (QString &input : inputs) {
            const QString name = input.section('=', 0, 0);
            if (changed.contains(name))
                input = name + '=' + changed.value(name);
        }
        return inputs;
    }

private slots:
    void cleanup()
    {
        form.reset();
        library.release();
        library.setMode(StubMapLibrary::Mode::Serve);
    }

    void theMapsViewGoesIntoThePanelAndTheNextMapIsBuiltThere_data()
    {
        QTest::addColumn<bool>("fromTheMap"); // where the focus is when Ctrl+T comes
        QTest::newRow("focus in a box") << false;
        QTest::newRow("focus in the map") << true;
    }

    void theMapsViewGoesIntoThePanelAndTheNextMapIsBuiltThere()
    {
        QFETCH(bool, fromTheMap);
        openWithMap();
        QVERIFY(takeView()->isEnabled());
        QCOMPARE(takeView()->shortcut(), QKeySequence("Ctrl+T"));
        child<QCheckBox>("chScale")->setChecked(false);
        child<QComboBox>("cbSPosition")->setCurrentText("TOP");
        eval(kMoveMap);
        const QStringList before = panel();
        const int maps = stubLog(page(), "Map").size();

        pressCtrlT(fromTheMap ? inTheMap() : child("cbTMStyle"));
        TRY_COMPARE(child<QLineEdit>("eLong")->text(), QString("-33.868820"));
        // Nothing else of the panel changes, and no map is built.
        QCOMPARE(panel(), panelWith(before, {{"eLong", "-33.868820"}, {"eLat", "151.209295"},
                                             {"tbZoom", "13"}, {"cbTypMap", "SATELLITE"}}));
        QCOMPARE(stubLog(page(), "Map").size(), maps);
        QVERIFY(notice()->isHidden());
        QVERIFY(errorBoxes().isEmpty());

        const QJsonObject built = QJsonDocument::fromJson(optionsOf(generate()).toUtf8()).object();
        QCOMPARE(built.value("center").toObject(), (QJsonObject{{"lat", -33.86882}, {"lng", 151.209295}}));
        QCOMPARE(built.value("zoom").toInt(), 13);
        QCOMPARE(built.value("mapTypeId").toString(), QString("MapTypeId.SATELLITE"));
        QCOMPARE(built.value("scaleControl").toBool(), false);
        QCOMPARE(built.value("scaleControlOptions").toObject().value("position").toString(),
                 QString("ControlPosition.TOP_CENTER"));
    }

    // The page may answer anything: what is not a view leaves the panel as it
    // was and says so; what is, is held within the panel's ranges.
    void whatThePageAnswersIsCheckedFirst_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QStringList>("taken"); // eLong, eLat, tbZoom, cbTypMap; empty: refused
        const auto center = [](const char *lat, const char *lng) {
            return QString("map.getCenter = function () { return { lat: function () { return %1; }, "
                           "lng: function () { return %2; } }; }")
                .arg(lat, lng);
        };
        QTest::newRow("a latitude that is text") << center("'41.5'", "2") << QStringList();
        QTest::newRow("a longitude that is no number") << center("41.5", "NaN") << QStringList();
        QTest::newRow("an endless latitude") << center("Infinity", "2") << QStringList();
        QTest::newRow("a latitude beyond 90") << center("90.5", "2") << QStringList();
        QTest::newRow("a centre that throws") << "map.getCenter = function () { throw new Error('x'); }"
                                              << QStringList();
        QTest::newRow("no centre") << "map.getCenter = function () { return undefined; }" << QStringList();
        QTest::newRow("no zoom") << "map.setZoom(undefined)" << QStringList();
        QTest::newRow("a zoom that is text") << "map.setZoom('12')" << QStringList();
        QTest::newRow("no map") << "map = null" << QStringList();
        QTest::newRow("a value that is no JSON")
            << "JSON.stringify = function () { return 'x'.repeat(1 << 20); }" << QStringList();

        QTest::newRow("a longitude dragged past 180")
            << center("41.5", "190") << QStringList{"41.500000", "-170.000000", "8", "ROADMAP"};
        QTest::newRow("the ends of both ranges")
            << center("-90", "180") << QStringList{"-90.000000", "180.000000", "8", "ROADMAP"};
        QTest::newRow("a hair south and west of 0")
            << center("-0.0000004", "-0.0000001") << QStringList{"0.000000", "0.000000", "8", "ROADMAP"};
        QTest::newRow("a zoom beyond the panel's") << "map.setZoom(1e300)"
                                                   << QStringList{"0.000000", "0.000000", "20", "ROADMAP"};
        QTest::newRow("a zoom below it") << "map.setZoom(-4)"
                                         << QStringList{"0.000000", "0.000000", "0", "ROADMAP"};
        QTest::newRow("a zoom between steps") << "map.setZoom(3.4)"
                                              << QStringList{"0.000000", "0.000000", "3", "ROADMAP"};
        QTest::newRow("a map type of the page's own")
            << "map.setMapTypeId('styled')" << QStringList{"0.000000", "0.000000", "8", "TERRAIN"};
        QTest::newRow("a map type with a long id")
            << "google.maps.MapTypeId['x'.repeat(1 << 20)] = 'long'; map.setMapTypeId('long')"
            << QStringList{"0.000000", "0.000000", "8", "TERRAIN"};
        QTest::newRow("a map type named like an entry, not one")
            << "google.maps.MapTypeId.ROADMAPX = 'x'; map.setMapTypeId('x')"
            << QStringList{"0.000000", "0.000000", "8", "TERRAIN"};
    }

    void whatThePageAnswersIsCheckedFirst()
    {
        QFETCH(QString, statement);
        QFETCH(QStringList, taken);
        openWithMap();
        // Off every value the start-up map's view gives.
        child<QComboBox>("cbTypMap")->setCurrentText("TERRAIN");
        eval(statement);
        const QStringList before = panel();

        pressCtrlT(child("eLong"));
        if (taken.isEmpty()) {
            TRY_VERIFY(notice()->isVisible());
            QVERIFY2(notice()->text().startsWith("No se pudo leer la vista del mapa")
                         && notice()->text().contains("El panel no ha cambiado"),
                     qPrintable(notice()->text()));
            QCOMPARE(panel(), before);
        } else {
            TRY_COMPARE(child<QLineEdit>("eLong")->text(), taken[0]);
            QCOMPARE(panel(), panelWith(before, {{"eLong", taken[0]}, {"eLat", taken[1]},
                                                 {"tbZoom", taken[2]}, {"cbTypMap", taken[3]}}));
            QVERIFY(notice()->isHidden());
        }
        QVERIFY(errorBoxes().isEmpty());
    }

    void aViewThatComesAfterTheUserChangedThePanelIsNotWritten_data()
    {
        // What the user does between Ctrl+T and the page's answer; empty: nothing.
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<bool>("taken");
        QTest::newRow("types in a coordinate box") << "type" << false;
        QTest::newRow("clicks a check box") << "check" << false;
        QTest::newRow("picks a list's entry with the keyboard") << "list" << false;
        QTest::newRow("moves the zoom with the keyboard") << "zoom" << false;
        QTest::newRow("nothing") << "" << true;
        QTest::newRow("presses Ctrl+T again") << "again" << true;
        QTest::newRow("builds the map") << "build" << true;
    }

    // The page is slow to answer; what the user set meanwhile stays, and the
    // notice says why the view was not taken. The program's own writes, and
    // anything that is no input, are no change.
    void aViewThatComesAfterTheUserChangedThePanelIsNotWritten()
    {
        QFETCH(QString, meanwhile);
        QFETCH(bool, taken);
        openWithMap();
        eval(kMoveMap);
        eval("var readCentre = map.getCenter; map.getCenter = function () {"
             "  var t = Date.now(); while (Date.now() - t < 50) {} return readCentre.apply(this, arguments); }");
        const QStringList before = panel();
        pressCtrlT(child("cbTMStyle"));
        if (meanwhile == "type") {
            child("eLat")->setFocus();
            QTest::keyClicks(child("eLat"), "5");
        } else if (meanwhile == "check") {
            auto *scale = child<QCheckBox>("chScale");
            QTest::mouseClick(scale, Qt::LeftButton, {}, scale->rect().center());
        } else if (meanwhile == "list") {
            child("cbSPosition")->setFocus();
            QTest::keyClick(child("cbSPosition"), Qt::Key_Down);
        } else if (meanwhile == "zoom") {
            child("tbZoom")->setFocus();
            QTest::keyClick(child("tbZoom"), Qt::Key_Left);
        } else if (meanwhile == "again") {
            pressCtrlT(child("eLong"));
        } else if (meanwhile == "build") {
            QTest::mouseClick(child<QPushButton>("bMostrar"), Qt::LeftButton);
        }
        // The answer cannot have come: the test has not let the events run.
        const QStringList set = panel();
        QCOMPARE(set != before, !taken);

        if (taken) {
            TRY_COMPARE(child<QLineEdit>("eLong")->text(), QString("-33.868820"));
            QCOMPARE(panel(), panelWith(set, {{"eLong", "-33.868820"}, {"eLat", "151.209295"},
                                              {"tbZoom", "13"}, {"cbTypMap", "SATELLITE"}}));
            // Each answer of two in a row writes the panel; neither refuses.
            eval("0");
            QVERIFY2(notice()->isHidden(), qPrintable(notice()->text()));
        } else {
            TRY_VERIFY(notice()->isVisible());
            QVERIFY2(notice()->text().contains("el panel cambió"), qPrintable(notice()->text()));
            QCOMPARE(panel(), set);
        }
        QVERIFY(errorBoxes().isEmpty());
    }

    // Without a map the item is disabled, and Ctrl+T says why in the notice.
    void whileTheMapLoadsCtrlTSaysWhy()
    {
        QVERIFY(openWindow(StubMapLibrary::Mode::HoldBack));
        TRY_VERIFY(library.libraryRequests().size() > 0);
        QVERIFY(!takeView()->isEnabled());
        const QStringList before = panel();
        notice()->setPassingMs(50);
        pressCtrlT(child("eLat"));
        QVERIFY(notice()->isVisible());
        QVERIFY2(notice()->text().contains("todavía se está cargando"), qPrintable(notice()->text()));
        QVERIFY(!notice()->offersRetry());
        QCOMPARE(panel(), before);

        // The map comes: the item is there, and the notice goes by itself.
        library.release();
        TRY_COMPARE(health()->state(), MapHealth::State::Ready);
        QVERIFY(takeView()->isEnabled());
        TRY_VERIFY(notice()->isHidden());
        child<QComboBox>("cbTypMap")->setCurrentText("HYBRID");
        pressCtrlT(child("eLat"));
        TRY_COMPARE(child<QComboBox>("cbTypMap")->currentText(), QString("ROADMAP"));
        QCOMPARE(panel(), panelWith(before, {{"eLong", "0.000000"}, {"eLat", "0.000000"}, {"tbZoom", "8"}}));
    }

    void theLinkOpensTheMapsViewElsewhere_data()
    {
        QTest::addColumn<QString>("statement"); // moves the map
        QTest::addColumn<bool>("fromTheMap");   // where the focus is when Ctrl+Shift+C comes
        QTest::addColumn<QString>("link");
        QTest::newRow("the start-up map, focus in the map")
            << "" << true
            << "https://www.google.com/maps/@?api=1&map_action=map&center=0.000000,0.000000&zoom=8&basemap=roadmap";
        QTest::newRow("dragged past 180 and switched, focus in a box")
            << "map.setCenter({lat: 41.5, lng: 190}); map.setZoom(12.6); "
               "map.setMapTypeId(google.maps.MapTypeId.HYBRID)"
            << false
            << "https://www.google.com/maps/@?api=1&map_action=map&center=41.500000,-170.000000&zoom=13"
               "&basemap=satellite";
        QTest::newRow("a hair south and west of 0, focus in the map")
            << "map.setCenter({lat: -0.0000004, lng: -0.0000001})" << true
            << "https://www.google.com/maps/@?api=1&map_action=map&center=0.000000,0.000000&zoom=8&basemap=roadmap";
    }

    void theLinkOpensTheMapsViewElsewhere()
    {
        QFETCH(QString, statement);
        QFETCH(bool, fromTheMap);
        QFETCH(QString, link);
        openWithMap();
        QAction *copyLink = form->findChild<QAction *>("copyMapLinkAction");
        QVERIFY(copyLink->isEnabled());
        QCOMPARE(copyLink->shortcut(), QKeySequence("Ctrl+Shift+C"));
        if (!statement.isEmpty())
            eval(statement);
        QGuiApplication::clipboard()->setText("copied before");
        const QStringList before = panel();
        const int maps = stubLog(page(), "Map").size();

        pressCtrlShiftC(fromTheMap ? inTheMap() : child("eLat"));
        TRY_COMPARE(QGuiApplication::clipboard()->text(), link);
        QVERIFY(notice()->isVisible());
        QCOMPARE(notice()->text(), "Enlace del mapa copiado al portapapeles: " + link);
        // The panel and the map stay as they were.
        QCOMPARE(panel(), before);
        QCOMPARE(stubLog(page(), "Map").size(), maps);
        QVERIFY(errorBoxes().isEmpty());
    }

    void noViewNoLink()
    {
        openWithMap();
        eval("map.setZoom(undefined)");
        QGuiApplication::clipboard()->setText("copied before");
        pressCtrlShiftC(child("eLong"));
        TRY_VERIFY(notice()->isVisible());
        QVERIFY2(notice()->text().startsWith("No se pudo leer la vista del mapa")
                     && notice()->text().contains("No se ha copiado ningún enlace"),
                 qPrintable(notice()->text()));
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("copied before"));
        QVERIFY(errorBoxes().isEmpty());
    }

    // Without a map the items that need one are disabled, and their keys say why.
    void whileTheMapLoadsEveryKeyThatNeedsItSaysWhy_data()
    {
        QTest::addColumn<QKeySequence>("key");
        QTest::addColumn<QString>("told");
        QTest::newRow("Ctrl+T") << QKeySequence("Ctrl+T")
                                << "El mapa todavía se está cargando. Tome su vista cuando aparezca.";
        QTest::newRow("Ctrl+E") << QKeySequence("Ctrl+E")
                                << "El mapa todavía se está cargando. Guarde su imagen cuando aparezca.";
        QTest::newRow("Ctrl+Shift+C") << QKeySequence("Ctrl+Shift+C")
                                      << "El mapa todavía se está cargando. Copie su enlace cuando aparezca.";
    }

    void whileTheMapLoadsEveryKeyThatNeedsItSaysWhy()
    {
        QFETCH(QKeySequence, key);
        QFETCH(QString, told);
        QVERIFY(openWindow(StubMapLibrary::Mode::HoldBack));
        bool asked = false;
        form->setSaveFileChooser([&](const QString &, const QString &, const QString &) {
            asked = true;
            return QString();
        });
        TRY_VERIFY(library.libraryRequests().size() > 0);
        for (QAction *action : needingTheMap())
            QVERIFY2(!action->isEnabled(), qPrintable(action->objectName()));
        QGuiApplication::clipboard()->setText("copied before");
        const QStringList before = panel();
        child("cbTMStyle")->setFocus();
        QTest::keySequence(child("cbTMStyle"), key);
        TRY_VERIFY(notice()->isVisible());
        QCOMPARE(notice()->text(), told);
        QVERIFY(!notice()->offersRetry());
        QCOMPARE(panel(), before);
        QVERIFY(!asked);
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("copied before"));

        library.release();
        TRY_COMPARE(health()->state(), MapHealth::State::Ready);
        for (QAction *action : needingTheMap())
            QVERIFY2(action->isEnabled(), qPrintable(action->objectName()));
    }

    void withoutTheLibraryEveryKeyThatNeedsTheMapSaysWhyThenTheTroubleIsBack_data()
    {
        QTest::addColumn<QKeySequence>("key");
        QTest::addColumn<QString>("told");
        QTest::addColumn<bool>("dismissed"); // the user closes the reason, or reads it till it goes
        QTest::newRow("Ctrl+T, read") << QKeySequence("Ctrl+T") << "No hay mapa del que tomar la vista" << false;
        QTest::newRow("Ctrl+E, dismissed") << QKeySequence("Ctrl+E") << "No hay mapa del que guardar la imagen"
                                           << true;
        QTest::newRow("Ctrl+Shift+C, read")
            << QKeySequence("Ctrl+Shift+C") << "No hay mapa del que copiar el enlace" << false;
    }

    // The notice of the map's own trouble stays on screen; a key that needs
    // the map still gets its answer over it, and the trouble comes back once
    // the answer is read or closed.
    void withoutTheLibraryEveryKeyThatNeedsTheMapSaysWhyThenTheTroubleIsBack()
    {
        QFETCH(QKeySequence, key);
        QFETCH(QString, told);
        QFETCH(bool, dismissed);
        QVERIFY(openWindow(StubMapLibrary::Mode::Withhold));
        health()->setRetryIntervals(3600000, 3600000);
        TRY_COMPARE(health()->state(), MapHealth::State::LibraryMissing);
        TRY_VERIFY(notice()->isVisible() && notice()->offersRetry());
        const QString trouble = notice()->text();
        const QStringList before = panel();
        notice()->setPassingMs(50);
        inTheMap()->setFocus();
        QTest::keySequence(inTheMap(), key);

        QVERIFY(notice()->isVisible());
        QVERIFY2(notice()->text().contains(told) && notice()->text().contains("maps.googleapis.com"),
                 qPrintable(notice()->text()));
        QVERIFY(!notice()->offersRetry());
        if (dismissed)
            QTest::mouseClick(notice()->findChild<QToolButton *>(), Qt::LeftButton);
        TRY_COMPARE(notice()->text(), trouble);
        QVERIFY(notice()->isVisible() && notice()->offersRetry());
        QCOMPARE(panel(), before);
        QVERIFY(errorBoxes().isEmpty());
    }
};

STUB_TEST_MAIN(TestMapView)
#include "tst_map_view.moc"
