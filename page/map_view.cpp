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

// Six decimals, as typed in the boxes. A hair south or west of 0 rounds to
// zero, which lies on no side.
QString sixDecimals(double degrees)
{
    const QString text = QString::number(degrees, 'f', 6);
    return text == QLatin1String("-0.000000") ? text.mid(1) : text;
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
    return MapView{sixDecimals(*latitude), sixDecimals(*longitude), *zoom, mapType.toString()};
}
