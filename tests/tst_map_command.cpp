// Composing the map command from the panel's values, and reading the map's
// view back for the panel or a link, without window or engine.
#include "page/map_command.h"
#include "page/map_link.h"
#include "page/map_view.h"
#include "panel_presets.h"

#include <QTest>

#include <cmath>
#include <functional>

namespace {

const QString kPresetCommand =
    "DoWeb(41.118698,1.245507,'ROADMAP',17,false,true,true,true,true,'TOP_RIGHT','DEFAULT',true,'TOP_LEFT',"
    "'DEFAULT',true,'BOTTOM_LEFT',true,true,'BOTTOM_RIGHT',true,true,true,'TOP_LEFT','DEFAULT')";

QStringList argumentsOf(const QString &command)
{
    return command.mid(6, command.size() - 7).split(',');
}

struct Change
{
    const char *name;
    std::function<void(MapSettings &)> apply;
    int position; // 1-based, as in DoWeb's parameter list
    const char *text;
};

const Change kChanges[] = {
    {"map type", [](MapSettings &s) { s.mapType = "SATELLITE"; }, 3, "'SATELLITE'"},
    {"zoom at the left end", [](MapSettings &s) { s.zoom = 0; }, 4, "0"},
    {"zoom at the right end", [](MapSettings &s) { s.zoom = 20; }, 4, "20"},
    {"zoom on click off", [](MapSettings &s) { s.zoomOnClick = false; }, 5, "true"},
    {"drag", [](MapSettings &s) { s.draggable = false; }, 6, "false"},
    {"keyboard", [](MapSettings &s) { s.keyboard = false; }, 7, "false"},
    {"wheel", [](MapSettings &s) { s.wheel = false; }, 8, "false"},
    {"map type control", [](MapSettings &s) { s.mapTypeControl = false; }, 9, "false"},
    {"map type position", [](MapSettings &s) { s.mapTypePosition = "BOTTOM"; }, 10, "'BOTTOM'"},
    {"map type style", [](MapSettings &s) { s.mapTypeStyle = "HORIZONTAL_BAR"; }, 11, "'HORIZONTAL_BAR'"},
    {"navigation", [](MapSettings &s) { s.navigationControl = false; }, 12, "false"},
    {"navigation position", [](MapSettings &s) { s.navigationPosition = "LEFT"; }, 13, "'LEFT'"},
    {"navigation style", [](MapSettings &s) { s.navigationStyle = "ZOOM_PAN"; }, 14, "'ZOOM_PAN'"},
    {"scale", [](MapSettings &s) { s.scaleControl = false; }, 15, "false"},
    {"scale position", [](MapSettings &s) { s.scalePosition = "RIGHT"; }, 16, "'RIGHT'"},
    {"street view control", [](MapSettings &s) { s.streetViewControl = false; }, 17, "false"},
    {"address control", [](MapSettings &s) { s.addressControl = false; }, 18, "false"},
    {"address position", [](MapSettings &s) { s.addressPosition = "TOP"; }, 19, "'TOP'"},
    {"close button", [](MapSettings &s) { s.closeButton = false; }, 20, "false"},
    {"links", [](MapSettings &s) { s.linksControl = false; }, 21, "false"},
    {"panorama navigation", [](MapSettings &s) { s.panoramaNavigation = false; }, 22, "false"},
    {"panorama navigation position", [](MapSettings &s) { s.panoramaNavigationPosition = "BOTTOM_LEFT"; }, 23,
     "'BOTTOM_LEFT'"},
    {"panorama navigation style", [](MapSettings &s) { s.panoramaNavigationStyle = "ANDROID"; }, 24, "'ANDROID'"},
    {"latitude", [](MapSettings &s) { s.latitude = "-33.8688"; }, 1, "-33.8688"},
    {"longitude", [](MapSettings &s) { s.longitude = "151.2093"; }, 2, "151.2093"},
};

} // namespace

class TestMapCommand final : public QObject
{
    Q_OBJECT

private slots:
    void presetsGiveTheKnownCommand()
    {
        const DoWebCommand command = composeDoWeb(presets());
        QVERIFY(!command.refused);
        QCOMPARE(command.statement, kPresetCommand);
    }

