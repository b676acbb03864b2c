#pragma once

#include <QPainterPath>
#include <QRectF>

// The outline of the drawn page of a copied file: a sheet with its top-right corner cut off
// diagonally and its other corners rounded, on a grid of 104 by 128 units stretched over rect.
// Corners are quarter circles of radius 14 units of width, whatever the height.
namespace PageShape {

inline constexpr qreal gridWidth = 104;
inline constexpr qreal gridHeight = 128;

QPainterPath path(const QRectF &rect);

} // namespace PageShape
