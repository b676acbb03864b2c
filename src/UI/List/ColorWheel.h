#pragma once

#include "UI/Umbra/PaintedItem.h"

#include <QConicalGradient>

// The kind menu's mark for colours: a disc filled with an angular gradient that runs clockwise
// from the top through yellow, orange, red, violet, blue and green back to yellow.
class ColorWheel : public PaintedItem {
    Q_OBJECT
    QML_ELEMENT

public:
    using PaintedItem::PaintedItem;

    void paint(QPainter *painter) override;

    static QConicalGradient gradient(const QRectF &rect);
};
