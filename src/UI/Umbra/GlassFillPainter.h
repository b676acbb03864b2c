#pragma once

#include "UI/Umbra/GlassLevel.h"
#include "UI/Umbra/GlassTone.h"
#include "UI/Umbra/ShapeItem.h"
#include "UI/Umbra/UmbraBackdrop.h"

#include <QImage>
#include <QPointer>

#include <functional>

// The fill of a glass surface (drawn by GlassFill): its main layer and the needsYou wash.
//
// Over a window's ground the main layer is the ground blurred (the shared texture laid out at
// the backdrop's size and shifted by the surface's position in it) under the level's tint; inside
// another glass the tint alone; opaque (Reduce Transparency) ink800. In a window without a
// ground X11 has nothing to blur: the tint over what lies behind while a compositing manager
// runs, the opaque form when none does.
class GlassFillPainter : public ShapeItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(GlassLevel::Value level READ level WRITE setLevel NOTIFY levelChanged FINAL)
    Q_PROPERTY(GlassTone::Value tone READ tone WRITE setTone NOTIFY toneChanged FINAL)
    Q_PROPERTY(bool opaque READ opaque WRITE setOpaque NOTIFY opaqueChanged FINAL)
    Q_PROPERTY(bool nested READ nested WRITE setNested NOTIFY nestedChanged FINAL)
    Q_PROPERTY(
        bool compositing READ compositing WRITE setCompositing NOTIFY compositingChanged FINAL)
    Q_PROPERTY(UmbraBackdrop *backdrop READ backdrop WRITE setBackdrop NOTIFY backdropChanged FINAL)
    Q_PROPERTY(QPointF groundOffset READ groundOffset WRITE setGroundOffset NOTIFY
            groundOffsetChanged FINAL)
    Q_PROPERTY(QImage texture READ texture WRITE setTexture NOTIFY textureChanged FINAL)
    Q_PROPERTY(MainLayer mainLayer READ mainLayer NOTIFY mainLayerChanged FINAL)

public:
    enum MainLayer { Opaque, Tint, GroundAndTint };
    Q_ENUM(MainLayer)

    explicit GlassFillPainter(QQuickItem *parent = nullptr);

    GlassLevel::Value level() const { return m_level; }
    void setLevel(GlassLevel::Value level);
    GlassTone::Value tone() const { return m_tone; }
    void setTone(GlassTone::Value tone) { assign(m_tone, tone, &GlassFillPainter::toneChanged); }
    bool opaque() const { return m_opaque; }
    void setOpaque(bool opaque);
    bool nested() const { return m_nested; }
    void setNested(bool nested);
    bool compositing() const { return m_compositing; }
    void setCompositing(bool compositing);
    UmbraBackdrop *backdrop() const { return m_backdrop; }
    void setBackdrop(UmbraBackdrop *backdrop);
    QPointF groundOffset() const { return m_groundOffset; }
    void setGroundOffset(QPointF offset);
    QImage texture() const { return m_texture; }
    void setTexture(const QImage &texture);

    MainLayer mainLayer() const;
    static MainLayer mainLayerFor(bool opaque, bool nested, bool hasBackdrop, bool compositing);

    void paint(QPainter *painter) override;

    // The ground as it lies under a surface of surfaceSize at offset in a window whose ground is
    // backdropSize: ink, then texture (scaled to fill, centred, cropped) unless null, then the
    // scrim when asked. Laid out exactly as the window's own ground, so the two line up.
    static void paintAlignedGround(
        QPainter &painter, QPointF offset, QSizeF backdropSize, const QImage &texture, bool scrim);

protected:
    // Runs compose on a transparent patch of the item's size at the painter's device scale, then
    // draws the patch: its layers blend with one another before they meet what lies behind.
    void paintComposed(QPainter *painter, const std::function<void(QPainter &)> &compose);

Q_SIGNALS:
    void levelChanged();
    void toneChanged();
    void opaqueChanged();
    void nestedChanged();
    void compositingChanged();
    void backdropChanged();
    void groundOffsetChanged();
    void textureChanged();
    void mainLayerChanged();

private:
    template<typename T>
    void assignLayerInput(T &field, const T &value, void (GlassFillPainter::*changed)());
    void paintBlurredGround(QPainter *painter, const QPainterPath &shape);

    GlassLevel::Value m_level = GlassLevel::Base;
    GlassTone::Value m_tone = GlassTone::Plain;
    bool m_opaque = false;
    bool m_nested = false;
    bool m_compositing = false;
    QPointer<UmbraBackdrop> m_backdrop;
    QPointF m_groundOffset;
    QImage m_texture;
};
