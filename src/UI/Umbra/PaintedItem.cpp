#include "UI/Umbra/PaintedItem.h"

#include <QImage>
#include <QPainter>
#include <QQuickWindow>
#include <QSGImageNode>

PaintedItem::PaintedItem(QQuickItem *parent)
    : QQuickItem(parent)
{
    setFlag(ItemHasContents);
    setAntialiasing(true);
}

QSGNode *PaintedItem::updatePaintNode(QSGNode *node, UpdatePaintNodeData *)
{
    // A hidden item shows nothing, yet its changes still reach the scene graph: the panel's
    // closed confirmation recounted at every copy, previews of other kinds, paragraphs and rows
    // kept for reuse. Its painting waits until it shows again, and the picture it had, out of
    // date now, goes at once rather than staying for as long as the item is hidden.
    if (!isVisible()) {
        m_paintWhenShown = true;
        m_picture = QImage();
        delete node;
        return nullptr;
    }
    m_paintWhenShown = false;
    // Every update paints anew. The node goes first, and with it the texture it owns, so that
    // the picture is no longer shared and is painted over in place.
    delete node;
    // Whole logical pixels at the window's pixel ratio, as Qt's painted item sizes its picture.
    const QSize itemSize(qRound(width()), qRound(height()));
    const QSize pixels = itemSize * window()->effectiveDevicePixelRatio();
    if (pixels.isEmpty()) {
        m_picture = QImage();
        return nullptr;
    }
    if (m_picture.size() != pixels)
        m_picture = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    m_picture.fill(Qt::transparent);
    QPainter painter(&m_picture);
    if (antialiasing()) {
        painter.setRenderHints(
            QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    }
    painter.scale(
        qreal(pixels.width()) / itemSize.width(), qreal(pixels.height()) / itemSize.height());
    paint(&painter);
    painter.end();
    QSGImageNode *shown = window()->createImageNode();
    // The texture shares the picture's pixels.
    shown->setTexture(window()->createTextureFromImage(m_picture));
    shown->setOwnsTexture(true);
    shown->setRect(QRectF(QPointF(), itemSize));
    shown->setFiltering(smooth() ? QSGTexture::Linear : QSGTexture::Nearest);
    return shown;
}

void PaintedItem::releasePictureIfHidden()
{
    if (!isVisible() && !m_picture.isNull())
        update();
}

void PaintedItem::itemChange(ItemChange change, const ItemChangeData &value)
{
    if (change == ItemDevicePixelRatioHasChanged
        || (change == ItemVisibleHasChanged && value.boolValue && m_paintWhenShown))
        update();
    if (change == ItemSceneChange && value.window && m_layoutPending)
        polish();
    QQuickItem::itemChange(change, value);
}

void PaintedItem::requestLayout()
{
    if (!isComponentComplete())
        return;
    if (!window()) {
        runLayout();
        return;
    }
    m_layoutPending = true;
    polish();
}

void PaintedItem::updatePolish()
{
    if (m_layoutPending)
        runLayout();
}

void PaintedItem::runLayout()
{
    m_layoutPending = false;
    layOutNow();
}
