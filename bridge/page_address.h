#pragma once

#include <QUrl>

// The address the map page is streamed in under. The map service authorises a
// key by the page's address, which must be a real https origin; .localhost never
// leaves the machine, and nothing is ever asked of it.
inline const QUrl kPageAddress{QStringLiteral("https://project1.localhost/")};
