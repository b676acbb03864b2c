/*
 * Keeps a copy of the desktop's compositing flag and signals only when a change of the appearance
 * flips it.
 */
#include "UI/Umbra/Compositing.h"

#include "Platform/Interfaces/DesktopAppearance.h"
#include "UI/Umbra/AccessibilitySettings.h"

Compositing::Compositing(DesktopAppearance *desktop, QObject *parent)
    : QObject(parent)
    , m_desktop(desktop)
    , m_active(desktop->compositing())
{
    connect(desktop, &DesktopAppearance::changed, this, [this] {
        if (m_desktop->compositing() == m_active)
            return;
        // The check above leaves only the case where both differ, so negating the copy matches
        // them.
        m_active = !m_active;
        Q_EMIT activeChanged();
    });
}

Compositing *Compositing::create(QQmlEngine *engine, QJSEngine *)
{
    return new Compositing(AccessibilitySettings::desktopFor(engine));
}
