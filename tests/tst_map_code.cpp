// "Copiar código del mapa" as text: the panel's settings written as a page for
// today's Maps JavaScript API, without window or engine.
#include "page/map_code.h"
#include "page/map_command.h"
#include "panel_presets.h"

#include <QTest>

#include <functional>

namespace {

const QString kPresetPage = QStringLiteral(R"(<!DOCTYPE html>
<html>
  <head>
    <meta charset="utf-8">
    <meta name="viewport" content="width=device-width, initial-scale=1">
    <title>Mapa</title>
    <style>
      html, body { height: 100%; margin: 0; padding: 0; }
      #map, #streetview { height: 50%; }
    </style>
    <script>
      function initMap() {
        const panorama = new google.maps.StreetViewPanorama(document.getElementById("streetview"), {
          position: { lat: 41.118698, lng: 1.245507 },
          addressControl: true,
          addressControlOptions: { position: google.maps.ControlPosition.BOTTOM_RIGHT },
          enableCloseButton: true,
          linksControl: true,
          panControl: true,
          zoomControl: true,
          panControlOptions: { position: google.maps.ControlPosition.TOP_LEFT },
          zoomControlOptions: { position: google.maps.ControlPosition.TOP_LEFT },
          // navigationControlOptions.style: DEFAULT, which today's service ignores
        });
        new google.maps.Map(document.getElementById("map"), {
          center: { lat: 41.118698, lng: 1.245507 },
          mapTypeId: "roadmap",
          zoom: 17,
          disableDoubleClickZoom: false,
          gestureHandling: "auto",
          keyboardShortcuts: true,
          scrollwheel: true,
          mapTypeControl: true,
          mapTypeControlOptions: {
            position: google.maps.ControlPosition.TOP_RIGHT,
            style: google.maps.MapTypeControlStyle.DEFAULT,
          },
          zoomControl: true,
          cameraControl: true,
          zoomControlOptions: { position: google.maps.ControlPosition.TOP_LEFT },
          cameraControlOptions: { position: google.maps.ControlPosition.TOP_LEFT },
          // navigationControlOptions.style: DEFAULT, which today's service ignores
          scaleControl: true,
          // scaleControlOptions.position: BOTTOM_LEFT, which today's service ignores
          streetViewControl: true,
          streetView: panorama,
        });
      }
    </script>
  </head>
  <body>
    <div id="map"></div>
    <div id="streetview"></div>
    <script async src="https://maps.googleapis.com/maps/api/js?key=YOUR_API_KEY&callback=initMap"></script>
  </body>
</html>
)");

// Where a line stands: in the panorama's options or the map's.
enum class In { Panorama, Map };

const QString kMapStart = QStringLiteral("        new google.maps.Map(");

// A line of the preset page as a panel's change leaves it: the line as it
// stands in the options of where, and what takes its place.
struct Line
{
    In where;
    QString preset;
    QString changed;
};

// The preset page with lines changed: each must stand once in its options.
QString presetPageWith(const QList<Line> &lines)
{
    const qsizetype split = kPresetPage.indexOf(kMapStart);
    QString panorama = kPresetPage.left(split);
    QString map = kPresetPage.mid(split);
    for (const Line &line : lines) {
        QString &options = line.where == In::Panorama ? panorama : map;
        const QString preset = QString(10, u' ') + line.preset + u'\n';
        if (options.count(preset) != 1)
            qFatal("not once in its options: %s", qPrintable(line.preset));
        options.replace(preset, QString(10, u' ') + line.changed + u'\n');
    }
    return panorama + map;
}

using Change = std::function<void(MapSettings &)>;

// Each 2010 position as today's library names it.
const std::pair<const char *, const char *> kPositions[] = {
    {"BOTTOM", "BOTTOM_CENTER"}, {"BOTTOM_LEFT", "BOTTOM_LEFT"}, {"BOTTOM_RIGHT", "BOTTOM_RIGHT"},
    {"LEFT", "LEFT_CENTER"},     {"RIGHT", "RIGHT_CENTER"},     {"TOP", "TOP_CENTER"},
    {"TOP_LEFT", "TOP_LEFT"},    {"TOP_RIGHT", "TOP_RIGHT"},
};

QString placedAt(const char *option, const QString &position)
{
    return QStringLiteral("%1: { position: google.maps.ControlPosition.%2 },").arg(option, position);
}

QString ignoredStyle(const QString &style)
{
    return "// navigationControlOptions.style: " + style + ", which today's service ignores";
}

} // namespace

Q_DECLARE_METATYPE(Change)
Q_DECLARE_METATYPE(Coordinate)
Q_DECLARE_METATYPE(Refusal)
Q_DECLARE_METATYPE(QList<Line>)

class TestMapCode final : public QObject
{
    Q_OBJECT

private slots:
    void presetsGiveTheKnownPage()
    {
        const MapCode code = composeMapCode(presets());
        QVERIFY(!code.refused);
        QCOMPARE(code.page, kPresetPage);
    }

