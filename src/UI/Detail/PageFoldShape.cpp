/*
 * Builds the fold from the cut's own end points, (66, 2) and (102, 38), which must stay equal to
 * PageShape's.
 */
#include "UI/Detail/PageFoldShape.h"

#include "UI/Detail/PageGrid.h"

QPainterPath PageFoldShape::path(const QRectF &rect) const
{
    const PageGrid grid(rect);
    QPainterPath fold(grid.point(66, 2));
    fold.lineTo(grid.point(66, 24));
    grid.roundCorner(fold, 66, 38, 80, 38);
    fold.lineTo(grid.point(102, 38));
    if (closed)
        fold.closeSubpath();
    return fold;
}
