#pragma once

#include "page/map_view.h"

#include <QString>

// The map service's documented link to a view of its map: it opens the same
// centre, zoom and map type in any browser or on a phone. The zoom is made
// whole and held within the 0..21 the link takes. The link's base maps are a
// road map, satellite images and terrain: a hybrid view gets the satellite
// images; a type without one of the four names gets none, and the service its
// default, the road map.
QString mapLink(const MapView &view);
