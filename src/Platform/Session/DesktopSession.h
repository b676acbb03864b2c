#pragma once

#include <QObject>
#include <QProcessEnvironment>
#include <QString>

namespace DesktopSessions {
Q_NAMESPACE

// The kind of desktop session the application runs in, which decides what it can do there: on
// X11 everything; in a Wayland session through XWayland only what X11 applications may do; on
// any other display (or none) it reads no clipboard and presses no keys.
enum class DesktopSession {
    x11,
    xwayland,
    notX11,
    // The names QML reaches (DesktopSessionForeign), which must start with a capital letter;
    // valueToKey gives the lower-case names, which come first.
    X11 = x11,
    XWayland = xwayland,
    NotX11 = notX11,
};
Q_ENUM_NS(DesktopSession)

// The session of a Qt platform plugin in an environment: "xcb" is X11, or XWayland when the
// environment names a Wayland display or session; any other plugin is not X11.
DesktopSession classify(const QString &platformName, const QProcessEnvironment &environment);

// The session of the running application (QGuiApplication::platformName() and the process's
// environment).
DesktopSession current();

} // namespace DesktopSessions

using DesktopSession = DesktopSessions::DesktopSession;
