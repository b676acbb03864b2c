/*
 * Paints a shape as an opaque ink fill, as a tint alone, or as a tint over the part of a backdrop
 * that lies behind the item; the tone can add a wash on top. The choice among the three is worked
 * out from the properties whenever it is asked for and is not stored, so the setters that feed it
 * compare it before and after a change. A ground is composed in its own image and cut to the shape
 * before it reaches the item's painter.
 */
#include "UI/Umbra/GlassFillPainter.h"

#include "UI/Umbra/Ink.h"
#include "UI/Umbra/Materials.h"
#include "UI/Umbra/UmbraPalette.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

GlassFillPainter::GlassFillPainter(QQuickItem *parent)
    : ShapeItem(parent)
{
}

template<typename T>
void GlassFillPainter::assignLayerInput(
    T &field, const T &value, void (GlassFillPainter::*changed)())
{
    // Taken before assign() overwrites the field. The layer often stays the same, as when
    // compositing changes on an opaque fill, and then only the property's own signal goes out.
    const MainLayer before = mainLayer();
    assign(field, value, changed);
    if (mainLayer() != before)
        Q_EMIT mainLayerChanged();
}

void GlassFillPainter::setLevel(GlassLevel::Value level)
{
    assign(m_level, level, &GlassFillPainter::levelChanged);
}

void GlassFillPainter::setOpaque(bool opaque)
{
    assignLayerInput(m_opaque, opaque, &GlassFillPainter::opaqueChanged);
}

void GlassFillPainter::setNested(bool nested)
{
    assignLayerInput(m_nested, nested, &GlassFillPainter::nestedChanged);
}

void GlassFillPainter::setCompositing(bool compositing)
{
    assignLayerInput(m_compositing, compositing, &GlassFillPainter::compositingChanged);
}

void GlassFillPainter::setBackdrop(UmbraBackdrop *backdrop)
{
    if (m_backdrop == backdrop)
        return;
    const MainLayer before = mainLayer();
    // Removes every connection from the old backdrop to this item, so that its changes no longer
    // cause repaints here.
    if (m_backdrop)
        disconnect(m_backdrop, nullptr, this, nullptr);
    m_backdrop = backdrop;
    if (backdrop) {
        connect(backdrop, &UmbraBackdrop::sizeChanged, this, [this] { update(); });
        connect(backdrop, &UmbraBackdrop::imageChanged, this, [this] { update(); });
    }
    Q_EMIT backdropChanged();
    if (mainLayer() != before)
        Q_EMIT mainLayerChanged();
    update();
}

void GlassFillPainter::setGroundOffset(QPointF offset)
{
    assign(m_groundOffset, offset, &GlassFillPainter::groundOffsetChanged);
}

void GlassFillPainter::setTexture(const QImage &texture)
{
    // The key tells whether both images share the same data, without going over the pixels as
    // comparing the images would. Equal pictures held separately count as different and repaint.
    if (m_texture.cacheKey() == texture.cacheKey())
        return;
    m_texture = texture;
    Q_EMIT textureChanged();
    update();
}

GlassFillPainter::MainLayer GlassFillPainter::mainLayer() const
{
    return mainLayerFor(m_opaque, m_nested, m_backdrop != nullptr, m_compositing);
}

GlassFillPainter::MainLayer GlassFillPainter::mainLayerFor(
    bool opaque, bool nested, bool hasBackdrop, bool compositing)
{
    // The order of the tests matters: opaque wins over everything, and a nested fill draws only
    // its tint even when it has a backdrop. Compositing counts only when none of the three
    // applies.
    if (opaque)
        return Opaque;
    if (nested)
        return Tint;
    if (hasBackdrop)
        return GroundAndTint;
    return compositing ? Tint : Opaque;
}

void GlassFillPainter::paint(QPainter *painter)
{
    const QPainterPath shape = ShapePath::make(boundingRect(), radius());
    painter->setRenderHint(QPainter::Antialiasing);
    switch (mainLayer()) {
    case Opaque:
        painter->fillPath(shape, Ink::ink800());
        break;
    // The ground lies beneath the tint, so it is painted first and the case runs on into the next.
    case GroundAndTint:
        paintBlurredGround(painter, shape);
        [[fallthrough]];
    case Tint:
        painter->fillPath(shape, Materials::tint(m_level));
        break;
    }
    if (m_tone == GlassTone::NeedsYou) {
        QRadialGradient wash(QPointF(0, 0), Materials::washRadius());
        wash.setStops(Materials::washStops());
        painter->fillPath(shape, wash);
    }
}

void GlassFillPainter::paintComposed(
    QPainter *painter, const std::function<void(QPainter &)> &compose)
{
    // The horizontal scale serves for both directions. At 1.5 an item of 100 by 40 gets a patch of
    // 150 by 60 pixels, and the device pixel ratio lets compose draw in the item's own
    // coordinates.
    const qreal scale = painter->deviceTransform().m11();
    QImage patch((size() * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    // An item without width or height gives a null image, which cannot be painted on.
    if (patch.isNull())
        return;
    patch.setDevicePixelRatio(scale);
    patch.fill(Qt::transparent);
    QPainter composer(&patch);
    compose(composer);
    composer.end();
    painter->drawImage(QPointF(0, 0), patch);
}

void GlassFillPainter::paintBlurredGround(QPainter *painter, const QPainterPath &shape)
{
    // Composed apart and then cut to the shape once, so that the anti-aliased rim blends the
    // whole ground with what lies behind instead of each of its layers in turn.
    paintComposed(painter, [&](QPainter &composer) {
        // The backdrop's own image takes precedence over the texture and is drawn without the
        // scrim.
        const bool ownImage = !m_backdrop->image().isNull();
        paintAlignedGround(composer, m_groundOffset, m_backdrop->size(),
            ownImage ? m_backdrop->image() : m_texture, !ownImage);
        // Clear what lies outside the shape: a fill changes only the pixels its path covers, so
        // the path is the patch's rectangle with the shape cut out.
        QPainterPath outside = shape;
        outside.addRect(boundingRect());
        outside.setFillRule(Qt::OddEvenFill);
        composer.setRenderHint(QPainter::Antialiasing);
        // This mode lowers the patch's alpha by that of the fill, so black serves only for being
        // opaque.
        composer.setCompositionMode(QPainter::CompositionMode_DestinationOut);
        composer.fillPath(outside, Qt::black);
    });
}

void GlassFillPainter::paintAlignedGround(
    QPainter &painter, QPointF offset, QSizeF backdropSize, const QImage &texture, bool scrim)
{
    // With an offset of (30, 20) the ground starts at (-30, -20), which puts its point (30, 20) at
    // the item's origin.
    const QRectF ground(-offset, backdropSize);
    painter.fillRect(ground, UmbraPalette::inkGround());
    if (!texture.isNull()) {
        // The texture covers the ground and may overhang it in one direction: 200 by 100 over a
        // ground of 300 by 300 becomes 600 by 300, and the clip cuts 150 off either side.
        QRectF filled(QPointF(),
            texture.deviceIndependentSize().scaled(backdropSize, Qt::KeepAspectRatioByExpanding));
        filled.moveCenter(ground.center());
        painter.save();
        painter.setClipRect(ground);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(filled, texture);
        painter.restore();
    }
    if (scrim) {
        QLinearGradient darkening(ground.topLeft(), ground.bottomLeft());
        darkening.setStops(Materials::scrimStops());
        painter.fillRect(ground, darkening);
    }
}
