#pragma once

#include "page/map_command.h"

// The settings panel's inputs as its layout presets them.
inline MapSettings presets()
{
    MapSettings s;
    s.latitude = "41.118698";
    s.longitude = "1.245507";
    s.mapType = "ROADMAP";
    s.zoom = 17;
    s.zoomOnClick = s.draggable = s.keyboard = s.wheel = true;
    s.mapTypeControl = s.navigationControl = s.scaleControl = true;
    s.streetViewControl = s.addressControl = s.closeButton = s.linksControl = s.panoramaNavigation = true;
    s.mapTypePosition = "TOP_RIGHT";
    s.mapTypeStyle = "DEFAULT";
    s.navigationPosition = "TOP_LEFT";
    s.navigationStyle = "DEFAULT";
    s.scalePosition = "BOTTOM_LEFT";
    s.addressPosition = "BOTTOM_RIGHT";
    s.panoramaNavigationPosition = "TOP_LEFT";
    s.panoramaNavigationStyle = "DEFAULT";
    return s;
}
