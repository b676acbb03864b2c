#pragma once

#include "UI/Umbra/ShapeItem.h"

#include <QColor>

// A 1-pixel line along the inside edge of the kit shape, after moving the shape inward by inset.
// With a fadeStop, the line's colour fades from color at the top to clear at that fraction of the
// height, so that only the top curve catches the light.
class ShapeStroke : public ShapeItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged FINAL)
    Q_PROPERTY(qreal inset READ inset WRITE setInset NOTIFY insetChanged FINAL)
    Q_PROPERTY(qreal fadeStop READ fadeStop WRITE setFadeStop NOTIFY fadeStopChanged FINAL)

public:
    using ShapeItem::ShapeItem;

    QColor color() const { return m_color; }
    void setColor(const QColor &color) { assign(m_color, color, &ShapeStroke::colorChanged); }
    qreal inset() const { return m_inset; }
    void setInset(qreal inset) { assign(m_inset, inset, &ShapeStroke::insetChanged); }
    qreal fadeStop() const { return m_fadeStop; }
    void setFadeStop(qreal stop) { assign(m_fadeStop, stop, &ShapeStroke::fadeStopChanged); }

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void colorChanged();
    void insetChanged();
    void fadeStopChanged();

private:
    QColor m_color = Qt::transparent;
    qreal m_inset = 0;
    qreal m_fadeStop = 0;
};
