/*
 * Fills the whole item with a radial gradient around its middle.
 */
#include "UI/Umbra/CrownHalo.h"

#include "UI/Umbra/UmbraPalette.h"

#include <QPainter>

CrownHalo::CrownHalo(QQuickItem *parent)
    : PaintedItem(parent)
{
}

void CrownHalo::paint(QPainter *painter)
{
    painter->fillRect(boundingRect(), gradient(size()));
}

QRadialGradient CrownHalo::gradient(QSizeF size)
{
    return gradient(size, UmbraPalette::withOpacity(UmbraPalette::crown(), 0.2));
}

QRadialGradient CrownHalo::gradient(QSizeF size, const QColor &centreColor)
{
    const QPointF centre(size.width() / 2, size.height() / 2);
    // An item of 40 by 20 gets a radius of 10 around (20, 10). Beyond it the gradient repeats its
    // last stop, so the rest stays clear.
    QRadialGradient glow(centre, std::min(size.width(), size.height()) / 2);
    glow.setStops({{0, centreColor}, {1, UmbraPalette::withOpacity(centreColor, 0)}});
    return glow;
}
