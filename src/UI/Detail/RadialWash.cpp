/*
 * Fills the item with CrownHalo's gradient in a settable color; setting an equal color neither
 * signals nor repaints.
 */
#include "UI/Detail/RadialWash.h"

#include "UI/Umbra/CrownHalo.h"

#include <QPainter>

RadialWash::RadialWash(QQuickItem *parent)
    : PaintedItem(parent)
{
}

void RadialWash::setColor(const QColor &color)
{
    if (m_color == color)
        return;
    m_color = color;
    Q_EMIT colorChanged();
    update();
}

void RadialWash::paint(QPainter *painter)
{
    painter->fillRect(boundingRect(), CrownHalo::gradient(size(), m_color));
}
