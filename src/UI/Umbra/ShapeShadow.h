#pragma once

#include "UI/Umbra/ShapePath.h"

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// A soft shadow of the kit shape that falls only outside it, so a translucent surface is never
// darkened by its own shadow. It fills the shape's frame and draws up to pad() beyond it.
// radius is the blur's standard deviation; offsetX and offsetY move the shadow.
class ShapeShadow : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant cornerRadius READ cornerRadius WRITE setCornerRadius NOTIFY
            cornerRadiusChanged FINAL)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged FINAL)
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY radiusChanged FINAL)
    Q_PROPERTY(qreal offsetX READ offsetX WRITE setOffsetX NOTIFY offsetXChanged FINAL)
    Q_PROPERTY(qreal offsetY READ offsetY WRITE setOffsetY NOTIFY offsetYChanged FINAL)

public:
    explicit ShapeShadow(QQuickItem *parent = nullptr);

    QVariant cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(const QVariant &radius);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    qreal radius() const { return m_radius; }
    void setRadius(qreal radius);
    qreal offsetX() const { return m_offset.x(); }
    void setOffsetX(qreal x);
    qreal offsetY() const { return m_offset.y(); }
    void setOffsetY(qreal y);

    // A hidden shadow gives back its image when its window next synchronizes, and is drawn
    // again once it shows; nothing while it shows.
    void releaseImageIfHidden();

    static qreal pad(qreal radius, QPointF offset);
    // The shadow of a shape of size, on a canvas extending pad() beyond it on every side, in
    // pixels of scale per point.
    static QImage render(QSizeF size, std::optional<qreal> cornerRadius, const QColor &color,
        qreal radius, QPointF offset, qreal scale);
    // The same for any shape drawn in an item of size, given in the item's coordinates.
    static QImage render(const QPainterPath &shape, QSizeF size, const QColor &color, qreal radius,
        QPointF offset, qreal scale);

Q_SIGNALS:
    void cornerRadiusChanged();
    void colorChanged();
    void radiusChanged();
    void offsetXChanged();
    void offsetYChanged();

protected:
    QSGNode *updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    template<typename T>
    void assign(T &field, const T &value, void (ShapeShadow::*changed)());
    void invalidate();
    QImage cachedImage() const;

    QVariant m_cornerRadius;
    QColor m_color = Qt::transparent;
    qreal m_radius = 0;
    QPointF m_offset;
    bool m_stale = true;
};
