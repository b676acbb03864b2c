#include "UI/List/ColorWheel.h"

#include <QPainter>

#include <array>

QConicalGradient ColorWheel::gradient(const QRectF &rect)
{
    static constexpr std::array<QRgb, 7> colors
        = {0xFFD60A, 0xFB923C, 0xF87171, 0xA78BFA, 0x60A5FA, 0x34D399, 0xFFD60A};
    // Qt's conical gradient turns counter-clockwise from 3 o'clock: start at the top (90°) and
    // lay the colours in reverse to turn clockwise.
    QConicalGradient gradient(rect.center(), 90);
    const qreal last = qreal(colors.size() - 1);
    for (std::size_t i = 0; i < colors.size(); ++i)
        gradient.setColorAt(1 - qreal(i) / last, QColor(colors.at(i)));
    return gradient;
}

void ColorWheel::paint(QPainter *painter)
{
    const QRectF rect = boundingRect();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(gradient(rect));
    painter->drawEllipse(rect);
}
