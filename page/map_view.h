#pragma once

#include <QString>

#include <optional>

// The view of the map on screen, as the settings panel holds one.
struct MapView
{
    // Decimals with six places and a point, as typed in the boxes; zero has no sign.
    QString latitude;
    QString longitude;
    // As the map has it: it may lie between steps or beyond the panel's range.
    double zoom = 0;
    // The name in google.maps.MapTypeId ("ROADMAP"); empty for a type with none.
    QString mapType;
};

// The expression that reads the page's map: its value, as JSON, is what
// mapViewFrom takes.
constexpr char kReadMapView[] =
    "(function(){var c=map.getCenter(),id=map.getMapTypeId(),ids=google.maps.MapTypeId||{},type=null;"
    "Object.keys(ids).forEach(function(k){if(ids[k]===id)type=k;});"
    "return {lat:c.lat(),lng:c.lng(),zoom:map.getZoom(),mapType:type};})()";

// The view in the page's answer; none unless the answer holds a centre whose
// latitude is within range and a zoom, all finite numbers, and a map type that
// is a name or nothing. The longitude is wrapped into -180..180 (190 gives
// -170, 540 gives -180). The page may answer anything, so nothing else of it
// is taken.
std::optional<MapView> mapViewFrom(const QString &json);
