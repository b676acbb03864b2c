/*
 * Decides the session kind from the Qt platform plugin first and, for xcb alone, from the
 * environment.
 */
#include "Platform/Session/DesktopSession.h"

#include <QGuiApplication>

namespace DesktopSessions {

DesktopSession classify(const QString &platformName, const QProcessEnvironment &environment)
{
    if (platformName != u"xcb")
        return DesktopSession::notX11;
    // Either variable is enough: XDG_SESSION_TYPE=wayland with WAYLAND_DISPLAY unset or empty
    // still gives xwayland.
    const bool wayland = !environment.value(QStringLiteral("WAYLAND_DISPLAY")).isEmpty()
        || environment.value(QStringLiteral("XDG_SESSION_TYPE")) == u"wayland";
    return wayland ? DesktopSession::xwayland : DesktopSession::x11;
}

DesktopSession current()
{
    return classify(QGuiApplication::platformName(), QProcessEnvironment::systemEnvironment());
}

} // namespace DesktopSessions
