/*
 * Routes window questions to X11 or to the compositor. activeWindow() tries X11 first and wraps
 * the compositor's activated toplevel in a native handle otherwise; isActive() and activate() then
 * follow the kind of handle they are given. The connection is fetched from the pasteboard at each
 * call, so once that falls back to X11, native handles are neither active nor activated.
 */
#include "Platform/Session/SessionWindowActivation.h"

#include "Platform/Session/SessionPasteboard.h"
#include "Platform/Wayland/WaylandClipboardConnection.h"

SessionWindowActivation::SessionWindowActivation(const SessionPasteboard &pasteboard)
    : m_pasteboard(pasteboard)
{
}

std::optional<WindowActivation::Handle> SessionWindowActivation::activeWindow() const
{
    // Under XWayland the window manager names no X11 window active while a native window has
    // the focus.
    if (const std::optional<Handle> window = m_x11.activeWindow())
        return window;
    const WaylandClipboardConnection *connection = m_pasteboard.waylandConnection();
    const std::optional<quint64> toplevel
        = connection ? connection->activatedToplevel() : std::nullopt;
    if (!toplevel)
        return std::nullopt;
    return Handle {.toplevel = *toplevel};
}

bool SessionWindowActivation::isActive(Handle window) const
{
    if (!window.isNative())
        return m_x11.isActive(window);
    const WaylandClipboardConnection *connection = m_pasteboard.waylandConnection();
    // An empty optional never equals a value, so no activated toplevel gives false here.
    return connection && connection->activatedToplevel() == window.toplevel;
}

bool SessionWindowActivation::activate(Handle window)
{
    if (!window.isNative())
        return m_x11.activate(window);
    WaylandClipboardConnection *connection = m_pasteboard.waylandConnection();
    return connection && connection->activateToplevel(window.toplevel);
}
