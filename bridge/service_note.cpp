#include "bridge/service_note.h"

#include <QRegularExpression>

std::optional<ServiceNote> ServiceNote::fromConsole(const QString &line)
{
    // Asked of every line the page writes, a flood's too: most lines go at the first letters.
    if (!line.startsWith(QLatin1String("Google Maps JavaScript API ")))
        return std::nullopt;
    static const QRegularExpression note(
        QStringLiteral("^Google Maps JavaScript API (error|warning): ([A-Za-z]+)"));
    const QRegularExpressionMatch match = note.match(line);
    if (!match.hasMatch())
        return std::nullopt;
    return ServiceNote{match.captured(1) == QLatin1String("error"), match.captured(2)};
}

bool ServiceNote::hasErrorCodeShape() const
{
    // Acronyms stay in capitals in the service's codes (TOSViolationMapError).
    static const QRegularExpression shape(
        QRegularExpression::anchoredPattern(QStringLiteral("[A-Z][A-Za-z]*Error")));
    return code.size() <= 64 && shape.match(code).hasMatch();
}
