#pragma once

#include "UI/Umbra/PaintedItem.h"

#include <QPainterPath>

class QPainter;

// The application icon: a dark rounded tile with a faint white edge and the product mark in
// crown yellow where it sits on the 1024-unit icon canvas, in the largest square centred in the
// item. The exported icon files are drawn by the same paint(). SorrelwickAppIcon gives it its
// size and accessible name.
class SorrelwickAppIconPainter : public PaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(
        qreal edgeOpacity READ edgeOpacity WRITE setEdgeOpacity NOTIFY edgeOpacityChanged FINAL)

public:
    // The icon's parts in a square frame; the edge is a line of edgeWidth centred on the tile's
    // outline, so it reaches the frame's sides.
    struct Geometry {
        QRectF tile;
        qreal cornerRadius;
        qreal edgeWidth;
        QPainterPath mark;
    };

    using PaintedItem::PaintedItem;

    qreal edgeOpacity() const { return m_edgeOpacity; }
    void setEdgeOpacity(qreal opacity)
    {
        assign(m_edgeOpacity, opacity, &SorrelwickAppIconPainter::edgeOpacityChanged);
    }

    void paint(QPainter *painter) override;

    static Geometry geometry(const QRectF &frame);
    static void paint(QPainter &painter, const QRectF &frame, qreal edgeOpacity);

Q_SIGNALS:
    void edgeOpacityChanged();

private:
    qreal m_edgeOpacity = 0;
};
