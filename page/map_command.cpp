#include "page/map_command.h"

#include "page/unicode_escape.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace {

// Only the standard decimal form: no leading zeros (the engine would read
// "012" as octal), no hex, no separators, no words such as Infinity.
const QRegularExpression kDecimalLiteral(QRegularExpression::anchoredPattern(
    QStringLiteral(R"(-?(?:(?:0|[1-9][0-9]*)(?:\.[0-9]*)?|\.[0-9]+)(?:[eE][+-]?[0-9]+)?)")));

QString flag(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// A single-quoted script string that reads back as exactly text.
QString quoted(const QString &text)
{
    QString out = QStringLiteral("'");
    for (const QChar c : text) {
        if (c == u'\'' || c == u'\\')
            out += u'\\' + QString(c);
        else if (c.unicode() < 0x20 || c.unicode() == 0x7f || c == QChar(0x2028) || c == QChar(0x2029))
            out += unicodeEscape(c);
        else
            out += c;
    }
    return out + u'\'';
}

// Unicode format characters (direction marks, zero-width spaces, byte order
// marks, tags) take no room on screen; around a number they are as good as blanks.
bool isFormatMark(char32_t c)
{
    return QChar::category(c) == QChar::Other_Format;
}

bool isVisible(char32_t c)
{
    return !QChar::isSpace(c) && !isFormatMark(c);
}

bool holdsFormatMark(const QString &text)
{
    const std::u32string points = text.toStdU32String();
    return std::any_of(points.begin(), points.end(), isFormatMark);
}

// A coordinate comes as readCentre read it.
QString argument(const QString &text, ArgumentForm form)
{
    return form == ArgumentForm::Coordinate ? text : quoted(text);
}

QString argument(int number, ArgumentForm)
{
    return QString::number(number);
}

QString argument(bool ticked, ArgumentForm form)
{
    return flag(form == ArgumentForm::InvertedFlag ? !ticked : ticked);
}

} // namespace

QString coordinateText(const QString &typed)
{
    const std::u32string points = typed.toStdU32String();
    const auto first = std::find_if(points.begin(), points.end(), isVisible);
    const auto last = std::find_if(points.rbegin(), points.rend(), isVisible).base();
    return first < last ? QString::fromStdU32String(std::u32string(first, last)) : QString();
}

bool isCoordinateLiteral(const QString &text)
{
    // A value too small to tell from zero is read as zero, as the page's script
    // reads it; only one too large to be finite is refused.
    return kDecimalLiteral.match(text).hasMatch() && std::isfinite(text.toDouble());
}

bool isWithinRange(Coordinate which, double value)
{
    return std::abs(value) <= coordinateLimit(which);
}

MapCentre readCentre(const MapSettings &s)
{
    const QString latitude = coordinateText(s.latitude);
    const QString longitude = coordinateText(s.longitude);
    for (const auto &[which, text] :
         {std::pair(Coordinate::Latitude, latitude), std::pair(Coordinate::Longitude, longitude)}) {
        if (!isCoordinateLiteral(text))
            return {QString(), QString(), which, holdsFormatMark(text) ? Refusal::HiddenMark : Refusal::NotANumber};
        // Read as the page's script reads the literal.
        if (!isWithinRange(which, text.toDouble()))
            return {QString(), QString(), which, Refusal::OutOfRange};
    }
    return {latitude, longitude, std::nullopt};
}

DoWebCommand composeDoWeb(const MapSettings &s)
{
    const MapCentre centre = readCentre(s);
    if (centre.refused)
        return {QString(), centre.refused, centre.reason};

    MapSettings read = s;
    read.latitude = centre.latitude;
    read.longitude = centre.longitude;
    QStringList arguments;
    for (const MapInput &input : kMapInputs)
        arguments << std::visit([&](auto field) { return argument(read.*field, input.form); }, input.field);
    return {QStringLiteral("DoWeb(") + arguments.join(u',') + u')', std::nullopt};
}
