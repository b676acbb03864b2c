#include "Settings/PermissionCardState.h"

PermissionCardState PermissionCardState::clipboard(
    ClipboardMonitor::AccessState access, DesktopSession session)
{
    const QString title = QStringLiteral("Clipboard access");
    if (access != ClipboardMonitor::AccessState::allowed)
        return {title,
            QStringLiteral("Sorrelwick cannot read the clipboard: it is not running on X11. In a "
                           "Wayland session it needs XWayland (start it with "
                           "QT_QPA_PLATFORM=xcb)."),
            QStringLiteral("Unavailable"), true};
    // Through XWayland a copy made in a native Wayland app crosses over only when an X11 window
    // takes the focus, and of several such copies only the last.
    if (session == DesktopSession::xwayland)
        return {title,
            QStringLiteral("Sorrelwick sees what you copy in X11 apps. A copy made in a Wayland "
                           "app reaches it only when an X11 window next takes the focus."),
            QStringLiteral("X11 apps only"), true};
    return {title, QStringLiteral("Lets Sorrelwick see what you copy."), QStringLiteral("Allowed"),
        false};
}

PermissionCardState PermissionCardState::automaticPasting(bool trusted, DesktopSession session)
{
    const QString title = QStringLiteral("Automatic pasting");
    if (!trusted)
        return {title,
            QStringLiteral("Only for Paste automatically. This session lets no app press keys for "
                           "another (no XTEST), so Return copies and you paste."),
            QStringLiteral("Unavailable"), true};
    if (session == DesktopSession::x11)
        return {title,
            QStringLiteral("Only for Paste automatically, so Sorrelwick can press Ctrl+V in the "
                           "app you were using."),
            QStringLiteral("Allowed"), false};
    return {title,
        QStringLiteral("Only for Paste automatically. Under Wayland, Sorrelwick can press Ctrl+V "
                       "only in apps that run through XWayland."),
        QStringLiteral("X11 apps only"), false};
}
