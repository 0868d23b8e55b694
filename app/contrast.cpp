#include "app/contrast.h"

#include <algorithm>
#include <cmath>

namespace {

double linear(double channel)
{
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double luminance(const QColor &c)
{
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

} // namespace

double contrastRatio(const QColor &a, const QColor &b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor readableOn(const QColor &colour, const QColor &background)
{
    if (contrastRatio(colour, background) >= kReadableContrast)
        return colour;
    // One of white and black always reads on any background.
    const bool lighter = contrastRatio(Qt::white, background) >= contrastRatio(Qt::black, background);
    const QColor hsl = colour.toHsl();
    constexpr int kSteps = 255;
    QColor moved = colour;
    for (int step = 1; step <= kSteps && contrastRatio(moved, background) < kReadableContrast; ++step) {
        const double l = hsl.lightnessF() + (lighter ? 1 - hsl.lightnessF() : -hsl.lightnessF()) * step / kSteps;
        // Checked as it is drawn: eight bits a channel.
        moved = QColor::fromRgb(QColor::fromHslF(hsl.hslHueF(), hsl.hslSaturationF(), l).rgb());
    }
    return moved;
}
