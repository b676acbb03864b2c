/*
 * Answers what a button should look like from its kind, size and state, holding no state of its
 * own. Measurements come from a table by size, and side padding from kind and size together with
 * adjustments for a key cap. Colours split on isAccent(): Primary and Destructive get a fill that
 * darkens on hover, a shadow and a highlight, while the others get transparent there and respond
 * to hover through the tile fill instead.
 */
#include "UI/Umbra/UmbraButtonStyle.h"

#include "UI/Umbra/Brand.h"
#include "UI/Umbra/UmbraPalette.h"

namespace {

struct SizeMetrics {
    qreal cornerRadius;
    qreal height;
    qreal fontSize;
};

SizeMetrics metricsOf(UmbraButtonStyle::Size size)
{
    switch (size) {
    case UmbraButtonStyle::Small:
        return {8, 26, 12};
    case UmbraButtonStyle::Regular:
        return {12, 38, 13};
    case UmbraButtonStyle::Large:
        return {16, 52, 16};
    }
    // A value outside the enum is measured as Regular.
    return {12, 38, 13};
}

struct SidePadding {
    qreal leading;
    qreal trailing;
};

// Without a key cap; a cap always brings the trailing side to 10, and a destructive button's
// leading side to 16.
SidePadding paddingWithoutKey(UmbraButtonStyle::Kind kind, UmbraButtonStyle::Size size)
{
    // Checked before the kind, so small buttons of every kind share one padding.
    if (size == UmbraButtonStyle::Small)
        return {6, 6};
    switch (kind) {
    case UmbraButtonStyle::Primary:
        return size == UmbraButtonStyle::Large ? SidePadding {24, 24} : SidePadding {18, 18};
    case UmbraButtonStyle::Secondary:
    case UmbraButtonStyle::SecondaryHigh:
    case UmbraButtonStyle::Destructive:
        return {14, 14};
    case UmbraButtonStyle::Quiet:
        return {10, 10};
    }
    return {14, 14};
}

QColor darkened(QColor color, qreal amount)
{
    // Stops at zero so that dark colours stay in range: with an amount of 0.04, a component of
    // 0.50 becomes 0.46 and one of 0.02 becomes 0. Alpha passes through unchanged.
    const auto lower = [amount](float component) { return qMax(0.0F, component - float(amount)); };
    return QColor::fromRgbF(
        lower(color.redF()), lower(color.greenF()), lower(color.blueF()), color.alphaF());
}

QColor white(qreal opacity)
{
    return UmbraPalette::withOpacity(Qt::white, opacity);
}

} // namespace

qreal UmbraButtonStyle::cornerRadius(Size size)
{
    return metricsOf(size).cornerRadius;
}

qreal UmbraButtonStyle::height(Size size)
{
    return metricsOf(size).height;
}

QFont UmbraButtonStyle::font(Kind kind, Size size) const
{
    return fontFor(Brand::hasInter(), kind, size);
}

QFont UmbraButtonStyle::fontFor(bool hasInter, Kind kind, Size size)
{
    // SecondaryHigh is left out: it takes the heavier weight along with the accent kinds.
    const bool medium = kind == Secondary || kind == Quiet;
    return Brand::interRule(
        hasInter, metricsOf(size).fontSize, medium ? QFont::Medium : QFont::DemiBold);
}

qreal UmbraButtonStyle::leadingPadding(Kind kind, Size size, bool hasKey)
{
    // A regular destructive button with a cap goes from 14 and 14 to 16 leading and 10 trailing. A
    // small one keeps its leading 6.
    if (hasKey && kind == Destructive && size != Small)
        return 16;
    return paddingWithoutKey(kind, size).leading;
}

qreal UmbraButtonStyle::trailingPadding(Kind kind, Size size, bool hasKey)
{
    // The cap's 10 holds for every size, so it widens a small button's 6 but narrows a large
    // primary button's 24.
    return hasKey ? 10 : paddingWithoutKey(kind, size).trailing;
}

KbdStyle::Style UmbraButtonStyle::keyStyle(Kind kind)
{
    return isAccent(kind) ? KbdStyle::OnAccent : KbdStyle::Glass;
}

QColor UmbraButtonStyle::titleColor(Kind kind, bool hovered)
{
    switch (kind) {
    case Primary:
    case Destructive:
        return UmbraPalette::onCrown();
    case Secondary:
        return UmbraPalette::body();
    case SecondaryHigh:
        return UmbraPalette::heading();
    case Quiet:
        return hovered ? UmbraPalette::body() : UmbraPalette::secondary();
    }
    return UmbraPalette::body();
}

bool UmbraButtonStyle::isAccent(Kind kind)
{
    return kind == Primary || kind == Destructive;
}

QColor UmbraButtonStyle::accentFill(Kind kind, bool hovered)
{
    if (!isAccent(kind))
        return Qt::transparent;
    const QColor accent = kind == Primary ? UmbraPalette::crown() : UmbraPalette::destructive();
    // A brightness change of −0.04 on every component, as a hovered accent darkens.
    return hovered ? darkened(accent, 0.04) : accent;
}

QColor UmbraButtonStyle::accentShadowColor(Kind kind)
{
    switch (kind) {
    case Primary:
        return UmbraPalette::withOpacity(UmbraPalette::crown(), 0.16);
    case Destructive:
        return UmbraPalette::withOpacity(UmbraPalette::destructive(), 0.18);
    default:
        return Qt::transparent;
    }
}

QColor UmbraButtonStyle::highlightColor(Kind kind)
{
    switch (kind) {
    case Primary:
        return white(0.35);
    case Destructive:
        return white(0.30);
    default:
        return Qt::transparent;
    }
}

bool UmbraButtonStyle::standsOnGlass(Kind kind)
{
    return kind == Secondary || kind == SecondaryHigh;
}

GlassLevel::Value UmbraButtonStyle::glassLevel(Kind kind)
{
    // Base is also the answer for kinds without glass, so standsOnGlass() must decide whether
    // there is any.
    return kind == SecondaryHigh ? GlassLevel::High : GlassLevel::Base;
}

QColor UmbraButtonStyle::hoverFill(Kind kind, bool hovered)
{
    // Accent kinds get the clear tile even while hovered, since accentFill() already shows their
    // hover.
    return tileFill(hovered && !isAccent(kind));
}

QColor UmbraButtonStyle::tileFill(bool shown)
{
    return UmbraPalette::withOpacity(UmbraPalette::tile(), shown ? 1 : 0);
}

qreal UmbraButtonStyle::opacity(bool enabled, bool pressed)
{
    // Disabled wins over pressed: a button that is both is drawn at 0.4.
    if (!enabled)
        return 0.4;
    return pressed ? 0.8 : 1.0;
}
