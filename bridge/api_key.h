#pragma once

#include <QString>
#include <QWebEngineUrlRequestInterceptor>

#include <optional>

class QWebEngineProfile;

// The user's own key for the map service, taken from the environment variable
// MAPS_API_KEY, which is then removed, so that no program started afterwards
// inherits it. Absent or empty gives no key. A value that is not a plain key
// gives no key either, and warning then says why, without the value.
std::optional<QString> takeApiKeyFromEnvironment(QString *warning);

// Adds the key to the map library's requests made in profile, and to no other
// request, so the key never has to enter the page.
void useApiKey(QWebEngineProfile *profile, const QString &key);
