#pragma once

#include "UI/Umbra/PaintedItem.h"
#include "UI/Umbra/SorrelwickMarkWeight.h"

#include <QColor>

// Fills the product mark in one colour, fitted into the item's bounds (centred, never
// stretched). SorrelwickMark gives it its size and accessible name.
class SorrelwickMarkPainter : public PaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged FINAL)
    Q_PROPERTY(
        SorrelwickMarkWeight::Value weight READ weight WRITE setWeight NOTIFY weightChanged FINAL)

public:
    using PaintedItem::PaintedItem;

    QColor color() const { return m_color; }
    void setColor(const QColor &color)
    {
        assign(m_color, color, &SorrelwickMarkPainter::colorChanged);
    }
    SorrelwickMarkWeight::Value weight() const { return m_weight; }
    void setWeight(SorrelwickMarkWeight::Value weight)
    {
        assign(m_weight, weight, &SorrelwickMarkPainter::weightChanged);
    }

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void colorChanged();
    void weightChanged();

private:
    QColor m_color = Qt::transparent;
    SorrelwickMarkWeight::Value m_weight = SorrelwickMarkWeight::Regular;
};
