/*
 * Passes corner changes through assign for repainting and tests points against the same path
 * ShapeFill fills.
 */
#include "UI/Umbra/ShapeItem.h"

ShapeItem::ShapeItem(QQuickItem *parent)
    : PaintedItem(parent)
{
}

void ShapeItem::setCornerRadius(const QVariant &radius)
{
    assign(m_cornerRadius, radius, &ShapeItem::cornerRadiusChanged);
}

bool ShapeItem::contains(const QPointF &point) const
{
    return ShapePath::make(boundingRect(), radius()).contains(point);
}
