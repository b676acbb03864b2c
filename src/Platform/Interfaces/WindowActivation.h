#pragma once

#include <cstdint>
#include <optional>

// Bringing back the window the user worked in after one of our panels took the keyboard, so
// that a paste lands where the user came from. Main thread only.
class WindowActivation {
public:
    // A window on the desktop, as the desktop names it: an X11 window, or in a Wayland session
    // a native toplevel window, which the compositor names.
    struct Handle {
        uint32_t window = 0;
        // Whether it is one of this application's own windows.
        bool isOurs = false;
        // The compositor's toplevel window (an id the session keeps for it), when it is a native
        // Wayland window rather than an X11 window.
        uint64_t toplevel = 0;

        bool isNative() const { return toplevel != 0; }

        friend bool operator==(const Handle &, const Handle &) = default;
    };

    virtual ~WindowActivation() = default;

    // The window that is active now; nothing when no window is.
    virtual std::optional<Handle> activeWindow() const = 0;
    // Whether window is the active one.
    virtual bool isActive(Handle window) const = 0;
    // Gives window the front and the keyboard focus. False when it no longer exists or cannot
    // take the focus.
    virtual bool activate(Handle window) = 0;
};
