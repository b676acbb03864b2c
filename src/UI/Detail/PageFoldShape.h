#pragma once

#include <QPainterPath>
#include <QRectF>

// The folded-over corner of the drawn page, on the same grid as PageShape: a bent line from the
// top end of the diagonal cut down and across to its lower end, closed along the cut into a
// filled flap when closed is true.
struct PageFoldShape {
    bool closed = false;

    QPainterPath path(const QRectF &rect) const;
};
