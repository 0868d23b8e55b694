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

} // namespace

std::optional<MapView> mapViewFrom(const QString &json)
{
    const QJsonObject answer = QJsonDocument::fromJson(json.toUtf8()).object();
    const std::optional<double> latitude = number(answer.value(QLatin1String("lat")));
    const std::optional<double> longitude = number(answer.value(QLatin1String("lng")));
    const std::optional<double> zoom = number(answer.value(QLatin1String("zoom")));
    const QJsonValue mapType = answer.value(QLatin1String("mapType"));
    if (!latitude || !longitude || !zoom || !(mapType.isString() || mapType.isNull())
        || !isWithinRange(Coordinate::Latitude, *latitude) || !isWithinRange(Coordinate::Longitude, *longitude))
        return std::nullopt;
    return MapView{QString::number(*latitude, 'f', 6), QString::number(*longitude, 'f', 6), *zoom,
                   mapType.toString()};
}
