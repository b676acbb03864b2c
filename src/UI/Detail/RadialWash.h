#pragma once

#include "UI/Umbra/PaintedItem.h"
#include <QColor>
#include <QtQml/qqmlregistration.h>

// A soft round wash of color behind a preview, the crown halo's glow in another colour: color in
// the centre, fading to clear at half the item's smaller side. Takes no input, not announced.
class RadialWash : public PaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged FINAL)

public:
    explicit RadialWash(QQuickItem *parent = nullptr);

    QColor color() const { return m_color; }
    void setColor(const QColor &color);

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void colorChanged();

private:
    QColor m_color = Qt::transparent;
};
