/*
 * Builds the mark's path anew from the current weight and bounds at each paint, then fills it.
 */
#include "UI/Umbra/SorrelwickMarkPainter.h"

#include "UI/Umbra/SorrelwickMarkShape.h"

#include <QPainter>

void SorrelwickMarkPainter::paint(QPainter *painter)
{
    painter->setRenderHint(QPainter::Antialiasing);
    painter->fillPath(
        SorrelwickMarkShape(m_weight, SorrelwickMarkShape::Frame::Mark).path(boundingRect()),
        m_color);
}
