#pragma once

#include "UI/Umbra/PaintedItem.h"
#include <QRadialGradient>
#include <QtQml/qqmlregistration.h>

// The yellow glow callers place behind an icon: fills the item with a radial gradient from the
// crown colour at opacity 0.2 in the centre to clear at half the item's smaller side. The glow's
// strength is the item's own opacity. Takes no input and is not announced.
class CrownHalo : public PaintedItem {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit CrownHalo(QQuickItem *parent = nullptr);

    void paint(QPainter *painter) override;

    static QRadialGradient gradient(QSizeF size);
    // A glow of any colour with the same reach: centreColor in the centre, clear at half the
    // smaller side.
    static QRadialGradient gradient(QSizeF size, const QColor &centreColor);
};