    void eachInputReachesOnlyItsOwnPosition_data()
    {
        QTest::addColumn<int>("row");
        for (int i = 0; i < int(std::size(kChanges)); ++i)
            QTest::newRow(kChanges[i].name) << i;
    }

    void eachInputReachesOnlyItsOwnPosition()
    {
        QFETCH(int, row);
        const Change &change = kChanges[row];
        MapSettings settings = presets();
        change.apply(settings);
        const DoWebCommand command = composeDoWeb(settings);
        QVERIFY(!command.refused);
        QVERIFY(command.statement.startsWith("DoWeb(") && command.statement.endsWith(")"));

        QStringList expected = argumentsOf(kPresetCommand);
        expected[change.position - 1] = change.text;
        QCOMPARE(argumentsOf(command.statement), expected);
    }

    void choicesAreQuotedSoTheyReadBackAsWritten_data()
    {
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QString>("argument");
        QTest::newRow("keyword") << "TOP_LEFT" << "'TOP_LEFT'";
        QTest::newRow("empty") << "" << "''";
        QTest::newRow("quote") << "a'b" << "'a\\'b'";
        QTest::newRow("backslash") << "a\\" << "'a\\\\'";
        QTest::newRow("line break") << "a\nb\u2028" << "'a\\u000ab\\u2028'";
        QTest::newRow("script") << "');alert(1);('" << "'\\');alert(1);(\\''";
    }

    void choicesAreQuotedSoTheyReadBackAsWritten()
    {
        QFETCH(QString, choice);
        QFETCH(QString, argument);
        MapSettings settings = presets();
        settings.mapType = choice;
        const QString statement = composeDoWeb(settings).statement;
        QVERIFY(statement.startsWith("DoWeb(41.118698,1.245507," + argument + ",17,"));
    }

    void coordinates_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("placed"); // empty: refused

        QTest::newRow("preset") << "41.118698" << "41.118698";
        QTest::newRow("integer") << "41" << "41";
        QTest::newRow("negative") << "-3.70379" << "-3.70379";
        QTest::newRow("zero") << "0" << "0";
        QTest::newRow("negative zero") << "-0" << "-0";
        QTest::newRow("point first") << ".5" << ".5";
        QTest::newRow("point last") << "5." << "5.";
        QTest::newRow("zero point") << "0.25" << "0.25";
        QTest::newRow("exponent") << "4.1e1" << "4.1e1";
        QTest::newRow("signed exponent") << "-41E-0" << "-41E-0";
        QTest::newRow("blanks around") << "  41.5 \t" << "41.5";
        QTest::newRow("too small to tell from zero") << "-3.5e-45507" << "-3.5e-45507";
        QTest::newRow("right-to-left mark before") << "\u200F41.5" << "41.5";
        QTest::newRow("left-to-right mark after") << "41.5\u200E" << "41.5";
        QTest::newRow("isolate around") << "\u2068-41.5\u2069" << "-41.5";
        QTest::newRow("marks among blanks") << " \uFEFF 41.5\u200B \u202C" << "41.5";
        QTest::newRow("tag characters after") << QString::fromUtf8("41.5\U000E0065\U000E007F") << "41.5";

