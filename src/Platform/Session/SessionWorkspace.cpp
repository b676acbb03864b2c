/*
 * Finds the application in front by asking three sources in turn: the active X11 window, the
 * app_id of the compositor's activated toplevel, then KWin's report. Whatever names the last two
 * give are turned into an application by the same X11Workspace lookup.
 */
#include "Platform/Session/SessionWorkspace.h"

#include "Platform/Session/KWinActiveWindow.h"
#include "Platform/Session/SessionPasteboard.h"

namespace {

std::optional<QString> unlessEmpty(const QString &text)
{
    return text.isEmpty() ? std::nullopt : std::optional(text);
}

} // namespace

SessionWorkspace::SessionWorkspace(
    const SessionPasteboard &pasteboard, const KWinActiveWindow *kwin)
    : m_pasteboard(pasteboard)
    , m_kwin(kwin)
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
        return kwinActiveApplication();
    // An empty app_id is still an answer, so KWin is not asked; the lookup then gets no name at
    // all. Otherwise the one app_id serves as both arguments.
    const std::optional<QString> name = unlessEmpty(*appId);
    return m_x11.application(name, name);
}

std::optional<RunningApplication> SessionWorkspace::kwinActiveApplication() const
{
    const std::optional<KWinActiveWindow::Window> window
        = m_kwin ? m_kwin->activeWindow() : std::nullopt;
    if (!window)
        return std::nullopt;
    return m_x11.application(
        unlessEmpty(window->desktopFileName), unlessEmpty(window->resourceClass));
}
