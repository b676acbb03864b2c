/*
 * A colour change goes through assign, which stores it, emits colorChanged and asks for a repaint;
 * paint then fills the inherited shape.
 */
#pragma once

#include "UI/Umbra/ShapeItem.h"

#include <QColor>

// The kit shape filled with one colour.
class ShapeFill : public ShapeItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged FINAL)

public:
    using ShapeItem::ShapeItem;

    QColor color() const { return m_color; }
    void setColor(const QColor &color) { assign(m_color, color, &ShapeFill::colorChanged); }

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void colorChanged();

private:
    // Nothing shows until a colour is set.
    QColor m_color = Qt::transparent;
};
