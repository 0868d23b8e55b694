#include "page/map_view.h"

#include "page/map_command.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace {

std::optional<double> number(const QJsonValue &value)
{
    if (!value.isDouble() || !std::isfinite(value.toDouble()))
        return std::nullopt;
    return value.toDouble();
}

// The map does not wrap the centre it reports: after a drag round the world its
// longitude lies past 180 or -180. Within range it stays as given.
double wrappedLongitude(double longitude)
{
    const double limit = coordinateLimit(Coordinate::Longitude);
    if (isWithinRange(Coordinate::Longitude, longitude))
        return longitude;
    const double turn = 2 * limit;
    const double past = std::fmod(longitude + limit, turn);
    return (past < 0 ? past + turn : past) - limit;
}

} // namespace

std::optional<MapView> mapViewFrom(const QString &json)
{
    const QJsonObject answer = QJsonDocument::fromJson(json.toUtf8()).object();
    const std::optional<double> latitude = number(answer.value(QLatin1String("lat")));
    std::optional<double> longitude = number(answer.value(QLatin1String("lng")));
    if (longitude)
        longitude = wrappedLongitude(*longitude);
    const std::optional<double> zoom = number(answer.value(QLatin1String("zoom")));
    const QJsonValue mapType = answer.value(QLatin1String("mapType"));
    if (!latitude || !longitude || !zoom || !(mapType.isString() || mapType.isNull())
        || !isWithinRange(Coordinate::Latitude, *latitude))
        return std::nullopt;
    return MapView{QString::number(*latitude, 'f', 6), QString::number(*longitude, 'f', 6), *zoom,
                   mapType.toString()};
}
