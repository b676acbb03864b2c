#include "UI/Umbra/StatusLineStyle.h"

#include "UI/Umbra/Brand.h"
#include "UI/Umbra/TextStyle.h"
#include "UI/Umbra/UmbraPalette.h"

QFont StatusLineStyle::font(Style style) const
{
    return fontFor(Brand::hasInter(), style);
}

QFont StatusLineStyle::fontFor(bool hasInter, Style style)
{
    // Both lines are set like the numeric step, the body line a point larger.
    QFont font = TextStyle::fontFor(hasInter, TextStyle::Numeric);
    if (style == Body)
        font.setPixelSize(13);
    return font;
}

QColor StatusLineStyle::textColor(Style style)
{
    return style == Meta ? UmbraPalette::muted() : UmbraPalette::body();
}
