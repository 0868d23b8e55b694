// libFuzzer target: any bytes as the panel's inputs. Composition must either
// refuse a coordinate or give a DoWeb call of exactly the expected shape, with
// every argument reading back as the input it came from.
#include "map_command.h"

#include <QRegularExpression>
#include <QStringList>

#include <cstdint>
#include <cstdlib>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

// Reads a quoted argument back the way the page's script would.
QString unquoted(const QString &argument)
{
    QString text;
    for (qsizetype i = 1; i < argument.size() - 1; ++i) {
        if (argument[i] != u'\\') {
            text += argument[i];
        } else if (argument[i + 1] == u'u') {
            text += QChar(argument.mid(i + 2, 4).toUShort(nullptr, 16));
            i += 5;
        } else {
            text += argument[++i];
        }
    }
    return text;
}

const QString kNumber = QStringLiteral("([-+.0-9eE]+)");
const QString kQuoted = QStringLiteral(R"(('(?:[^'\\\x00-\x1f\x7f\x{2028}\x{2029}]|\\['\\]|\\u[0-9a-f]{4})*'))");
const QString kFlag = QStringLiteral("(true|false)");

QRegularExpression doWebShape()
{
    const QStringList parts{kNumber, kNumber, kQuoted, QStringLiteral("(-?[0-9]+)"), kFlag, kFlag, kFlag, kFlag,
                            kFlag, kQuoted, kQuoted, kFlag, kQuoted, kQuoted, kFlag, kQuoted, kFlag, kFlag,
                            kQuoted, kFlag, kFlag, kFlag, kQuoted, kQuoted};
    return QRegularExpression(QRegularExpression::anchoredPattern(
        QStringLiteral(R"(DoWeb\()") + parts.join(u',') + QStringLiteral(R"(\))")));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 3)
        return 0;
    const unsigned flags = data[0] | unsigned(data[1]) << 8;
    MapSettings s;
    s.zoom = int(int8_t(data[2]));
    bool *const flagFields[] = {&s.zoomOnClick, &s.draggable, &s.keyboard, &s.wheel, &s.mapTypeControl,
                                &s.navigationControl, &s.scaleControl, &s.streetViewControl, &s.addressControl,
                                &s.closeButton, &s.linksControl, &s.panoramaNavigation};
    for (size_t i = 0; i < std::size(flagFields); ++i)
        *flagFields[i] = flags >> i & 1;

    QStringList fields = QString::fromUtf8(reinterpret_cast<const char *>(data + 3), qsizetype(size - 3))
                             .split(QChar(0x1f));
    while (fields.size() < 11)
        fields << QString();
    QString *const textFields[] = {&s.latitude, &s.longitude, &s.mapType, &s.mapTypePosition, &s.mapTypeStyle,
                                   &s.navigationPosition, &s.navigationStyle, &s.scalePosition,
                                   &s.addressPosition, &s.panoramaNavigationPosition,
                                   &s.panoramaNavigationStyle};
    for (size_t i = 0; i < std::size(textFields); ++i)
        *textFields[i] = fields[qsizetype(i)];

    const DoWebCommand command = composeDoWeb(s);
    const bool latitudeOk = isCoordinateLiteral(coordinateText(s.latitude));
    const bool longitudeOk = isCoordinateLiteral(coordinateText(s.longitude));
    if (command.refused) {
        check(command.statement.isEmpty());
        check(*command.refused == (latitudeOk ? Coordinate::Longitude : Coordinate::Latitude));
        check(!latitudeOk || !longitudeOk);
        return 0;
    }
    check(latitudeOk && longitudeOk);

    static const QRegularExpression shape = doWebShape();
    const QRegularExpressionMatch match = shape.match(command.statement);
    check(match.hasMatch());
    check(match.captured(1) == coordinateText(s.latitude));
    check(match.captured(2) == coordinateText(s.longitude));
    check(match.captured(4) == QString::number(s.zoom));
    const int quotedCaptures[] = {3, 10, 11, 13, 14, 16, 19, 23, 24};
    for (size_t i = 0; i < std::size(quotedCaptures); ++i)
        check(unquoted(match.captured(quotedCaptures[i])) == *textFields[i + 2]);
    const int flagCaptures[] = {5, 6, 7, 8, 9, 12, 15, 17, 18, 20, 21, 22};
    for (size_t i = 0; i < std::size(flagCaptures); ++i)
        check(match.captured(flagCaptures[i]) == ((*flagFields[i] != (i == 0)) ? "true" : "false"));
    return 0;
}
