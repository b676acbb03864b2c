#include "UI/Umbra/ShapePath.h"

#include <algorithm>
#include <array>

namespace ShapePath {

namespace {

// How far a continuous corner reaches along each edge, in radii, and its three cubic segments
// as (along the incoming edge back from the corner, along the outgoing edge) in radii.
constexpr qreal reach = 1.52866483;
struct Segment {
    QPointF control1, control2, end;
};
constexpr std::array<Segment, 3> segments {{
    {{1.08849296, 0}, {0.86840694, 0}, {0.63149399, 0.07491100}},
    {{0.37282392, 0.16905899}, {0.16905899, 0.37282392}, {0.07491100, 0.63149399}},
    {{0, 0.86840694}, {0, 1.08849296}, {0, reach}},
}};

struct Corner {
    QPointF point;
    QPointF incoming; // direction of the edge arriving at the corner
    QPointF outgoing; // direction of the edge leaving it
};

void addCorner(QPainterPath &path, const Corner &corner, qreal radius)
{
    const auto at = [&](QPointF local) {
        return corner.point - corner.incoming * local.x() * radius
            + corner.outgoing * local.y() * radius;
    };
    path.lineTo(at({reach, 0}));
    for (const Segment &segment : segments)
        path.cubicTo(at(segment.control1), at(segment.control2), at(segment.end));
}

} // namespace

QPainterPath make(const QRectF &rect, std::optional<qreal> radius)
{
    QPainterPath path;
    const qreal half = std::min(rect.width(), rect.height()) / 2;
    if (rect.isEmpty())
        return path;
    if (!radius) {
        path.addRoundedRect(rect, half, half);
        return path;
    }
    const qreal r = std::max<qreal>(*radius, 0);
    if (r == 0) {
        path.addRect(rect);
        return path;
    }
    // A continuous corner needs 1.53 radii of edge; where there is less room, circular corners.
    if (r * reach > half) {
        path.addRoundedRect(rect, std::min(r, half), std::min(r, half));
        return path;
    }
    const std::array<Corner, 4> corners {{
        {rect.topRight(), {1, 0}, {0, 1}},
        {rect.bottomRight(), {0, 1}, {-1, 0}},
        {rect.bottomLeft(), {-1, 0}, {0, -1}},
        {rect.topLeft(), {0, -1}, {1, 0}},
    }};
    path.moveTo(rect.left() + r * reach, rect.top());
    for (const Corner &corner : corners)
        addCorner(path, corner, r);
    path.closeSubpath();
    return path;
}

QPainterPath inset(const QRectF &rect, std::optional<qreal> radius, qreal amount)
{
    const QRectF inner = rect.adjusted(amount, amount, -amount, -amount);
    return make(
        inner, radius ? std::optional<qreal>(std::max<qreal>(*radius - amount, 0)) : radius);
}

std::optional<qreal> radiusFrom(const QVariant &value)
{
    bool isNumber = false;
    const qreal radius = value.toReal(&isNumber);
    return value.isValid() && !value.isNull() && isNumber ? std::optional<qreal>(radius)
                                                          : std::nullopt;
}

} // namespace ShapePath
