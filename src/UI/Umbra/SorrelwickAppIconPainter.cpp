/*
 * Works out the icon's parts for a square frame and paints tile, edge and mark in that order. The
 * item's paint fits the square and hands it to the static overload, which needs no item.
 */
#include "UI/Umbra/SorrelwickAppIconPainter.h"

#include "UI/Umbra/Ink.h"
#include "UI/Umbra/SorrelwickMarkShape.h"
#include "UI/Umbra/UmbraPalette.h"

#include <QPainter>

#include <algorithm>

SorrelwickAppIconPainter::Geometry SorrelwickAppIconPainter::geometry(const QRectF &frame)
{
    const qreal scale = frame.width() / 1024;
    // 1012 plus half the 12-unit edge on both sides makes 1024; in a frame 512 wide, the tile is
    // 506 and the edge 6.
    QRectF tile(0, 0, 1012 * scale, 1012 * scale);
    tile.moveCenter(frame.center());
    return {tile, 232 * scale, 12 * scale,
        SorrelwickMarkShape(SorrelwickMarkWeight::Regular, SorrelwickMarkShape::Frame::Tile)
            .path(frame)};
}

void SorrelwickAppIconPainter::paint(QPainter &painter, const QRectF &frame, qreal edgeOpacity)
{
    const Geometry icon = geometry(frame);
    QPainterPath tile;
    tile.addRoundedRect(icon.tile, icon.cornerRadius, icon.cornerRadius);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(tile, Ink::ink900());
    painter.strokePath(
        tile, QPen(UmbraPalette::withOpacity(Qt::white, edgeOpacity), icon.edgeWidth));
    painter.fillPath(icon.mark, UmbraPalette::crown());
}

void SorrelwickAppIconPainter::paint(QPainter *painter)
{
    const QRectF bounds = boundingRect();
    const qreal side = std::min(bounds.width(), bounds.height());
    QRectF frame(0, 0, side, side);
    frame.moveCenter(bounds.center());
    paint(*painter, frame, m_edgeOpacity);
}
