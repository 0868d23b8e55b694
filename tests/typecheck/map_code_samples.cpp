// Writes the map's code for a few panels into the folder given, one page a
// panel, for the type check of today's map library to read.
#include "page/map_code.h"
#include "panel_presets.h"

#include <QDir>
#include <QFile>

#include <cstdio>
#include <utility>

namespace {

// Every input off its preset, each position list at an edge's middle.
MapSettings changed()
{
    MapSettings s = presets();
    s.latitude = "-33.868819712345678901234567890";
    s.longitude = "151.2092954";
    s.mapType = "HYBRID";
    s.zoom = 0;
    s.zoomOnClick = s.draggable = s.keyboard = s.wheel = false;
    s.mapTypeControl = s.navigationControl = s.scaleControl = false;
    s.streetViewControl = s.addressControl = s.closeButton = s.linksControl = s.panoramaNavigation = false;
    s.mapTypePosition = "BOTTOM";
    s.mapTypeStyle = "DROPDOWN_MENU";
    s.navigationPosition = "LEFT";
    s.navigationStyle = "ZOOM_PAN";
    s.scalePosition = "RIGHT";
    s.addressPosition = "TOP";
    s.panoramaNavigationPosition = "BOTTOM";
    s.panoramaNavigationStyle = "SMALL";
    return s;
}

// The corners the presets leave out, and the last map type and style.
MapSettings corners()
{
    MapSettings s = presets();
    s.mapType = "SATELLITE";
    s.zoom = 20;
    s.mapTypePosition = "BOTTOM_LEFT";
    s.mapTypeStyle = "HORIZONTAL_BAR";
    s.navigationPosition = "BOTTOM_RIGHT";
    s.navigationStyle = "ANDROID";
    s.addressPosition = "TOP_RIGHT";
    s.panoramaNavigationPosition = "RIGHT";
    return s;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: map_code_samples FOLDER\n");
        return 2;
    }
    const QDir folder(QFile::decodeName(argv[1]));
    for (const auto &[name, settings] : {std::pair("presets", presets()), std::pair("changed", changed()),
                                         std::pair("corners", corners())}) {
        QFile file(folder.filePath(QLatin1String(name) + QStringLiteral(".html")));
        const MapCode code = composeMapCode(settings);
        if (code.refused || !file.open(QIODevice::WriteOnly) || file.write(code.page.toUtf8()) < 0) {
            std::fprintf(stderr, "map_code_samples: %s could not be written\n", qPrintable(file.fileName()));
            return 1;
        }
    }
    return 0;
}
