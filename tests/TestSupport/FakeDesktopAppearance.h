#pragma once

#include "Platform/Interfaces/DesktopAppearance.h"

// A desktop appearance a test sets by hand; made a child of a QML engine, the kit's singletons of
// that engine follow it.
class FakeDesktopAppearance final : public DesktopAppearance {
    Q_OBJECT
    Q_PROPERTY(
        bool reduceTransparency READ reduceTransparency WRITE setReduceTransparency NOTIFY changed)
    Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion NOTIFY changed)
    Q_PROPERTY(bool compositing READ compositing WRITE setCompositing NOTIFY changed)

public:
    using DesktopAppearance::DesktopAppearance;

    bool reduceTransparency() const override { return m_reduceTransparency; }
    bool reduceMotion() const override { return m_reduceMotion; }
    bool compositing() const override { return m_compositing; }

    void setReduceTransparency(bool on) { set(m_reduceTransparency, on); }
    void setReduceMotion(bool on) { set(m_reduceMotion, on); }
    void setCompositing(bool on) { set(m_compositing, on); }

private:
    // Like the portal, a notification may come without any value changing.
    void set(bool &field, bool value)
    {
        field = value;
        Q_EMIT changed();
    }

    bool m_reduceTransparency = false;
    bool m_reduceMotion = false;
    bool m_compositing = true;
};
