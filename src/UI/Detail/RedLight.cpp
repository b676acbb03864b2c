/*
 * Paints a circular gradient under a sideways scale, which turns it into the wide half-ellipse
 * hanging from the top edge.
 */
#include "UI/Detail/RedLight.h"

#include "UI/Umbra/ShapePath.h"
#include "UI/Umbra/UmbraPalette.h"

#include <QPainter>
#include <QRadialGradient>

#include <algorithm>

void RedLight::paint(QPainter *painter)
{
    const QRectF bounds = boundingRect();
    const qreal radius = bounds.height() * 0.9 * 0.6;
    // At 400 by 200 the radius is 108 and the stretch 288 / 108, about 2.67, so the light reaches
    // 288 to each side. The floor of 1 avoids dividing by zero at no height.
    const qreal stretch = bounds.width() * 1.2 * 0.6 / std::max<qreal>(radius, 1);
    QRadialGradient light(QPointF(0, 0), std::max<qreal>(radius, 1));
    light.setColorAt(0, UmbraPalette::withOpacity(UmbraPalette::destructive(), 0.16));
    light.setColorAt(1, UmbraPalette::withOpacity(UmbraPalette::destructive(), 0));

    painter->setRenderHint(QPainter::Antialiasing);
    // Clipped before the painter is moved and scaled, since the path is in item coordinates.
    painter->setClipPath(ShapePath::make(bounds, m_cornerRadius));
    // Stretched sideways about the top centre, where the light starts.
    painter->translate(bounds.center().x(), bounds.top());
    painter->scale(stretch, 1);
    painter->fillRect(QRectF(-radius, 0, 2 * radius, radius), light);
}
