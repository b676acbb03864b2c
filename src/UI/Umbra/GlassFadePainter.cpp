/*
 * Paints the inherited glass fill into a separate patch and multiplies its alpha by a vertical
 * gradient, which leaves what the item's painter already holds untouched.
 */
#include "UI/Umbra/GlassFadePainter.h"

#include <QLinearGradient>
#include <QPainter>

void GlassFadePainter::paint(QPainter *painter)
{
    paintComposed(painter, [this](QPainter &composer) {
        GlassFillPainter::paint(&composer);
        QLinearGradient rising(QPointF(0, 0), QPointF(0, height()));
        rising.setColorAt(0, QColor(0, 0, 0, 0));
        rising.setColorAt(1, QColor::fromRgbF(0, 0, 0, float(finalOpacity)));
        composer.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        composer.fillRect(boundingRect(), rising);
    });
}
