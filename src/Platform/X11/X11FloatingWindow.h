#pragma once

#include "Platform/Interfaces/FloatingWindow.h"
#include "Platform/X11/X11KeyboardHold.h"

// The EWMH form of a floating panel. Before each showing the window gets _NET_WM_STATE
// SKIP_TASKBAR, SKIP_PAGER and STICKY (Qt adds ABOVE for its stays-on-top flag and keeps what
// it finds) and _NET_WM_DESKTOP 0xFFFFFFFF, and the server's present time is read. Taking the
// focus stamps the window's _NET_WM_USER_TIME with that time and asks the window manager for
// _NET_ACTIVE_WINDOW as an application (source 1) at that time; without a window manager it
// sets the input focus. Qt's own activation would send the last event time Qt saw, which can
// be older than the user's last click elsewhere, and the window manager refuses that. The
// keyboard is held until the window has the focus by an X11KeyboardHold.
class X11FloatingWindow final : public FloatingWindow {
public:
    void prepareToShow(QWindow &window) override;
    void takeFocus(QWindow &window) override;
    void holdKeyboard(QWindow &window) override { m_keyboard.hold(window); }
    void releaseKeyboard() override { m_keyboard.release(); }

private:
    X11KeyboardHold m_keyboard;
};
