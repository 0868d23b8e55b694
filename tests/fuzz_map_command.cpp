// libFuzzer target: any bytes as the panel's inputs. Composition must either
// refuse a coordinate, for the right reason, or give a DoWeb call of exactly the expected shape, with
// every argument reading back as the input it came from. Which coordinates are
// refused is judged by a reading of the rule of its own, not by the code under
// test, so a fault in that code shows as a disagreement. The map's code is
// refused alike, and otherwise is plain ASCII with its two scripts and the
// coordinates as the literals the page gets.
#include "page/map_code.h"
#include "page/map_command.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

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

bool isDigit(char32_t c)
{
    return c >= U'0' && c <= U'9';
}

bool isFormatMark(char32_t c)
{
    return QChar::category(c) == QChar::Other_Format;
}

// Blanks and invisible formatting marks, dropped around a coordinate.
bool isDropped(char32_t c)
{
    return QChar::isSpace(c) || isFormatMark(c);
}

std::u32string withoutDroppedAround(const QString &typed)
{
    std::u32string text = typed.toStdU32String();
    while (!text.empty() && isDropped(text.back()))
        text.pop_back();
    size_t start = 0;
    while (start < text.size() && isDropped(text[start]))
        ++start;
    return text.substr(start);
}

// A coordinate as the page must get it, and why it must be refused, if it
// must: what is left between the dropped characters must be, character by
// character, an optional minus, then digits without a leading zero with an
// optional point and fraction, or a point and at least one digit, then an
// optional exponent with at least one digit, or it is no number (for a hidden
// mark, when it holds one); and its value must be finite, or it is no number,
// and no larger in magnitude than limit, or it is out of range.
struct Judgement
{
    std::u32string text;
    std::optional<Refusal> refusal;
};

Judgement judged(const QString &typed, double limit)
{
    const std::u32string text = withoutDroppedAround(typed);
    const Judgement noNumber{
        text, std::any_of(text.begin(), text.end(), isFormatMark) ? Refusal::HiddenMark : Refusal::NotANumber};
    size_t i = 0;
    const auto at = [&text](size_t k) { return k < text.size() ? text[k] : U'\0'; };
    if (at(i) == U'-')
        ++i;
    const size_t integer = i;
    if (at(i) == U'0') {
        ++i;
    } else {
        while (isDigit(at(i)))
            ++i;
    }
    const bool hasInteger = i > integer;
    size_t fraction = 0;
    if (at(i) == U'.') {
        ++i;
        for (; isDigit(at(i)); ++i)
            ++fraction;
    }
    if (!hasInteger && fraction == 0)
        return noNumber;
    if (at(i) == U'e' || at(i) == U'E') {
        ++i;
        if (at(i) == U'+' || at(i) == U'-')
            ++i;
        if (!isDigit(at(i)))
            return noNumber;
        while (isDigit(at(i)))
            ++i;
    }
    if (i != text.size())
        return noNumber;
    // Only ASCII is left, and the C library reads it as the page's script would.
    const std::string ascii(text.begin(), text.end());
    const double value = std::strtod(ascii.c_str(), nullptr);
    if (!std::isfinite(value))
        return noNumber;
    if (std::fabs(value) > limit)
        return {text, Refusal::OutOfRange};
    return {text, std::nullopt};
}

const QString kNumber = QStringLiteral("([-+.0-9eE]+)");
const QString kQuoted = QStringLiteral(R"(('(?:[^'\\\x00-\x1f\x7f\x{2028}\x{2029}]|\\['\\]|\\u[0-9a-f]{4})*'))");
const QString kFlag = QStringLiteral("(true|false)");

// What each argument of DoWeb looks like, by how its input is written.
QString argumentShape(ArgumentForm form)
{
    switch (form) {
    case ArgumentForm::Coordinate:
        return kNumber;
    case ArgumentForm::Choice:
        return kQuoted;
    case ArgumentForm::Number:
        return QStringLiteral("(-?[0-9]+)");
    case ArgumentForm::Flag:
    case ArgumentForm::InvertedFlag:
        break;
    }
    return kFlag;
}