    void eachInputChangesItsOwnLines_data()
    {
        QTest::addColumn<Change>("change");
        QTest::addColumn<QList<Line>>("lines");
        const auto row = [](const QString &name, Change change, QList<Line> lines) {
            QTest::newRow(qPrintable(name)) << change << lines;
        };

        for (const auto &[entry, today] : kPositions) {
            const QString was = QString(entry);
            const QString now = QString(today);
            row("map type control at " + was, [was](MapSettings &s) { s.mapTypePosition = was; },
                {{In::Map, "  position: google.maps.ControlPosition.TOP_RIGHT,",
                  "  position: google.maps.ControlPosition." + now + ','}});
            row("navigation at " + was, [was](MapSettings &s) { s.navigationPosition = was; },
                {{In::Map, placedAt("zoomControlOptions", "TOP_LEFT"), placedAt("zoomControlOptions", now)},
                 {In::Map, placedAt("cameraControlOptions", "TOP_LEFT"), placedAt("cameraControlOptions", now)}});
            row("scale at " + was, [was](MapSettings &s) { s.scalePosition = was; },
                {{In::Map, "// scaleControlOptions.position: BOTTOM_LEFT, which today's service ignores",
                  "// scaleControlOptions.position: " + now + ", which today's service ignores"}});
            row("address at " + was, [was](MapSettings &s) { s.addressPosition = was; },
                {{In::Panorama, placedAt("addressControlOptions", "BOTTOM_RIGHT"),
                  placedAt("addressControlOptions", now)}});
            row("panorama navigation at " + was, [was](MapSettings &s) { s.panoramaNavigationPosition = was; },
                {{In::Panorama, placedAt("panControlOptions", "TOP_LEFT"), placedAt("panControlOptions", now)},
                 {In::Panorama, placedAt("zoomControlOptions", "TOP_LEFT"), placedAt("zoomControlOptions", now)}});
        }
        for (const QString style : {"DEFAULT", "DROPDOWN_MENU", "HORIZONTAL_BAR"})
            row("map type control style " + style, [style](MapSettings &s) { s.mapTypeStyle = style; },
                {{In::Map, "  style: google.maps.MapTypeControlStyle.DEFAULT,",
                  "  style: google.maps.MapTypeControlStyle." + style + ','}});
        for (const QString style : {"ANDROID", "DEFAULT", "SMALL", "ZOOM_PAN"}) {
            row("navigation style " + style, [style](MapSettings &s) { s.navigationStyle = style; },
                {{In::Map, ignoredStyle("DEFAULT"), ignoredStyle(style)}});
            row("panorama navigation style " + style, [style](MapSettings &s) { s.panoramaNavigationStyle = style; },
                {{In::Panorama, ignoredStyle("DEFAULT"), ignoredStyle(style)}});
        }

        row("zoom on click off", [](MapSettings &s) { s.zoomOnClick = false; },
            {{In::Map, "disableDoubleClickZoom: false,", "disableDoubleClickZoom: true,"}});
        row("drag off", [](MapSettings &s) { s.draggable = false; },
            {{In::Map, "gestureHandling: \"auto\",", "gestureHandling: \"none\","}});
        row("keyboard off", [](MapSettings &s) { s.keyboard = false; },
            {{In::Map, "keyboardShortcuts: true,", "keyboardShortcuts: false,"}});
        row("wheel off", [](MapSettings &s) { s.wheel = false; },
            {{In::Map, "scrollwheel: true,", "scrollwheel: false,"}});
        row("map type control off", [](MapSettings &s) { s.mapTypeControl = false; },
            {{In::Map, "mapTypeControl: true,", "mapTypeControl: false,"}});
        row("navigation off", [](MapSettings &s) { s.navigationControl = false; },
            {{In::Map, "zoomControl: true,", "zoomControl: false,"},
             {In::Map, "cameraControl: true,", "cameraControl: false,"}});
        row("scale off", [](MapSettings &s) { s.scaleControl = false; },
            {{In::Map, "scaleControl: true,", "scaleControl: false,"}});
        row("street view control off", [](MapSettings &s) { s.streetViewControl = false; },
            {{In::Map, "streetViewControl: true,", "streetViewControl: false,"}});
        row("address off", [](MapSettings &s) { s.addressControl = false; },
            {{In::Panorama, "addressControl: true,", "addressControl: false,"}});
        row("close button off", [](MapSettings &s) { s.closeButton = false; },
            {{In::Panorama, "enableCloseButton: true,", "enableCloseButton: false,"}});
        row("links off", [](MapSettings &s) { s.linksControl = false; },
            {{In::Panorama, "linksControl: true,", "linksControl: false,"}});
        row("panorama navigation off", [](MapSettings &s) { s.panoramaNavigation = false; },
            {{In::Panorama, "panControl: true,", "panControl: false,"},
             {In::Panorama, "zoomControl: true,", "zoomControl: false,"}});

        for (const auto &[entry, today] : {std::pair("HYBRID", "hybrid"), std::pair("SATELLITE", "satellite"),
                                           std::pair("TERRAIN", "terrain"), std::pair("ROADMAP", "roadmap")})
            row(QString("map type ") + entry, [type = QString(entry)](MapSettings &s) { s.mapType = type; },
                {{In::Map, "mapTypeId: \"roadmap\",", QString("mapTypeId: \"%1\",").arg(today)}});
        row("zoom 0", [](MapSettings &s) { s.zoom = 0; }, {{In::Map, "zoom: 17,", "zoom: 0,"}});
        row("zoom 20", [](MapSettings &s) { s.zoom = 20; }, {{In::Map, "zoom: 17,", "zoom: 20,"}});

        // A coordinate goes as the literal it was typed as: the page's script reads it the same.
        const QString many = "-33.868819712345678901234567890123456789";
        const QString longitude = "151.2092954000000000000000000000001";
        row("coordinates with many digits",
            [many, longitude](MapSettings &s) {
                s.latitude = many;
                s.longitude = longitude;
            },
            {{In::Panorama, "position: { lat: 41.118698, lng: 1.245507 },",
              QString("position: { lat: %1, lng: %2 },").arg(many, longitude)},
             {In::Map, "center: { lat: 41.118698, lng: 1.245507 },",
              QString("center: { lat: %1, lng: %2 },").arg(many, longitude)}});
        row("coordinates with blanks and marks around", [](MapSettings &s) { s.latitude = " \u200F-0.5e1\t"; },
            {{In::Panorama, "position: { lat: 41.118698, lng: 1.245507 },",
              "position: { lat: -0.5e1, lng: 1.245507 },"},
             {In::Map, "center: { lat: 41.118698, lng: 1.245507 },", "center: { lat: -0.5e1, lng: 1.245507 },"}});

        // An entry of no list's name is read as the page's script reads it;
        // what was typed never reaches the page.
        row("a map type of no name", [](MapSettings &s) { s.mapType = "\"</script><script>alert(1)//"; },
            {{In::Map, "mapTypeId: \"roadmap\",", "mapTypeId: \"terrain\","}});
        row("a position of no name", [](MapSettings &s) { s.addressPosition = "top_left"; },
            {{In::Panorama, placedAt("addressControlOptions", "BOTTOM_RIGHT"),
              placedAt("addressControlOptions", "TOP_RIGHT")}});
        row("a style of no name", [](MapSettings &s) { s.mapTypeStyle = "DROPDOWN_MENU }); alert(1); ({"; },
            {});
        row("a navigation style of no name", [](MapSettings &s) { s.navigationStyle = "SMALL\n alert(1)"; }, {});
    }

