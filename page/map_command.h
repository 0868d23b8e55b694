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

struct DoWebCommand
{
    QString statement;                  // empty when refused
    std::optional<Coordinate> refused; // the coordinate that is not a number
    // The refused coordinate holds an invisible formatting mark among its
    // characters, which the box shows as nothing at all.
    bool refusedForHiddenMark = false;
};

// The one definition of a coordinate as the page may receive it: an ECMAScript
// decimal literal with an optional minus sign, no blanks inside, and finite.
bool isCoordinateLiteral(const QString &text);

// A coordinate as typed, without the blanks and invisible formatting marks
// (such as a right-to-left mark pasted with the number) around it.
QString coordinateText(const QString &typed);

// The statement that rebuilds the map with these settings, or the coordinate
// that keeps it from being built. Coordinates are read as coordinateText gives them.
DoWebCommand composeDoWeb(const MapSettings &settings);

// The statement that shows or hides the panorama.
constexpr char kToggleStreetView[] = "toggleStreetView()";
