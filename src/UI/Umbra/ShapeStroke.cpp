/*
 * Strokes one line inside the kit shape, in a plain colour or a top-down gradient.
 */
#include "UI/Umbra/ShapeStroke.h"

#include "UI/Umbra/UmbraPalette.h"

#include <QLinearGradient>
#include <QPainter>

void ShapeStroke::paint(QPainter *painter)
{
    constexpr qreal lineWidth = 1;
    const QRectF shape = boundingRect().adjusted(m_inset, m_inset, -m_inset, -m_inset);
    QBrush brush(m_color);
    if (m_fadeStop > 0) {
        QLinearGradient fade(shape.topLeft(), shape.bottomLeft());
        // Clear as this colour at no opacity, so the fade never passes through black.
        fade.setStops({{0, m_color}, {m_fadeStop, UmbraPalette::withOpacity(m_color, 0)}});
        brush = QBrush(fade);
    }
    painter->setRenderHint(QPainter::Antialiasing);
    // A pen centres on its path, so a further half width keeps the line inside: with inset 2 and
    // radius 10, the path is inset 2.5 and has radius 7.5.
    painter->strokePath(
        ShapePath::inset(
            shape, radius() ? std::optional(*radius() - m_inset) : std::nullopt, lineWidth / 2),
        QPen(brush, lineWidth));
}
