#pragma once

#include "UI/Detail/PageShape.h"

#include <QPainterPath>
#include <QPointF>
#include <QRectF>

#include <cmath>

// Draws on the page's grid of 104 by 128 units stretched over a rectangle, for PageShape and
// PageFoldShape.
class PageGrid {
public:
    explicit PageGrid(const QRectF &rect)
        : m_rect(rect)
        , m_radius(14 * rect.width() / PageShape::gridWidth)
    {
    }

    QPointF point(qreal x, qreal y) const
    {
        return {m_rect.left() + x * m_rect.width() / PageShape::gridWidth,
            m_rect.top() + y * m_rect.height() / PageShape::gridHeight};
    }

    // From the current point, a line and then a quarter circle of the corner radius tangent to
    // the lines towards corner and from corner towards (toX, toY). Every corner of the page is
    // a right angle, so the arc starts and ends one radius from the corner along its two edges.
    void roundCorner(QPainterPath &path, qreal cornerX, qreal cornerY, qreal toX, qreal toY) const
    {
        const QPointF corner = point(cornerX, cornerY);
        const QPointF incoming = unit(corner - path.currentPosition());
        const QPointF outgoing = unit(point(toX, toY) - corner);
        const QPointF start = corner - incoming * m_radius;
        const QPointF end = corner + outgoing * m_radius;
        path.lineTo(start);
        path.cubicTo(
            start + incoming * m_radius * arcHandle, end - outgoing * m_radius * arcHandle, end);
    }

private:
    // The handle length of a cubic Bézier that follows a quarter circle of radius 1.
    static constexpr qreal arcHandle = 0.5522847498;

    static QPointF unit(QPointF vector)
    {
        const qreal length = std::hypot(vector.x(), vector.y());
        return length > 0 ? vector / length : QPointF();
    }

    QRectF m_rect;
    qreal m_radius;
};
