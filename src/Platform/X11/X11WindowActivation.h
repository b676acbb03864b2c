#pragma once

#include "Platform/Interfaces/WindowActivation.h"

// Activation through the window manager's _NET_ACTIVE_WINDOW. Without a window manager that
// supports it, the active window is the one with the input focus, and activating sets the
// input focus and raises the window. Each call opens a connection of its own.
class X11WindowActivation final : public WindowActivation {
public:
    std::optional<Handle> activeWindow() const override;
    bool isActive(Handle window) const override;
    bool activate(Handle window) override;
};
