/*
 * Maps a glass level and tone to the colours, shadow sizes and gradient stops of a surface. The
 * level sets tint, shadow and highlight; the tone sets the glow and, unless plain, takes over the
 * edge. An effect that a level or tone lacks comes back as a transparent colour or a zero length.
 * No state is kept, so calls can come in any order.
 */
#include "UI/Umbra/Materials.h"

#include "UI/Umbra/Ink.h"
#include "UI/Umbra/UmbraPalette.h"

#include <array>

namespace {

QColor black(qreal opacity)
{
    return UmbraPalette::withOpacity(Qt::black, opacity);
}

struct ScrimStop {
    qreal position;
    qreal opacity;
};
// Positions must rise from 0 to 1, since scrimStops appends them in this order.
constexpr std::array<ScrimStop, 3> scrim {{{0.0, 0.46}, {0.4, 0.22}, {1.0, 0.58}}};

} // namespace

QColor Materials::tint(GlassLevel::Value level)
{
    switch (level) {
    case GlassLevel::Base:
        return UmbraPalette::glass();
    case GlassLevel::High:
        return UmbraPalette::glassHigh();
    case GlassLevel::Strip:
        return UmbraPalette::glassStrip();
    }
    return UmbraPalette::glass();
}

// The tone is settled first and only Plain goes on to the level: Strip with Selected gives
// selectedRing, Strip with Plain glassStripEdge.
QColor Materials::edgeColor(GlassLevel::Value level, GlassTone::Value tone)
{
    switch (tone) {
    case GlassTone::Selected:
        return UmbraPalette::selectedRing();
    case GlassTone::NeedsYou:
        return UmbraPalette::withOpacity(UmbraPalette::needsYou(), 0.32);
    case GlassTone::Plain:
        break;
    }
    switch (level) {
    case GlassLevel::Base:
        return UmbraPalette::glassEdge();
    case GlassLevel::High:
        return UmbraPalette::glassHighEdge();
    case GlassLevel::Strip:
        return UmbraPalette::glassStripEdge();
    }
    return UmbraPalette::glassEdge();
}

QColor Materials::shadowColor(GlassLevel::Value level)
{
    switch (level) {
    case GlassLevel::Base:
        return black(0.32);
    case GlassLevel::High:
        return black(0.60);
    case GlassLevel::Strip:
        break;
    }
    return Qt::transparent;
}

// Strip's 0 here and in shadowY goes with its transparent shadowColor; giving it a shadow means
// changing all three.
qreal Materials::shadowRadius(GlassLevel::Value level)
{
    return level == GlassLevel::Base ? 20 : level == GlassLevel::High ? 30 : 0;
}

qreal Materials::shadowY(GlassLevel::Value level)
{
    return level == GlassLevel::Base ? 18 : level == GlassLevel::High ? 24 : 0;
}

QColor Materials::highlightColor(GlassLevel::Value level)
{
    switch (level) {
    case GlassLevel::Base:
        return UmbraPalette::glassHighlight();
    case GlassLevel::High:
        // This relies on withOpacity accepting a value above 1.
        return UmbraPalette::withOpacity(UmbraPalette::glassHighlight(), 1.25);
    case GlassLevel::Strip:
        break;
    }
    return Qt::transparent;
}

QColor Materials::glowColor(GlassTone::Value tone)
{
    switch (tone) {
    case GlassTone::Selected:
        return UmbraPalette::withOpacity(UmbraPalette::crown(), 0.14);
    case GlassTone::NeedsYou:
        return UmbraPalette::withOpacity(UmbraPalette::needsYou(), 0.08);
    case GlassTone::Plain:
        break;
    }
    return Qt::transparent;
}

QGradientStops Materials::washStops()
{
    return {{0.0, UmbraPalette::withOpacity(UmbraPalette::needsYou(), 0.17)},
        {1.0, UmbraPalette::withOpacity(UmbraPalette::needsYou(), 0.0)}};
}

// The stop must be 0 to 2, or at() throws; a negative one turns huge in the cast and throws too.
// Stop 1 gives opacity 0.22, at position 0.4.
QColor Materials::scrimColor(int stop)
{
    return UmbraPalette::withOpacity(QColor(8, 8, 8), scrim.at(size_t(stop)).opacity);
}

qreal Materials::scrimPosition(int stop)
{
    return scrim.at(size_t(stop)).position;
}

QGradientStops Materials::scrimStops()
{
    QGradientStops stops;
    for (int stop = 0; stop < int(scrim.size()); ++stop)
        stops.append({scrimPosition(stop), scrimColor(stop)});
    return stops;
}
