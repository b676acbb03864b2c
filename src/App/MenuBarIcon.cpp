#include "App/MenuBarIcon.h"

#include "UI/Umbra/Ink.h"
#include "UI/Umbra/SorrelwickMarkShape.h"

#include <QPainter>
#include <QPainterPathStroker>
#include <QPixmap>

#include <algorithm>

namespace {

constexpr qreal kEdgeWidthPerSize = 1.0 / 22;
constexpr qreal kDevicePixelRatios[] = {1, 2};

// The crown scaled to fill the square's width, less room for the edge, and centred in it.
QPainterPath fittedCrown(int logicalSize, qreal edge)
{
    const QPainterPath crown = SorrelwickMarkShape::crown();
    const QRectF box = crown.boundingRect();
    const qreal room = logicalSize - 2 * (edge + 0.5);
    const qreal scale = room / std::max(box.width(), box.height());
    const QPointF centre(logicalSize / 2.0, logicalSize / 2.0);
    return QTransform::fromTranslate(centre.x(), centre.y())
        .scale(scale, scale)
        .translate(-box.center().x(), -box.center().y())
        .map(crown);
}

} // namespace

namespace MenuBarIcon {

const QList<int> &sizes()
{
    static const QList<int> logicalSizes {16, 22, 24, 32, 48};
    return logicalSizes;
}

qreal edgeWidth(int logicalSize)
{
    return std::max(1.0, logicalSize * kEdgeWidthPerSize);
}

QImage image(int logicalSize, qreal devicePixelRatio)
{
    const int pixels = qRound(logicalSize * devicePixelRatio);
    QImage result(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    result.fill(Qt::transparent);
    result.setDevicePixelRatio(devicePixelRatio);
    const qreal edge = edgeWidth(logicalSize);
    const QPainterPath crown = fittedCrown(logicalSize, edge);
    QPainterPathStroker stroker;
    // Twice as wide as the edge: the fill covers the inner half, so the edge lies outside the
    // crown and the yellow keeps its full shape.
    stroker.setWidth(2 * edge);
    // Round joins keep the edge close around the crown's points instead of running out in spikes.
    stroker.setJoinStyle(Qt::RoundJoin);
    QPainter painter(&result);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(stroker.createStroke(crown).united(crown), Ink::ink900());
    painter.fillPath(crown, Ink::crown());
    return result;
}

QIcon icon()
{
    QIcon drawn;
    for (const int size : sizes()) {
        for (const qreal ratio : kDevicePixelRatios)
            drawn.addPixmap(QPixmap::fromImage(image(size, ratio)));
    }
    return drawn;
}

} // namespace MenuBarIcon
