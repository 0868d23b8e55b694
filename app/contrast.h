#pragma once

#include <QColor>

// Text must stand out from what it is drawn on by this much (WCAG 2, level AA
// for ordinary text).
constexpr double kReadableContrast = 4.5;

// WCAG 2's contrast ratio of two opaque colours: 1 for the same, 21 for black
// and white.
double contrastRatio(const QColor &a, const QColor &b);
// colour itself where it reads on background; else colour of the same hue
// made lighter or darker, whichever reads sooner, just until it does.
QColor readableOn(const QColor &colour, const QColor &background);
