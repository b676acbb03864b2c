/*
 * Supplies the fonts and colours of the tray panel's card that need computing, while the plain
 * lengths sit inline in the header. Fonts come either from a named text step or from an explicit
 * size and weight, and both routes are told whether Inter is available. Colours are a palette
 * colour or white at reduced opacity, so what lies beneath shows through.
 */
#include "MenuBar/MenuBarStyle.h"

#include "UI/Umbra/Brand.h"
#include "UI/Umbra/TextStyle.h"
#include "UI/Umbra/UmbraPalette.h"

QFont MenuBarStyle::nameFont()
{
    QFont font = Brand::interRule(Brand::hasInter(), 15, QFont::DemiBold);
    // Absolute spacing is in pixels, so this takes 0.15 off each letter's advance, 1% of the size
    // of 15; a new size would need a new value.
    font.setLetterSpacing(QFont::AbsoluteSpacing, -0.15);
    return font;
}

QFont MenuBarStyle::versionFont()
{
    return TextStyle::fontFor(Brand::hasInter(), TextStyle::Numeric);
}

QFont MenuBarStyle::tileTitleFont()
{
    return Brand::interRule(Brand::hasInter(), 14, QFont::DemiBold);
}

QFont MenuBarStyle::summaryFont()
{
    return TextStyle::fontFor(Brand::hasInter(), TextStyle::Numeric);
}

QFont MenuBarStyle::recordingFont()
{
    return Brand::interRule(Brand::hasInter(), 13, QFont::DemiBold);
}

QColor MenuBarStyle::crownEdge()
{
    return UmbraPalette::withOpacity(UmbraPalette::crown(), 0.55);
}

// Weaker than crownEdge (0.3 against 0.55), so the outer stroke reads as a fade of the inner one.
QColor MenuBarStyle::crownEdgeOutside()
{
    return UmbraPalette::withOpacity(UmbraPalette::crown(), 0.3);
}

QColor MenuBarStyle::crownGlow()
{
    return UmbraPalette::withOpacity(UmbraPalette::crown(), 0.24);
}

QColor MenuBarStyle::dotGlow()
{
    return UmbraPalette::withOpacity(UmbraPalette::success(), 0.45);
}

QFont MenuBarStyle::headingFont()
{
    return Brand::interRule(Brand::hasInter(), 13, QFont::DemiBold);
}

QFont MenuBarStyle::headingHintFont()
{
    return Brand::interRule(Brand::hasInter(), 12, QFont::Normal);
}

QColor MenuBarStyle::rowHighlight()
{
    return UmbraPalette::withOpacity(QColor(Qt::white), 0.08);
}

QFont MenuBarStyle::emptyFont()
{
    return Brand::interRule(Brand::hasInter(), 13, QFont::Normal);
}

QColor MenuBarStyle::thumbnailRing()
{
    return UmbraPalette::withOpacity(QColor(Qt::white), 0.1);
}

QFont MenuBarStyle::ageFont()
{
    return TextStyle::fontFor(Brand::hasInter(), TextStyle::Numeric);
}

// Has the same value as rowHighlight but stands apart, so either can change alone.
QColor MenuBarStyle::rule()
{
    return UmbraPalette::withOpacity(QColor(Qt::white), 0.08);
}

QFont MenuBarStyle::menuRowFont()
{
    return Brand::interRule(Brand::hasInter(), 13, QFont::Normal);
}
