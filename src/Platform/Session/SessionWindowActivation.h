#pragma once

#include "Platform/Interfaces/WindowActivation.h"
#include "Platform/X11/X11WindowActivation.h"

class SessionPasteboard;

// The windows of this desktop session: the active X11 window when there is one (every window of
// an X11 session; under XWayland, an X11 application's window); otherwise, in a Wayland session
// whose compositor tells which toplevel is activated (on the clipboard's connection), that native
// toplevel, which is activated again through the compositor. A compositor that does not tell
// leaves no window, as before.
class SessionWindowActivation final : public WindowActivation {
public:
    explicit SessionWindowActivation(const SessionPasteboard &pasteboard);

    std::optional<Handle> activeWindow() const override;
    bool isActive(Handle window) const override;
    // For a native window, hands the compositor the request and waits for nothing: false only
    // when the toplevel has closed or the connection is gone.
    bool activate(Handle window) override;

private:
    const SessionPasteboard &m_pasteboard;
    X11WindowActivation m_x11;
};
