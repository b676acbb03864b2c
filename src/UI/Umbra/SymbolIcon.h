#pragma once

#include "UI/Umbra/PaintedItem.h"
#include <QColor>
#include <QSvgRenderer>
#include <QtQml/qqmlregistration.h>

#include <memory>

// A system symbol (SystemSymbols) drawn to fill the item, in one colour: the drawing's alpha
// keeps its shape and every pixel takes the colour. Unknown names draw nothing.
class SymbolIcon : public PaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString symbol READ symbol WRITE setSymbol NOTIFY symbolChanged FINAL)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged FINAL)

public:
    explicit SymbolIcon(QQuickItem *parent = nullptr);

    QString symbol() const { return m_symbol; }
    void setSymbol(const QString &symbol);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);

    void paint(QPainter *painter) override;

    // The drawing at size (in points) and scale pixels per point, tinted with color; a null
    // image when the renderer has nothing to draw.
    static QImage tinted(QSvgRenderer &renderer, QSizeF size, const QColor &color, qreal scale);

Q_SIGNALS:
    void symbolChanged();
    void colorChanged();

private:
    QString m_symbol;
    QColor m_color = Qt::white;
    // Parsed on the main thread the first time any icon shows the symbol, then shared by every
    // icon that shows it; paint() reads it while the main thread waits for the scene graph's
    // sync. None for a name without a drawing.
    std::shared_ptr<QSvgRenderer> m_renderer;
};
