#pragma once

#include "Platform/Session/DesktopSession.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The platform layer knows nothing of QML: the Settings views reach the session's kinds as
// DesktopSession.X11, DesktopSession.XWayland and DesktopSession.NotX11 through this.
namespace DesktopSessionForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(DesktopSessions)
QML_NAMED_ELEMENT(DesktopSession)
} // namespace DesktopSessionForeign
