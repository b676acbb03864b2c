#pragma once

// The window manager of the X display, which in a Wayland session is the compositor's.
namespace X11WindowManager {

// Whether it is mutter's (GNOME Shell's), whose XWayland hands every copy made in a native
// Wayland window to X11 as it is made. Waits for the server's answers.
bool handsOverEveryNativeCopy();

} // namespace X11WindowManager
