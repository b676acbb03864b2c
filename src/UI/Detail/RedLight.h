#pragma once

#include "UI/Umbra/PaintedItem.h"

// The clear confirmation's glow: red light falling from the middle of the card's top edge, a
// half-ellipse 0.72 of the width to each side and 0.54 of the height deep, clipped to the card's
// rounded corners. Static; it takes no clicks.
class RedLight : public PaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(
        qreal cornerRadius READ cornerRadius WRITE setCornerRadius NOTIFY cornerRadiusChanged FINAL)

public:
    using PaintedItem::PaintedItem;

    qreal cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(qreal radius)
    {
        assign(m_cornerRadius, radius, &RedLight::cornerRadiusChanged);
    }

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void cornerRadiusChanged();

private:
    qreal m_cornerRadius = 0;
};
