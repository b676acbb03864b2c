/*
 * Derives the ring and glow of a colour sample from its fill; both test the same luminance
 * threshold, so a fill too dark to glow is the one that gets the stronger ring.
 */
#include "UI/ColorSwatchStyle.h"

namespace {

constexpr qreal kDarkBelow = 0.2;

} // namespace

qreal ColorSwatchStyle::luminance(const QColor &color)
{
    return 0.2126 * color.redF() + 0.7152 * color.greenF() + 0.0722 * color.blueF();
}

QColor ColorSwatchStyle::ringColor(const QColor &fill)
{
    QColor ring(Qt::white);
    ring.setAlphaF(luminance(fill) < kDarkBelow ? 0.28F : 0.18F);
    return ring;
}

QColor ColorSwatchStyle::glowColor(const QColor &fill, bool glows)
{
    if (!glows || luminance(fill) < kDarkBelow)
        return Qt::transparent;
    QColor glow = fill;
    glow.setAlphaF(fill.alphaF() * 0.25F);
    return glow;
}
