#include "Platform/SessionWorkspace.h"

#include "Platform/SessionPasteboard.h"

SessionWorkspace::SessionWorkspace(const SessionPasteboard &pasteboard)
    : m_pasteboard(pasteboard)
{
}

std::optional<RunningApplication> SessionWorkspace::frontmostApplication() const
{
    // Under XWayland the window manager names no X11 window active while a native window has
    // the focus; this application's own windows are X11 ones.
    X11Workspace::ActiveWindow window = m_x11.activeWindow();
    if (window.exists)
        return std::move(window.application);
    const std::optional<QString> appId = m_pasteboard.activatedWaylandAppId();
    if (!appId)
        return std::nullopt;
    const std::optional<QString> name = appId->isEmpty() ? std::nullopt : appId;
    return m_x11.application(name, name);
}
