#pragma once

#include "UI/Umbra/PaintedItem.h"
#include "UI/Umbra/ShapePath.h"

#include <QtQml/qqmlregistration.h>

// A kit shape drawn with QPainter. cornerRadius is a number, or undefined for a capsule.
class ShapeItem : public PaintedItem {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QVariant cornerRadius READ cornerRadius WRITE setCornerRadius NOTIFY
            cornerRadiusChanged FINAL)

public:
    explicit ShapeItem(QQuickItem *parent = nullptr);

    QVariant cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(const QVariant &radius);

    // Inside the shape, not merely the item's rectangle: a control whose containmentMask is
    // this item takes clicks and hover only on its rounded rectangle or capsule.
    bool contains(const QPointF &point) const override;

Q_SIGNALS:
    void cornerRadiusChanged();

protected:
    std::optional<qreal> radius() const { return ShapePath::radiusFrom(m_cornerRadius); }

private:
    QVariant m_cornerRadius;
};