    void eachInputChangesItsOwnLines()
    {
        QFETCH(Change, change);
        QFETCH(QList<Line>, lines);
        MapSettings settings = presets();
        change(settings);
        const MapCode code = composeMapCode(settings);
        QVERIFY(!code.refused);
        QCOMPARE(code.page, presetPageWith(lines));
    }

    // Refused as a click on "Generar Mapa" refuses it, for the same reason.
    void aCoordinateIsRefusedAsForTheMap_data()
    {
        QTest::addColumn<QString>("latitude");
        QTest::addColumn<QString>("longitude");
        QTest::addColumn<Coordinate>("refused");
        QTest::addColumn<Refusal>("reason");
        QTest::newRow("latitude with a decimal comma")
            << "41,118698" << "1.245507" << Coordinate::Latitude << Refusal::NotANumber;
        QTest::newRow("longitude empty") << "41.118698" << "" << Coordinate::Longitude << Refusal::NotANumber;
        QTest::newRow("longitude with a mark inside")
            << "41.118698" << "1\u200F.2" << Coordinate::Longitude << Refusal::HiddenMark;
        QTest::newRow("latitude beyond 90") << "90.5" << "1.245507" << Coordinate::Latitude << Refusal::OutOfRange;
        QTest::newRow("longitude beyond -180")
            << "41.118698" << "-180.01" << Coordinate::Longitude << Refusal::OutOfRange;
        QTest::newRow("longitude as script") << "41.118698" << "1});alert(1);({"
                                             << Coordinate::Longitude << Refusal::NotANumber;
        QTest::newRow("both, the latitude first") << "x" << "181" << Coordinate::Latitude << Refusal::NotANumber;
    }

    void aCoordinateIsRefusedAsForTheMap()
    {
        QFETCH(QString, latitude);
        QFETCH(QString, longitude);
        QFETCH(Coordinate, refused);
        QFETCH(Refusal, reason);
        MapSettings settings = presets();
        settings.latitude = latitude;
        settings.longitude = longitude;
        const MapCode code = composeMapCode(settings);
        QVERIFY(code.refused == refused);
        QVERIFY(code.reason == reason);
        QVERIFY(code.page.isEmpty());
        const DoWebCommand command = composeDoWeb(settings);
        QVERIFY(command.refused == code.refused);
        QVERIFY(command.reason == code.reason);
    }
};

QTEST_APPLESS_MAIN(TestMapCode)
#include "tst_map_code.moc"
