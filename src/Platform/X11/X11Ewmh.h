#pragma once

#include "Platform/X11/X11ClientConnection.h"

#include <QString>

#include <xcb/xcb_ewmh.h>

#include <optional>

// The EWMH atoms and root-window properties as one of our own connections sees them.
class X11Ewmh final {
public:
    explicit X11Ewmh(const X11ClientConnection &connection);
    ~X11Ewmh();
    X11Ewmh(const X11Ewmh &) = delete;
    X11Ewmh &operator=(const X11Ewmh &) = delete;

    xcb_ewmh_connection_t *get() { return &m_ewmh; }
    int screen() const { return m_screen; }

    // A window manager runs and activates windows on request. Its check window must name
    // itself too: a manager that died leaves a stale property on the root window.
    bool managerActivatesWindows();
    std::optional<xcb_window_t> activeWindow();
    // Whether the window's _NET_WM_PID is this process's.
    bool isOurs(xcb_window_t window);
    // The name the running window manager gives its check window; none without one.
    std::optional<QString> managerName();

private:
    std::optional<xcb_window_t> supportingCheck(xcb_window_t window);

    xcb_ewmh_connection_t m_ewmh {};
    int m_screen;
    bool m_ready;
};
