#pragma once

#include "UI/Umbra/PaintedItem.h"

#include <QColor>
#include <QPainterPath>
#include <QPen>
#include <QStringList>

// One of the application's line glyphs (text, link, terminal, file, folder, fileMissing, frame,
// image, pin, search, close, check, chevronDown, chevronUp, settings), drawn on a 24-unit grid,
// scaled into a size × size box and stroked weight × size / 24 wide with round caps and joins;
// fileMissing is dashed 3 units on, 3 off. The caller gives the colour. An unknown name draws
// nothing. Not announced.
class ListGlyph : public PaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged FINAL)
    Q_PROPERTY(qreal size READ size WRITE setSize NOTIFY sizeChanged FINAL)
    Q_PROPERTY(qreal weight READ weight WRITE setWeight NOTIFY weightChanged FINAL)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged FINAL)

public:
    explicit ListGlyph(QQuickItem *parent = nullptr);

    const QString &name() const { return m_name; }
    void setName(const QString &name) { assign(m_name, name, &ListGlyph::nameChanged); }
    qreal size() const { return m_size; }
    void setSize(qreal size);
    qreal weight() const { return m_weight; }
    void setWeight(qreal weight) { assign(m_weight, weight, &ListGlyph::weightChanged); }
    QColor color() const { return m_color; }
    void setColor(const QColor &color) { assign(m_color, color, &ListGlyph::colorChanged); }

    void paint(QPainter *painter) override;

    static const QStringList &names();
    // The glyph's outline on the 24-unit grid, read once per process; empty for an unknown name.
    static const QPainterPath &outline(const QString &name);
    // The outline scaled by the smaller side of rect / 24 about the grid's origin and moved to
    // rect's top-left corner.
    static QPainterPath pathIn(const QString &name, const QRectF &rect);
    // The stroke of the glyph at size points.
    static QPen pen(const QString &name, qreal size, qreal weight, const QColor &color);

Q_SIGNALS:
    void nameChanged();
    void sizeChanged();
    void weightChanged();
    void colorChanged();

private:
    QString m_name;
    qreal m_size = 16;
    qreal m_weight = 2;
    QColor m_color = Qt::white;
};
