#pragma once

#include <QString>

#include <array>
#include <optional>
#include <variant>

// The settings panel's 24 inputs, by name; kMapInputs gives their order in DoWeb.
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

// How an input's value is written as its argument of DoWeb.
enum class ArgumentForm {
    Coordinate,   // the number as typed, once checked
    Choice,       // the list's word, quoted
    Number,       // a whole number
    Flag,         // true or false
    InvertedFlag, // false when the box is ticked: the page takes "disable ..."
};

// One input of the panel: the layout's name of its widget, the field that
// holds its value and how that is written for DoWeb.
struct MapInput
{
    const char *widget;
    std::variant<QString MapSettings::*, int MapSettings::*, bool MapSettings::*> field;
    ArgumentForm form;
};

// Every input, in the order of DoWeb's parameters: what reads the panel and
// what writes the statement both go by this one list. The first box, eLong,
// holds the latitude and eLat the longitude, as their captions read.
inline constexpr std::array<MapInput, 24> kMapInputs{{
    {"eLong", &MapSettings::latitude, ArgumentForm::Coordinate},
    {"eLat", &MapSettings::longitude, ArgumentForm::Coordinate},
    {"cbTypMap", &MapSettings::mapType, ArgumentForm::Choice},
    {"tbZoom", &MapSettings::zoom, ArgumentForm::Number},
    {"chZoomClick", &MapSettings::zoomOnClick, ArgumentForm::InvertedFlag},
    {"chDrag", &MapSettings::draggable, ArgumentForm::Flag},
    {"chTeclado", &MapSettings::keyboard, ArgumentForm::Flag},
    {"chWheel", &MapSettings::wheel, ArgumentForm::Flag},
    {"chShowTypeMap", &MapSettings::mapTypeControl, ArgumentForm::Flag},
    {"cbTMPosition", &MapSettings::mapTypePosition, ArgumentForm::Choice},
    {"cbTMStyle", &MapSettings::mapTypeStyle, ArgumentForm::Choice},
    {"chNavigation", &MapSettings::navigationControl, ArgumentForm::Flag},
    {"cbNPosition", &MapSettings::navigationPosition, ArgumentForm::Choice},
    {"cbNStyle", &MapSettings::navigationStyle, ArgumentForm::Choice},
    {"chScale", &MapSettings::scaleControl, ArgumentForm::Flag},
    {"cbSPosition", &MapSettings::scalePosition, ArgumentForm::Choice},
    {"chHombrecito", &MapSettings::streetViewControl, ArgumentForm::Flag},
    {"chDireccion", &MapSettings::addressControl, ArgumentForm::Flag},
    {"cbDireccion", &MapSettings::addressPosition, ArgumentForm::Choice},
    {"chCloseButton", &MapSettings::closeButton, ArgumentForm::Flag},
    {"chLinks", &MapSettings::linksControl, ArgumentForm::Flag},
    {"chNavSV", &MapSettings::panoramaNavigation, ArgumentForm::Flag},
    {"cbNavSV", &MapSettings::panoramaNavigationPosition, ArgumentForm::Choice},
    {"cbStyleNavSV", &MapSettings::panoramaNavigationStyle, ArgumentForm::Choice},
}};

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

// The centre a map is built at: the coordinates as coordinateText gives them,
// each a literal within its range; or the first that is not, and why.
struct MapCentre
{
    QString latitude;                     // empty when refused
    QString longitude;                    // empty when refused
    std::optional<Coordinate> refused;    // the coordinate that cannot build a map
    Refusal reason = Refusal::NotANumber; // why, when one is refused
};
MapCentre readCentre(const MapSettings &settings);

// The statement that rebuilds the map with these settings, or the coordinate
// that keeps it from being built and why, as readCentre reads them.
DoWebCommand composeDoWeb(const MapSettings &settings);

// The statement that shows or hides the panorama.
constexpr char kToggleStreetView[] = "toggleStreetView()";
