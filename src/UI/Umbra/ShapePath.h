#pragma once

#include <QPainterPath>
#include <QRectF>
#include <QVariant>

#include <optional>

// The one shape every layer of a kit surface uses: a rounded rectangle with continuous
// (squircle) corners, or a capsule when there is no radius. Radius 0 is a plain rectangle.
namespace ShapePath {

QPainterPath make(const QRectF &rect, std::optional<qreal> radius);
// The shape moved inward by amount on every side (corners shrink with it): a line stroked along
// the inside edge follows the shape inset by half its width.
QPainterPath inset(const QRectF &rect, std::optional<qreal> radius, qreal amount);
// A radius from QML: a number, or undefined (or null) for a capsule.
std::optional<qreal> radiusFrom(const QVariant &value);

} // namespace ShapePath
