#include "bridge/service_note.h"

#include <QRegularExpression>

std::optional<ServiceNote> ServiceNote::fromConsole(const QString &line)
{
    static const QRegularExpression note(
        QStringLiteral("^Google Maps JavaScript API (error|warning): ([A-Za-z]+)"));
    const QRegularExpressionMatch match = note.match(line);
    if (!match.hasMatch())
        return std::nullopt;
    return ServiceNote{match.captured(1) == QLatin1String("error"), match.captured(2)};
}
