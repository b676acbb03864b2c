#pragma once

#include <xcb/xcb.h>

// Who holds the CLIPBOARD selection, as the server tells (never asking the holder), and what the
// session says around it. Under XWayland the compositor is the X11 window manager and passes the
// Wayland selection on to X11 with a window of its own client, the one that made the manager's
// check window.
struct X11ClipboardHolder {
    xcb_window_t owner = XCB_NONE;
    // The owner is the compositor's bridge: what X11 holds is a copy of the Wayland selection.
    bool isSessionBridge = false;
    // The window manager names an X11 window active (under XWayland: no native window has the
    // focus).
    bool x11WindowActive = false;

    // Asked in two round trips to the server.
    static X11ClipboardHolder ask(xcb_connection_t *connection, xcb_window_t root);
};
