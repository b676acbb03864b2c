#include "UI/Umbra/SorrelwickMarkShape.h"

#include <QPainterPathStroker>
#include <QPolygonF>

#include <algorithm>

namespace {

struct WeightMetrics {
    qreal backStrokeWidth;
    QRectF clearance;
    qreal clearanceRadius;
};

WeightMetrics metrics(SorrelwickMarkShape::Weight weight)
{
    switch (weight) {
    case SorrelwickMarkWeight::Regular:
        return {52, QRectF(238, 316, 468, 534), 92};
    case SorrelwickMarkWeight::MenuBar:
        return {64, QRectF(226, 304, 492, 558), 100};
    }
    return {};
}

// Circular corners throughout: the mark does not use the kit's continuous corners.
QPainterPath roundedRect(const QRectF &rect, qreal radius)
{
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

QPainterPath backOutline(SorrelwickMarkShape::Weight weight)
{
    const WeightMetrics m = metrics(weight);
    QPainterPathStroker stroker;
    stroker.setWidth(m.backStrokeWidth);
    stroker.setCapStyle(Qt::FlatCap);
    stroker.setJoinStyle(Qt::MiterJoin);
    stroker.setMiterLimit(10);
    QPainterPath outline = stroker.createStroke(roundedRect(QRectF(390, 190, 372, 430), 54));
    outline.setFillRule(Qt::WindingFill);
    QPainterPath clearance = roundedRect(m.clearance, m.clearanceRadius);
    clearance.setFillRule(Qt::WindingFill);
    return outline.subtracted(clearance);
}

QPainterPath frontCard()
{
    QPainterPath card = roundedRect(QRectF(262, 340, 420, 486), 66);
    card.setFillRule(Qt::WindingFill);
    return card.subtracted(SorrelwickMarkShape::crown());
}

SorrelwickMarkShape::Artwork makeArtwork(SorrelwickMarkShape::Weight weight)
{
    return {backOutline(weight), frontCard()};
}

} // namespace

SorrelwickMarkShape::SorrelwickMarkShape(Weight weight, Frame frame)
    : m_weight(weight)
    , m_frame(frame)
{
}

// The crown is drawn in its own units and placed on the canvas at 0.95 scale, moved by
// (330, 471).
QPainterPath SorrelwickMarkShape::crown()
{
    const QTransform place = QTransform::fromTranslate(330, 471).scale(0.95, 0.95);
    const QPolygonF body(
        {{0, 24}, {78, 94}, {150, 0}, {222, 94}, {300, 24}, {266, 164}, {34, 164}});
    const QPolygonF band({{36, 190}, {264, 190}, {254, 236}, {46, 236}});
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    for (const QPolygonF &polygon : {body, band}) {
        path.addPolygon(place.map(polygon));
        path.closeSubpath();
    }
    return path;
}

QRectF SorrelwickMarkShape::designBox(Frame frame)
{
    switch (frame) {
    case Frame::Mark:
        return QRectF(185, 155, 680, 680);
    case Frame::Tile:
        return QRectF(0, 0, 1024, 1024);
    }
    return {};
}

const SorrelwickMarkShape::Artwork &SorrelwickMarkShape::artwork(Weight weight)
{
    // Set operations are the costly part; the artwork never changes, so it is made once per weight.
    static const Artwork regular = makeArtwork(SorrelwickMarkWeight::Regular);
    static const Artwork menuBar = makeArtwork(SorrelwickMarkWeight::MenuBar);
    return weight == SorrelwickMarkWeight::MenuBar ? menuBar : regular;
}

QTransform SorrelwickMarkShape::fit(const QRectF &rect) const
{
    const QRectF box = designBox(m_frame);
    const qreal scale = std::min(rect.width() / box.width(), rect.height() / box.height());
    return QTransform::fromTranslate(rect.center().x(), rect.center().y())
        .scale(scale, scale)
        .translate(-box.center().x(), -box.center().y());
}

QPainterPath SorrelwickMarkShape::path(const QRectF &rect) const
{
    const Artwork &parts = artwork(m_weight);
    QPainterPath path = parts.backOutline;
    path.addPath(parts.frontCard);
    // Qt's set operations give holes the same direction as outlines, for the odd-even rule. The
    // two parts never overlap, so odd-even fills exactly what the non-zero rule would.
    path.setFillRule(Qt::OddEvenFill);
    return fit(rect).map(path);
}
