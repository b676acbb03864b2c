#pragma once

#include "Platform/Interfaces/Workspace.h"
#include "Platform/X11/X11Workspace.h"

class KWinActiveWindow;
class SessionPasteboard;

// The desktop of this session, seen from the application's X11 windows and, in a Wayland
// session whose clipboard the compositor lets us read, from the compositor. The active X11
// window answers when there is one (under XWayland, an X11 application's window); otherwise a
// native Wayland window has the focus, and the toplevel the compositor names activated answers,
// its app_id read as a desktop id (the name its desktop entry shows). Where the compositor does
// not tell which toplevel is activated, KWin's report of its active window answers when given;
// otherwise there is no application.
class SessionWorkspace final : public Workspace {
public:
    explicit SessionWorkspace(
        const SessionPasteboard &pasteboard, const KWinActiveWindow *kwin = nullptr);

    std::optional<RunningApplication> frontmostApplication() const override;

private:
    std::optional<RunningApplication> kwinActiveApplication() const;

    const SessionPasteboard &m_pasteboard;
    const KWinActiveWindow *m_kwin;
    X11Workspace m_x11;
};
