/*
 * Draws a page with a folded corner as a scene graph image that reaches past the item on each
 * side, to hold the shadow. A change of size or of the missing state marks the picture stale and
 * asks for an update; the next node update renders it at the window's pixel ratio and replaces the
 * node. Updates without such a change keep the old node.
 */
#include "UI/Detail/PageDrawing.h"

#include "UI/Detail/PageFoldShape.h"
#include "UI/Detail/PageShape.h"
#include "UI/Umbra/ShapeShadow.h"
#include "UI/Umbra/UmbraPalette.h"

#include <QPainter>
#include <QQuickWindow>
#include <QSGImageNode>

namespace {

constexpr qreal shadowBlur = 15;
constexpr QPointF shadowOffset(0, 18);
constexpr qreal strokeWidth = 1.5;
// 6 points on, 6 off; a pen's dashes are counted in line widths.
constexpr qreal dashLength = 6 / strokeWidth;

QPen outlinePen(bool isMissing)
{
    QPen pen(UmbraPalette::withOpacity(Qt::white, isMissing ? 0.3 : 0.22), strokeWidth,
        Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    pen.setMiterLimit(10);
    if (isMissing) {
        // With a line width of 1.5, a dash of 6 points is 4 widths.
        pen.setDashPattern({dashLength, dashLength});
        pen.setDashOffset(0);
    }
    return pen;
}

} // namespace

PageDrawing::PageDrawing(QQuickItem *parent)
    : QQuickItem(parent)
{
    // Without this flag the scene graph does not call updatePaintNode().
    setFlag(ItemHasContents);
}

void PageDrawing::setIsMissing(bool missing)
{
    if (m_isMissing == missing)
        return;
    m_isMissing = missing;
    Q_EMIT isMissingChanged();
    invalidate();
}

void PageDrawing::invalidate()
{
    m_stale = true;
    update();
}

void PageDrawing::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // A mere move keeps the picture, since the node is placed relative to the item.
    if (newGeometry.size() != oldGeometry.size())
        invalidate();
}

qreal PageDrawing::shadowMargin()
{
    return ShapeShadow::pad(shadowBlur, shadowOffset);
}

QImage PageDrawing::render(QSizeF size, bool isMissing, qreal scale)
{
    const qreal margin = shadowMargin();
    // A page of 100 by 120 with a margin of 30 at scale 2 takes 320 by 360 pixels.
    const QSize pixels = ((size + QSizeF(2 * margin, 2 * margin)) * scale).toSize();
    if (size.isEmpty() || pixels.isEmpty())
        return {};
    QImage canvas(pixels, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    // From here the painter works in logical units, while the image holds scale times as many
    // pixels each way.
    canvas.setDevicePixelRatio(scale);

    const QRectF page(QPointF(), size);
    const QPainterPath outline = PageShape::path(page);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!isMissing) {
        // Drawn before the translation, so the shadow image starts at the canvas corner while the
        // page starts one margin further in.
        painter.drawImage(QPointF(),
            ShapeShadow::render(outline, size, UmbraPalette::withOpacity(Qt::black, 0.5),
                shadowBlur, shadowOffset, scale));
    }
    painter.translate(margin, margin);
    // A missing file's page has no shadow or fills, just the dashed outline and fold.
    if (!isMissing) {
        painter.fillPath(outline, UmbraPalette::withOpacity(Qt::white, 0.08));
        painter.fillPath(
            PageFoldShape {true}.path(page), UmbraPalette::withOpacity(Qt::white, 0.06));
    }
    painter.strokePath(outline, outlinePen(isMissing));
    painter.strokePath(PageFoldShape {false}.path(page), outlinePen(isMissing));
    return canvas;
}

// With a threaded render loop this runs on the render thread while the main thread is blocked,
// which is why it may read and reset the members here.
QSGNode *PageDrawing::updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *)
{
    if (!m_stale && oldNode)
        return oldNode;
    delete oldNode;
    m_stale = false;
    const QImage image = render(size(), m_isMissing, window()->effectiveDevicePixelRatio());
    // The old node is already deleted, so returning null leaves an item without a size with
    // nothing drawn.
    if (image.isNull())
        return nullptr;
    QSGImageNode *node = window()->createImageNode();
    // The node deletes its texture along with itself, so replacing the node does not leak the
    // previous picture.
    node->setOwnsTexture(true);
    node->setTexture(window()->createTextureFromImage(image));
    node->setFiltering(QSGTexture::Linear);
    const qreal margin = shadowMargin();
    // The negative origin offsets the margin in the image, so the page itself lines up with the
    // item's bounds.
    node->setRect(QRectF(-margin, -margin, width() + 2 * margin, height() + 2 * margin));
    return node;
}
