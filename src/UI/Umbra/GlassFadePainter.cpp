#include "UI/Umbra/GlassFadePainter.h"

#include <QLinearGradient>
#include <QPainter>

void GlassFadePainter::paint(QPainter *painter)
{
    const qreal scale = painter->deviceTransform().m11();
    QImage patch((size() * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    if (patch.isNull())
        return;
    patch.setDevicePixelRatio(scale);
    patch.fill(Qt::transparent);
    QPainter composer(&patch);
    GlassFillPainter::paint(&composer);
    QLinearGradient rising(QPointF(0, 0), QPointF(0, height()));
    rising.setColorAt(0, QColor(0, 0, 0, 0));
    rising.setColorAt(1, QColor::fromRgbF(0, 0, 0, float(finalOpacity)));
    composer.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    composer.fillRect(boundingRect(), rising);
    composer.end();
    painter->drawImage(QPointF(0, 0), patch);
}
