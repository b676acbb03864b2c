#pragma once

// Bringing back the window the user worked in after one of our panels took the keyboard, so
// that a paste lands where the user came from.
class WindowActivation {
public:
    virtual ~WindowActivation() = default;

    // Remembers the window that is active now; forgets the last one when none is.
    virtual void rememberActiveWindow() = 0;
    // Gives the remembered window the front and the keyboard focus. False when no window is
    // remembered, it no longer exists, or it cannot take the focus.
    virtual bool activateRememberedWindow() = 0;
};