        QTest::newRow("decimal comma") << "41,118698" << "";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("blanks only") << "   " << "";
        QTest::newRow("blank inside") << "41. 5" << "";
        QTest::newRow("plus sign") << "+41" << "";
        QTest::newRow("double minus") << "--41" << "";
        QTest::newRow("leading zero") << "012" << "";
        QTest::newRow("two points") << "1.2.3" << "";
        QTest::newRow("lone point") << "." << "";
        QTest::newRow("lone minus") << "-" << "";
        QTest::newRow("exponent without digits") << "1e" << "";
        QTest::newRow("NaN") << "NaN" << "";
        QTest::newRow("Infinity") << "Infinity" << "";
        QTest::newRow("too large to be finite") << "1e999" << "";
        QTest::newRow("hex") << "0x29" << "";
        QTest::newRow("binary") << "0b1" << "";
        QTest::newRow("separator") << "41_1" << "";
        QTest::newRow("degrees") << "41.1°" << "";
        QTest::newRow("arabic digits") << "٤١" << "";
        QTest::newRow("fullwidth digits") << "４１" << "";
        QTest::newRow("script") << "1);alert(1" << "";
        QTest::newRow("comment") << "1/**/" << "";
        QTest::newRow("line break inside") << "4\n1" << "";
        QTest::newRow("expression") << "40+1" << "";
        QTest::newRow("mark inside") << "41\u200F.5" << "";
        QTest::newRow("zero-width space inside") << "4\u200B1" << "";
        QTest::newRow("only marks") << "\u200E\u200F" << "";
    }

    void coordinates()
    {
        QFETCH(QString, typed);
        QFETCH(QString, placed);
        for (const Coordinate which : {Coordinate::Latitude, Coordinate::Longitude}) {
            MapSettings settings = presets();
            (which == Coordinate::Latitude ? settings.latitude : settings.longitude) = typed;
            const DoWebCommand command = composeDoWeb(settings);
            if (placed.isEmpty()) {
                QVERIFY(command.refused == which);
                QVERIFY(command.statement.isEmpty());
            } else {
                QVERIFY(!command.refused);
                QCOMPARE(argumentsOf(command.statement)[which == Coordinate::Latitude ? 0 : 1], placed);
            }
        }
    }

    void aRefusalSaysWhenAnInvisibleMarkIsInTheWay_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("hiddenMark");
        QTest::newRow("direction mark inside") << "41\u200F.5" << true;
        QTest::newRow("zero-width space inside") << "4\u200B1" << true;
        QTest::newRow("tag character inside") << QString::fromUtf8("4\U000E00651") << true;
        QTest::newRow("a mark and a letter") << "4\u200Ex1" << true;
        QTest::newRow("decimal comma") << "41,5" << false;
        QTest::newRow("letter, marks only around") << "\u200F41.5x\u200F" << false;
        QTest::newRow("blank inside") << "41. 5" << false;
        QTest::newRow("empty") << "" << false;
        // No number the map could use, rather than one beyond its range.
        QTest::newRow("too large to be finite") << "1e999" << false;
        QTest::newRow("too large to be finite, negative") << "-1e999" << false;
    }

    void aRefusalSaysWhenAnInvisibleMarkIsInTheWay()
    {
        QFETCH(QString, typed);
        QFETCH(bool, hiddenMark);
        for (const Coordinate which : {Coordinate::Latitude, Coordinate::Longitude}) {
            MapSettings settings = presets();
            (which == Coordinate::Latitude ? settings.latitude : settings.longitude) = typed;
            const DoWebCommand command = composeDoWeb(settings);
            QVERIFY(command.refused == which);
            QVERIFY(command.reason == (hiddenMark ? Refusal::HiddenMark : Refusal::NotANumber));
        }
    }

    // Numbers beyond a coordinate's range are refused for that reason; each
    // end of the range is taken, as the page reads the literal.
    void coordinateRanges_data()
    {
        QTest::addColumn<bool>("latitude");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("taken");
        QTest::newRow("latitude 90") << true << "90" << true;
        QTest::newRow("latitude -90") << true << "-90.000000" << true;
        QTest::newRow("latitude 9e1") << true << "9e1" << true;
        QTest::newRow("latitude just over 90") << true << "90.000001" << false;
        QTest::newRow("latitude just under -90") << true << "-90.000001" << false;
        QTest::newRow("latitude 500") << true << "500" << false;
        QTest::newRow("latitude 180") << true << "180" << false;
        QTest::newRow("latitude in exponent form") << true << "1e3" << false;
        QTest::newRow("latitude huge") << true << "-1e308" << false;
        QTest::newRow("longitude 180") << false << "180" << true;
        QTest::newRow("longitude -180") << false << "-180" << true;
        QTest::newRow("longitude 91") << false << "91" << true;
        QTest::newRow("longitude just over 180") << false << "180.000001" << false;
        QTest::newRow("longitude just under -180") << false << "-180.0000001" << false;
        QTest::newRow("longitude 500") << false << "500" << false;
        QTest::newRow("longitude -360") << false << "-360" << false;
    }

    void coordinateRanges()
    {
        QFETCH(bool, latitude);
        QFETCH(QString, typed);
        QFETCH(bool, taken);
        MapSettings settings = presets();
        (latitude ? settings.latitude : settings.longitude) = " " + typed + "\u200E";
        const DoWebCommand command = composeDoWeb(settings);
        if (taken) {
            QVERIFY(!command.refused);
            QCOMPARE(argumentsOf(command.statement)[latitude ? 0 : 1], typed);
        } else {
            QVERIFY(command.refused == (latitude ? Coordinate::Latitude : Coordinate::Longitude));
            QVERIFY(command.reason == Refusal::OutOfRange);
            QVERIFY(command.statement.isEmpty());
        }
    }

    void theLatitudeIsCheckedFirst_data()
    {
        QTest::addColumn<QString>("latitude");
        QTest::addColumn<QString>("longitude");
        QTest::newRow("neither a number") << "x" << "y";
        QTest::newRow("latitude out of range, longitude no number") << "91" << "y";
        QTest::newRow("latitude no number, longitude out of range") << "x" << "181";
        QTest::newRow("both out of range") << "91" << "181";
    }

    void theLatitudeIsCheckedFirst()
    {
        QFETCH(QString, latitude);
        QFETCH(QString, longitude);
        MapSettings settings = presets();
        settings.latitude = latitude;
        settings.longitude = longitude;
        QVERIFY(composeDoWeb(settings).refused == Coordinate::Latitude);
    }

    // The map reports its centre unwrapped: a longitude past either end, after
    // a drag round the world, is the same place within -180..180.
    void aViewsLongitudeIsWrappedIntoRange_data()
    {
        QTest::addColumn<double>("reported");
        QTest::addColumn<QString>("taken");
        QTest::newRow("190") << 190.0 << "-170.000000";
        QTest::newRow("-190") << -190.0 << "170.000000";
        QTest::newRow("540") << 540.0 << "-180.000000";
        QTest::newRow("-180.5") << -180.5 << "179.500000";
        QTest::newRow("ten turns and a bit") << 3600.25 << "0.250000";
        QTest::newRow("180 stays") << 180.0 << "180.000000";
        QTest::newRow("-180 stays") << -180.0 << "-180.000000";
        QTest::newRow("within range") << 1.245507 << "1.245507";
        QTest::newRow("huge") << 1e300 << QString::number(std::fmod(1e300 + 180, 360) - 180, 'f', 6);
    }

    void aViewsLongitudeIsWrappedIntoRange()
    {
        QFETCH(double, reported);
        QFETCH(QString, taken);
        const QString answer = QStringLiteral("{\"lat\":41.5,\"lng\":%1,\"zoom\":8,\"mapType\":\"ROADMAP\"}")
                                   .arg(reported, 0, 'g', 17);
        const std::optional<MapView> view = mapViewFrom(answer);
        QVERIFY(view);
        QCOMPARE(view->longitude, taken);
        QCOMPARE(view->latitude, QString("41.500000"));
    }

    // A coordinate that rounds to zero is written as zero, on no side of it.
    void aCoordinateThatRoundsToZeroHasNoSign_data()
    {
        QTest::addColumn<QString>("reported"); // latitude,longitude as the page gives them
        QTest::addColumn<QString>("taken");
        QTest::newRow("a hair south and west") << "-0.0000004,-0.0000001" << "0.000000,0.000000";
        QTest::newRow("a hair north and east") << "0.0000004,0.0000001" << "0.000000,0.000000";
        QTest::newRow("zero with a sign") << "-0,-0" << "0.000000,0.000000";
        QTest::newRow("further south and west") << "-0.0000006,-0.0000006" << "-0.000001,-0.000001";
        // Wrapped, the hair west of 0 that a turn east less a hair is.
        QTest::newRow("a longitude a hair short of a turn") << "41.5,359.9999996" << "41.500000,0.000000";
    }

    void aCoordinateThatRoundsToZeroHasNoSign()
    {
        QFETCH(QString, reported);
        QFETCH(QString, taken);
        const QString answer = QString(R"({"lat":%1,"lng":%2,"zoom":8,"mapType":"ROADMAP"})")
                                   .arg(reported.section(u',', 0, 0), reported.section(u',', 1));
        const std::optional<MapView> view = mapViewFrom(answer);
        QVERIFY(view);
        QCOMPARE(view->latitude + u',' + view->longitude, taken);
    }

    // Only the longitude wraps: the map clamps its latitude, so one beyond
    // range is no view at all.
    void aViewsLatitudeBeyondRangeIsNoView()
    {
        QVERIFY(!mapViewFrom(R"({"lat":90.5,"lng":2,"zoom":8,"mapType":"ROADMAP"})"));
        QVERIFY(!mapViewFrom(R"({"lat":-91,"lng":2,"zoom":8,"mapType":"ROADMAP"})"));
        QVERIFY(mapViewFrom(R"({"lat":-90,"lng":2,"zoom":8,"mapType":"ROADMAP"})"));
    }

    // The view as the page answers it, and the link that opens it elsewhere.
    void aViewIsLinkedAsTheServiceDocumentsIt_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("link"); // after "https://www.google.com/maps/@?api=1&map_action=map&"
        const auto view = [](const char *lat, const char *lng, const char *zoom, const char *type) {
            return QString(R"({"lat":%1,"lng":%2,"zoom":%3,"mapType":%4})").arg(lat, lng, zoom, type);
        };
        QTest::newRow("the panel's presets")
            << view("41.118698", "1.245507", "17", "\"ROADMAP\"")
            << "center=41.118698,1.245507&zoom=17&basemap=roadmap";
        QTest::newRow("six decimals, rounded")
            << view("48.85837009", "2.29448129", "15", "\"TERRAIN\"")
            << "center=48.858370,2.294481&zoom=15&basemap=terrain";
        QTest::newRow("south and west")
            << view("-33.8688197", "-151.2092954", "12", "\"SATELLITE\"")
            << "center=-33.868820,-151.209295&zoom=12&basemap=satellite";
        QTest::newRow("hybrid: the satellite images")
            << view("0", "0", "8", "\"HYBRID\"") << "center=0.000000,0.000000&zoom=8&basemap=satellite";
        QTest::newRow("a longitude dragged past 180")
            << view("41.5", "190", "8", "\"ROADMAP\"") << "center=41.500000,-170.000000&zoom=8&basemap=roadmap";
        QTest::newRow("the ends of both ranges")
            << view("-90", "-180", "8", "\"ROADMAP\"") << "center=-90.000000,-180.000000&zoom=8&basemap=roadmap";
        QTest::newRow("a hair south and west of 0")
            << view("-0.0000004", "-0.0000001", "8", "\"ROADMAP\"")
            << "center=0.000000,0.000000&zoom=8&basemap=roadmap";
        // A type of the page's own, or one with a name the link has no map for:
        // the service's default map.
        QTest::newRow("a type without a name") << view("0", "0", "8", "null") << "center=0.000000,0.000000&zoom=8";
        QTest::newRow("a type with another name")
            << view("0", "0", "8", "\"ROADMAPX\"") << "center=0.000000,0.000000&zoom=8";
        QTest::newRow("a zoom between steps, down")
            << view("0", "0", "12.4", "\"ROADMAP\"") << "center=0.000000,0.000000&zoom=12&basemap=roadmap";
        QTest::newRow("a zoom between steps, up")
            << view("0", "0", "12.5", "\"ROADMAP\"") << "center=0.000000,0.000000&zoom=13&basemap=roadmap";
        // The link takes zooms 0 to 21: beyond the panel's 20, within the map's.
        QTest::newRow("zoom 21") << view("0", "0", "21", "\"SATELLITE\"")
                                 << "center=0.000000,0.000000&zoom=21&basemap=satellite";
        QTest::newRow("a zoom beyond 21") << view("0", "0", "22.7", "\"SATELLITE\"")
                                          << "center=0.000000,0.000000&zoom=21&basemap=satellite";
        QTest::newRow("a huge zoom") << view("0", "0", "1e300", "\"ROADMAP\"")
                                     << "center=0.000000,0.000000&zoom=21&basemap=roadmap";
        QTest::newRow("a zoom below 0") << view("0", "0", "-4", "\"ROADMAP\"")
                                        << "center=0.000000,0.000000&zoom=0&basemap=roadmap";
    }

    void aViewIsLinkedAsTheServiceDocumentsIt()
    {
        QFETCH(QString, answer);
        QFETCH(QString, link);
        const std::optional<MapView> view = mapViewFrom(answer);
        QVERIFY(view);
        QCOMPARE(mapLink(*view), "https://www.google.com/maps/@?api=1&map_action=map&" + link);
    }
};

QTEST_APPLESS_MAIN(TestMapCommand)
#include "tst_map_command.moc"
