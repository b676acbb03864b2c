/*
 * Mirrors two flags of the desktop appearance: the constructor reads both, and each change signal
 * of the appearance compares them again with the stored copies. An appearance meant to replace the
 * live one must be a child of the engine before the singleton is created.
 */
#include "UI/Umbra/AccessibilitySettings.h"

#include "Platform/Freedesktop/FreedesktopAppearance.h"

#include <QQmlEngine>

AccessibilitySettings::AccessibilitySettings(DesktopAppearance *desktop, QObject *parent)
    : QObject(parent)
    , m_desktop(desktop)
    , m_reduceTransparency(desktop->reduceTransparency())
    , m_reduceMotion(desktop->reduceMotion())
{
    connect(desktop, &DesktopAppearance::changed, this, &AccessibilitySettings::update);
}

AccessibilitySettings *AccessibilitySettings::create(QQmlEngine *engine, QJSEngine *)
{
    return new AccessibilitySettings(desktopFor(engine));
}

DesktopAppearance *AccessibilitySettings::desktopFor(QQmlEngine *engine)
{
    // Only direct children are searched, so an appearance deeper in the object tree is passed
    // over.
    if (auto *given = engine->findChild<DesktopAppearance *>(QString(), Qt::FindDirectChildrenOnly))
        return given;
    return new FreedesktopAppearance(engine);
}

void AccessibilitySettings::update()
{
    // Observers hear only of values that changed: a contrast change that leaves transparency
    // as it was rebuilds nothing.
    if (const bool value = m_desktop->reduceTransparency(); value != m_reduceTransparency) {
        // Stored before the signal, so that a slot reading the property gets the new value.
        m_reduceTransparency = value;
        Q_EMIT reduceTransparencyChanged();
    }
    if (const bool value = m_desktop->reduceMotion(); value != m_reduceMotion) {
        m_reduceMotion = value;
        Q_EMIT reduceMotionChanged();
    }
}
