#pragma once

#include <QString>

#include <optional>

// A note the map service wrote on the page's console about the key or the
// library: "Google Maps JavaScript API error: <code>" or "... warning: <code>".
struct ServiceNote
{
    bool error = false;
    QString code; // letters only, as the service names it

    static std::optional<ServiceNote> fromConsole(const QString &line);
    // Whether code has the shape of the service's error codes
    // (RefererNotAllowedMapError): at most 64 letters in upper camel case,
    // ending in "Error". The code is whatever the page's console said, so only
    // one of that shape goes into the program's own words.
    bool hasErrorCodeShape() const;
};