QRegularExpression doWebShape()
{
    QStringList parts;
    for (const MapInput &input : kMapInputs)
        parts << argumentShape(input.form);
    return QRegularExpression(QRegularExpression::anchoredPattern(
        QStringLiteral(R"(DoWeb\()") + parts.join(u',') + QStringLiteral(R"(\))")));
}

// The bytes as the panel's inputs: the first two give the check boxes, one bit
// each, the third the zoom, and the rest the texts, split at 0x1f.
MapSettings settingsFrom(const uint8_t *data, size_t size)
{
    const unsigned flags = data[0] | unsigned(data[1]) << 8;
    QStringList texts = QString::fromUtf8(reinterpret_cast<const char *>(data + 3), qsizetype(size - 3))
                            .split(QChar(0x1f));
    MapSettings s;
    int flag = 0;
    qsizetype text = 0;
    for (const MapInput &input : kMapInputs) {
        if (const auto field = std::get_if<bool MapSettings::*>(&input.field))
            s.**field = flags >> flag++ & 1;
        else if (const auto field = std::get_if<int MapSettings::*>(&input.field))
            s.**field = int(int8_t(data[2]));
        else
            s.*std::get<QString MapSettings::*>(input.field) = texts.value(text++);
    }
    return s;
}

// How the page's script reads an argument back, by how its input was written.
QString readBack(const QString &argument, ArgumentForm form)
{
    switch (form) {
    case ArgumentForm::Choice:
        return unquoted(argument);
    case ArgumentForm::InvertedFlag:
        return argument == QLatin1String("true") ? QStringLiteral("false") : QStringLiteral("true");
    case ArgumentForm::Coordinate:
    case ArgumentForm::Number:
    case ArgumentForm::Flag:
        break;
    }
    return argument;
}

// An input's value as its argument would read back, for the forms that read back as given.
QString asWritten(const MapSettings &s, const MapInput &input)
{
    if (const auto field = std::get_if<bool MapSettings::*>(&input.field))
        return s.**field ? QStringLiteral("true") : QStringLiteral("false");
    if (const auto field = std::get_if<int MapSettings::*>(&input.field))
        return QString::number(s.**field);
    return s.*std::get<QString MapSettings::*>(input.field);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 3)
        return 0;
    const MapSettings s = settingsFrom(data, size);

    const DoWebCommand command = composeDoWeb(s);
    const MapCode code = composeMapCode(s);
    check(code.refused == command.refused && code.reason == command.reason && code.page.isEmpty() == bool(code.refused));
    const Judgement latitude = judged(s.latitude, 90);
    const Judgement longitude = judged(s.longitude, 180);
    if (command.refused) {
        check(command.statement.isEmpty());
        const bool latitudeRefused = latitude.refusal.has_value();
        check(*command.refused == (latitudeRefused ? Coordinate::Latitude : Coordinate::Longitude));
        const Judgement &refused = latitudeRefused ? latitude : longitude;
        check(refused.refusal && command.reason == *refused.refusal);
        return 0;
    }
    check(!latitude.refusal && !longitude.refusal);

    static const QRegularExpression shape = doWebShape();
    const QRegularExpressionMatch match = shape.match(command.statement);
    check(match.hasMatch());
    check(match.captured(1).toStdU32String() == latitude.text);
    check(match.captured(2).toStdU32String() == longitude.text);
    for (std::size_t i = 2; i < kMapInputs.size(); ++i)
        check(readBack(match.captured(int(i) + 1), kMapInputs[i].form) == asWritten(s, kMapInputs[i]));
    check(std::all_of(code.page.begin(), code.page.end(), [](QChar c) { return c.unicode() < 0x80; }));
    check(code.page.count(QStringLiteral("<script")) == 2 && code.page.count(QStringLiteral("</script>")) == 2);
    check(code.page.count(QStringLiteral("{ lat: ") + match.captured(1) + QStringLiteral(", lng: ") + match.captured(2)
                          + QStringLiteral(" }"))
          == 2);
    return 0;
}
