#pragma once

#include "Platform/Workspace.h"
#include "Platform/X11/X11Workspace.h"

class SessionPasteboard;

// The desktop of this session, seen from the application's X11 windows and, in a Wayland
// session whose clipboard the compositor lets us read, from the compositor. The active X11
// window answers when there is one (under XWayland, an X11 application's window); otherwise a
// native Wayland window has the focus, and the toplevel the compositor names activated answers,
// its app_id read as a desktop id (the name its desktop entry shows). A compositor that does not
// tell which toplevel is activated leaves no application.
class SessionWorkspace final : public Workspace {
public:
    explicit SessionWorkspace(const SessionPasteboard &pasteboard);

    std::optional<RunningApplication> frontmostApplication() const override;

private:
    const SessionPasteboard &m_pasteboard;
    X11Workspace m_x11;
};
