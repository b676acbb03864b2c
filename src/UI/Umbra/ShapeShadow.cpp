/*
 * Draws a blurred shadow around a shape as one textured scene graph node. Setters and size changes
 * mark the shadow stale and request an update. updatePaintNode then keeps the old node if nothing
 * changed, or else builds one from an image in the shared cache, which calls render on a miss.
 */
#include "UI/Umbra/ShapeShadow.h"

#include "UI/Umbra/GaussianBlur.h"
#include "UI/Umbra/ShadowCache.h"

#include <QPainter>
#include <QQuickWindow>
#include <QSGImageNode>

#include <cmath>

ShapeShadow::ShapeShadow(QQuickItem *parent)
    : QQuickItem(parent)
{
    setFlag(ItemHasContents);
}

template<typename T>
void ShapeShadow::assign(T &field, const T &value, void (ShapeShadow::*changed)())
{
    if (field == value)
        return;
    field = value;
    Q_EMIT(this->*changed)();
    invalidate();
}

void ShapeShadow::setCornerRadius(const QVariant &radius)
{
    assign(m_cornerRadius, radius, &ShapeShadow::cornerRadiusChanged);
}

void ShapeShadow::setColor(const QColor &color)
{
    assign(m_color, color, &ShapeShadow::colorChanged);
}

void ShapeShadow::setRadius(qreal radius)
{
    assign(m_radius, radius, &ShapeShadow::radiusChanged);
}

// assign takes a reference to a field, which x() does not give, so its steps are repeated here and
// in setOffsetY.
void ShapeShadow::setOffsetX(qreal x)
{
    if (m_offset.x() == x)
        return;
    m_offset.setX(x);
    Q_EMIT offsetXChanged();
    invalidate();
}

void ShapeShadow::setOffsetY(qreal y)
{
    if (m_offset.y() == y)
        return;
    m_offset.setY(y);
    Q_EMIT offsetYChanged();
    invalidate();
}

void ShapeShadow::invalidate()
{
    m_stale = true;
    update();
}

// Being stale makes the next updatePaintNode delete the node and the texture it owns; the image
// itself may stay in ShadowCache.
void ShapeShadow::releaseImageIfHidden()
{
    if (!isVisible())
        invalidate();
}

void ShapeShadow::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // A mere move leaves the image valid.
    if (newGeometry.size() != oldGeometry.size())
        invalidate();
}

// Three standard deviations hold nearly all of a Gaussian, and the larger offset is added on every
// side: radius 10 with offset (0, 4) gives 34.
qreal ShapeShadow::pad(qreal radius, QPointF offset)
{
    return 3 * radius + std::max(std::abs(offset.x()), std::abs(offset.y()));
}

QImage ShapeShadow::render(QSizeF size, std::optional<qreal> cornerRadius, const QColor &color,
    qreal radius, QPointF offset, qreal scale)
{
    return render(
        ShapePath::make(QRectF(QPointF(), size), cornerRadius), size, color, radius, offset, scale);
}

QImage ShapeShadow::render(const QPainterPath &shape, QSizeF size, const QColor &color,
    qreal radius, QPointF offset, qreal scale)
{
    const qreal margin = pad(radius, offset);
    const QRectF canvas(QPointF(), size + QSizeF(2 * margin, 2 * margin));
    // Rounded to whole pixels: a 100 by 40 shape with margin 34 at scale 2 gives 336 by 216.
    const QSize pixels = (canvas.size() * scale).toSize();
    if (pixels.isEmpty())
        return {};

    QImage coverage(pixels, QImage::Format_Alpha8);
    coverage.fill(0);
    // From here the painter works in points, so the shape and margin need no scaling.
    coverage.setDevicePixelRatio(scale);
    QPainter painter(&coverage);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(shape.translated(QPointF(margin, margin) + offset), Qt::black);
    painter.end();

    std::vector<float> plane(size_t(pixels.width()) * size_t(pixels.height()));
    for (int y = 0; y < pixels.height(); ++y) {
        const uchar *line = coverage.constScanLine(y);
        for (int x = 0; x < pixels.width(); ++x)
            plane[size_t(y) * size_t(pixels.width()) + size_t(x)] = float(line[x]) / 255.0F;
    }
    // The plane is in pixels, so the deviation is scaled from points as well.
    GaussianBlur::blurPlane(plane, pixels.width(), pixels.height(), radius * scale);

    QImage shadow(pixels, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < pixels.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(shadow.scanLine(y));
        for (int x = 0; x < pixels.width(); ++x) {
            const float amount = plane[size_t(y) * size_t(pixels.width()) + size_t(x)];
            // Coverage scales the colour's own alpha: 0.5 of alpha 128 gives 64.
            const int alpha = int(std::lround(std::clamp(amount, 0.0F, 1.0F) * color.alpha()));
            line[x] = qPremultiply(qRgba(color.red(), color.green(), color.blue(), alpha));
        }
    }
    shadow.setDevicePixelRatio(scale);
    // Everything inside the shape is cut away: only the outside keeps the shadow.
    painter.begin(&shadow);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setCompositionMode(QPainter::CompositionMode_DestinationOut);
    // Not moved by offset, because the hole must match the surface and not its shadow.
    painter.fillPath(shape.translated(margin, margin), Qt::black);
    painter.end();
    return shadow;
}

void ShapeShadow::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemVisibleHasChanged && value.boolValue && m_stale)
        update();
}

QImage ShapeShadow::cachedImage() const
{
    const ShadowCache::Key key {size(), ShapePath::radiusFrom(m_cornerRadius), m_color.rgba(),
        m_radius, m_offset, window()->effectiveDevicePixelRatio()};
    // The lambda draws from the key alone, so everything that shapes the image also takes part in
    // finding it again.
    return ShadowCache::shared().image(key, [&key] {
        return render(key.size, key.cornerRadius, QColor::fromRgba(key.color), key.radius,
            key.offset, key.scale);
    });
}

QSGNode *ShapeShadow::updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *)
{
    if (!m_stale && oldNode)
        return oldNode;
    delete oldNode;
    // A hidden shadow (a row's selection bloom) is drawn once it shows, not before.
    if (!isVisible())
        return nullptr;
    // Cleared only past the visibility check: a hidden item stays stale, which is how itemChange
    // knows to ask for an update once it shows.
    m_stale = false;
    const QImage image = cachedImage();
    if (image.isNull() || m_color.alpha() == 0)
        return nullptr;
    QSGImageNode *node = window()->createImageNode();
    node->setOwnsTexture(true);
    node->setTexture(window()->createTextureFromImage(image));
    node->setFiltering(QSGTexture::Linear);
    const qreal margin = pad(m_radius, m_offset);
    // Reaches past the item by the margin render used, so the image's hole lands over the shape.
    node->setRect(QRectF(-margin, -margin, width() + 2 * margin, height() + 2 * margin));
    return node;
}
