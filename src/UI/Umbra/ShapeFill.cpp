/*
 * Fills the item's whole bounds with the kit shape's path.
 */
#include "UI/Umbra/ShapeFill.h"

#include <QPainter>

void ShapeFill::paint(QPainter *painter)
{
    painter->setRenderHint(QPainter::Antialiasing);
    painter->fillPath(ShapePath::make(boundingRect(), radius()), m_color);
}
