#pragma once

#include "Platform/WindowActivation.h"

#include <cstdint>

// Activation through the window manager's _NET_ACTIVE_WINDOW. Without a window manager that
// supports it, the active window is the one with the input focus, and activating sets the
// input focus and raises the window.
class X11WindowActivation final : public WindowActivation {
public:
    void rememberActiveWindow() override;
    bool activateRememberedWindow() override;

private:
    uint32_t m_remembered = 0;
};
