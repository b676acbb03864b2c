/*
 * Picks the look of a key cap from its style and size, and leaves the names of keys to
 * KeycapNames. Glass caps use faint white for fill and edge, the others the on-crown colour, so
 * text, fill and edge have to switch on the same style.
 */
#include "UI/Umbra/KbdStyle.h"

#include "Platform/Keyboard/KeycapNames.h"
#include "UI/Umbra/Brand.h"
#include "UI/Umbra/UmbraPalette.h"

QFont KbdStyle::font(Size size, Style style) const
{
    // Inter's presence is passed in as an argument, so fontFor can be asked for either case.
    return fontFor(Brand::hasInter(), size, style);
}

QFont KbdStyle::fontFor(bool hasInter, Size size, Style style)
{
    return Brand::interRule(
        hasInter, fontSize(size), style == Glass ? QFont::Medium : QFont::DemiBold);
}

QColor KbdStyle::textColor(Style style)
{
    return style == Glass ? UmbraPalette::body() : UmbraPalette::onCrown();
}

QColor KbdStyle::fill(Style style)
{
    return style == Glass ? UmbraPalette::withOpacity(Qt::white, 0.07)
                          : UmbraPalette::withOpacity(UmbraPalette::onCrown(), 0.10);
}

QColor KbdStyle::edge(Style style)
{
    return style == Glass ? UmbraPalette::withOpacity(Qt::white, 0.10)
                          : UmbraPalette::withOpacity(UmbraPalette::onCrown(), 0.16);
}

QString KbdStyle::name(const QString &key)
{
    return KeycapNames::name(key);
}

QStringList KbdStyle::names(const QStringList &keys)
{
    return KeycapNames::combination(keys);
}

QColor KbdStyle::shadeColor()
{
    return UmbraPalette::withOpacity(Qt::black, 0.35);
}
