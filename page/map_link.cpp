#include "page/map_link.h"

#include <QtGlobal>

#include <algorithm>

namespace {

// The link takes zooms from 0, the whole world, to 21, single buildings.
constexpr double kLargestLinkZoom = 21;

QString baseMap(const QString &mapType)
{
    if (mapType == QLatin1String("ROADMAP"))
        return QStringLiteral("roadmap");
    // The link has no labels over its satellite images: the images are the closest.
    if (mapType == QLatin1String("SATELLITE") || mapType == QLatin1String("HYBRID"))
        return QStringLiteral("satellite");
    if (mapType == QLatin1String("TERRAIN"))
        return QStringLiteral("terrain");
    return QString();
}

} // namespace

QString mapLink(const MapView &view)
{
    const int zoom = qRound(std::clamp(view.zoom, 0.0, kLargestLinkZoom));
    QString link = QStringLiteral("https://www.google.com/maps/@?api=1&map_action=map&center=") + view.latitude
                   + u',' + view.longitude + QStringLiteral("&zoom=") + QString::number(zoom);
    const QString base = baseMap(view.mapType);
    if (!base.isEmpty())
        link += QStringLiteral("&basemap=") + base;
    return link;
}
