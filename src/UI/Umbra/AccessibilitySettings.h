#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class DesktopAppearance;
class QJSEngine;
class QQmlEngine;

// The accessibility choices the kit follows, observed for changes: Reduce Transparency makes
// glass opaque and leaves the texture out of the window ground; Reduce Motion is read where an
// animation is built. In QML one instance per engine, over the engine's desktop appearance.
class AccessibilitySettings final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(
        bool reduceTransparency READ reduceTransparency NOTIFY reduceTransparencyChanged FINAL)
    Q_PROPERTY(bool reduceMotion READ reduceMotion NOTIFY reduceMotionChanged FINAL)

public:
    explicit AccessibilitySettings(DesktopAppearance *desktop, QObject *parent = nullptr);
    static AccessibilitySettings *create(QQmlEngine *engine, QJSEngine *);

    bool reduceTransparency() const { return m_reduceTransparency; }
    bool reduceMotion() const { return m_reduceMotion; }

    // The appearance that the kit's singletons of this engine observe: a DesktopAppearance the
    // composition root (or a test) made as a direct child of the engine, else the live desktop.
    static DesktopAppearance *desktopFor(QQmlEngine *engine);

Q_SIGNALS:
    void reduceTransparencyChanged();
    void reduceMotionChanged();

private:
    void update();

    DesktopAppearance *m_desktop;
    bool m_reduceTransparency = false;
    bool m_reduceMotion = false;
};
