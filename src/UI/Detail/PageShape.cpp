/*
 * Traces the outline clockwise, leaving the top-left arc for last so that it ends where the path
 * began, at (14, 2).
 */
#include "UI/Detail/PageShape.h"

#include "UI/Detail/PageGrid.h"

namespace PageShape {

QPainterPath path(const QRectF &rect)
{
    const PageGrid grid(rect);
    QPainterPath page(grid.point(14, 2));
    page.lineTo(grid.point(66, 2));
    page.lineTo(grid.point(102, 38));
    // Stops 14 units short of the corner; roundCorner takes its incoming direction from this
    // point.
    page.lineTo(grid.point(102, 112));
    grid.roundCorner(page, 102, 126, 88, 126);
    page.lineTo(grid.point(14, 126));
    grid.roundCorner(page, 0, 126, 0, 112);
    page.lineTo(grid.point(0, 16));
    grid.roundCorner(page, 0, 2, 14, 2);
    page.closeSubpath();
    return page;
}

} // namespace PageShape
