#pragma once

#include "Platform/Interfaces/DesktopAppearance.h"

#include <QDBusConnection>
#include <QDBusVariant>
#include <QVariantMap>

#include <optional>

class X11CompositingWatch;

// The desktop's appearance from the freedesktop settings portal (GNOME's "enable-animations"
// and "high-contrast", the freedesktop "contrast" preference) and the X11 compositing manager.
// SORRELWICK_REDUCE_TRANSPARENCY and SORRELWICK_REDUCE_MOTION (1 or 0) override the portal.
// The session bus is reached off the main thread and the portal asked asynchronously; without a
// bus or a portal every value keeps its default (off) silently.
class FreedesktopAppearance final : public DesktopAppearance {
    Q_OBJECT

public:
    explicit FreedesktopAppearance(QObject *parent = nullptr);

    bool reduceTransparency() const override;
    bool reduceMotion() const override;
    bool compositing() const override;

private Q_SLOTS:
    void onSettingChanged(const QString &group, const QString &key, const QDBusVariant &value);

private:
    void observePortal(QDBusConnection bus);
    void readAll(const QMap<QString, QVariantMap> &groups);
    bool apply(const QString &group, const QString &key, const QVariant &value);

    const std::optional<bool> m_transparencyOverride;
    const std::optional<bool> m_motionOverride;
    bool m_highContrast = false;
    bool m_higherContrast = false;
    bool m_animationsOff = false;
    X11CompositingWatch *m_compositing;
};
