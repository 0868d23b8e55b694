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
};
