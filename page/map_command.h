#pragma once

#include <QString>

#include <optional>

// The settings panel's 24 inputs, in the order of DoWeb's parameters.
struct MapSettings
{
    QString latitude;  // typed text
    QString longitude; // typed text
    QString mapType;
    int zoom = 0;
    bool zoomOnClick = false; // sent inverted, as "disable double-click zoom"
    bool draggable = false;
    bool keyboard = false;
    bool wheel = false;
    bool mapTypeControl = false;
    QString mapTypePosition;
    QString mapTypeStyle;
    bool navigationControl = false;
    QString navigationPosition;
    QString navigationStyle;
    bool scaleControl = false;
    QString scalePosition;
    bool streetViewControl = false;
    bool addressControl = false;
    QString addressPosition;
    bool closeButton = false;
    bool linksControl = false;
    bool panoramaNavigation = false;
    QString panoramaNavigationPosition;
    QString panoramaNavigationStyle;
};

enum class Coordinate { Latitude, Longitude };

// Why a coordinate cannot build a map.
enum class Refusal {
    NotANumber,
    // Not a number for an invisible formatting mark among its characters,
    // which the box shows as nothing at all.
    HiddenMark,
    // A number beyond the coordinate's range.
    OutOfRange,
};

struct DoWebCommand
{
    QString statement;                  // empty when refused
    std::optional<Coordinate> refused; // the coordinate that cannot build a map
    Refusal reason = Refusal::NotANumber; // why, when one is refused
};

// The largest magnitude of each coordinate: a latitude lies within -90..90 and
// a longitude within -180..180, ends included. The map would clamp or wrap a
// value beyond, and show a place other than the one typed.
constexpr int coordinateLimit(Coordinate which)
{
    return which == Coordinate::Latitude ? 90 : 180;
}
bool isWithinRange(Coordinate which, double value);

// The one definition of a coordinate as the page may receive it: an ECMAScript
// decimal literal with an optional minus sign, no blanks inside, and finite.
bool isCoordinateLiteral(const QString &text);

// A coordinate as typed, without the blanks and invisible formatting marks
// (such as a right-to-left mark pasted with the number) around it.
QString coordinateText(const QString &typed);

// The statement that rebuilds the map with these settings, or the coordinate
// that keeps it from being built and why. Coordinates are read as
// coordinateText gives them, and must be literals within their range.
DoWebCommand composeDoWeb(const MapSettings &settings);

// The statement that shows or hides the panorama.
constexpr char kToggleStreetView[] = "toggleStreetView()";
