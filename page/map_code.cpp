#include "page/map_code.h"

#include <QStringList>

#include <initializer_list>
#include <utility>

namespace {

using Names = std::initializer_list<std::pair<const char *, const char *>>;

// The name a list entry stands for, or otherwise for an entry of none of the
// list's names, as the page script's switch reads it.
QString named(const QString &entry, Names names, const char *otherwise)
{
    for (const auto &[panel, name] : names) {
        if (entry == QLatin1String(panel))
            return QLatin1String(name);
    }
    return QLatin1String(otherwise);
}

// Today's MapTypeId values, as the service's documentation writes them.
QString mapTypeId(const QString &entry)
{
    return u'"' + named(entry, {{"HYBRID", "hybrid"}, {"ROADMAP", "roadmap"}, {"SATELLITE", "satellite"}}, "terrain")
           + u'"';
}

// Today's library has the middle of each edge only by its longer name.
QString positionName(const QString &entry)
{
    return named(entry,
                 {{"BOTTOM", "BOTTOM_CENTER"},
                  {"BOTTOM_LEFT", "BOTTOM_LEFT"},
                  {"BOTTOM_RIGHT", "BOTTOM_RIGHT"},
                  {"LEFT", "LEFT_CENTER"},
                  {"RIGHT", "RIGHT_CENTER"},
                  {"TOP", "TOP_CENTER"},
                  {"TOP_LEFT", "TOP_LEFT"}},
                 "TOP_RIGHT");
}

QString placed(const QString &entry)
{
    return QStringLiteral("{ position: google.maps.ControlPosition.") + positionName(entry) + QStringLiteral(" }");
}

QString mapTypeStyle(const QString &entry)
{
    return QStringLiteral("google.maps.MapTypeControlStyle.")
           + named(entry, {{"DROPDOWN_MENU", "DROPDOWN_MENU"}, {"HORIZONTAL_BAR", "HORIZONTAL_BAR"}}, "DEFAULT");
}

// The 2010 navigation styles, which today's service no longer has.
QString navigationStyle(const QString &entry)
{
    return named(entry, {{"ANDROID", "ANDROID"}, {"SMALL", "SMALL"}, {"ZOOM_PAN", "ZOOM_PAN"}}, "DEFAULT");
}

QString flag(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

QString option(const char *name, const QString &value)
{
    return QLatin1String(name) + QStringLiteral(": ") + value + u',';
}

// What the panel sets and today's service does not read: said, not written.
QString ignored(const char *option, const QString &value)
{
    return QStringLiteral("// ") + QLatin1String(option) + QStringLiteral(": ") + value
           + QStringLiteral(", which today's service ignores");
}

QString indented(const QStringList &lines, int depth)
{
    const QString indent(depth, u' ');
    return indent + lines.join(u'\n' + indent);
}

const QString kPage = QStringLiteral(R"(<!DOCTYPE html>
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
%1
        });
        new google.maps.Map(document.getElementById("map"), {
%2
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

} // namespace

MapCode composeMapCode(const MapSettings &s)
{
    const MapCentre centre = readCentre(s);
    if (centre.refused)
        return {QString(), centre.refused, centre.reason};
    const QString at = QStringLiteral("{ lat: %1, lng: %2 }").arg(centre.latitude, centre.longitude);

    // As the page builds them: the panorama first, so that the map is bound
    // to it as it is made. Each in the panel's order.
    const QStringList panorama{
        option("position", at),
        option("addressControl", flag(s.addressControl)),
        option("addressControlOptions", placed(s.addressPosition)),
        option("enableCloseButton", flag(s.closeButton)),
        option("linksControl", flag(s.linksControl)),
        // Today's pan and zoom controls stand for the 2010 navigation control.
        option("panControl", flag(s.panoramaNavigation)),
        option("zoomControl", flag(s.panoramaNavigation)),
        option("panControlOptions", placed(s.panoramaNavigationPosition)),
        option("zoomControlOptions", placed(s.panoramaNavigationPosition)),
        ignored("navigationControlOptions.style", navigationStyle(s.panoramaNavigationStyle)),
    };
    const QStringList map{
        option("center", at),
        option("mapTypeId", mapTypeId(s.mapType)),
        option("zoom", QString::number(s.zoom)),
        option("disableDoubleClickZoom", flag(!s.zoomOnClick)),
        // draggable is deprecated for this, which also keeps gestures from
        // zooming the map: today's only way to keep it where it is.
        option("gestureHandling", s.draggable ? QStringLiteral("\"auto\"") : QStringLiteral("\"none\"")),
        option("keyboardShortcuts", flag(s.keyboard)),
        option("scrollwheel", flag(s.wheel)),
        option("mapTypeControl", flag(s.mapTypeControl)),
        QStringLiteral("mapTypeControlOptions: {"),
        QStringLiteral("  position: google.maps.ControlPosition.") + positionName(s.mapTypePosition) + u',',
        QStringLiteral("  style: ") + mapTypeStyle(s.mapTypeStyle) + u',',
        QStringLiteral("},"),
        // Today's zoom and camera controls stand for the 2010 navigation control.
        option("zoomControl", flag(s.navigationControl)),
        option("cameraControl", flag(s.navigationControl)),
        option("zoomControlOptions", placed(s.navigationPosition)),
        option("cameraControlOptions", placed(s.navigationPosition)),
        ignored("navigationControlOptions.style", navigationStyle(s.navigationStyle)),
        option("scaleControl", flag(s.scaleControl)),
        ignored("scaleControlOptions.position", positionName(s.scalePosition)),
        option("streetViewControl", flag(s.streetViewControl)),
        option("streetView", QStringLiteral("panorama")),
    };
    return {kPage.arg(indented(panorama, 10), indented(map, 10)), std::nullopt};
}
