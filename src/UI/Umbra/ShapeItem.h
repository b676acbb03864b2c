#pragma once

#include "UI/Umbra/ShapePath.h"

#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

// A kit shape drawn with QPainter, anti-aliased, so that it renders alike on the software and the
// hardware scene graph. cornerRadius is a number, or undefined for a capsule.
class ShapeItem : public QQuickPaintedItem {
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

    // Stores value, announces the change and repaints; nothing when the value is the same.
    template<typename Owner, typename T>
    void assign(T &field, const T &value, void (Owner::*changed)())
    {
        if (field == value)
            return;
        field = value;
        Q_EMIT(static_cast<Owner *>(this)->*changed)();
        update();
    }

private:
    QVariant m_cornerRadius;
};
