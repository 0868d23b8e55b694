#pragma once

#include "page/map_command.h"

#include <QString>

#include <optional>

struct MapCode
{
    QString page;                         // empty when refused
    std::optional<Coordinate> refused;    // the coordinate that cannot build a map
    Refusal reason = Refusal::NotANumber; // why, when one is refused
};

// A page of its own, for today's Maps JavaScript API, that shows the map and
// panorama composeDoWeb's statement builds from these settings: each option by
// today's name, where the page passes a 2010 one the counterpart alone, and an
// input today's service ignores as a comment. The key is the placeholder
// YOUR_API_KEY. List entries are written as today's constants, an entry of
// none of the list's names as the page's script reads it; coordinates as
// readCentre reads them, and refused as it refuses them.
MapCode composeMapCode(const MapSettings &settings);
